// The option rules both tools share (the tool library's readers): signed
// years and numbers, Delta-T texts that mean "automatic", places and regions
// out of range, penumbral eclipses in umbrax-path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/process.h"

namespace umbrax {
namespace {

// The tools' messages in English: the tests read them.
ProcessResult runList(const std::vector<std::string>& args) {
  return runProcess(UMBRAX_LIST_BINARY, inEnglish(args));
}

ProcessResult runPath(const std::vector<std::string>& args) {
  return runProcess(UMBRAX_PATH_BINARY, inEnglish(args));
}

// A year or a whole number with a "+" is read by one rule in both tools:
// the same as without it.
TEST(ToolRules, SignedYearsAndNumbersInBothTools) {
  const ProcessResult list = runList({"1999", "1999", "--format", "csv"});
  const ProcessResult listPlus = runList({"+1999", "+1999", "--format", "csv"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(listPlus.exitCode, 0) << listPlus.err;
  EXPECT_EQ(listPlus.out, list.out);

  const ProcessResult path = runPath({"1999-08-11", "--format", "csv", "--interval", "5"});
  const ProcessResult pathPlus = runPath({"+1999-08-11", "--format", "csv", "--interval", "+5"});
  ASSERT_EQ(path.exitCode, 0) << path.err;
  EXPECT_EQ(pathPlus.exitCode, 0) << pathPlus.err;
  EXPECT_EQ(pathPlus.out, path.out);

  // What neither takes: signs inside a date, blanks, a sign alone.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"1999-+08-11"}, std::vector<std::string>{"1999-08-+11"},
        std::vector<std::string>{" 1999-08-11"},
        std::vector<std::string>{"1999-08-11", "--interval", "+"},
        std::vector<std::string>{"1999-08-11", "--interval", "-5"}}) {
    EXPECT_EQ(runPath(args).exitCode, 2) << args.back();
  }
  for (const char* year : {"+", "1999 ", " 1999", "++1999", "+-1999"}) {
    EXPECT_EQ(runList({year, "2000"}).exitCode, 2) << year;
  }
}

// A Delta-T text that is no number means "automatic", as at the prompt; on
// the command line the tools say so on standard error.
TEST(ToolRules, DeltaTTextThatIsNoNumberIsAutomaticWithAWarning) {
  const ProcessResult automatic = runList({"1999", "1999", "--format", "csv"});
  const ProcessResult automaticPath = runPath({"1999-08-11", "--format", "csv"});
  ASSERT_EQ(automatic.exitCode, 0);
  ASSERT_EQ(automaticPath.exitCode, 0);
  for (const char* text : {"65 ", "nan", "inf", "0x41", "65,5"}) {
    const ProcessResult list = runList({"1999", "1999", "--format", "csv", "--delta-t", text});
    EXPECT_EQ(list.exitCode, 0) << text;
    EXPECT_TRUE(list.out == automatic.out) << text;
    EXPECT_EQ(list.err, "umbrax-list: Delta-T \"" + std::string(text) +
                            "\" is not a number of seconds; Delta-T is automatic\n");
    const ProcessResult path = runPath({"1999-08-11", "--format", "csv", "--delta-t", text});
    EXPECT_EQ(path.exitCode, 0) << text;
    EXPECT_TRUE(path.out == automaticPath.out) << text;
    EXPECT_NE(path.err.find("umbrax-path: Delta-T \"" + std::string(text) + "\" is not a number"),
              std::string::npos)
        << path.err;
  }
  // The corrections-off mark goes with a text that is no number as at the
  // prompt: automatic, uncorrected, with the warning.
  const ProcessResult off = runList({"1999", "1999", "--format", "csv", "--delta-t", "abc#"});
  EXPECT_TRUE(off.out == runList({"1999", "1999", "--format", "csv", "--delta-t", "#"}).out);
  EXPECT_NE(off.err.find("is not a number"), std::string::npos);
  // The texts the prompt takes as meant: no warning.
  for (const char* text : {"", "#", "65", " 65", "65#", "-3.5"}) {
    const ProcessResult list = runList({"1999", "1999", "--format", "csv", "--delta-t", text});
    EXPECT_EQ(list.exitCode, 0) << text;
    EXPECT_EQ(list.err, "") << text;
  }
}

// Places and regions beyond the Earth's coordinates or the zones are
// refused instead of being clamped without a word.
TEST(ToolRules, PlacesAndRegionsOutOfRangeAreRefused) {
  struct Case {
    const char* option;
    const char* value;
    const char* message;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"--place", "Pol;13.8;91;1", "place latitude 91 is beyond"},
      {"--place", "Pol;13.8;-90.5;1", "place latitude -90.5 is beyond"},
      {"--place", "Weit;1e10;47;1", "place longitude 1e10 is beyond"},
      {"--place", "Zone;13.8;47;1e308", "place zone 1e308 is beyond"},
      {"--place", "Zone;13.8;47;-12.5", "place zone -12.5 is beyond"},
      {"--region", "R;9.5;181;49.1;46.3;1", "region longitude 181 is beyond"},
      {"--region", "R;9.5;17.2;49.1;-95;1", "region latitude -95 is beyond"},
      {"--region", "R;9.5;17.2;49.1;46.3;13", "region zone 13 is beyond"},
      {"--place", "Rand;-180;90;-12", ""},
      {"--region", "Rand;-180;180;90;-90;12", ""},
  };
  for (const Case& c : cases) {
    const ProcessResult r = runList({"1999", "1999", c.option, c.value});
    if (*c.message == '\0') {
      EXPECT_EQ(r.exitCode, 0) << c.value << ": " << r.err;
      continue;
    }
    EXPECT_EQ(r.exitCode, 2) << c.value;
    EXPECT_EQ(r.out, "") << c.value;
    EXPECT_EQ(r.err.rfind(std::string("umbrax-list: ") + c.message, 0), 0u) << r.err;
  }
}

// 10 January 2020: a lunar eclipse in the penumbra only. umbrax-path takes
// it with --penumbral, as umbrax-list lists it, and names it otherwise.
TEST(ToolRules, PathTakesAPenumbralEclipseWithPenumbral) {
  const ProcessResult without = runPath({"2020-01-10", "--format", "csv"});
  EXPECT_EQ(without.exitCode, 1);
  EXPECT_EQ(without.out, "");
  EXPECT_NE(without.err.find("no eclipse on 2020-01-10 but the penumbral eclipse 2020-01-10 19:10 "
                             "UT, lunar, penumbral (--penumbral takes it)"),
            std::string::npos)
      << without.err;

  const ProcessResult with = runPath({"2020-01-10", "--penumbral", "--format", "csv"});
  ASSERT_EQ(with.exitCode, 0) << with.err;
  // The track of the sub-lunar point while the Moon is in the penumbra,
  // type 0 (penumbral) in every row.
  EXPECT_GT(std::count(with.out.begin(), with.out.end(), '\n'), 200);
  EXPECT_NE(with.out.find("\n2020-01-10T19:10:00.000Z,"), std::string::npos);
  EXPECT_EQ(with.out.find(",1,"), std::string::npos);

  const ProcessResult list = runList({"2020", "2020", "--phase", "penumbral", "--format", "csv"});
  EXPECT_NE(list.out.find("lunar,0,2020-01-10,19:10:07.338"), std::string::npos) << list.out;
}

}  // namespace
}  // namespace umbrax
