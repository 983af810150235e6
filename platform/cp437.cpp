// Conversions between UTF-8 and code page 437 at run time: key input, file
// names, the console mirror and printer jobs.
#include "platform/cp437.h"

namespace umbrax {

namespace {

// Appends the UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Control bytes that stay controls in running text (bell, backspace, tab,
// line feed, form feed, carriage return); every other byte below 0x20 is a
// glyph (►, the arrows, ...).
constexpr bool isTextControl(uint8_t b) {
  return b == 0 || b == 7 || b == 8 || b == 9 || b == 10 || b == 12 || b == 13;
}

}  // namespace

// Takes UTF-8 text; returns one code page 437 byte a character ('?' for
// characters the code page lacks, malformed bytes included).
std::string utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    out += static_cast<char>(unicodeToCp437(decodeUtf8(utf8, i)));
  }
  return out;
}

// Takes code page 437 bytes; returns UTF-8. The controls NUL, bell,
// backspace, tab, LF, FF and CR pass through; the other bytes below 0x20 and
// 0x7F become their glyphs (0x1B is ←, not Escape).
std::string cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  for (char c : cp437) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x80 && (b >= 0x20 ? b != 0x7F : isTextControl(b))) {
      out += c;
    } else {
      appendUtf8(out, CP437_TO_UNICODE[b]);
    }
  }
  return out;
}

}  // namespace umbrax
