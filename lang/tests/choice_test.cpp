// The language: --lang, else UMBRAX_LANG, else LC_ALL, LC_MESSAGES, LANG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "lang/lang.h"

namespace umbrax {
namespace {

struct EnvCase {
  const char* umbraxLang;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  Language expected;
};

TEST(LanguageChoice, FromTheEnvironment) {
  const Language de = Language::German, en = Language::English;
  const EnvCase cases[] = {
      {nullptr, nullptr, nullptr, nullptr, de},
      {nullptr, nullptr, nullptr, "C", de},
      {nullptr, nullptr, nullptr, "POSIX", de},
      {nullptr, nullptr, nullptr, "C.UTF-8", de},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", de},
      {nullptr, nullptr, nullptr, "de_AT@euro", de},
      {nullptr, nullptr, nullptr, "de", de},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", en},
      {nullptr, nullptr, nullptr, "fr_FR.UTF-8", en},
      {nullptr, nullptr, nullptr, "pt", en},
      // LC_ALL before LC_MESSAGES before LANG; empty means unset.
      {nullptr, "en_GB.UTF-8", "de_DE", "de_DE", en},
      {nullptr, "", "en_GB", "de_DE", en},
      {nullptr, nullptr, "de_CH", "en_US", de},
      // UMBRAX_LANG before the locale; an odd value is passed over.
      {"en", "de_DE", nullptr, nullptr, en},
      {"de", "en_US", nullptr, nullptr, de},
      {"english", "de_DE", nullptr, nullptr, de},
      // Odd locale values fall through to the next, then to German.
      {nullptr, "/etc/passwd", nullptr, "en_US", en},
      {nullptr, "%s%s%n", "\xff\xfe", nullptr, de},
      {nullptr, "_", ".", "@", de},
      {nullptr, "EN_US", nullptr, nullptr, de},
  };
  for (const EnvCase& c : cases) {
    EXPECT_EQ(LANGUAGE_FROM_ENVIRONMENT(c.umbraxLang, c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.umbraxLang ? c.umbraxLang : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
        << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

// The language whose row lists the locale part `part`, else the row of "*".
Language rowFor(std::string_view part) {
  const auto lists = [](std::string_view list, std::string_view word) {
    return (" " + std::string(list) + " ").find(" " + std::string(word) + " ") != std::string::npos;
  };
  for (const LanguageRow& row : LANGUAGES)
    if (lists(row.locales, part)) return row.language;
  for (const LanguageRow& row : LANGUAGES)
    if (lists(row.locales, "*")) return row.language;
  ADD_FAILURE() << "no row takes " << part;
  return LANGUAGES.front().language;
}

// Every row of the table is chosen by its code (--lang, UMBRAX_LANG) and by
// each of its locale parts, whatever follows them; one row takes every
// other language; the codes and names are distinct.
TEST(LanguageChoice, EveryRowOfTheTableIsChosen) {
  ASSERT_EQ(LANGUAGES.front().language, Language::German);
  int anyOther = 0;
  for (const LanguageRow& row : LANGUAGES) {
    EXPECT_EQ(LANGUAGE_FROM_NAME(row.code), row.language) << row.code;
    EXPECT_EQ(LANGUAGE_FROM_ENVIRONMENT(std::string(row.code).c_str(), "C", nullptr, nullptr),
              row.language)
        << row.code;
    for (const LanguageRow& other : LANGUAGES) {
      if (&other != &row) {
        EXPECT_NE(other.code, row.code);
      }
    }
    std::string_view locales = row.locales;
    while (!locales.empty()) {
      const std::string part(locales.substr(0, locales.find(' ')));
      locales.remove_prefix(std::min(locales.size(), part.size() + 1));
      if (part == "*") {
        ++anyOther;
        continue;
      }
      for (const std::string& value : {part, part + ".UTF-8", part + "_XX.UTF-8", part + "@euro"})
        EXPECT_EQ(LANGUAGE_FROM_ENVIRONMENT(nullptr, value.c_str(), "de_DE", "en_US"), row.language)
            << value;
    }
  }
  EXPECT_EQ(anyOther, 1);
  // The languages of the Spanish-speaking countries go to the row of "es".
  for (const char* locale : {"es_ES.UTF-8", "es_MX", "es_AR.UTF-8", "es"})
    EXPECT_EQ(LANGUAGE_FROM_ENVIRONMENT(nullptr, nullptr, nullptr, locale), rowFor("es")) << locale;
}

// Runs CHOOSE_LANGUAGE over the words; returns what is left of argv.
std::vector<std::string> choose(std::vector<std::string> words, bool& ok, std::string& why) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(words.size());
  ok = CHOOSE_LANGUAGE(argc, argv.data(), why);
  EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
  return {argv.begin(), argv.begin() + argc};
}

TEST(LanguageChoice, TheOptionWinsAndIsTakenOut) {
  setenv("LANG", "de_DE.UTF-8", 1);
  setenv("UMBRAX_LANG", "de", 1);
  bool ok = false;
  std::string why;
  EXPECT_EQ(choose({"tool", "1999", "--lang", "en", "2000"}, ok, why),
            (std::vector<std::string>{"tool", "1999", "2000"}));
  EXPECT_TRUE(ok);
  EXPECT_EQ(CURRENT_LANGUAGE(), Language::English);
  EXPECT_EQ(choose({"tool", "--lang=de"}, ok, why), (std::vector<std::string>{"tool"}));
  EXPECT_EQ(CURRENT_LANGUAGE(), Language::German);
  // After "--" it is an argument.
  EXPECT_EQ(choose({"tool", "--", "--lang=en"}, ok, why),
            (std::vector<std::string>{"tool", "--", "--lang=en"}));
  EXPECT_EQ(CURRENT_LANGUAGE(), Language::German);
  unsetenv("UMBRAX_LANG");
  unsetenv("LANG");
}

TEST(LanguageChoice, TheOptionTakesEveryCodeOfTheTable) {
  unsetenv("UMBRAX_LANG");
  for (const LanguageRow& row : LANGUAGES) {
    bool ok = false;
    std::string why;
    EXPECT_EQ(choose({"tool", "--lang", std::string(row.code), "x"}, ok, why),
              (std::vector<std::string>{"tool", "x"}));
    EXPECT_TRUE(ok) << row.code;
    EXPECT_EQ(CURRENT_LANGUAGE(), row.language) << row.code;
  }
  SET_LANGUAGE(Language::German);
}

TEST(LanguageChoice, WithoutTheOptionTheEnvironmentDecides) {
  setenv("UMBRAX_LANG", "en", 1);
  bool ok = false;
  std::string why;
  choose({"tool"}, ok, why);
  EXPECT_TRUE(ok);
  EXPECT_EQ(CURRENT_LANGUAGE(), Language::English);
  unsetenv("UMBRAX_LANG");
  SET_LANGUAGE(Language::German);
}

TEST(LanguageChoice, AnUnknownValueIsRefused) {
  for (const std::vector<std::string>& words : {std::vector<std::string>{"tool", "--lang", "fr"},
                                                {"tool", "--lang="},
                                                {"tool", "--lang"},
                                                {"tool", "--lang", "DE"}}) {
    bool ok = true;
    std::string why;
    choose(words, ok, why);
    EXPECT_FALSE(ok) << words.back();
    EXPECT_NE(why.find("--lang"), std::string::npos);
    // The message lists the values the table knows.
    EXPECT_NE(why.find(LANGUAGE_CODES(", ")), std::string::npos) << why;
  }
  SET_LANGUAGE(Language::German);
}

}  // namespace
}  // namespace umbrax
