// The spooler's clients, against stand-ins for lp and lpstat written by the
// test into a scratch directory.
#include "platform/spool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "platform/cp437.h"
#include "platform/sdl_backend.h"
#include "test_support.h"

namespace umbrax {
namespace {

using testing_support::readBytes;
using testing_support::ScratchDir;
using testing_support::writeBytes;

// Each test gets its own ScratchDir. The scripts, the `args` and `job` files they write, and
// anything else they leave behind all live there.
class SpoolTest : public ::testing::Test {
 protected:
  // Writes an executable stand-in and returns its path.
  std::string standIn(const std::string& name, const std::string& body) {
    const std::string path = dir.file(name);
    // The #!/bin/sh line lets the process start the script directly, and mode 0755 makes it
    // executable; without both the client would not run.
    writeBytes(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
  }
  // lpstat that names `dest` as default and answers -a with `acceptLine`.
  SpoolerCommands withLpstat(const std::string& defaultLine, const std::string& acceptLine) {
    SpoolerCommands cmd;
    // This lpstat prints `defaultLine` for -d. For -a it echoes the queried destination ($2)
    // followed by `acceptLine`.
    cmd.lpstat = standIn("lpstat", "case \"$1\" in\n-d) echo \"" + defaultLine +
                                       "\";;\n-a) echo \"$2 " + acceptLine + "\";;\nesac\n");
    // This lp writes each argument followed by '|' to `args`, copies standard input to `job`, and
    // exits with LP_EXIT (0 when unset). Each run overwrites both files.
    cmd.lp = standIn("lp", "printf '%s|' \"$@\" > " + dir.file("args") + "\ncat > " +
                               dir.file("job") + "\nexit ${LP_EXIT:-0}\n");
    cmd.timeoutMs = 5000;
    return cmd;
  }
  ScratchDir dir;
};

struct ReadyCase {
  const char* what;
  const char* defaultLine;
  const char* acceptLine;
  bool ready;
};

// Combines the fixture's scratch scripts with a ReadyCase parameter.
class SpoolReadyTest : public SpoolTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(SpoolReadyTest, FollowsLpstat) {
  const auto& c = GetParam();
  EXPECT_EQ(spoolerReady(withLpstat(c.defaultLine, c.acceptLine)), c.ready) << c.what;
}

// Ready needs both a named default and an accepting answer. A refusal or a missing default gives
// false, while a default written as queue/instance still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpoolReadyTest,
    ::testing::Values(ReadyCase{"default that accepts", "system default destination: umbraxfile",
                                "accepting requests since Mon 01 Jan 2024", true},
                      ReadyCase{"default that refuses", "system default destination: umbraxfile",
                                "not accepting requests since Mon 01 Jan 2024 -", false},
                      ReadyCase{"no default", "no system default destination",
                                "accepting requests since Mon 01 Jan 2024", false},
                      ReadyCase{"instance of a default", "system default destination: q/draft",
                                "accepting requests since Mon 01 Jan 2024", true}));

TEST_F(SpoolTest, MissingClientsMeanNotReady) {
  SpoolerCommands cmd;
  cmd.lpstat = dir.file("no-such-lpstat");
  cmd.lp = dir.file("no-such-lp");
  EXPECT_FALSE(spoolerReady(cmd));
  EXPECT_FALSE(spoolerPrint("x", "UMBRAX", cmd));
}

TEST_F(SpoolTest, PrintHandsTheBytesToLpWithoutAShell) {
  const SpoolerCommands cmd = withLpstat("", "");
  // If these bytes ever passed through a shell, the $( ) would create `oops`. lp must receive them
  // unchanged on standard input.
  const std::string text = "Zeile $(touch " + dir.file("oops") + ") `x` ';\n";
  ASSERT_TRUE(spoolerPrint(text, "UMBRAX", cmd));
  EXPECT_EQ(readBytes(dir.file("job")), text);
  // lp is called with -s, -t and the title as three separate arguments.
  EXPECT_EQ(readBytes(dir.file("args")), "-s|-t|UMBRAX|");
  EXPECT_FALSE(testing_support::readBytes(dir.file("oops")).size() > 0);
}

TEST_F(SpoolTest, RefusedJobIsAFailure) {
  SpoolerCommands cmd = withLpstat("", "");
  // This lp drains its input before failing, so the failure comes from exit status 1, not from a
  // broken pipe.
  cmd.lp = standIn("lp-refuses",
                   "cat > /dev/null\necho 'lp: Error - no default destination' >&2\nexit 1\n");
  EXPECT_FALSE(spoolerPrint("x", "UMBRAX", cmd));
}

TEST_F(SpoolTest, HangingClientIsStopped) {
  SpoolerCommands cmd = withLpstat("", "");
  cmd.lp = standIn("lp-hangs", "exec sleep 30\n");
  // The 300 ms limit is far below the script's 30 s sleep, so spoolerPrint must give up and report
  // failure.
  cmd.timeoutMs = 300;
  EXPECT_FALSE(spoolerPrint("x", "UMBRAX", cmd));
}

// The ready test asks lpstat twice; a client that hangs is given up when
// the two together have taken five seconds.
TEST_F(SpoolTest, AReadyTestThatHangsIsGivenUpAfterFiveSeconds) {
  SpoolerCommands cmd;  // the time limit the program uses
  // The -d answer takes 3 s and counts against the limit, then -a hangs. The 4900..7000 ms bounds
  // show that the two calls share one budget of about five seconds; separate budgets would take at
  // least 3 + 5 s.
  cmd.lpstat = standIn("lpstat-slow",
                       "case \"$1\" in\n-d) sleep 3; echo 'system default destination: q';;\n"
                       "-a) exec sleep 30;;\nesac\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(spoolerReady(cmd));
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
  EXPECT_GE(took, 4900);
  EXPECT_LT(took, 7000);
}

// While a client runs, the caller gets its turn again and again; when it
// says to stop, the client is given up at once.
TEST_F(SpoolTest, TheCallerMayGiveUpWhileAClientRuns) {
  SpoolerCommands cmd = withLpstat("", "");
  cmd.lp = standIn("lp-hangs", "exec sleep 30\n");
  int turns = 0;
  // Returns true on turns 1 to 4 and false on turn 5. Exactly five turns shows the callback is
  // asked repeatedly and that its first false ends the wait.
  cmd.whileWaiting = [&turns] { return ++turns < 5; };
  EXPECT_FALSE(spoolerPrint("x", "UMBRAX", cmd));
  EXPECT_EQ(turns, 5);
}

TEST_F(SpoolTest, LargeJobIsFedCompletely) {
  const SpoolerCommands cmd = withLpstat("", "");
  // The job is 1 MiB, more than a pipe holds at once, so it arrives whole only if writing
  // continues while lp reads.
  const std::string big(1 << 20, 'x');
  ASSERT_TRUE(spoolerPrint(big, "UMBRAX", cmd));
  EXPECT_EQ(readBytes(dir.file("job")).size(), big.size());
}

TEST_F(SpoolTest, WindowFrontEndPrintsTextAsUtf8WithUnixLineEnds) {
  SdlBackend backend;
  // Both lpstat answers make the printer ready; the same scripts then serve the text job and the
  // image job.
  backend.spooler = withLpstat("system default destination: umbraxfile",
                               "accepting requests since Mon 01 Jan 2024");
  EXPECT_TRUE(backend.printerReady());
  // The CP437 bytes come back out as UTF-8, and each CR LF becomes LF.
  ASSERT_TRUE(backend.printText(utf8ToCp437("Größe 12°\r\nEnde\r\n")));
  EXPECT_EQ(readBytes(dir.file("job")), "Größe 12°\nEnde\n");
  ASSERT_TRUE(backend.printImage({0x89, 'P', 'N', 'G'}));
  EXPECT_EQ(readBytes(dir.file("job")), "\x89PNG");
  // The image bytes go to lp unchanged, and the title gains " Hardcopy". `args` shows only the
  // image job's arguments because each run overwrites it.
  EXPECT_EQ(readBytes(dir.file("args")), "-s|-t|UMBRAX Hardcopy|");
}

}  // namespace
}  // namespace umbrax
