/*
 * Checks the number text routines: parsing whole and real numbers with the place of the first
 * fault, formatting them right-aligned to a width without ever cutting digits, zero padding,
 * rounding half to even, and independence from the C and C++ locales. A parser returns 0 and sets
 * the position, counted from 1, when the text is bad, and sets it to 0 when the text is good.
 */
#include "platform/numtext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace umbrax {
namespace {

struct IntParseCase {
  const char* text;
  long value;
  int errorPos;
};

class TextToIntTest : public ::testing::TestWithParam<IntParseCase> {};

TEST_P(TextToIntTest, ValueAndErrorPosition) {
  const auto& c = GetParam();
  // Starts at -1, so a routine that never writes the position fails the check.
  int pos = -1;
  const long v = textToInt(c.text, pos);
  EXPECT_EQ(v, c.value) << "text \"" << c.text << "\"";
  EXPECT_EQ(pos, c.errorPos) << "text \"" << c.text << "\"";
}

// Leading blanks and tabs are skipped, but a trailing blank is a fault. An empty or all-blank
// text, and a lone sign, are faulted one past their end. A value beyond the range of long faults
// at the digit that overflows, the 19th in both the 19-digit and the 20-digit case. The most
// negative long still parses, since the negative range of long is one larger.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToIntTest,
    ::testing::Values(IntParseCase{"1999", 1999, 0}, IntParseCase{"   -4713", -4713, 0},
                      IntParseCase{"+7", 7, 0}, IntParseCase{"\t12", 12, 0}, IntParseCase{"", 0, 1},
                      IntParseCase{"   ", 0, 4}, IntParseCase{"-", 0, 2}, IntParseCase{"12 ", 0, 3},
                      IntParseCase{"12a", 0, 3}, IntParseCase{"1 2", 0, 2},
                      IntParseCase{"1.5", 0, 2}, IntParseCase{"--1", 0, 2},
                      IntParseCase{"9223372036854775807", 9223372036854775807L, 0},
                      IntParseCase{"-9223372036854775808", std::numeric_limits<long>::min(), 0},
                      IntParseCase{"9223372036854775808", 0, 19},
                      IntParseCase{"99999999999999999999", 0, 19}));

struct RealParseCase {
  const char* text;
  double value;
  int errorPos;
};

class TextToRealTest : public ::testing::TestWithParam<RealParseCase> {};

TEST_P(TextToRealTest, ValueAndErrorPosition) {
  const auto& c = GetParam();
  int pos = -1;
  const double v = textToReal(c.text, pos);
  EXPECT_EQ(v, c.value) << "text \"" << c.text << "\"";
  EXPECT_EQ(pos, c.errorPos) << "text \"" << c.text << "\"";
}

// A point with a digit on only one side is accepted. A lone point, a comma, an exponent without
// digits or trailing text fail at the bad character or one past the end. A result too large for a
// double and the text nan are both faulted at position 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToRealTest,
    ::testing::Values(RealParseCase{"65.3", 65.3, 0}, RealParseCase{"  -13.8", -13.8, 0},
                      RealParseCase{"+0.5", 0.5, 0}, RealParseCase{"47", 47.0, 0},
                      RealParseCase{".25", 0.25, 0}, RealParseCase{"3.", 3.0, 0},
                      RealParseCase{"1.5e3", 1500.0, 0}, RealParseCase{"2E-2", 0.02, 0},
                      RealParseCase{"", 0, 1}, RealParseCase{".", 0, 2},
                      RealParseCase{"65.3#", 0, 5}, RealParseCase{"65,3", 0, 3},
                      RealParseCase{"1.0 ", 0, 4}, RealParseCase{"1e", 0, 3},
                      RealParseCase{"1e+", 0, 4}, RealParseCase{"-x", 0, 2},
                      RealParseCase{"1e999", 0, 1}, RealParseCase{"nan", 0, 1}));

struct IntFormatCase {
  long value;
  int width;
  const char* text;
};

class IntToTextTest : public ::testing::TestWithParam<IntFormatCase> {};

TEST_P(IntToTextTest, RightAlignedNeverCut) {
  const auto& c = GetParam();
  EXPECT_EQ(intToText(c.value, c.width), c.text) << c.value << " width " << c.width;
}

