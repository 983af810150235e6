// The page's engine only (forced into every file of its build): the C++
// library of this emscripten has no floating-point to_chars/from_chars. Its
// C library's printf and strtod round exactly (ties to even), so the text is
// the same as the native library's.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace std {

// Fixed-point text of the exact binary value, rounded to nearest with ties
// to even, as the native library writes it. (The C library's printf would
// round the same but works in 128-bit long double, which WebAssembly
// emulates slowly.)
inline to_chars_result to_chars(char* first, char* last, double value, chars_format,
                                int precision) {
  uint64_t bits;
  __builtin_memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = biased == 0 ? -1074 : biased - 1075;
  if (biased != 0) mantissa |= uint64_t{1} << 52;
  // The number mantissa * 10^precision * 2^exponent in 32-bit limbs, least first.
  uint32_t limbs[48] = {};
  int used = 2;
  limbs[0] = static_cast<uint32_t>(mantissa);
  limbs[1] = static_cast<uint32_t>(mantissa >> 32);
  auto multiply = [&](uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < used; ++i) {
      const uint64_t v = uint64_t{limbs[i]} * factor + carry;
      limbs[i] = static_cast<uint32_t>(v);
      carry = v >> 32;
    }
    if (carry) limbs[used++] = static_cast<uint32_t>(carry);
  };
  for (int i = 0; i < precision; ++i) multiply(10);
  if (exponent > 0) {
    for (int i = 0; i < exponent; ++i) multiply(2);
  } else if (exponent < 0) {
    const int shift = -exponent;
    auto bitAt = [&](int b) { return b / 32 < used && ((limbs[b / 32] >> (b % 32)) & 1u) != 0; };
    const bool halfBit = bitAt(shift - 1);
    bool below = false;
    for (int b = 0; b < shift - 1 && !below; ++b) below = bitAt(b);
    // Shift right by `shift` bits.
    const int whole = shift / 32, part = shift % 32;
    for (int i = 0; i < used; ++i) {
      const uint64_t lo = i + whole < used ? limbs[i + whole] : 0;
      const uint64_t hi = i + whole + 1 < used ? limbs[i + whole + 1] : 0;
      limbs[i] = static_cast<uint32_t>(((hi << 32 | lo) >> part));
    }
    used = used - whole > 0 ? used - whole : 1;
    const bool odd = (limbs[0] & 1u) != 0;
    if (halfBit && (below || odd)) {
      bool carry = true;
      for (int i = 0; i < used && carry; ++i) carry = ++limbs[i] == 0;
      if (carry) limbs[used++] = 1;
    }
  }
  while (used > 1 && limbs[used - 1] == 0) --used;
  // Decimal digits, least first.
  char digits[400];
  int n = 0;
  do {
    uint64_t rest = 0;
    for (int i = used - 1; i >= 0; --i) {
      const uint64_t v = rest << 32 | limbs[i];
      limbs[i] = static_cast<uint32_t>(v / 10);
      rest = v % 10;
    }
    digits[n++] = static_cast<char>('0' + rest);
    while (used > 1 && limbs[used - 1] == 0) --used;
  } while (used > 1 || limbs[0] != 0);
  while (n <= precision) digits[n++] = '0';
  const long size = (negative ? 1 : 0) + n + (precision > 0 ? 1 : 0);
  if (size > last - first) return {last, errc::value_too_large};
  char* out = first;
  if (negative) *out++ = '-';
  for (int i = n - 1; i >= 0; --i) {
    *out++ = digits[i];
    if (i == precision && precision > 0) *out++ = '.';
  }
  return {out, errc()};
}

template <typename Real>
inline from_chars_result fromCharsReal(const char* first, const char* last, Real& value) {
  char buf[512];
  const size_t length = static_cast<size_t>(last - first);
  if (length == 0 || length >= sizeof buf) return {first, errc::invalid_argument};
  for (size_t i = 0; i < length; ++i) buf[i] = first[i];
  buf[length] = '\0';
  char* end = nullptr;
  const long double v = std::strtold(buf, &end);
  if (end == buf) return {first, errc::invalid_argument};
  value = static_cast<Real>(v);
  return {first + (end - buf), errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  char buf[512];
  const size_t length = static_cast<size_t>(last - first);
  if (length == 0 || length >= sizeof buf) return {first, errc::invalid_argument};
  for (size_t i = 0; i < length; ++i) buf[i] = first[i];
  buf[length] = '\0';
  char* end = nullptr;
  const double v = std::strtod(buf, &end);
  if (end == buf) return {first, errc::invalid_argument};
  value = v;
  return {first + (end - buf), errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, long double& value) {
  return fromCharsReal(first, last, value);
}

}  // namespace std

// The C library's strtod works in 128-bit long double too. Decimal text of
// at most 15 significant digits and 22 decimals is read exactly by one
// correctly rounded division of two exact doubles (Clinger's fast path);
// any other text goes to the C library.
inline double umbrax_wasm_strtod(const char* text, char** end) {
  static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = text;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint64_t digits = 0;
  int significant = 0, decimals = 0;
  bool any = false, point = false;
  for (;; ++p) {
    if (*p >= '0' && *p <= '9') {
      any = true;
      if (digits != 0 || *p != '0') ++significant;
      digits = digits * 10 + static_cast<uint64_t>(*p - '0');
      if (point) ++decimals;
      if (significant > 15) return std::strtod(text, end);
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any || *p == 'e' || *p == 'E' || decimals > 22) return std::strtod(text, end);
  if (end) *end = const_cast<char*>(p);
  const double value = static_cast<double>(digits) / POWERS[decimals];
  return negative ? -value : value;
}
namespace std {
using ::umbrax_wasm_strtod;
}
#define strtod umbrax_wasm_strtod
