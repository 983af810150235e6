// umbrax-shot as a user runs it: options, pictures named on standard output,
// the working directory, and the refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using ToolRun = umbrax::ProcessResult;

// Runs the tool with the arguments (no shell), collecting standard output
// and standard error.
ToolRun runShot(const std::vector<std::string>& args) {
  return umbrax::runProcess(UMBRAX_SHOT_BINARY, args);
}

// Each test gets a fresh scratch directory; `root` is declared after `scratch` so that it is
// initialised from it, since members are initialised in declaration order.
class ShotTool : public ::testing::Test {
 protected:
  umbrax::ScratchDir scratch;
  const fs::path root = scratch.path();
};

TEST_F(ShotTool, WritesThePicturesAndNamesThem) {
  const fs::path out = root / "pictures", work = root / "work";
  // The script names two snapshots, yet the expected output lists a third picture, wait-001.png,
  // after them; each written picture's path goes to standard output on its own line, in the order
  // written.
  const ToolRun run = runShot(
      {"--keys", "<shot:title><Enter><shot:main>", "--out", out.string(), "--dir", work.string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, (out / "title.png").string() + "\n" + (out / "main.png").string() + "\n" +
                         (out / "wait-001.png").string() + "\n");
  // More than 1000 bytes shows a picture was actually drawn, not just an empty file created.
  EXPECT_GT(fs::file_size(out / "main.png"), 1000u);
  // `--dir` is the working directory the program keeps its settings in, so UMBRAX.INI appears
  // there.
  EXPECT_TRUE(fs::exists(work / "UMBRAX.INI"));
}

TEST_F(ShotTool, ReadsTheScriptFromAFile) {
  const fs::path script = root / "keys.txt";
  // The temporary stream is flushed and closed at the end of this statement, before the tool is
  // started.
  std::ofstream(script) << "<Enter>\n1999<Enter>\n<shot:year>";
  const ToolRun run = runShot({"--keys", "@" + script.string(), "--out", (root / "p").string(),
                               "--dir", (root / "w").string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(fs::exists(root / "p" / "year.png"));
}

TEST_F(ShotTool, HelpPrintsTheUsage) {
  for (const char* help : {"--help", "-h"}) {
    const ToolRun run = runShot(umbrax::inEnglish({help}));
    EXPECT_EQ(run.exitCode, 0) << help;
    // `rfind` from position 0 can only match at the start, so a result of 0 means the output
    // begins with the usage line.
    EXPECT_EQ(run.out.rfind("usage: umbrax-shot --keys SCRIPT --out DIR", 0), 0u) << run.out;
    // Every option and the script's special keys, and the exit statuses.
    for (const char* part : {"--date", "--lang de|en", "<click:X,Y>", "<busy>", "<close>",
                             "<CapsLock:on|off>", "Exit status: 0"}) {
      EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(run.err, "");
    // Without `inEnglish` the tests' environment selects German, so the same option must give the
    // German usage line.
    const ToolRun de = runShot({help});
    EXPECT_EQ(de.out.rfind("Aufruf: umbrax-shot --keys SCRIPT --out DIR", 0), 0u) << de.out;
  }
}

// A NUL byte in a script file is refused with its position, not typed.
TEST_F(ShotTool, RefusesANulByteInTheScript) {
  const fs::path script = root / "keys.txt";
  // The length is given explicitly because the literal holds a NUL, which would otherwise end the
  // string; "<Enter>" (7) plus "19" (2) puts the NUL at byte 10, the position the message must
  // name.
  std::ofstream(script, std::ios::binary) << std::string(
      "<Enter>19\0"
      "99<Enter>",
      14);
  const ToolRun run = runShot({"--keys", "@" + script.string(), "--out", (root / "p").string(),
                               "--dir", (root / "w").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  // In German, as the tests' environment chooses.
  EXPECT_NE(run.err.find("Tasten-Skript, Byte 10: ein NUL-Byte"), std::string::npos) << run.err;
  // Refused before anything runs, so not even the wait picture is written.
  EXPECT_FALSE(fs::exists(root / "p" / "wait-001.png"));
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  // Exit code 2 marks a usage error, 1 a failure in the script itself.
  const char* message;  // part of standard error
};

class ShotToolRefuses : public ShotTool, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ShotToolRefuses, WithoutPictures) {
  std::vector<std::string> args = GetParam().args;
  // The placeholders are replaced here because the parameter values are built before any fixture,
  // and so before its scratch directory exists.
  for (std::string& a : args) {
    if (a == "OUT") a = (root / "out").string();
    if (a == "@ROOT") a = "@" + root.string();
    if (a == "<shot:ABSOLUTE>") a = "<shot:" + (root / "outside").string() + ">";
  }
  const ToolRun run = runShot(umbrax::inEnglish(args));
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  // A usage error: its message and a hint to --help, not the whole usage.
  if (run.exitCode == 2) {
    // Everything after the first line must be exactly the hint, so a usage error prints a one-line
    // message and never the full usage.
    EXPECT_EQ(run.err.substr(run.err.find('\n') + 1),
              "Try 'umbrax-shot --help' for the options.\n");
  }
  EXPECT_FALSE(fs::exists(root / "out" / "wait-001.png"));
  // outside.png and escaped.png are where the absolute and "../" snapshot names would land if they
  // were not refused.
  EXPECT_FALSE(fs::exists(root / "outside.png"));
  EXPECT_FALSE(fs::exists(root / "escaped.png"));
}

// The last argument names each instance after its Refusal, so a failure reports "NoOut",
// "BadScript" and so on instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ShotToolRefuses,
    ::testing::Values(
        Refusal{"NoOut", {"--keys", "<Enter>"}, 2, "required"},
        Refusal{"NoKeys", {"--out", "OUT"}, 2, "required"},
        Refusal{"UnknownOption", {"--keys", "<Enter>", "--out", "OUT", "--x", "1"}, 2, "--x"},
        Refusal{"MissingValue", {"--keys"}, 2, "needs a value"},
        Refusal{"StrayArgument",
                {"--keys", "<Enter>", "--out", "OUT", "extra"},
                2,
                "unknown option extra"},
        Refusal{"BadScript", {"--keys", "<NoSuchKey>", "--out", "OUT"}, 1, "unknown key"},
        Refusal{"MissingScriptFile",
                {"--keys", "@/nonexistent/keys", "--out", "OUT"},
                2,
                "not a readable file"},
        Refusal{"ScriptFileIsADirectory",
                {"--keys", "@ROOT", "--out", "OUT"},
                2,
                "not a readable file"},
        Refusal{"ShotNameWithADirectory",
                {"--keys", "<Enter><shot:../escaped>", "--out", "OUT"},
                1,
                "byte 8: a snapshot name holds no '/'"},
        Refusal{"AbsoluteShotName", {"--keys", "<shot:ABSOLUTE>", "--out", "OUT"}, 1, "no '/'"},
        Refusal{"MalformedDate",
                {"--keys", "<Enter>", "--out", "OUT", "--date", "2024-2-1"},
                2,
                "--date needs a date YYYY-MM-DD"},
        Refusal{"NoSuchDate",
                {"--keys", "<Enter>", "--out", "OUT", "--date", "2023-02-29"},
                2,
                "--date needs a date"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

}  // namespace
