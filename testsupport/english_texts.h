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

// The letters of words in code page 437 text: A..Z, a..z, the accented
// letters 0x80..0xA5 (ä ö ü é á ñ ...) and ß.
inline bool isWordLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0xA5) || c == 0xE1;
}

// The words (runs of three or more letters) of every text of a language.
inline std::set<std::string> catalogueWords(Language language) {
  std::set<std::string> found;
  for (std::size_t i = 0; i < MSG_COUNT; ++i) {
    const std::string_view text = MSG_TEXT(static_cast<Msg>(i), language);
    std::string w;
    for (std::size_t k = 0; k <= text.size(); ++k) {
      if (k < text.size() && isWordLetter(static_cast<unsigned char>(text[k]))) {
        w += text[k];
      } else {
        if (w.size() >= 3) found.insert(w);
        w.clear();
      }
    }
  }
  return found;
}

// The words of the other languages' catalogues that the catalogue of
// `language` does not hold: none of them may stand in its texts.
inline std::set<std::string> otherLanguagesWords(Language language) {
  const std::set<std::string> own = catalogueWords(language);
  std::set<std::string> only;
  for (Language other : ALL_LANGUAGES) {
    if (other == language) continue;
    for (const std::string& w : catalogueWords(other))
      if (own.count(w) == 0) only.insert(w);
  }
  return only;
}

// The words of the German catalogue (and of every other language but
// English) that English does not share.
inline std::set<std::string> germanOnlyWords() {
  return otherLanguagesWords(Language::English);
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
