// umbrax-list --format ics: an iCalendar file (RFC 5545) with one event per
// eclipse, from its first to its last contact (at the place for a local
// list, on the whole Earth otherwise), times in UTC on the Gregorian
// calendar (as iCalendar counts), a UID that stays the same for the same
// eclipse and place, the phase and coverage as the summary and the contacts
// in the description (in the zone's civil time when a zone name is given).
// Lines end CR LF and are folded at 75 octets.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "astro/astro.h"
#include "eclipse/saros.h"
#include "eclipse/visible_phase.h"
#include "platform/cp437.h"
#include "platform/numtext.h"
#include "tool/formats.h"
#include "tool/tool_text.h"

namespace umbrax::tool {

namespace {

constexpr std::size_t ICS_LINE_OCTETS = 75;
constexpr double MJD_UNIX_EPOCH = 40587;
constexpr long long SECONDS_PER_DAY_WHOLE = 86400;

// A Gregorian civil date from days since 1970-01-01 (H. Hinnant's
// days-to-civil algorithm, for any year).
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

// Seconds since 1970-01-01 0:00 UTC, to the second.
long long unixSeconds(double t) {
  return std::llround((centuriesToMjd(t) - MJD_UNIX_EPOCH) * SECONDS_PER_DAY);
}

// The UTC date-time of iCalendar: "20260812T174605Z"; false for a year
// outside 1..9999.
bool icsUtc(long long seconds, std::string& text) {
  long long days = seconds / SECONDS_PER_DAY_WHOLE;
  long long rest = seconds % SECONDS_PER_DAY_WHOLE;
  if (rest < 0) {
    rest += SECONDS_PER_DAY_WHOLE;
    --days;
  }
  long long y = 0;
  unsigned m = 0, d = 0;
  civilFromDays(days, y, m, d);
  if (y < ICS_FIRST_YEAR || y > ICS_LAST_YEAR) return false;
  text = zeroPadded(static_cast<long>(y), 4) + zeroPadded(m, 2) + zeroPadded(d, 2) + "T" +
         zeroPadded(static_cast<long>(rest / 3600), 2) +
         zeroPadded(static_cast<long>(rest / 60 % 60), 2) +
         zeroPadded(static_cast<long>(rest % 60), 2) + "Z";
  return true;
}

// TEXT value escaping (RFC 5545 3.3.11): backslash, semicolon, comma and
// line breaks.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// One content line folded at 75 octets (never inside a UTF-8 sequence),
// each piece ended CR LF; TextOut adds the last LF.
void contentLine(TextOut& out, std::string_view line) {
  std::string folded;
  std::size_t start = 0;
  std::size_t limit = ICS_LINE_OCTETS;
  while (line.size() - start > limit) {
    std::size_t cut = start + limit;
    while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    folded.append(line.substr(start, cut - start));
    folded += "\r\n ";
    start = cut;
    limit = ICS_LINE_OCTETS - 1;  // the leading blank counts
  }
  folded.append(line.substr(start));
  folded += '\r';
  out.utf8Line(folded);
}

// The line of one contact: "Begins partial: " and so on in the language.
Msg contactLineId(ContactPhase p) {
  return p == ContactPhase::Begin ? Msg::IcsContactBegins
         : p == ContactPhase::End ? Msg::IcsContactEnds
                                  : Msg::IcsContactGreatest;
}

// The type's word in the language, as the messages write it.
std::string typeText(EclipseType type) {
  return MSG_UTF8(typeName(type));
}

std::string capitalised(std::string_view word) {
  std::string s(word);
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// Escapes what RFC 5545 TEXT cannot hold as it stands: a control character
// other than a line feed (a place's name cannot hold one; see readPlace)
// becomes U+FFFD.
std::string withoutControls(std::string_view text) {
  std::string out;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\n') || u == 0x7F) {
      out += "\xEF\xBF\xBD";
    } else {
      out += c;
    }
  }
  return out;
}

// The UID's mark of what the calendar was made for besides the eclipse: the
// place (local), the region (regional) and penumbral judging (lunar), so
// that the events of calendars for different selections never share a UID.
std::string uidSelection(const CatalogueEclipse& e) {
  std::string mark;
  const SearchFilter& f = e.filter();
  if (f.visibility == Visibility::Place) {
    mark += "-at-" + realToText(-e.place().longitude, 0, 4) + "-" +
            realToText(e.place().latitude, 0, 4);
  } else if (f.visibility == Visibility::Region) {
    const Region& r = e.region();
    mark += "-in-" + realToText(-r.longitudeFrom, 0, 4) + "-" + realToText(-r.longitudeTo, 0, 4) +
            "-" + realToText(r.latitudeFrom, 0, 4) + "-" + realToText(r.latitudeTo, 0, 4);
  }
  if (e.kind() == EclipseKind::Lunar && f.penumbral) mark += "-penumbral";
  return mark;
}

// The first day of the Gregorian calendar in the program's dates.
constexpr int GREGORIAN_FIRST_YEAR = 1582, GREGORIAN_FIRST_MONTH = 10, GREGORIAN_FIRST_DAY = 15;

// Whether the instant falls before 1582-10-15, where the program's dates are
// Julian and iCalendar's Gregorian.
bool julianDate(double t) {
  const CalendarInstant d = MJD_TO_DATE(centuriesToMjd(t));
  if (d.year != GREGORIAN_FIRST_YEAR) return d.year < GREGORIAN_FIRST_YEAR;
  if (d.month != GREGORIAN_FIRST_MONTH) return d.month < GREGORIAN_FIRST_MONTH;
  return d.day < GREGORIAN_FIRST_DAY;
}

// "2026-08-12 20:13:47 CEST" in the zone, or "2026-08-12 18:13:47 UT".
std::string clockText(double t, const ListContext& context) {
  std::string date, time;
  if (context.zone) {
    const int offset = context.zone->offsetSeconds(t);
    const std::string iso = localIsoInstant(t, offset);
    const std::size_t tPos = iso.find('T');
    return iso.substr(0, tPos) + " " + iso.substr(tPos + 1, 8) + " " +
           context.zone->abbreviation(t);
  }
  dateAndTime(t, date, time);
  return date + " " + time.substr(0, 8) + " UT";
}

// The moment the DTSTAMP property gives: SOURCE_DATE_EPOCH when set (for
// files that must come out the same), otherwise now.
long long stampSeconds() {
  const char* fixedEpoch = std::getenv("SOURCE_DATE_EPOCH");
  if (fixedEpoch != nullptr) {
    char* end = nullptr;
    const long long v = std::strtoll(fixedEpoch, &end, 10);
    if (end != fixedEpoch && *end == '\0' && v >= 0) return v;
  }
  return static_cast<long long>(std::time(nullptr));
}

class IcsWriter : public ListWriter {
 public:
  void head(const Engine&, const ListContext&, TextOut& out) const override {
    contentLine(out, "BEGIN:VCALENDAR");
    contentLine(out, "VERSION:2.0");
    contentLine(out, "PRODID:-//UMBRAX//umbrax-list//EN");
    contentLine(out, "CALSCALE:GREGORIAN");
  }

