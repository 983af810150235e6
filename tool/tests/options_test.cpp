// The option readers both tools share: one rule for signs, digits and
// ranges; places and regions within the Earth's coordinates; Delta-T texts.
#include "tool/options.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/english_texts.h"

namespace umbrax::tool {
namespace {

// The messages as the English texts have them.
class ToolOptions : public EnglishTexts {};

// Each case is read with the bound 9. One optional sign is allowed before the digits, and leading
// zeros are taken ("007" gives 7). Spaces, an exponent, a lone sign, a doubled sign and the
// ten-digit text are all refused.
TEST_F(ToolOptions, WholeNumbersAndYears) {
  struct Case {
    const char* text;
    bool ok;
    long value;
  };
  for (const Case& c :
       {Case{"1999", true, 1999}, Case{"+1999", true, 1999}, Case{"-4713", true, -4713},
        Case{"007", true, 7}, Case{"", false, 0}, Case{"+", false, 0}, Case{"-", false, 0},
        Case{" 1", false, 0}, Case{"1 ", false, 0}, Case{"1e3", false, 0}, Case{"++1", false, 0},
        Case{"1234567890", false, 0}}) {
    long v = 0;
    EXPECT_EQ(readInteger(c.text, 9, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  std::string why;
  int year = 0;
  // The plus sign is accepted and 10000 is the top year. Year 0 does not exist, and each refusal
  // explains itself in why.
  EXPECT_TRUE(readYear("+10000", year, why));
  EXPECT_EQ(year, 10000);
  EXPECT_FALSE(readYear("0", year, why));
  EXPECT_EQ(why, "there is no year 0 (1 BC is -1)");
  EXPECT_FALSE(readYear("-4714", year, why));
  EXPECT_EQ(why, "year -4714 is outside -4713..10000");
  EXPECT_FALSE(readYear("x", year, why));
  EXPECT_EQ(why, "not a year: \"x\"");
  long v = 0;
  // The option's name appears in the message, and both bounds are inclusive: 3600 is taken, 3601
  // is refused.
  EXPECT_TRUE(readWholeNumber("--interval", "+3600", 1, 3600, v, why));
  EXPECT_FALSE(readWholeNumber("--interval", "3601", 1, 3600, v, why));
  EXPECT_EQ(why, "--interval needs a whole number 1..3600, not \"3601\"");
}

// The calendar is Julian up to 1582-10-04 and Gregorian from 1582-10-15, so the days between are
// refused. 1999-02-29 is refused but 2000-02-29 is taken. A sign is allowed only before the year.
TEST_F(ToolOptions, Dates) {
  struct Case {
    const char* text;
    const char* why;  // empty: a day of the calendar
  };
  for (const Case& c : {Case{"1999-08-11", ""}, Case{"+1999-8-1", ""}, Case{"-44-03-15", ""},
                        Case{"1582-10-04", ""}, Case{"1582-10-15", ""},
                        Case{"1582-10-10", "no such day in the calendar"},
                        Case{"1999-02-29", "no such day in the calendar"}, Case{"2000-02-29", ""},
                        Case{"1999-13-01", "no such day"}, Case{"0-01-01", "there is no year 0"},
                        Case{"10001-01-01", "the year of"}, Case{"1999-+8-11", "not a date"},
                        Case{"1999-08--1", "not a date"}, Case{"1999/08/11", "not a date"},
                        Case{"1999-08-11T00", "not a date"}, Case{"", "not a date"}}) {
    Date d;
    std::string why;
    const bool ok = readDate(c.text, d, why);
    // A refusal must begin with the expected text, which rfind at position 0 checks.
    EXPECT_EQ(ok, *c.why == '\0') << c.text << ": " << why;
    if (!ok) {
      EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.text << ": " << why;
    }
  }
}

TEST_F(ToolOptions, PlacesWithinTheEarthsCoordinates) {
  Place p;
  std::string why;
  // The longitude is typed east and stored west-positive, so 16.37 becomes -16.37. The last field
  // here is the zone.
  ASSERT_TRUE(readPlace("Wien;16.37;48.21;1", p, why)) << why;
  EXPECT_EQ(p.name, "Wien");
  EXPECT_DOUBLE_EQ(p.longitude, -16.37);  // west-positive inside the program
  EXPECT_DOUBLE_EQ(p.latitude, 48.21);
  // The bounds are inclusive: longitude 180, latitude -90 and zone -12 are all taken. Values past
  // them are refused, as are nan, an overflowing 1e999, an empty field, and three or five fields.
  EXPECT_TRUE(readPlace("Pol;180;-90;-12", p, why)) << why;
  for (const char* bad : {"X;180.5;0;0", "X;0;90.1;0", "X;0;0;12.5", "X;0;nan;0", "X;1e999;0;0",
                          "X;0;0", "X;0;0;0;0", "X;;0;0"}) {
    EXPECT_FALSE(readPlace(bad, p, why)) << bad;
  }
  Region r;
  // The fields are the name, two east longitudes, two latitudes and the zone. Longitudes are
  // stored west-positive like a place's, and the zone is limited to ±12.
  ASSERT_TRUE(readRegion("R;9.5;17.2;49.1;46.3;1", r, why)) << why;
  EXPECT_DOUBLE_EQ(r.longitudeFrom, -9.5);
  EXPECT_FALSE(readRegion("R;9.5;17.2;49.1;46.3;-13", r, why));
  EXPECT_EQ(why, "region zone -13 is beyond ±12");
}

// A refused place or region quotes what was typed; a name with a control
// character is refused (no output file could carry it); longitudes more
// than half the Earth apart from east to west would run across the date
// line and are refused, not taken as the complement.
TEST_F(ToolOptions, RefusalsQuoteTheTextAndNameTheFault) {
  struct Case {
    const char* text;
    bool region;
    const char* message;  // empty: taken
  };
  for (const Case& c : {
           Case{"A;B;16.37;48.21;UTC", false,
                "malformed place \"A;B;16.37;48.21;UTC\": NAME;EAST_LON;LAT;ZONE expected"},
           Case{"A;16.37;48.21;Mars/Olympus", false, "unknown time zone \"Mars/Olympus\""},
           Case{"CR\rX;16.37;48.21;1", false,
                "the name in \"CR^MX;16.37;48.21;1\" holds a control character"},
           Case{"Tab\tX;16.37;48.21;Europe/Vienna", false, "the name in \"Tab^IX;16.37"},
           Case{"L\nF;1;2;3;4;0", true, "the name in \"L^JF;1;2;3;4;0\" holds a control"},
           Case{"X;170;-170;-10;10;0", true,
                "region \"X;170;-170;-10;10;0\": east longitudes 170 to -170 would run across "
                "the date line"},
           Case{"X;100;-100;-10;10;0", true, "would run across the date line"},
           Case{"X;17.2;9.5;49.1;46.3;1", true, ""},  // the same box as 9.5;17.2
           Case{"X;-170;170;-10;10;0", true, ""},     // 340 degrees, as written
           Case{"Ümlaut;16.37;48.21;1", false, ""},
       }) {
    std::string why;
    Place p;
    Region r;
    std::optional<CivilZone> zone;
    // Places are read with readPlaceWithZone, which also takes a time-zone name such as
    // Europe/Vienna. Control characters are quoted in caret form, e.g. a carriage return as ^M.
    const bool ok = c.region ? readRegion(c.text, r, why) : readPlaceWithZone(c.text, p, zone, why);
    // Unlike the date cases, the expected message only needs to appear somewhere in why.
    EXPECT_EQ(ok, *c.message == '\0') << c.text << ": " << why;
    if (!ok) {
      EXPECT_NE(why.find(c.message), std::string::npos) << why;
    }
  }
}

// An empty text, "#", a leading space and text after "65#" are all taken silently. A trailing
// space, nan, inf, hex, a decimal comma, or "x" before "#" are taken with a warning. 1000001 and
// an overflowing 1e400 are refused, while -1000000 is still taken.
TEST_F(ToolOptions, DeltaTTexts) {
  struct Case {
    const char* text;
    bool ok;
    bool warning;
  };
  for (const Case& c :
       {Case{"", true, false}, Case{"#", true, false}, Case{"65", true, false},
        Case{"65#", true, false}, Case{" 65", true, false}, Case{"-1000000", true, false},
        Case{"65 ", true, true}, Case{"nan", true, true}, Case{"inf", true, true},
        Case{"0x41", true, true}, Case{"65,5", true, true}, Case{"x#", true, true},
        Case{"1000001", false, false}, Case{"1e400#", false, false}}) {
    std::string warning, why;
    EXPECT_EQ(readDeltaT(c.text, warning, why), c.ok) << c.text;
    EXPECT_EQ(!warning.empty(), c.warning) << c.text << ": " << warning;
  }
}

}  // namespace
}  // namespace umbrax::tool
