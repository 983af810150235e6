// Number to text and text to number, independent of any locale.
#pragma once

#include <string>
#include <string_view>

namespace umbrax {

// Integer right-aligned in a minimum width, blank-padded, never cut.
std::string intToText(long v, int width = 0);
// Non-negative integer with leading zeros to a minimum width, never cut.
std::string zeroPadded(long v, int width);
// Fixed-point text with `decimals` decimals, right-aligned in `width`, never
// cut. A number that prints as zero prints without a minus sign.
std::string realToText(double v, int width, int decimals);

// Text to number: leading blanks skipped; errorPos 0 on success, else the
// 1-based position of the offending character (empty text: 1). On error the
// value is 0. Anything left over after the number, a trailing blank too, is
// an error.
long textToInt(std::string_view s, int& errorPos);
double textToReal(std::string_view s, int& errorPos);

// Nearest integer, halves to even.
long roundHalfEven(double v);

}  // namespace umbrax
