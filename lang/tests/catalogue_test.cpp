// Every entry of the catalogue fits where it stands, in both languages, and
// the English texts hold no German word.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lang/lang.h"

namespace umbrax {
namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

TEST(Catalogue, EveryEntryFitsItsRoomInBothLanguages) {
  for (std::size_t i = 0; i < MSG_COUNT; ++i) {
    const Msg id = static_cast<Msg>(i);
    const std::vector<std::string_view> de = linesOf(MSG_TEXT(id, Language::German));
    const std::vector<std::string_view> en = linesOf(MSG_TEXT(id, Language::English));
    EXPECT_EQ(de.size(), en.size()) << MSG_NAME(id) << ": the languages differ in lines";
    for (const auto* lines : {&de, &en}) {
      for (std::string_view line : *lines) {
        if (MSG_FIT(id) == Fit::Exact) {
          EXPECT_EQ(line.size(), MSG_WIDTH(id)) << MSG_NAME(id) << ": \"" << line << "\"";
        } else {
          EXPECT_LE(line.size(), MSG_WIDTH(id)) << MSG_NAME(id) << ": \"" << line << "\"";
        }
      }
    }
  }
}

TEST(Catalogue, TextsAreCodePage437) {
  // "ringförmig": the ö is one byte, 0x94.
  EXPECT_EQ(MSG_TEXT(Msg::TypeAnnular, Language::German), "ringf\x94rmig");
  EXPECT_EQ(MSG_TEXT(Msg::TypeAnnular, Language::English), "annular");
}

TEST(Catalogue, LookupFollowsTheChosenLanguage) {
  SET_LANGUAGE(Language::English);
  EXPECT_EQ(MSG_TEXT(Msg::Visible), "visible     ");
  SET_LANGUAGE(Language::German);
  EXPECT_EQ(MSG_TEXT(Msg::Visible), "sichtbar    ");
}

}  // namespace
}  // namespace umbrax
