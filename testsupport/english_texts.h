// A test fixture for tests of texts in English: the catalogue speaks English
// for the test and German (the tests' default) again after it.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "lang/lang.h"

namespace umbrax {

class EnglishTexts : public ::testing::Test {
 protected:
  void SetUp() override { SET_LANGUAGE(Language::English); }
  void TearDown() override { SET_LANGUAGE(Language::German); }
};

// The words of the German catalogue that English does not share: runs of
// three or more letters (umlauts and ß too) of every German text, less the
// words that stand in any English text.
inline std::set<std::string> germanOnlyWords() {
  const auto words = [](std::string_view text) {
    std::set<std::string> found;
    std::string w;
    const auto letter = [](unsigned char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0x84 || c == 0x94 ||
             c == 0x81 || c == 0x8E || c == 0x99 || c == 0x9A || c == 0xE1;
    };
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && letter(static_cast<unsigned char>(text[i]))) {
        w += text[i];
      } else {
        if (w.size() >= 3) found.insert(w);
        w.clear();
      }
    }
    return found;
  };
  std::set<std::string> german, english;
  for (std::size_t i = 0; i < MSG_COUNT; ++i) {
    for (const std::string& w : words(MSG_TEXT(static_cast<Msg>(i), Language::German)))
      german.insert(w);
    for (const std::string& w : words(MSG_TEXT(static_cast<Msg>(i), Language::English)))
      english.insert(w);
  }
  std::set<std::string> only;
  for (const std::string& w : german)
    if (english.count(w) == 0) only.insert(w);
  return only;
}

// Takes code page 437 text; true when `word` stands in it as a whole word.
inline bool holdsWord(const std::string& text, const std::string& word) {
  const auto letter = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && letter(text[at - 1]);
    const bool after = at + word.size() < text.size() && letter(text[at + word.size()]);
    if (!before && !after) return true;
  }
  return false;
}

}  // namespace umbrax
