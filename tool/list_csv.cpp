// umbrax-list --format csv: a head row and one row per eclipse.
#include "platform/numtext.h"
#include "tool/formats.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

namespace {

// A local list gives azimuth and altitude where other lists give geographic longitude and
// latitude.
bool isLocal(const SearchFilter& filter) {
  return filter.visibility == Visibility::Place;
}

class CsvWriter : public ListWriter {
 public:
  void head(const Engine& setUp, const ListContext&, TextOut& out) const override {
    // The head row reads the set-up engine's filter while each row reads its eclipse's filter, so
    // the columns line up only when the two agree.
    out.line(
        std::string("kind,type,date,time_ut,jd_ut,delta_t_s,") +
        (isLocal(setUp.filter) ? "azimuth_deg,altitude_deg" : "longitude_east_deg,latitude_deg") +
        ",magnitude_pct,path_width_km,duration_s,phase_code");
  }

  void eclipse(const CatalogueEclipse& e, const ListContext&, TextOut& out) const override {
    const EclipseCircumstances& c = e.circumstances();
    const GreatestEclipse& g = e.greatest();
    const bool solar = e.kind() == EclipseKind::Solar;
    const bool local = isLocal(e.filter());
    std::string date, time;
    dateAndTime(c.maxTime, date, time);
    const double jd = julianDay(c.maxTime);
    std::string row = std::string(solar ? "solar" : "lunar") + "," +
                      intToText(outputTypeCode(c.maxType)) + "," + date + "," + time + "," +
                      fixed(jd, 6) + "," + fixed(c.deltaT, 3) + ",";
    // A local row writes the azimuth as it is, while other rows negate the stored longitude to
    // make it east-positive: a stored 10.5 becomes -10.500.
    const double first = local ? g.pointLongitude : -g.pointLongitude;
    row += fixed(first, 3) + "," + fixed(g.pointLatitude, 3) + "," + fixed(g.magnitude, 1) + ",";
    if (solar && isCentral(c.maxType)) {
      row += fixed(g.pathWidth, 3) + "," + fixed(g.centralDuration, 3);
    } else {
      row += ",";
    }
    row += "," + c.phaseCode;
    // The row goes through line(), so it is treated as code page 437 text and the phase code is
    // written unquoted.
    out.line(row);
  }
};

}  // namespace

const ListFormat& LIST_FORMAT_CSV() {
  static const CsvWriter writer;
  // The third field is false, so this format does not refuse --encoding cp437.
  static const ListFormat format{"csv", Msg::FormatHelpCsv, false, writer};
  return format;
}

}  // namespace umbrax::tool
