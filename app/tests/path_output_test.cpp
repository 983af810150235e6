// umbrax-path --output with what a user may have at the path: a link, a
// FIFO, a device, a private or read-only file, the Delta-T table the tool
// reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"

namespace umbrax {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> CSV_1999 = {"1999-08-11", "--format", "csv"};

// Writes the CSV of 1999-08-11 to `output`; the messages in English unless
// `language` says otherwise.
ProcessResult writePathTo(const std::string& output, const std::string& cwd = "",
                          const std::string& language = "en") {
  std::vector<std::string> args = CSV_1999;
  args.insert(args.end(), {"--output", output, "--lang", language});
  ProcessOptions options;
  options.cwd = cwd;
  return runProcess(UMBRAX_PATH_BINARY, args, options);
}

std::string expectedCsv() {
  static const std::string csv = runProcess(UMBRAX_PATH_BINARY, CSV_1999).out;
  return csv;
}

mode_t modeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// A link is followed: the file it names gets the path, the link stays.
TEST(PathOutput, ALinkIsFollowedAndStays) {
  const ScratchDir dir;
  fs::create_directory(dir.path() / "maps");
  dir.write("maps/path.csv", "old\n");
  fs::create_symlink("maps/path.csv", dir.path() / "latest.csv");
  const ProcessResult r = writePathTo(dir.file("latest.csv"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "latest.csv"));
  EXPECT_EQ(readBytes(dir.path() / "maps/path.csv"), expectedCsv());
  // A link to a file not there yet makes the file.
  fs::create_symlink("maps/new.csv", dir.path() / "dangling.csv");
  EXPECT_EQ(writePathTo(dir.file("dangling.csv")).exitCode, 0);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.csv"));
  EXPECT_EQ(readBytes(dir.path() / "maps/new.csv"), expectedCsv());
  // Nothing else is left in the folders.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "maps"), fs::directory_iterator()),
            2);
}

// A FIFO gets the text as a shell's ">" gives it, and stays a FIFO; a link
// to a character device writes to the device and stays a link.
TEST(PathOutput, AFifoAndADeviceAreWrittenDirectly) {
  const ScratchDir dir;
  const std::string fifo = dir.file("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The test holds both ends open, so that neither the tool's open nor the
  // test's reading waits (the text fits into the pipe's buffer); a tool
  // that replaced the FIFO would leave it empty.
  const int readEnd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(readEnd, 0);
  const int writeEnd = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writeEnd, 0);
  const ProcessResult r = writePathTo(fifo);
  close(writeEnd);
  std::string received;
  char buffer[4096];
  for (ssize_t n; (n = read(readEnd, buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<std::size_t>(n));
  close(readEnd);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(received, expectedCsv());
  EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));

  fs::create_symlink("/dev/null", dir.path() / "null");
  const ProcessResult n = writePathTo(dir.file("null"));
  EXPECT_EQ(n.exitCode, 0) << n.err;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "null"));
  EXPECT_TRUE(S_ISCHR(modeOf("/dev/null")));
}

// A regular file is replaced with its mode kept; a read-only one is refused
// and stays as it was.
TEST(PathOutput, ModeKeptAndReadOnlyFilesRefused) {
  const ScratchDir dir;
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}}) {
    const std::string path = dir.file("private.csv");
    dir.write("private.csv", "old\n");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    const ProcessResult r = writePathTo(path);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(modeOf(path) & 07777, mode);
    EXPECT_EQ(readBytes(path), expectedCsv());
  }
  // The owner and group stay where the user may keep them (as root: any).
  if (geteuid() == 0) {
    const std::string path = dir.file("owned.csv");
    dir.write("owned.csv", "old\n");
    ASSERT_EQ(chown(path.c_str(), 4321, 4322), 0);
    EXPECT_EQ(writePathTo(path).exitCode, 0);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }
  const std::string readOnly = dir.file("kept.csv");
  dir.write("kept.csv", "mine\n");
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  const ProcessResult r = writePathTo(readOnly);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "umbrax-path: cannot write " + readOnly + ": the file is read-only\n");
  EXPECT_EQ(readBytes(readOnly), "mine\n");
  EXPECT_EQ(modeOf(readOnly) & 07777, 0444u);
}

// The Delta-T table the tool reads is not its output: refused as a usage
// error, by its name or through a link, and left as it was.
TEST(PathOutput, TheDeltaTTableIsNotReplaced) {
  const ScratchDir dir;
  const std::string table = "Delta-T\r\nJahr sec\r\n2009 66.07\r\n";
  dir.write("DELTA-T.DAT", table);
  fs::create_symlink("DELTA-T.DAT", dir.path() / "out.csv");
  for (const std::string& output : {std::string("DELTA-T.DAT"), dir.file("DELTA-T.DAT"),
                                    std::string("out.csv"), std::string("./DELTA-T.DAT")}) {
    const ProcessResult r = writePathTo(output, dir.path().string());
    EXPECT_EQ(r.exitCode, 2) << output;
    EXPECT_EQ(r.err, "umbrax-path: cannot write " + output +
                         ": it is the file DELTA-T.DAT that this tool reads\n");
    EXPECT_EQ(readBytes(dir.path() / "DELTA-T.DAT"), table);
  }
  EXPECT_TRUE(fs::is_symlink(dir.path() / "out.csv"));
  // The same refusal in German, in the words of the German texts.
  const ProcessResult de = writePathTo("out.csv", dir.path().string(), "de");
  EXPECT_EQ(de.exitCode, 2);
  EXPECT_EQ(de.err,
            "umbrax-path: out.csv kann nicht geschrieben werden: es ist die Datei DELTA-T.DAT, "
            "die dieses Programm liest\n");
}

}  // namespace
}  // namespace umbrax
