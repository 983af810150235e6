// Civil time of named zones: daylight saving from the system's zone
// database, local mean time before a zone's standard time, the rule string
// after the files' last transition, and names that are refused before any
// look-up.
#include "tool/zone_time.h"

#include <gtest/gtest.h>

#include <string>

#include "astro/astro.h"
#include "testsupport/english_texts.h"

namespace umbrax::tool {
namespace {

double utCenturies(int day, int month, int year, double hour) {
  return dateToCenturies(day, month, year, hour);
}

struct OffsetCase {
  const char* zone;
  int day, month, year;
  double hourUt;
  int offset;  // s
  const char* abbreviation;
};

TEST(CivilZone, OffsetsWithDaylightSaving) {
  const OffsetCase cases[] = {
      {"Europe/Vienna", 12, 8, 2026, 18.0, 7200, "CEST"},
      {"Europe/Vienna", 12, 1, 2026, 18.0, 3600, "CET"},
      // The switch of 29 March 2026 at 1:00 UT.
      {"Europe/Vienna", 29, 3, 2026, 0.99, 3600, "CET"},
      {"Europe/Vienna", 29, 3, 2026, 1.01, 7200, "CEST"},
      // After the files' last transition (2037): the rule string.
      {"Europe/Vienna", 12, 8, 2050, 18.0, 7200, "CEST"},
      {"Europe/Vienna", 12, 1, 2050, 18.0, 3600, "CET"},
      {"Europe/Vienna", 1, 7, 9999, 12.0, 7200, "CEST"},
      // Before standard time: local mean time, 1:05:21 for Vienna.
      {"Europe/Vienna", 1, 7, 1700, 12.0, 3921, "LMT"},
      {"Europe/Vienna", 1, 7, -500, 12.0, 3921, "LMT"},
      {"America/New_York", 8, 4, 2024, 18.0, -4 * 3600, "EDT"},
      {"America/New_York", 8, 1, 2060, 18.0, -5 * 3600, "EST"},
      {"Australia/Sydney", 1, 1, 2030, 0.0, 11 * 3600, "AEDT"},
      {"Asia/Kolkata", 1, 1, 2030, 0.0, 5 * 3600 + 1800, "IST"},
      {"UTC", 1, 1, 2030, 0.0, 0, "UTC"},
  };
  for (const OffsetCase& c : cases) {
    std::string error;
    const auto z = CivilZone::find(c.zone, error);
    ASSERT_TRUE(z) << c.zone << ": " << error;
    const double t = utCenturies(c.day, c.month, c.year, c.hourUt);
    EXPECT_EQ(z->offsetSeconds(t), c.offset) << c.zone << " " << c.year;
    EXPECT_EQ(z->abbreviation(t), c.abbreviation) << c.zone << " " << c.year;
  }
}

// Names that could be paths or are not in the database are refused with a
// message, before and by the look-up.
class CivilZoneNames : public EnglishTexts {};

TEST_F(CivilZoneNames, MalformedAndUnknownNamesAreRefused) {
  const char* malformed[] = {"",
                             "/etc/passwd",
                             "../etc/passwd",
                             "Europe/../../etc/passwd",
                             "Europe//Vienna",
                             "Europe/",
                             "./Europe/Vienna",
                             "Europe/Vienna\n",
                             "Europe Vienna",
                             "-x",
                             "Europe/Vi%6enna",
                             "a234567890123456789012345678901234567890123456789012345678901234567"};
  for (const char* name : malformed) {
    std::string error;
    EXPECT_FALSE(CivilZone::find(name, error)) << name;
    EXPECT_NE(error.find("malformed time-zone name"), std::string::npos) << name;
  }
  const char* unknown[] = {"Europe/Wien", "Mars/Olympus", "zone.tab", "tzdata.zi", "posixrules2"};
  for (const char* name : unknown) {
    std::string error;
    EXPECT_FALSE(CivilZone::find(name, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(CivilZone, WellFormedNames) {
  for (const char* name : {"Europe/Vienna", "America/Argentina/Buenos_Aires", "Etc/GMT-14",
                           "Etc/GMT+5", "UTC", "America/Port-au-Prince"}) {
    EXPECT_TRUE(zoneNameWellFormed(name)) << name;
  }
}

TEST(CivilZone, LocalInstantText) {
  const double t = utCenturies(12, 8, 2026, 18 + 13 / 60.0 + 47.2 / 3600);
  EXPECT_EQ(localIsoInstant(t, 7200), "2026-08-12T20:13:47+02:00");
  EXPECT_EQ(localIsoInstant(t, -4 * 3600 - 1800), "2026-08-12T13:43:47-04:30");
  EXPECT_EQ(localIsoInstant(t, 3921), "2026-08-12T19:19:08+01:05:21");
  // Carried into the next day, in the program's calendar (Julian before 1582).
  EXPECT_EQ(localIsoInstant(utCenturies(31, 12, 2026, 23.9999999), 0), "2027-01-01T00:00:00+00:00");
  EXPECT_EQ(localIsoInstant(utCenturies(4, 10, 1582, 23.5), 3600), "1582-10-15T00:30:00+01:00");
  EXPECT_EQ(localIsoInstant(utCenturies(1, 3, -500, 12), 0), "-0500-03-01T12:00:00+00:00");
  EXPECT_EQ(offsetText(0), "+00:00");
  EXPECT_EQ(offsetText(-9000), "-02:30");
}

}  // namespace
}  // namespace umbrax::tool
