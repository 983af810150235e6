// Every entry of the catalogue fits where it stands in every language of
// the table, fills the same marks, and shows in code page 437.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "astro/astro.h"
#include "lang/lang.h"
#include "platform/console.h"
#include "platform/cp437.h"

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

TEST(Catalogue, EveryEntryFitsItsRoomInEveryLanguage) {
  for (std::size_t i = 0; i < MSG_COUNT; ++i) {
    const Msg id = static_cast<Msg>(i);
    const std::size_t lineCount = linesOf(MSG_TEXT(id, ALL_LANGUAGES[0])).size();
    for (Language l : ALL_LANGUAGES) {
      const std::string_view code = LANGUAGE_ROW(l).code;
      const std::vector<std::string_view> lines = linesOf(MSG_TEXT(id, l));
      EXPECT_EQ(lines.size(), lineCount) << MSG_NAME(id) << " " << code << ": the lines differ";
      for (std::string_view line : lines) {
        if (MSG_FIT(id) == Fit::Exact) {
          EXPECT_EQ(line.size(), MSG_WIDTH(id))
              << MSG_NAME(id) << " " << code << ": \"" << line << "\"";
        } else {
          EXPECT_LE(line.size(), MSG_WIDTH(id))
              << MSG_NAME(id) << " " << code << ": \"" << line << "\"";
        }
      }
    }
  }
}

// The marks "%1".."%9" of a text, sorted, each once per use.
std::string marksOf(std::string_view text) {
  std::string marks;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') marks += text[i + 1];
  std::sort(marks.begin(), marks.end());
  return marks;
}

TEST(Catalogue, EveryLanguageFillsTheSameMarks) {
  for (std::size_t i = 0; i < MSG_COUNT; ++i) {
    const Msg id = static_cast<Msg>(i);
    const std::string first = marksOf(MSG_TEXT(id, ALL_LANGUAGES[0]));
    for (Language l : ALL_LANGUAGES)
      EXPECT_EQ(marksOf(MSG_TEXT(id, l)), first) << MSG_NAME(id) << " " << LANGUAGE_ROW(l).code;
    // The marks count from 1 without a gap: no fill is passed over.
    std::string distinct = first;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct, std::string("123456789").substr(0, distinct.size())) << MSG_NAME(id);
  }
}

// The catalogue is written in UTF-8 and shown in code page 437: every text
// of every language comes back from the code page as written, so no
// character became a '?' or another character.
TEST(Catalogue, EveryTextShowsInCodePage437AsWritten) {
  for (std::size_t i = 0; i < MSG_COUNT; ++i) {
    const Msg id = static_cast<Msg>(i);
    for (Language l : ALL_LANGUAGES) {
      const std::string_view written = MSG_SOURCE(id, l);
      EXPECT_EQ(firstCharacterNotInCp437(written), 0u)
          << MSG_NAME(id) << " " << LANGUAGE_ROW(l).code << ": \"" << written << "\"";
      EXPECT_EQ(cp437ToUtf8(MSG_TEXT(id, l)), written)
          << MSG_NAME(id) << " " << LANGUAGE_ROW(l).code;
    }
  }
}

// The code page has the small accented letters of Spanish and É, Ñ, Ü, but
// not Á, Í, Ó, Ú: those are found, not made '?'.
TEST(Catalogue, CharactersTheCodePageLacksAreFound) {
  const struct {
    std::string_view text;
    char32_t found;
  } cases[] = {
      {"áéíóúñüÉÑÜ¿¡", 0}, {"ÁFRICA", U'Á'},    {"DÍA", U'Í'}, {"ECLIPSE ANULAR: DURACIÓN", U'Ó'},
      {"ÚLTIMO", U'Ú'},    {"ok \xff", 0xFFFD}, {"€", U'€'},
  };
  for (const auto& c : cases) EXPECT_EQ(firstCharacterNotInCp437(c.text), c.found) << c.text;
}

TEST(Catalogue, MarksAreFilledInOrder) {
  const struct {
    std::string_view text;
    std::initializer_list<std::string_view> fills;
    std::string_view expected;
  } cases[] = {
      {"%1 needs %2..%3", {"--jobs", "1", "64"}, "--jobs needs 1..64"},
      {"%2 before %1, %1 again", {"a", "b"}, "b before a, a again"},
      {"100% and %x and %0", {"a"}, "100% and %x and %0"},
      {"%3 has no fill", {"a"}, "%3 has no fill"},
      {"a fill %1 with %2 in it", {"%2", "x"}, "a fill %2 with x in it"},
      {"ends with %", {}, "ends with %"},
  };
  for (const auto& c : cases) EXPECT_EQ(FILL_MARKS(c.text, c.fills), c.expected) << c.text;
}

TEST(Catalogue, Utf8TextsForTheTools) {
  SET_LANGUAGE(Language::German);
  EXPECT_EQ(MSG_UTF8(Msg::YearOutside, {"10001"}), "Jahr 10001 liegt außerhalb von -4713..10000");
  SET_LANGUAGE(Language::English);
  EXPECT_EQ(MSG_UTF8(Msg::YearOutside, {"10001"}), "year 10001 is outside -4713..10000");
  SET_LANGUAGE(Language::German);
}

