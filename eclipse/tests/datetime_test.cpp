/*
 * Checks DATE_TIME_TEXT against a table of times in UT centuries, each row run on a fresh engine
 * with its own visibility and observer zone. The zone moves the clock, and the label turns from UT
 * to ZZ, only at a place or in a region. Every text must be exactly 24 characters.
 */
#include "eclipse/datetime.h"

#include <gtest/gtest.h>

#include "eclipse/tests/engine_support.h"

namespace umbrax {
namespace {

struct DateTimeCase {
  const char* name;
  double t;  // UT centuries
  Visibility visibility;
  double zone;         // hours
  const char* wanted;  // 24 characters
};

// Lets gtest name a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const DateTimeCase& c, std::ostream* os) {
  *os << c.name;
}

class DateTimeText : public ::testing::TestWithParam<DateTimeCase> {};

TEST_P(DateTimeText, FixedWidthText) {
  const DateTimeCase& c = GetParam();
  Engine p = testing::freshEngine();
  p.filter.visibility = c.visibility;
  p.circ.observerZone = c.zone;
  const std::string got = DATE_TIME_TEXT(p, c.t);
  EXPECT_EQ(got, c.wanted) << c.name;
  EXPECT_EQ(got.size(), 24u);
}

// Times come from dateToCenturies, with t = 0 at 1 January 2000 12:00 UT. The time 0.4 s before
// midnight rounds up to 24:00:00 and keeps the old date. The five-wide year field holds both -4713
// and 10000.
const DateTimeCase kDateTimeCases[] = {
    {"J2000", 0.0, Visibility::Global, 0.0, " 1. 1. 2000  12:00:00 UT"},
    {"zone +1 at a place", 0.0, Visibility::Place, 1.0, " 1. 1. 2000  13:00:00 ZZ"},
    {"zone ignored when global", 0.0, Visibility::Global, 1.0, " 1. 1. 2000  12:00:00 UT"},
    {"region zone -5", 0.0, Visibility::Region, -5.0, " 1. 1. 2000   7:00:00 ZZ"},
    {"0.4 s before midnight stays on its date",
     dateToCenturies(1, 1, 2000, 0.0) - 0.4 / SECONDS_PER_CENTURY, Visibility::Global, 0.0,
     "31.12. 1999  24:00:00 UT"},
    {"range start", dateToCenturies(1, 1, -4713, 18.0), Visibility::Global, 0.0,
     " 1. 1.-4713  18:00:00 UT"},
    {"range end", dateToCenturies(31, 12, 10000, 6.0), Visibility::Global, 0.0,
     "31.12.10000   6:00:00 UT"},
    {"11 August 1999", dateToCenturies(11, 8, 1999, 11.0 + 3.0 / 60 + 8.2 / 3600),
     Visibility::Global, 0.0, "11. 8. 1999  11:03:08 UT"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DateTimeText, ::testing::ValuesIn(kDateTimeCases));

}  // namespace
}  // namespace umbrax
