// The years the program computes: historical years (no year 0) from 4713 BC
// to AD 10000, and the instants the search range runs between.
#pragma once

namespace umbrax {

constexpr int FIRST_YEAR = -4713;
constexpr int LAST_YEAR = 10000;

// The search range: from 1 January of FIRST_YEAR, 18:00 UT (JD 0.25), to
// 31 December of LAST_YEAR, 6:00 UT.
constexpr int RANGE_START_DAY = 1, RANGE_START_MONTH = 1;
constexpr double RANGE_START_HOUR = 18.0;
constexpr int RANGE_END_DAY = 31, RANGE_END_MONTH = 12;
constexpr double RANGE_END_HOUR = 6.0;

}  // namespace umbrax
