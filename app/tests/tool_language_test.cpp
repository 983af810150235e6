// The help and the messages of the program and the tools, in every
// language of the table: none holds a word of the other languages' texts,
// and every help line fits 80 columns.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "testsupport/english_texts.h"
#include "testsupport/process.h"

namespace umbrax {
namespace {

struct ToolRun {
  const char* binary;
  std::vector<std::string> args;
};

// Each program's help, and faults that reach most of its messages.
const std::vector<ToolRun>& runs() {
  static const std::vector<ToolRun> all = {
      {UMBRAX_BINARY, {"--help"}},
      {UMBRAX_BINARY, {"--bogus"}},
      {UMBRAX_SHOT_BINARY, {"--help"}},
      {UMBRAX_SHOT_BINARY, {"--keys", "a<Entr>", "--out", "/nonexistent/x"}},
      {UMBRAX_SHOT_BINARY, {"--keys"}},
      {UMBRAX_LIST_BINARY, {"--help"}},
      {UMBRAX_LIST_BINARY, {"0", "1"}},
      {UMBRAX_LIST_BINARY, {"1999", "1999", "--central", "any"}},
      {UMBRAX_LIST_BINARY, {"--saros", "430", "--kind", "lunar"}},
      {UMBRAX_LIST_BINARY, {"1999", "1999", "--place", "x;200;0;0"}},
      {UMBRAX_LIST_BINARY, {"1999", "1999", "--tz", "Mars/Olympus"}},
      {UMBRAX_LIST_BINARY, {"1999", "1999", "--delta-t", "abc"}},
      {UMBRAX_PATH_BINARY, {"--help"}},
      {UMBRAX_PATH_BINARY, {"1999-02-30"}},
      {UMBRAX_PATH_BINARY, {"2020-01-10"}},
      {UMBRAX_PATH_BINARY, {"1999-08-11", "--output", "/"}},
      // The files for other programs that hold words: the calendar file and
      // the KML document.
      {UMBRAX_LIST_BINARY,
       {"--next", "2", "--from", "1500-01-01", "--visibility", "local", "--place",
        "Wien;16.37;48.21;Europe/Vienna", "--format", "ics"}},
      {UMBRAX_PATH_BINARY, {"1999-08-11", "--format", "kml"}},
  };
  return all;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Takes a language and the arguments; returns them with --lang before.
std::vector<std::string> inLanguage(Language language, std::vector<std::string> args) {
  args.insert(args.begin(), {"--lang", std::string(LANGUAGE_ROW(language).code)});
  return args;
}

// A word of another language's catalogue may stand in a text only where it
// stands in every language's: the words of the command line (option names
// and values) and of the file formats (KML's element names), which are the
// same whatever the language.
TEST(ToolLanguage, HelpAndMessagesHoldNoWordOfAnotherLanguage) {
  ASSERT_TRUE(germanOnlyWords().count("Aufruf") != 0 && germanOnlyWords().count("nicht") != 0);
  for (const ToolRun& r : runs()) {
    std::array<std::string, LANGUAGE_COUNT> texts;
    for (Language l : ALL_LANGUAGES) {
      const ProcessResult run = runProcess(r.binary, inLanguage(l, r.args));
      texts[static_cast<std::size_t>(l)] = utf8ToCp437(run.out + run.err);
    }
    for (Language l : ALL_LANGUAGES) {
      const std::string& text = texts[static_cast<std::size_t>(l)];
      const std::string shown = std::string(r.binary) + " " + (r.args.empty() ? "" : r.args[0]) +
                                " (" + std::string(LANGUAGE_ROW(l).code) + ")";
      ASSERT_FALSE(text.empty()) << shown;
      for (const std::string& w : otherLanguagesWords(l)) {
        bool inEvery = true;
        for (const std::string& t : texts) inEvery = inEvery && holdsWord(t, w);
        EXPECT_FALSE(!inEvery && holdsWord(text, w))
            << shown << " says \"" << cp437ToUtf8(w) << "\"";
      }
    }
  }
}

TEST(ToolLanguage, EveryHelpLineFitsEightyColumns) {
  for (const ToolRun& r : runs()) {
    if (r.args != std::vector<std::string>{"--help"}) continue;
    for (Language l : ALL_LANGUAGES) {
      const std::string_view lang = LANGUAGE_ROW(l).code;
      const ProcessResult help = runProcess(r.binary, inLanguage(l, r.args));
      EXPECT_EQ(help.exitCode, 0) << r.binary << " " << lang;
      EXPECT_GT(help.out.size(), 200u) << r.binary << " " << lang;
      for (const std::string& line : linesOf(help.out))
        EXPECT_LE(utf8Length(line), 80u) << r.binary << " " << lang << ": " << line;
    }
  }
}

}  // namespace
}  // namespace umbrax