  void eclipse(const CatalogueEclipse& e, const ListContext& context, TextOut& out) const override {
    const std::vector<ContactRecord>& contacts = e.contacts();
    if (contacts.empty()) return;
    const bool solar = e.kind() == EclipseKind::Solar;
    const bool local = e.filter().visibility == Visibility::Place;
    std::string start, end, stamp;
    if (!icsUtc(unixSeconds(contacts.front().time), start) ||
        !icsUtc(unixSeconds(contacts.back().time), end) || !icsUtc(stampSeconds(), stamp)) {
      return;  // outside the years iCalendar holds
    }
    const EclipseType type = e.circumstances().maxType;
    const GreatestEclipse& g = e.greatest();
    const ContactRecord* greatest = nullptr;
    for (const ContactRecord& r : contacts)
      if (r.phase == ContactPhase::Greatest) greatest = &r;

    std::string summary = capitalised(
        MSG_UTF8(solar ? Msg::IcsSolarSummary : Msg::IcsLunarSummary, {typeText(type)}));
    if (solar && greatest) {
      summary += MSG_UTF8(Msg::IcsSunCovered, {realToText(OBSCURATION_PERCENT(*greatest), 0, 0)});
    } else if (!solar) {
      summary += MSG_UTF8(Msg::IcsMagnitude, {realToText(g.magnitude, 0, 0)});
    }
    if (local) summary += " (" + cp437ToUtf8(e.place().name) + ")";

    std::string description;
    for (const ContactRecord& r : contacts) {
      description += capitalised(
          MSG_UTF8(contactLineId(r.phase), {typeText(r.type), clockText(r.time, context)}));
      if (r.atPlace) {
        description += MSG_UTF8(Msg::IcsAltitude, {realToText(r.pointLatitude, 0, 1)});
        if (!r.visible) description += MSG_UTF8(Msg::IcsBelowHorizon);
      }
      description += MSG_UTF8(Msg::IcsMagnitude, {realToText(r.magnitude, 0, 1)});
      if (r.solar) {
        description += MSG_UTF8(Msg::IcsCovered, {realToText(OBSCURATION_PERCENT(r), 0, 1)});
      }
      description += "\n";
    }
    if (local) {
      const VisibleMaximum v = VISIBLE_MAXIMUM(e.engine());
      if (!v.visible) {
        description += MSG_UTF8(Msg::IcsNothingSeen) + "\n";
      } else if (v.moment != VisibleMoment::Greatest) {
        description +=
            MSG_UTF8(v.moment == VisibleMoment::Rise ? Msg::IcsDeepestAtRise : Msg::IcsDeepestAtSet,
                     {clockText(v.time, context), realToText(v.magnitude, 0, 1)}) +
            "\n";
      }
    }
    if (context.saros) {
      int series = 0, member = 0, members = 0;
      if (context.saros->member(e.engine().search.syzygyTime, e.kind(), series, member, members)) {
        description +=
            MSG_UTF8(Msg::IcsSaros, {intToText(series), intToText(member), intToText(members)}) +
            "\n";
      }
    }
    if (julianDate(contacts.front().time)) description += MSG_UTF8(Msg::IcsJulianDates) + "\n";

    const int lunation = LUNATION_NUMBER(e.engine().search.syzygyTime, e.kind());
    const std::string uid = std::string(solar ? "solar" : "lunar") + "-" + intToText(lunation) +
                            uidSelection(e) + "@umbrax";

    contentLine(out, "BEGIN:VEVENT");
    contentLine(out, "UID:" + uid);
    contentLine(out, "DTSTAMP:" + stamp);
    contentLine(out, "DTSTART:" + start);
    contentLine(out, "DTEND:" + end);
    contentLine(out, "SUMMARY:" + escaped(withoutControls(summary)));
    contentLine(out, "DESCRIPTION:" + escaped(withoutControls(description)));
    if (local) {
      contentLine(out, "LOCATION:" + escaped(withoutControls(cp437ToUtf8(e.place().name))));
      contentLine(out, "GEO:" + realToText(e.place().latitude, 0, 6) + ";" +
                           realToText(-e.place().longitude, 0, 6));
    }
    contentLine(out, "TRANSP:TRANSPARENT");
    contentLine(out, "END:VEVENT");
  }

  void tail(const Engine&, const ListContext&, TextOut& out) const override {
    contentLine(out, "END:VCALENDAR");
  }
};

}  // namespace

const ListFormat& LIST_FORMAT_ICS() {
  static const IcsWriter writer;
  static const ListFormat format{"ics", Msg::FormatHelpIcs, true, writer};
  return format;
}

}  // namespace umbrax::tool
