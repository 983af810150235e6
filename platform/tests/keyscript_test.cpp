/*
 * Checks the parser that turns a key script into a list of items: keys as BIOS key words with
 * shift bits, lock changes, screenshots, clicks and window closes. Named keys go in angle
 * brackets, and other characters are typed as they are. A failed parse reports a fault, the byte
 * where it starts, counted from 1, and the bracketed item at fault. Most cases are tables run
 * through parameterised tests.
 */
#include "platform/keyscript.h"

#include <gtest/gtest.h>

namespace umbrax {
namespace {

struct NameCase {
  const char* script;
  uint16_t word;
  uint8_t shiftBits;
};

class KeyScriptNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyScriptNames, GiveTheBiosWord) {
  const auto& c = GetParam();
  std::vector<ScriptItem> items;
  KeyScriptError error;
  ASSERT_TRUE(parseKeyScript(c.script, items, error)) << error.byte;
  ASSERT_EQ(items.size(), 1u) << c.script;
  // The high byte is the scan code and the low byte the character, so a gives 0x1E61, with 0x61
  // being a; keys without a character, like F1, have a low byte of 0.
  EXPECT_EQ(items[0].word, c.word) << c.script << std::hex << " got 0x" << items[0].word;
  EXPECT_EQ(items[0].shiftBits, c.shiftBits) << c.script;
}

// Shift+Enter keeps the Enter word and puts the shift into shiftBits, while Shift+Tab and the
// shifted function keys have words of their own and no shift bits. Names ignore case, a doubled <
// types one <, and ö and ß give their code page byte with scan code 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyScriptNames,
    ::testing::Values(NameCase{"<Esc>", 0x011B, 0}, NameCase{"<Enter>", 0x1C0D, 0},
                      NameCase{"<Ctrl+Enter>", 0x1C0A, 0}, NameCase{"<Backspace>", 0x0E08, 0},
                      NameCase{"<Ctrl+Backspace>", 0x0E7F, 0}, NameCase{"<Tab>", 0x0F09, 0},
                      NameCase{"<Space>", 0x3920, 0}, NameCase{" ", 0x3920, 0},
                      NameCase{"<Shift+Tab>", 0x0F00, 0}, NameCase{"<F1>", 0x3B00, 0},
                      NameCase{"<F10>", 0x4400, 0}, NameCase{"<Shift+F3>", 0x5600, 0},
                      NameCase{"<Shift+F9>", 0x5C00, 0}, NameCase{"<Ctrl+F5>", 0x6200, 0},
                      NameCase{"<Ctrl+F9>", 0x6600, 0}, NameCase{"<Alt+F1>", 0x6800, 0},
                      NameCase{"<Alt+F9>", 0x7000, 0}, NameCase{"<Ctrl+PrtSc>", 0x7200, 0},
                      NameCase{"<Home>", 0x4700, 0}, NameCase{"<PgDn>", 0x5100, 0},
                      NameCase{"<Insert>", 0x5200, 0}, NameCase{"<Delete>", 0x5300, 0},
                      NameCase{"<Ctrl+Left>", 0x7300, 0}, NameCase{"<Ctrl+Right>", 0x7400, 0},
                      NameCase{"<Alt+X>", 0x2D00, 0}, NameCase{"<Alt+Z>", 0x2C00, 0},
                      NameCase{"<Alt+D>", 0x2000, 0}, NameCase{"<alt+x>", 0x2D00, 0},
                      NameCase{"<Ctrl+C>", 0x2E03, 0}, NameCase{"<Shift+Left>", 0x4B00, 0x02},
                      NameCase{"<Shift+Enter>", 0x1C0D, 0x02}, NameCase{"a", 0x1E61, 0},
                      NameCase{"Z", 0x2C5A, 0}, NameCase{"+", 0x0D2B, 0}, NameCase{"<<", 0x333C, 0},
                      NameCase{"ö", 0x0094, 0}, NameCase{"ß", 0x00E1, 0}));

struct BadScript {
  std::string_view script;
  KeyScriptFault fault;
  std::size_t byte;  // where, the first byte being 1
  const char* item;  // the item in angle brackets, when the fault is one
};

class KeyScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(KeyScriptErrors, AreReportedWithTheirPlace) {
  std::vector<ScriptItem> items;
  KeyScriptError error;
  EXPECT_FALSE(parseKeyScript(GetParam().script, items, error)) << GetParam().script;
  EXPECT_EQ(error.fault, GetParam().fault) << GetParam().script;
  EXPECT_EQ(error.byte, GetParam().byte) << GetParam().script;
  EXPECT_EQ(error.item, GetParam().item) << GetParam().script;
}

using F = KeyScriptFault;
// In ab<Enterr> the fault is at byte 3, the bracket. A <busy> with no key after it, in the 7-byte
// x<busy>, is reported at byte 8, one past the end. A character outside the code page is placed at
// its first byte. The string_view with an explicit length keeps the NUL inside the script at byte
// 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyScriptErrors,
    ::testing::Values(BadScript{"ab<Enterr>", F::UnknownKey, 3, "<Enterr>"},
                      BadScript{"<Enter", F::UnclosedBracket, 1, ""},
                      BadScript{"<CapsLock:maybe>", F::BadLockState, 1, "<CapsLock:maybe>"},
                      BadScript{"x<busy>", F::BusyWithoutKey, 8, ""},
                      BadScript{"a€", F::NotCodePage437, 2, ""},
                      BadScript{"<shot:>", F::ShotWithoutName, 1, "<shot:>"},
                      BadScript{"<Enter><shot:../x>", F::ShotNameWithSlash, 8, "<shot:../x>"},
                      BadScript{"<click:640,10>", F::BadClick, 1, "<click:640,10>"},
                      BadScript{"<click:10>", F::BadClick, 1, "<click:10>"},
                      BadScript{"<click:-1,5>", F::BadClick, 1, "<click:-1,5>"},
                      BadScript{"<click:1,2,3>", F::BadClick, 1, "<click:1,2,3>"},
                      BadScript{std::string_view("ab\0c", 4), F::NulByte, 3, ""}));

// A click names a screen pixel; it is an event of its own between keys.
TEST(KeyScript, ClicksAtAPixel) {
  std::vector<ScriptItem> items;
  KeyScriptError error;
  // Click names ignore case; x 346 and y 479 pass, while the error table refuses x 640, a negative
  // value and anything but two numbers.
  ASSERT_TRUE(parseKeyScript("a<click:346,84>b<CLICK:0,479>", items, error)) << error.byte;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].kind, ScriptItem::Kind::Click);
  EXPECT_EQ(items[1].clickX, 346);
  EXPECT_EQ(items[1].clickY, 84);
  EXPECT_EQ(items[3].kind, ScriptItem::Kind::Click);
  EXPECT_EQ(items[3].clickY, 479);
}

TEST(KeyScript, EventsBusyKeysAndLineBreaks) {
  std::vector<ScriptItem> items;
  KeyScriptError error;
  ASSERT_TRUE(
      parseKeyScript("1\n<ScrollLock:on><shot:title>\r\n<busy><Esc><CapsLock:off>", items, error))
      << error.byte;
  // Line breaks, bare or after a carriage return, add no items, and <busy> marks the key after it
  // instead of making an item, so the script gives five items.
  ASSERT_EQ(items.size(), 5u);
  // The digit 1 carries scan code 0x02 and character 0x31.
  EXPECT_EQ(items[0].word, 0x0231);
  EXPECT_EQ(items[1].kind, ScriptItem::Kind::Lock);
  EXPECT_EQ(items[1].lockBit, 0x10);
  EXPECT_TRUE(items[1].lockOn);
  EXPECT_EQ(items[2].kind, ScriptItem::Kind::Shot);
  EXPECT_EQ(items[2].shotName, "title");
  EXPECT_TRUE(items[3].busy);
  EXPECT_EQ(items[3].word, 0x011B);
  EXPECT_FALSE(items[4].lockOn);
  EXPECT_EQ(items[4].lockBit, 0x40);
}

TEST(KeyScript, CloseIsAnEventThatMayComeWhileTheProgramWorks) {
  std::vector<ScriptItem> items;
  KeyScriptError error;
  // A <busy> before a close marks that close, just as it marks a key.
  ASSERT_TRUE(parseKeyScript("<close><busy><Close>", items, error)) << error.byte;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, ScriptItem::Kind::Close);
  EXPECT_FALSE(items[0].busy);
  EXPECT_EQ(items[1].kind, ScriptItem::Kind::Close);
  EXPECT_TRUE(items[1].busy);
}

}  // namespace
}  // namespace umbrax
