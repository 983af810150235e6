/*
 * Checks conversion between UTF-8 and code page 437 in both directions, and the _cp literal, which
 * must give the same bytes as the conversion at run time.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace umbrax {
namespace {

struct Cp437Case {
  const char* utf8;
  const char* cp437;  // expected bytes
};

class Utf8ToCp437 : public ::testing::TestWithParam<Cp437Case> {};

TEST_P(Utf8ToCp437, ConvertsEachCharacterToOneByte) {
  const auto& c = GetParam();
  EXPECT_EQ(utf8ToCp437(c.utf8), std::string(c.cp437)) << "utf8: " << c.utf8;
}

// A character with no code page 437 byte, like the euro sign, and a byte that is not valid UTF-8
// both become a question mark; empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToCp437,
                         ::testing::Values(Cp437Case{"Größe",
                                                     "Gr\x94\xE1"
                                                     "e"},
                                           Cp437Case{"ÄÖÜäöüß", "\x8E\x99\x9A\x84\x94\x81\xE1"},
                                           Cp437Case{"12°±", "12\xF8\xF1"},
                                           Cp437Case{"↑↓→←►⌂", "\x18\x19\x1A\x1B\x10\x7F"},
                                           Cp437Case{"╔═╗█■", "\xC9\xCD\xBB\xDB\xFE"},
                                           Cp437Case{"a€b", "a?b"}, Cp437Case{"x\xFFy", "x?y"},
                                           Cp437Case{"", ""}));

TEST(Cp437ToUtf8, EveryGlyphByteRoundTrips) {
  // Starts at 1 and skips 7, 8, 9, 10, 12 and 13, which stay text controls; every other byte must
  // convert to UTF-8 and back unchanged.
  for (int b = 1; b < 256; ++b) {
    if (b == 7 || b == 8 || b == 9 || b == 10 || b == 12 || b == 13) continue;
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(one)), one) << "byte " << b;
  }
}

TEST(Cp437ToUtf8, KeepsTextControlsAndShowsGlyphs) {
  EXPECT_EQ(cp437ToUtf8("a\r\n\t\a"), "a\r\n\t\a");
  EXPECT_EQ(cp437ToUtf8("\x1B\x10\x7F\xF8"), "←►⌂°");
}

TEST(Cp437Literal, MatchesRuntimeConversion) {
  EXPECT_EQ("Österreich ±5°"_cp, utf8ToCp437("Österreich ±5°"));
  // Two UTF-8 bytes become one code page byte, and static_assert shows the literal is already
  // converted while compiling.
  static_assert("ä"_cp.size() == 1);
}

}  // namespace
}  // namespace umbrax
