// Instants and numbers as the tools write them for other programs.
#include "tool/tool_text.h"

#include <gtest/gtest.h>

#include <string>

#include "astro/astro.h"

namespace umbrax {
namespace {

// The fields follow dateToCenturies's order of arguments: day, month, year and hour in UT.
struct InstantCase {
  int day, month, year;
  double hour;
  const char* iso;
};

// Years below 1000 are padded to four digits with a minus sign where negative; 10000 takes five.
// Milliseconds are rounded to three digits, and a carry past midnight moves the date forward, as
// the last case shows.
TEST(ToolText, IsoInstantsInTheProgramsCalendar) {
  const InstantCase cases[] = {
      {11, 8, 1999, 11 + 3.0 / 60 + 7.757 / 3600, "1999-08-11T11:03:07.757Z"},
      {4, 10, 1582, 12, "1582-10-04T12:00:00.000Z"},  // the last Julian day
      {15, 10, 1582, 0, "1582-10-15T00:00:00.000Z"},  // the first Gregorian day
      {1, 1, 999, 6, "0999-01-01T06:00:00.000Z"},
      {15, 3, -44, 10.5, "-0044-03-15T10:30:00.000Z"},  // historical: 44 BC
      {2, 4, -1885, 12, "-1885-04-02T12:00:00.000Z"},
      {1, 1, -4713, 18, "-4713-01-01T18:00:00.000Z"},
      {31, 12, 10000, 6, "10000-12-31T06:00:00.000Z"},
      // 0.4 ms before midnight rounds into the next day, with its date.
      {31, 12, 1999, 24 - 0.0004 / 3600, "2000-01-01T00:00:00.000Z"},
  };
  for (const InstantCase& c : cases) {
    const double t = dateToCenturies(c.day, c.month, c.year, c.hour);
    EXPECT_EQ(tool::isoInstant(t), c.iso) << c.iso;
  }
}

TEST(ToolText, NumbersRoundAsTheCsvShowsThem) {
  // Neither fixed nor rounded yields a negative zero: -0.0004 at 3 places gives "0.000" and 0.0.
  // Time 0 corresponds to Julian day 2451545.0.
  EXPECT_EQ(tool::fixed(-0.0004, 3), "0.000");
  EXPECT_EQ(tool::fixed(-1.5, 1), "-1.5");
  EXPECT_DOUBLE_EQ(tool::rounded(24.33964, 2), 24.34);
  EXPECT_DOUBLE_EQ(tool::rounded(-0.0004, 3), 0.0);
  EXPECT_DOUBLE_EQ(tool::julianDay(0), 2451545.0);
}

TEST(ToolText, ContactRecordAsJson) {
  ContactRecord r;
  r.time = 0;
  r.phase = ContactPhase::Greatest;
  r.type = EclipseType::TotalCentral;
  // The JSON gives the longitude east by flipping the sign, so -24.3396 is written as 24.3396. The
  // type is written both as a number and as a word, and time 0 becomes 12:00 UT on 2000-01-01.
  r.pointLongitude = -24.3396;  // west-positive: 24.34° east
  r.pointLatitude = 45.0724;
  r.magnitude = 102.94;
  r.central = true;
  r.pathWidth = 99.58;
  r.centralDuration = 146.888;
  r.centralSunAltitude = 59.41;
  EXPECT_EQ(tool::contactJson(r).dump(),
            "{\"phase\":\"greatest\",\"type\":5,\"type_word\":\"total-central\","
            "\"time_ut\":\"2000-01-01T12:00:00.000Z\",\"jd_ut\":2451545.0,"
            "\"longitude_east_deg\":24.3396,\"latitude_deg\":45.0724,\"magnitude_pct\":102.94,"
            "\"path_width_km\":99.58,\"duration_s\":146.888,\"sun_altitude_deg\":59.41}");
  r.phase = ContactPhase::End;
  // For a record at a place, the pointLongitude value is written as azimuth_deg, unchanged. A
  // record that is not central drops the path width and the Sun's altitude.
  r.atPlace = true;
  r.central = false;
  r.visible = true;
  const tool::Json j = tool::contactJson(r);
  EXPECT_EQ(j["phase"].get<std::string>(), "end");
  EXPECT_EQ(j["azimuth_deg"].get<double>(), -24.3396);
  EXPECT_TRUE(j["visible"].get<bool>());
  EXPECT_FALSE(j.contains("path_width_km"));
  EXPECT_FALSE(j.contains("sun_altitude_deg"));
}

}  // namespace
}  // namespace umbrax
