// A test fixture for tests of texts in English: the catalogue speaks English
// for the test and German (the tests' default) again after it.
#pragma once

#include <gtest/gtest.h>

#include "lang/lang.h"

namespace umbrax {

class EnglishTexts : public ::testing::Test {
 protected:
  void SetUp() override { SET_LANGUAGE(Language::English); }
  void TearDown() override { SET_LANGUAGE(Language::German); }
};

}  // namespace umbrax
