// Number to text and text to number without any locale: the decimal point is
// always '.', whatever the environment says.
#include "platform/numtext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace umbrax {

namespace {

// Left-pads `s` with blanks to `width`; never cuts.
std::string padLeft(std::string s, int width) {
  if (width > 0 && static_cast<int>(s.size()) < width) {
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  }
  return s;
}

constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Index of the first character after the leading blanks (spaces and tabs).
std::size_t skipBlanks(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

}  // namespace

// Takes an integer and a minimum width; returns it right-aligned, never cut.
std::string intToText(long v, int width) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return padLeft(std::string(buf, r.ptr), width);
}

// Takes a non-negative integer and a minimum width; returns it with leading
// zeros, never cut.
std::string zeroPadded(long v, int width) {
  std::string s = intToText(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s;
}

// Takes a real, a minimum width and a number of decimals (0..30); returns
// fixed-point text rounded to nearest (exact binary value, ties to even),
// right-aligned, never cut; text that shows only zeros carries no sign.
// Non-finite values read "NaN", "+Inf", "-Inf".
std::string realToText(double v, int width, int decimals) {
  if (std::isnan(v)) return padLeft("NaN", width);
  if (std::isinf(v)) return padLeft(v > 0 ? "+Inf" : "-Inf", width);
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  char buf[400];  // the largest double has 309 integer digits
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return padLeft("?", width);
  std::string text(buf, r.ptr);
  // A value that prints as zero (-0, or a small negative value rounded
  // away) is written without its sign.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return padLeft(std::move(text), width);
}

// Takes text; returns the integer in it and sets errorPos to 0, or returns 0
// with errorPos the 1-based position of the first offending character (one
// past the end when the text ends too early; 1 for empty text). Accepts
// leading blanks, an optional sign and decimal digits, nothing after them.
long textToInt(std::string_view s, int& errorPos) {
  std::size_t i = skipBlanks(s);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (i >= s.size() || !isDigit(s[i])) {
    errorPos = static_cast<int>(i) + 1;
    return 0;
  }
  // Accumulate negatively so that the most negative long fits.
  constexpr long lowest = std::numeric_limits<long>::min();
  long value = 0;
  for (; i < s.size() && isDigit(s[i]); ++i) {
    const int digit = s[i] - '0';
    if (value < (lowest + digit) / 10) {
      errorPos = static_cast<int>(i) + 1;
      return 0;
    }
    value = value * 10 - digit;
  }
  if (i < s.size()) {
    errorPos = static_cast<int>(i) + 1;
    return 0;
  }
  if (!negative) {
    if (value == lowest) {
      errorPos = static_cast<int>(s.size());
      return 0;
    }
    value = -value;
  }
  errorPos = 0;
  return value;
}

// Takes text; returns the real in it and sets errorPos to 0, or returns 0
// with errorPos the 1-based position of the first offending character.
// Accepts leading blanks, an optional sign, digits with an optional decimal
// point (digits on at least one side of it) and an optional exponent
// (e or E, optional sign, digits). A value beyond the range of a double is
// an error at the position of its first digit.
double textToReal(std::string_view s, int& errorPos) {
  std::size_t i = skipBlanks(s);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  auto fail = [&](std::size_t at) {
    errorPos = static_cast<int>(at) + 1;
    return 0.0;
  };
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return fail(i);
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i >= s.size() || !isDigit(s[i])) return fail(i);
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  if (i < s.size()) return fail(i);
  double value = 0;
  const auto r = std::from_chars(s.data() + start, s.data() + i, value);
  if (r.ec != std::errc() || std::isinf(value)) return fail(start);
  errorPos = 0;
  return negative ? -value : value;
}

// Takes a real; returns the nearest integer, halves to the even neighbour.
// NaN gives 0; values beyond the range of long are clamped to it.
long roundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  constexpr double limit = 9.2233720368547748e18;  // 2^63
  if (v >= limit) return std::numeric_limits<long>::max();
  if (v <= -limit) return std::numeric_limits<long>::min();
  const double lower = std::floor(v);
  const double fraction = v - lower;  // exact for doubles of this size
  long n = static_cast<long>(lower);
  if (fraction > 0.5 || (fraction == 0.5 && (n & 1) != 0)) ++n;
  return n;
}

}  // namespace umbrax
