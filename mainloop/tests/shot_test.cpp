// umbrax-shot's machinery: pictures at the script's points and where the
// program waits with the script at its end, in the chosen directories.
#include "mainloop/shot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "mainloop/tests/main_screen.h"
#include "testsupport/golden.h"

namespace umbrax::testing {
namespace {

namespace fs = std::filesystem;

class ShotSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // `mkdtemp` rewrites the XXXXXX in place, so the template must be a writable array and not a
    // string literal.
    char tmpl[] = "/tmp/umbrax-shot-XXXXXX";
    const char* made = mkdtemp(tmpl);
    ASSERT_NE(made, nullptr);
    root = made;
  }
  void TearDown() override {
    // The `error_code` overload never throws. This holds even when SetUp failed and `root` is
    // still empty.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // A PNG that cannot be read fails the test but still returns an empty surface, so later checks
  // report rather than crash.
  Surface read(const std::string& name) const {
    Surface s;
    EXPECT_TRUE(readScreenPng((root / "out" / (name + ".png")).string(), s)) << name;
    return s;
  }
  fs::path root;
};

TEST_F(ShotSession, WritesNamedPicturesAndTheFinalWait) {
  ShotOptions options;
  // The script ends at the first stop with the program waiting for a key. That gives the third
  // picture, "wait-001".
  options.script = "<shot:title><Enter><shot:main>1999<Enter><Enter>";
  options.outDir = (root / "out").string();
  // The nested working directory does not exist beforehand; the check on UMBRAX.INI below expects
  // it to have been created.
  options.workDir = (root / "work" / "deeper").string();
  const ShotResult result = RUN_SHOT_SESSION(options);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.exitCode, 0);
  // The named shots come first, in script order, then the final wait with its three-digit number.
  ASSERT_EQ(result.files.size(), 3u);
  EXPECT_EQ(fs::path(result.files[0]).filename(), "title.png");
  EXPECT_EQ(fs::path(result.files[1]).filename(), "main.png");
  EXPECT_EQ(fs::path(result.files[2]).filename(), "wait-001.png");
  // The program's files went to the working directory, created for it.
  EXPECT_TRUE(fs::exists(root / "work" / "deeper" / "UMBRAX.INI"));

  // The title is the console, drawn with the 8×16 font from y = 40.
  const Surface title = read("title");
  TextConsole console;
  // Keeps the expected console from printing into the test output.
  console.mirrorToStdout = false;
  consoleClear(console);
  consoleSetColour(console, 11);
  // Writes the same two first cells as the title, in colour 11, so their rendering can be
  // compared.
  consoleWrite(console, " \xC9");
  Surface expected;
  renderConsoleSurface(console, expected);
  // Columns 0 to 15 are two 8-pixel cells. Rows 0 to 55 cover the empty band above y = 40 and the
  // first 16-pixel text row.
  EXPECT_TRUE(samePixels(title, expected, 0, 0, 15, 55));
  EXPECT_EQ(gfxGetPixel(title, 0, 39), BLACK);

  EXPECT_EQ(screenText(read("main"), 256, 340, 9, WHITE), "Jahr    :");
  EXPECT_EQ(syzygyDate(read("wait-001")), "16. 2. 1999");
}

// The year prompt's default is the current year: the system's, or the
// date the options fix.
TEST_F(ShotSession, TheYearPromptDefaultsToTodaysYear) {
  struct Case {
    bool fixed;
    const char* date;
  };
  for (const Case& c : {Case{true, "2017-08-21"}, Case{false, ""}}) {
    ShotOptions options;
    // The three Enters are: leave the title, accept the default year, search.
    options.script = "<Enter><Enter><Enter>";
    options.outDir = (root / "out").string();
    options.workDir = (root / "work").string();
    options.fixedDate = c.fixed;
    if (c.fixed) {
      ASSERT_TRUE(parseShotDate(c.date, options.date));
    }
    const ShotResult result = RUN_SHOT_SESSION(options);
    ASSERT_TRUE(result.ok) << result.error;
    // Without a fixed date, the year is the system's today.
    const int year = c.fixed ? 2017 : systemToday().year;
    const std::string shown = syzygyDate(read("wait-001"));
    const std::string ending = ". " + std::to_string(year);
    // `std::min` keeps the start of the tail at 0 when the shown text is shorter than the ending,
    // so `substr` cannot throw.
    EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), ending.size())), ending)
        << c.date << ": " << shown;
  }
}

// Weekdays count Monday as 1. For example 2017-08-21 is a Monday (1), 1970-01-01 a Thursday (4)
// and 9999-12-31 a Friday (5).
TEST(ShotDate, ParsesGregorianDatesWithTheirWeekday) {
  struct Case {
    const char* text;
    bool ok;
    int year, month, day, weekday;
  };
  // The refused dates are: 1900-02-29 (a century year that is not divisible by 400 has no leap
  // day), month 13, 31 April, year 0, a one-digit month, a trailing character, slashes and the
  // empty text.
  const Case cases[] = {
      {"2017-08-21", true, 2017, 8, 21, 1},
      {"2000-02-29", true, 2000, 2, 29, 2},
      {"1970-01-01", true, 1970, 1, 1, 4},
      {"0001-01-01", true, 1, 1, 1, 1},
      {"9999-12-31", true, 9999, 12, 31, 5},
      {"1900-02-29", false, 0, 0, 0, 0},
      {"2023-13-01", false, 0, 0, 0, 0},
      {"2023-04-31", false, 0, 0, 0, 0},
      {"0000-01-01", false, 0, 0, 0, 0},
      {"2023-1-01", false, 0, 0, 0, 0},
      {"2023-01-01x", false, 0, 0, 0, 0},
      {"2023/01/01", false, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CalendarDate d;
    // `ASSERT` stops at a wrong verdict, so the fields of a date that was refused are never
    // compared.
    ASSERT_EQ(parseShotDate(c.text, d), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(d.year, c.year) << c.text;
    EXPECT_EQ(d.month, c.month) << c.text;
    EXPECT_EQ(d.day, c.day) << c.text;
    EXPECT_EQ(d.weekday, c.weekday) << c.text;
  }
}

TEST_F(ShotSession, RefusesAScriptThatDoesNotParse) {
  ShotOptions options;
  // `<NoSuchKey>` is not a key name, so the script is refused with an error message and without
  // writing any picture.
  options.script = "<Enter><NoSuchKey>";
  options.outDir = (root / "out").string();
  const ShotResult result = RUN_SHOT_SESSION(options);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(result.files.empty());
}

}  // namespace
}  // namespace umbrax::testing