// A width smaller than the text, zero or negative adds nothing; the digits are never cut.
INSTANTIATE_TEST_SUITE_P(Cases, IntToTextTest,
                         ::testing::Values(IntFormatCase{42, 5, "   42"},
                                           IntFormatCase{-4713, 5, "-4713"},
                                           IntFormatCase{-4713, 3, "-4713"},
                                           IntFormatCase{10000, 0, "10000"},
                                           IntFormatCase{0, 1, "0"}, IntFormatCase{7, -3, "7"}));

TEST(ZeroPaddedTest, LeadingZerosToWidthNeverCut) {
  for (const auto& c :
       {IntFormatCase{7, 2, "07"}, IntFormatCase{0, 3, "000"}, IntFormatCase{59, 2, "59"},
        IntFormatCase{123, 2, "123"}, IntFormatCase{5, 0, "5"}})
    EXPECT_EQ(zeroPadded(c.value, c.width), c.text) << c.value << " width " << c.width;
}

struct RealFormatCase {
  double value;
  int width, decimals;
  const char* text;
};

class RealToTextTest : public ::testing::TestWithParam<RealFormatCase> {};

TEST_P(RealToTextTest, FixedPointRightAlignedNeverCut) {
  const auto& c = GetParam();
  EXPECT_EQ(realToText(c.value, c.width, c.decimals), c.text)
      << c.value << " width " << c.width << " decimals " << c.decimals;
}

// 0.125 is an exact tie and rounds to even. 2.675 has no exact double, and the stored value lies
// just below it, so it rounds down. 1e20 prints in full. -0.06 rounds to -0.1 and keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealToTextTest,
    ::testing::Values(RealFormatCase{65.25, 8, 1, "    65.2"},  // 65.25 is exact: tie to even
                      RealFormatCase{0.125, 6, 2, "  0.12"}, RealFormatCase{2.675, 0, 2, "2.67"},
                      RealFormatCase{-13.8, 5, 1, "-13.8"}, RealFormatCase{-13.8, 3, 1, "-13.8"},
                      RealFormatCase{123456.789, 4, 0, "123457"}, RealFormatCase{0.0, 4, 0, "   0"},
                      RealFormatCase{1e20, 0, 1, "100000000000000000000.0"},
                      // What prints as zero carries no minus sign.
                      RealFormatCase{-0.0, 4, 1, " 0.0"}, RealFormatCase{-0.04, 0, 1, "0.0"},
                      RealFormatCase{-0.0004, 6, 3, " 0.000"}, RealFormatCase{-0.4, 0, 0, "0"},
                      RealFormatCase{-0.06, 0, 1, "-0.1"}, RealFormatCase{-0.001, 0, 3, "-0.001"},
                      RealFormatCase{-10.0004, 0, 1, "-10.0"}));

// A number format with a decimal comma, as a German locale has.
struct DecimalComma : std::numpunct<char> {
  // Only the decimal point is overridden; the locale made with this facet deletes it when the last
  // locale using it is destroyed.
  char do_decimal_point() const override { return ','; }
};

TEST(RealToText, IgnoresTheLocale) {
  // std::locale::global returns the locale it replaces, kept here so that it can be put back.
  const std::locale savedCpp = std::locale::global(std::locale(std::locale(), new DecimalComma));
  // The C library's locale too, where a German one is installed.
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string savedC = old ? old : "C";
  // A German C locale may not be installed; german records whether it was, and is used only in the
  // failure message.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  int pos = -1;
  const std::string text = realToText(3.5, 0, 1);
  const double back = textToReal("2.5", pos);
  // Both locales are restored before the checks run, so no later test runs with the comma.
  std::setlocale(LC_ALL, savedC.c_str());
  std::locale::global(savedCpp);
  EXPECT_EQ(text, "3.5") << (german ? "with de_DE" : "decimal comma in C++ only");
  EXPECT_EQ(back, 2.5);
  EXPECT_EQ(pos, 0);
}

struct RoundCase {
  double value;
  long rounded;
};

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, NearestWithTiesToEven) {
  EXPECT_EQ(roundHalfEven(GetParam().value), GetParam().rounded) << "value " << GetParam().value;
}

// Exact halves go to the even neighbour on both signs, NaN gives 0, and a value beyond the range
// of long gives its maximum.
INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                           RoundCase{-0.5, 0}, RoundCase{-1.5, -2},
                                           RoundCase{-2.5, -2}, RoundCase{2.4999999, 2},
                                           RoundCase{2.5000001, 3}, RoundCase{-7.6, -8},
                                           RoundCase{319.5, 320}, RoundCase{NAN, 0},
                                           RoundCase{1e300, std::numeric_limits<long>::max()}));

}  // namespace
}  // namespace umbrax
