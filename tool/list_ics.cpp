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

std::string phaseWord(ContactPhase p) {
  return p == ContactPhase::Begin ? "begins" : p == ContactPhase::End ? "ends" : "greatest";
}

std::string capitalised(std::string_view word) {
  std::string s(word);
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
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

    std::string summary = capitalised(typeWord(type)) + (solar ? " solar" : " lunar") + " eclipse";
    if (solar && greatest) {
      summary += ", " + realToText(OBSCURATION_PERCENT(*greatest), 0, 0) + " % of the Sun covered";
    } else if (!solar) {
      summary += ", magnitude " + realToText(g.magnitude, 0, 0) + " %";
    }
    if (local) summary += " (" + cp437ToUtf8(e.place().name) + ")";

    std::string description;
    for (const ContactRecord& r : contacts) {
      description += capitalised(phaseWord(r.phase)) + " " + std::string(typeWord(r.type)) + ": " +
                     clockText(r.time, context);
      if (r.atPlace) {
        description += ", altitude " + realToText(r.pointLatitude, 0, 1) + "°" +
                       (r.visible ? "" : " (below the horizon)");
      }
      description += ", magnitude " + realToText(r.magnitude, 0, 1) + " %";
      if (r.solar) description += ", " + realToText(OBSCURATION_PERCENT(r), 0, 1) + " % covered";
      description += "\n";
    }
    if (local) {
      const VisibleMaximum v = VISIBLE_MAXIMUM(e.engine());
      if (!v.visible) {
        description += "No phase is seen above the horizon.\n";
      } else if (v.moment != VisibleMoment::Greatest) {
        description += std::string("Deepest phase seen: at ") +
                       (v.moment == VisibleMoment::Rise ? "rise" : "set") + ", " +
                       clockText(v.time, context) + ", magnitude " + realToText(v.magnitude, 0, 1) +
                       " %\n";
      }
    }
    if (context.saros) {
      int series = 0, member = 0, members = 0;
      if (context.saros->member(e.engine().search.syzygyTime, e.kind(), series, member, members)) {
        description += "Saros " + intToText(series) + ", member " + intToText(member) + " of " +
                       intToText(members) + "\n";
      }
    }

    const int lunation = LUNATION_NUMBER(e.engine().search.syzygyTime, e.kind());
    std::string uid = std::string(solar ? "solar" : "lunar") + "-" + intToText(lunation);
    if (local) {
      uid += "-at-" + realToText(-e.place().longitude, 0, 4) + "-" +
             realToText(e.place().latitude, 0, 4);
    }
    uid += "@umbrax";

    contentLine(out, "BEGIN:VEVENT");
    contentLine(out, "UID:" + uid);
    contentLine(out, "DTSTAMP:" + stamp);
    contentLine(out, "DTSTART:" + start);
    contentLine(out, "DTEND:" + end);
    contentLine(out, "SUMMARY:" + escaped(summary));
    contentLine(out, "DESCRIPTION:" + escaped(description));
    if (local) {
      contentLine(out, "LOCATION:" + escaped(cp437ToUtf8(e.place().name)));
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