TEST(Catalogue, ThePathPicturesLegendFitsTheMapsWidth) {
  // 543 pixels of map less a margin: 67 characters of 8 pixels per line.
  constexpr std::size_t LEGEND_CHARS = 67;
  const std::size_t date = std::string_view("-4713-01-01").size();
  auto sum = [](std::initializer_list<Msg> parts, Language l) {
    std::size_t n = 0;
    for (Msg part : parts) n += MSG_TEXT(part, l).size();
    return n;
  };
  for (Language l : ALL_LANGUAGES) {
    const std::string_view name = LANGUAGE_ROW(l).code;
    std::size_t type = 0;
    for (Msg t : {Msg::TypePartial, Msg::TypeAnnular, Msg::TypeTotal, Msg::TypeNameAnnularCentral,
                  Msg::TypeNameTotalCentral})
      type = std::max(type, MSG_TEXT(t, l).size());
    // The first line of a central solar eclipse, the second with the
    // outlines' largest step (600 minutes) in place of %1.
    EXPECT_LE(
        date + 1 + type + sum({Msg::LegendBand, Msg::LegendCentralLine, Msg::LegendGreatest}, l),
        LEGEND_CHARS)
        << name;
    EXPECT_LE(sum({Msg::LegendLimits, Msg::LegendHorizon, Msg::LegendOutlines}, l) + 1,
              LEGEND_CHARS)
        << name;
    const std::size_t lunar =
        date + 1 +
        std::max(MSG_TEXT(Msg::TypeTotal, l).size(), MSG_TEXT(Msg::TypePartial, l).size()) +
        sum({Msg::LegendTrack, Msg::LegendCurves, Msg::LegendTotality, Msg::LegendGreatest}, l);
    EXPECT_LE(lunar, LEGEND_CHARS) << name;
  }
}

TEST(Catalogue, TextsAreCodePage437) {
  // "ringförmig": the ö is one byte, 0x94.
  EXPECT_EQ(MSG_TEXT(Msg::TypeAnnular, Language::German), "ringf\x94rmig");
  EXPECT_EQ(MSG_TEXT(Msg::TypeAnnular, Language::English), "annular");
}

// The astronomy reports codes; the catalogue words them as console lines
// (standard error without a console) in the language chosen.
TEST(Catalogue, TheAstronomysNoticesAreWordedInTheLanguageChosen) {
  setConsoleMessageTarget(nullptr, nullptr);
  ChebyshevSeries s;
  s.a = 0.0;
  s.b = 1.0e-4;
  const struct {
    Language language;
    std::string_view outside, moon, sun;
  } cases[] = {
      {Language::German, " T_EVAL : x nicht in [a,b]\n", " N zu gross in T_FIT_MOON\n",
       " N zu gross in T_FIT_SUN\n"},
      {Language::English, " T_EVAL : x not in [a,b]\n", " N too large in T_FIT_MOON\n",
       " N too large in T_FIT_SUN\n"},
  };
  for (const auto& c : cases) {
    SET_LANGUAGE(c.language);
    ::testing::internal::CaptureStderr();
    T_EVAL(s, 2.0e-4);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.outside);
    ::testing::internal::CaptureStderr();
    T_EVAL(s, 0.5e-4);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ChebyshevSeries ra, dec, dist;
    ::testing::internal::CaptureStderr();
    T_FIT_MOON(s.a, s.b, 14, ra, dec, dist);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.moon);
    ::testing::internal::CaptureStderr();
    T_FIT_SUN(s.a, s.b, 20, ra, dec, dist);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.sun);
  }
  SET_LANGUAGE(Language::German);
}

// The list of --lang values in the texts is the table's.
TEST(Catalogue, TheTextsNameEveryLanguagesCode) {
  for (Language l : ALL_LANGUAGES) {
    for (Msg id : {Msg::LangNeedsValue, Msg::LangUnknown}) {
      const std::string text = MSG_UTF8(id, l);
      EXPECT_NE(text.find("(" + LANGUAGE_CODES(", ") + ")"), std::string::npos) << text;
    }
    for (Msg id : {Msg::UsageLang, Msg::MainUsage}) {
      const std::string text = MSG_UTF8(id, l);
      EXPECT_NE(text.find("--lang " + LANGUAGE_CODES("|")), std::string::npos) << text;
    }
    // The option's text stays in its column after the longer list.
    const std::string usage = MSG_UTF8(Msg::UsageLang, l);
    const std::string_view written = MSG_SOURCE(Msg::UsageLang, l);
    EXPECT_EQ(usage.find_first_not_of(' ', usage.find(' ', 9)),
              written.find_first_not_of(' ', written.find(' ', 9)))
        << usage;
  }
}

TEST(Catalogue, LookupFollowsTheChosenLanguage) {
  SET_LANGUAGE(Language::English);
  EXPECT_EQ(MSG_TEXT(Msg::Visible), "visible     ");
  SET_LANGUAGE(Language::German);
  EXPECT_EQ(MSG_TEXT(Msg::Visible), "sichtbar    ");
}

}  // namespace
}  // namespace umbrax
