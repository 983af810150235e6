// umbrax-shot as a user runs it: options, pictures named on standard output,
// the working directory, and the refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int exitCode = -1;
  std::string out;
};

// Runs the tool with the arguments (no shell), collecting standard output.
ToolRun runShot(const std::vector<std::string>& args) {
  ToolRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    std::string binary = UMBRAX_SHOT_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
    run.out.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class ShotTool : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/umbrax-shot-cli-XXXXXX";
    const char* made = mkdtemp(tmpl);
    ASSERT_NE(made, nullptr);
    root = made;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

TEST_F(ShotTool, WritesThePicturesAndNamesThem) {
  const fs::path out = root / "pictures", work = root / "work";
  const ToolRun run = runShot(
      {"--keys", "<shot:title><Enter><shot:main>", "--out", out.string(), "--dir", work.string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, (out / "title.png").string() + "\n" + (out / "main.png").string() + "\n" +
                         (out / "wait-001.png").string() + "\n");
  EXPECT_GT(fs::file_size(out / "main.png"), 1000u);
  EXPECT_TRUE(fs::exists(work / "UMBRAX.INI"));
}

TEST_F(ShotTool, ReadsTheScriptFromAFile) {
  const fs::path script = root / "keys.txt";
  std::ofstream(script) << "<Enter>\n1999<Enter>\n<shot:year>";
  const ToolRun run = runShot({"--keys", "@" + script.string(), "--out", (root / "p").string(),
                               "--dir", (root / "w").string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(fs::exists(root / "p" / "year.png"));
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
};

class ShotToolRefuses : public ShotTool, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ShotToolRefuses, WithoutPictures) {
  std::vector<std::string> args = GetParam().args;
  for (std::string& a : args)
    if (a == "OUT") a = (root / "out").string();
  const ToolRun run = runShot(args);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists(root / "out" / "wait-001.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ShotToolRefuses,
    ::testing::Values(
        Refusal{"NoOut", {"--keys", "<Enter>"}, 2}, Refusal{"NoKeys", {"--out", "OUT"}, 2},
        Refusal{"UnknownOption", {"--keys", "<Enter>", "--out", "OUT", "--x", "1"}, 2},
        Refusal{"MissingValue", {"--keys"}, 2},
        Refusal{"BadScript", {"--keys", "<NoSuchKey>", "--out", "OUT"}, 1},
        Refusal{"MissingScriptFile", {"--keys", "@/nonexistent/keys", "--out", "OUT"}, 2}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

}  // namespace
