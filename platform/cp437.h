// Code page 437 text. Every text inside the program is code page 437 bytes,
// one byte a character, so that widths and cuts count characters. Source
// literals are written in UTF-8 and turned into code page 437 at compile time
// with the _cp suffix:   std::string_view s = "Österreich"_cp;
// A literal with a character the code page lacks does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace umbrax {

// Unicode code point of each code page 437 byte (0x00..0xFF). The control
// range 0x01..0x1F carries the glyph meanings (☺ ☻ ♥ … ► ◄ ↕ … ↑ ↓ → ←), 0x7F is ⌂.
constexpr std::array<char32_t, 256> CP437_TO_UNICODE = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Code page 437 byte of a code point; -1 when the code page has no glyph
// for it. Control characters below 0x20 map to themselves (text, not glyphs).
constexpr int cp437ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0x80; i < 256; ++i)
    if (CP437_TO_UNICODE[i] == cp) return i;
  for (int i = 1; i < 0x20; ++i)
    if (CP437_TO_UNICODE[i] == cp) return i;
  if (cp == 0x2302) return 0x7F;
  if (cp == 0x00DF) return 0xE1;  // ß
  if (cp == 0x2022) return 0x07;
  return -1;
}

// Code page 437 byte of a code point; '?' when the code page has no glyph
// (text from outside: keys, file names).
constexpr uint8_t unicodeToCp437(char32_t cp) {
  const int b = cp437ByteOf(cp);
  return b < 0 ? static_cast<uint8_t>('?') : static_cast<uint8_t>(b);
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Malformed bytes
// decode as U+FFFD and advance by one.
constexpr char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) -> int {
    if (i + k >= s.size()) return -1;
    const auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0) {
    int c1 = cont(1);
    if (c1 >= 0) {
      i += 2;
      return (char32_t(b0 & 0x1F) << 6) | char32_t(c1);
    }
  } else if ((b0 & 0xF0) == 0xE0) {
    int c1 = cont(1), c2 = cont(2);
    if (c1 >= 0 && c2 >= 0) {
      i += 3;
      return (char32_t(b0 & 0x0F) << 12) | (char32_t(c1) << 6) | char32_t(c2);
    }
  } else if ((b0 & 0xF8) == 0xF0) {
    int c1 = cont(1), c2 = cont(2), c3 = cont(3);
    if (c1 >= 0 && c2 >= 0 && c3 >= 0) {
      i += 4;
      return (char32_t(b0 & 0x07) << 18) | (char32_t(c1) << 12) | (char32_t(c2) << 6) |
             char32_t(c3);
    }
  }
  ++i;
  return 0xFFFD;
}

// Takes UTF-8 text; returns the first character the code page cannot show
// (a malformed byte counts as one), or 0 when it shows every one.
constexpr char32_t firstCharacterNotInCp437(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const char32_t cp = decodeUtf8(s, i);
    if (cp == 0xFFFD || cp437ByteOf(cp) < 0) return cp;
  }
  return 0;
}

constexpr std::size_t utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    decodeUtf8(s, i);
    ++n;
  }
  return n;
}

// Runtime conversions.
std::string utf8ToCp437(std::string_view utf8);
std::string cp437ToUtf8(std::string_view cp437);

namespace detail {
template <std::size_t N>
struct FixedUtf8 {
  char text[N]{};
  constexpr FixedUtf8(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <FixedUtf8 S>
struct Cp437Literal {
  // A character the code page lacks is a fault of the source, never a '?'
  // on the screen: the compiler names the text it stands in.
  static_assert(firstCharacterNotInCp437(S.view()) == 0,
                "this text holds a character that code page 437 cannot show");
  static constexpr std::size_t size = utf8Length(S.view());
  static constexpr std::array<char, size + 1> data = [] {
    std::array<char, size + 1> out{};
    std::string_view v = S.view();
    std::size_t i = 0, o = 0;
    while (i < v.size()) out[o++] = static_cast<char>(unicodeToCp437(decodeUtf8(v, i)));
    out[o] = 0;
    return out;
  }();
};
}  // namespace detail

// "Größe"_cp: the code page 437 bytes of a UTF-8 literal, made at compile time.
template <detail::FixedUtf8 S>
constexpr std::string_view operator""_cp() {
  using L = detail::Cp437Literal<S>;
  return std::string_view(L::data.data(), L::size);
}

}  // namespace umbrax
