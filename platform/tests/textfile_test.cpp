/*
 * Tests the TextFile free functions over a scratch directory: binding a name, the open modes,
 * padded writes, line and token reads, and the printer name "PRN". Error codes are sticky, so each
 * fileError() call fetches the first error since the last fetch and clears it; many steps fetch on
 * purpose so the next error can be recorded. Parameterized suites run error cases, special files
 * that must not block, and failed replacing writes against fresh handles. A separate suite checks
 * that bytes read from memory give the same results as the same bytes read from disk.
 */
#include "platform/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "test_support.h"

namespace umbrax {
namespace {

using testing_support::readBytes;
using testing_support::RecordingBackend;
using testing_support::ScratchDir;
using testing_support::writeBytes;

// Each test gets a fresh scratch directory and an unopened handle; path() places a name inside
// that directory.
class TextFileTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  TextFile f;
  std::string path(const char* name) { return dir.file(name); }
};

TEST_F(TextFileTest, WritesCrLfLinesAndPaddedFields) {
  fileBind(f, path("OUT.DAT"));
  fileRewrite(f);
  ASSERT_EQ(fileError(f), FILE_OK);
  // The text is right-aligned in width 4, so two blanks come first, giving "  ab".
  fileWrite(f, "ab", 4);
  fileWriteChar(f, '|');
  fileWriteInt(f, -12, 4);
  // 3.14159 with three decimals is "3.142", five characters, padded to width 7 with two blanks.
  fileWriteReal(f, 3.14159, 7, 3);
  fileWriteLine(f, "x");
  // A width smaller than the text never cuts it, so all of "toolong" is written; the call after it
  // writes only the line end.
  fileWrite(f, "toolong", 3);
  fileWriteLine(f);
  fileClose(f);
  EXPECT_EQ(fileError(f), FILE_OK);
  EXPECT_EQ(readBytes(path("OUT.DAT")), "  ab| -12  3.142x\r\ntoolong\r\n");
}

TEST_F(TextFileTest, AppendAddsAtTheEndAndNeedsAnExistingFile) {
  fileBind(f, path("LOG.DAT"));
  // Append opens without creating the file, so a missing file gives FILE_NOT_FOUND; the EXPECT
  // fetches that code, which clears it before the next open.
  fileAppend(f);
  EXPECT_EQ(fileError(f), FILE_NOT_FOUND);
  writeBytes(path("LOG.DAT"), "a\r\n");
  fileAppend(f);
  EXPECT_EQ(fileError(f), FILE_OK);
  fileWriteLine(f, "b");
  fileClose(f);
  EXPECT_EQ(readBytes(path("LOG.DAT")), "a\r\nb\r\n");
}

TEST_F(TextFileTest, ReadsCrLfAndLfOnlyLinesAlike) {
  // CR LF, LF only, an empty line and a last line with no line end must all read as separate
  // lines.
  writeBytes(path("IN.DAT"), "first\r\nsecond\nthird\r\n\nlast");
  fileBind(f, path("IN.DAT"));
  fileReset(f);
  ASSERT_EQ(fileError(f), FILE_OK);
  std::vector<std::string> lines;
  // The guard stops the loop after 10 reads in case fileEof never turns true.
  for (int guard = 0; guard < 10 && !fileEof(f); ++guard) lines.push_back(fileReadLine(f));
  EXPECT_EQ(fileError(f), FILE_OK);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third", "", "last"}));
  fileClose(f);
}

TEST_F(TextFileTest, ReadLineKeepsAtMostMaxCharsAndDropsTheRest) {
  writeBytes(path("IN.DAT"), "abcdefgh\nnext\n");
  fileBind(f, path("IN.DAT"));
  fileReset(f);
  // The whole line is read and its line end consumed, and only then cut to 3 characters, so
  // "defgh" is lost and the next read starts at "next".
  EXPECT_EQ(fileReadLine(f, 3), "abc");
  EXPECT_EQ(fileReadLine(f), "next");
  EXPECT_TRUE(fileEof(f));
  EXPECT_EQ(fileError(f), FILE_OK);
}

TEST_F(TextFileTest, ReadsNumberTokensAcrossBlanksTabsAndLineEnds) {
  writeBytes(path("NUM.DAT"), "  1999\t-13.8\r\n\n 47.92 +1\nrest of line\n");
  fileBind(f, path("NUM.DAT"));
  fileReset(f);
  EXPECT_EQ(fileReadInt(f), 1999);
  EXPECT_DOUBLE_EQ(fileReadReal(f), -13.8);
  EXPECT_DOUBLE_EQ(fileReadReal(f), 47.92);
  EXPECT_EQ(fileReadInt(f), 1);
  // Reading the "+1" token leaves its LF unread, so fileSkipLine drops nothing and consumes only
  // that LF; the next read starts at "rest".
  fileSkipLine(f);
  EXPECT_EQ(fileReadChars(f, 4), "rest");
  EXPECT_EQ(fileReadLine(f), " of line");
  EXPECT_EQ(fileError(f), FILE_OK);
}

TEST_F(TextFileTest, BadNumberGivesErrorAndZero) {
  writeBytes(path("NUM.DAT"), "12x 5\n");
  fileBind(f, path("NUM.DAT"));
  fileReset(f);
  // "12x" has no blank inside, so it is one token; parsing it fails, and the whole token is still
  // consumed, so the next read gives 5.
  EXPECT_EQ(fileReadInt(f), 0);
  EXPECT_EQ(fileError(f), FILE_INVALID_NUMBER);
  EXPECT_EQ(fileReadInt(f), 5);
  EXPECT_EQ(fileError(f), FILE_OK);
  // Only the LF after "5" is left; readToken skips it, reaches the end and returns 0 with
  // FILE_READ_PAST_END.
  EXPECT_EQ(fileReadReal(f), 0.0);
  EXPECT_EQ(fileError(f), FILE_READ_PAST_END);
  // The failed real read has already consumed that LF, so nothing remains for this line read
  // either.
  EXPECT_EQ(fileReadLine(f), "");
  EXPECT_EQ(fileError(f), FILE_READ_PAST_END);
}

// what labels the case, action runs on a fresh handle with the scratch directory prefix that the
// actions append names to, and code is the error expected.
struct ErrorCase {
  const char* what;
  void (*action)(TextFile&, const std::string& dir);
  int code;
};

class TextFileErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TextFileErrorTest, LeavesTheCode) {
  ScratchDir dir;
  TextFile f;
  GetParam().action(f, dir.file(""));
  EXPECT_EQ(fileError(f), GetParam().code) << GetParam().what;
  // A second fetch must give FILE_OK, because fetching clears the code.
  EXPECT_EQ(fileError(f), FILE_OK) << "fetching clears the code";
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFileErrorTest,
                         ::testing::Values(ErrorCase{"reset of a missing file",
                                                     [](TextFile& f, const std::string& d) {
                                                       fileBind(f, d + "MISSING.DAT");
                                                       fileReset(f);
                                                     },
                                                     FILE_NOT_FOUND},
                                           ErrorCase{"rewrite in a missing directory",
                                                     [](TextFile& f, const std::string& d) {
                                                       fileBind(f, d + "no/such/X.DAT");
                                                       fileRewrite(f);
                                                     },
                                                     FILE_NOT_FOUND},
                                           ErrorCase{"read after a failed open",
                                                     [](TextFile& f, const std::string& d) {
                                                       fileBind(f, d + "MISSING.DAT");
                                                       fileReset(f);
                                                       // The FILE_NOT_FOUND is fetched here, so the later
                                                       // read can record FILE_NOT_OPEN; the last case below
                                                       // leaves it unfetched and the first error wins.
                                                       fileError(f);
                                                       fileReadLine(f);
                                                     },
                                                     FILE_NOT_OPEN},
                                           ErrorCase{"read from a file open for writing",
                                                     [](TextFile& f, const std::string& d) {
                                                       fileBind(f, d + "W.DAT");
                                                       fileRewrite(f);
                                                       // The handle is open for writing, not closed, so the
                                                       // read reports FILE_NOT_OPEN_FOR_INPUT rather than
                                                       // FILE_NOT_OPEN.
                                                       fileReadInt(f);
                                                     },
                                                     FILE_NOT_OPEN_FOR_INPUT},
                                           ErrorCase{"write to a file open for reading",
                                                     [](TextFile& f, const std::string& d) {
                                                       fileBind(f, d + "W.DAT");
                                                       fileRewrite(f);
                                                       fileClose(f);
                                                       fileReset(f);
                                                       fileWriteLine(f, "x");
                                                     },
                                                     FILE_NOT_OPEN_FOR_OUTPUT},
                                           ErrorCase{"close without open",
                                                     [](TextFile& f, const std::string& d) {
                                                       fileBind(f, d + "W.DAT");
                                                       fileClose(f);
                                                     },
                                                     FILE_NOT_OPEN},
                                           ErrorCase{"erase of a missing file",
                                                     [](TextFile& f, const std::string& d) {
                                                       fileBind(f, d + "MISSING.DAT");
                                                       fileErase(f);
                                                     },
                                                     FILE_NOT_FOUND},
                                           ErrorCase{"first error stays until fetched",
                                                     [](TextFile& f, const std::string& d) {
                                                       fileBind(f, d + "MISSING.DAT");
                                                       fileReset(f);
                                                       fileReadLine(f);
                                                       // The read and the close each set FILE_NOT_OPEN, but
                                                       // setError keeps the unfetched FILE_NOT_FOUND.
                                                       fileClose(f);
                                                     },
                                                     FILE_NOT_FOUND},
                                           ErrorCase{"printer without a backend",
                                                     [](TextFile& f, const std::string&) {
                                                       // No backend is set, so handing the job over at
                                                       // close fails with FILE_PRINTER_FAILED.
                                                       fileBind(f, "PRN");
                                                       fileRewrite(f);
                                                       fileWriteLine(f, "x");
                                                       fileClose(f);
                                                     },
                                                     FILE_PRINTER_FAILED},
                                           ErrorCase{"printer cannot be read",
                                                     [](TextFile& f, const std::string&) {
                                                       // The printer name matches in any letter case;
                                                       // reading from the printer is refused.
                                                       fileBind(f, "prn");
                                                       fileReset(f);
                                                     },
                                                     FILE_ACCESS_DENIED}));

TEST_F(TextFileTest, EraseRemovesTheFile) {
  writeBytes(path("GONE.DAT"), "x");
  fileBind(f, path("GONE.DAT"));
  fileErase(f);
  EXPECT_EQ(fileError(f), FILE_OK);
  fileReset(f);
  EXPECT_EQ(fileError(f), FILE_NOT_FOUND);
}

TEST_F(TextFileTest, NameIsCodePage437OnDiskUtf8) {
  fileBind(f, utf8ToCp437(path("GRÖSSE.DAT")));
  fileRewrite(f);
  fileWriteLine(f, "\x94");
  fileClose(f);
  EXPECT_EQ(fileError(f), FILE_OK);
  EXPECT_EQ(readBytes(path("GRÖSSE.DAT")), "\x94\r\n") << "content stays code page 437";
}

// What lies under a file's name in place of a regular file. Opening any of
// them must fail at once: a pipe without a writer or reader, or a device
// that never ends a line, would otherwise hold the program for good.
struct SpecialFileCase {
  // make creates the special object at the path, and open is the opening function under test.
  const char* what;
  void (*make)(const std::string& path);
  void (*open)(TextFile& f);
};

void makeFifo(const std::string& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}
// The link is followed on open; fstat then reports a device rather than a regular file.
void linkToDevZero(const std::string& path) {
  std::filesystem::create_symlink("/dev/zero", path);
}
void linkToDevNull(const std::string& path) {
  std::filesystem::create_symlink("/dev/null", path);
}
void makeDirectory(const std::string& path) {
  std::filesystem::create_directory(path);
}

class SpecialFileTest : public ::testing::TestWithParam<SpecialFileCase> {};

// Open uses O_NONBLOCK, so a pipe fails without waiting for a partner: opening it for writing with
// no reader fails, and opening it for reading succeeds but is rejected by the regular-file check.
// Both map to FILE_ACCESS_DENIED; the replacing cases are refused by the stat check on the target.
TEST_P(SpecialFileTest, IsAFailedOpenFoundWithoutWaiting) {
  ScratchDir dir;
  const std::string path = dir.file("SPECIAL.DAT");
  GetParam().make(path);
  TextFile f;
  fileBind(f, path);
  GetParam().open(f);
  EXPECT_EQ(fileError(f), FILE_ACCESS_DENIED) << GetParam().what;
  // A refused open leaves the handle closed, so the next read reports FILE_NOT_OPEN instead of
  // reading from the object.
  EXPECT_EQ(f.mode, TextFile::Mode::Closed) << GetParam().what;
  fileReadLine(f);
  EXPECT_EQ(fileError(f), FILE_NOT_OPEN) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialFileTest,
    ::testing::Values(SpecialFileCase{"read from a pipe", makeFifo, fileReset},
                      SpecialFileCase{"rewrite of a pipe", makeFifo, fileRewrite},
                      SpecialFileCase{"append to a pipe", makeFifo, fileAppend},
                      SpecialFileCase{"replacing a pipe", makeFifo, fileRewriteReplacing},
                      SpecialFileCase{"read from /dev/zero", linkToDevZero, fileReset},
                      SpecialFileCase{"rewrite of /dev/null", linkToDevNull, fileRewrite},
                      SpecialFileCase{"append to /dev/null", linkToDevNull, fileAppend},
                      SpecialFileCase{"read from a directory", makeDirectory, fileReset},
                      SpecialFileCase{"append to a directory", makeDirectory, fileAppend},
                      SpecialFileCase{"replacing a directory", makeDirectory,
                                      fileRewriteReplacing}));

TEST_F(TextFileTest, ALineReadStopsAfter255CharactersAndLeavesTheRest) {
  const std::string longLine = std::string(255, 'a') + "bcd";
  writeBytes(path("IN.DAT"), longLine + "\r\nnext\r\n" + std::string(255, 'x') + "\r\nend");
  fileBind(f, path("IN.DAT"));
  fileReset(f);
  // The first read takes 255 'a's and keeps 20; the line end is not reached, so "bcd" stays behind
  // as the next line.
  EXPECT_EQ(fileReadLine(f, 20), std::string(20, 'a'));
  EXPECT_EQ(fileReadLine(f), "bcd");
  EXPECT_EQ(fileReadLine(f), "next");
  // Here the cap and the line end meet, so consumeLineEnd takes the CR LF and "end" follows.
  EXPECT_EQ(fileReadLine(f), std::string(255, 'x')) << "exactly 255 take their line end";
  EXPECT_EQ(fileReadLine(f), "end");
  EXPECT_TRUE(fileEof(f));
  EXPECT_EQ(fileError(f), FILE_OK);
}

TEST_F(TextFileTest, ReplacingWriteRenamesOnlyAfterEverythingSucceeded) {
  writeBytes(path("SET.INI"), "old\r\n");
  ::chmod(path("SET.INI").c_str(), 0600);
  fileBind(f, path("SET.INI"));
  // The new text goes to SET.INI.TMP, which is created with O_EXCL and given the old file's mode
  // bits through fchmod.
  fileRewriteReplacing(f);
  ASSERT_EQ(fileError(f), FILE_OK);
  fileWriteLine(f, "new");
  EXPECT_EQ(readBytes(path("SET.INI")), "old\r\n") << "the old file stays until the close";
  fileClose(f);
  EXPECT_EQ(fileError(f), FILE_OK);
  // The close flushes and syncs the temporary file, then renames it over the bound file, which
  // also removes the .TMP name.
  EXPECT_EQ(readBytes(path("SET.INI")), "new\r\n");
  EXPECT_FALSE(std::filesystem::exists(path("SET.INI.TMP")));
  struct stat st {};
  ASSERT_EQ(::stat(path("SET.INI").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the permissions carry over";
}

// A write that fails anywhere (a write error fetched and passed over too)
// leaves the old file and no temporary file.
class ReplacingWriteFailureTest : public ::testing::TestWithParam<long> {};

TEST_P(ReplacingWriteFailureTest, KeepsTheOldFile) {
  ScratchDir dir;
  writeBytes(dir.file("SET.INI"), "old\r\n");
  TextFile f;
  // While this count is positive, each put decrements it; once it reaches 0, this put and every
  // later disk put fail. Three lines make six puts, so 0, 3 and 5 fail the first put, the second
  // line's text and the last line end.
  f.writesBeforeFailure = GetParam();
  fileBind(f, dir.file("SET.INI"));
  fileRewriteReplacing(f);
  ASSERT_EQ(fileError(f), FILE_OK);
  for (int i = 0; i < 3; ++i) {
    fileWriteLine(f, "new");
    // Fetching clears the error code but not the writeFailed flag, so the close still refuses to
    // rename and reports FILE_WRITE_FAILED.
    fileError(f);
  }
  fileClose(f);
  EXPECT_EQ(fileError(f), FILE_WRITE_FAILED);
  EXPECT_EQ(readBytes(dir.file("SET.INI")), "old\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("SET.INI.TMP")));
}

// Each line is two writes (text, line end): fail the first, a middle and the last.
INSTANTIATE_TEST_SUITE_P(WritesBeforeFailure, ReplacingWriteFailureTest,
                         ::testing::Values(0L, 3L, 5L));

TEST_F(TextFileTest, ReplacingWriteThroughALinkReplacesTheLinkedFile) {
  std::filesystem::create_directory(path("real"));
  writeBytes(path("real/SET.INI"), "old");
  // The temporary file is placed beside the resolved target and renamed over it, so the link
  // itself is left as a link.
  std::filesystem::create_symlink(path("real/SET.INI"), path("SET.INI"));
  fileBind(f, path("SET.INI"));
  fileRewriteReplacing(f);
  fileWriteLine(f, "new");
  fileClose(f);
  EXPECT_EQ(fileError(f), FILE_OK);
  EXPECT_TRUE(std::filesystem::is_symlink(path("SET.INI")));
  EXPECT_EQ(readBytes(path("real/SET.INI")), "new\r\n");
}

TEST_F(TextFileTest, RenameReplacesAnOlderFileOfTheNewName) {
  writeBytes(path("A.INI"), "a");
  writeBytes(path("A.BAK"), "older");
  fileBind(f, path("A.INI"));
  // The old name is checked with lstat and must be a regular file or a link; rename then replaces
  // the existing A.BAK.
  fileRename(f, path("A.BAK"));
  EXPECT_EQ(fileError(f), FILE_OK);
  EXPECT_FALSE(std::filesystem::exists(path("A.INI")));
  EXPECT_EQ(readBytes(path("A.BAK")), "a");
  // The handle is still bound to A.INI, which no longer exists, so lstat fails with
  // FILE_NOT_FOUND.
  fileRename(f, path("A.BAK"));
  EXPECT_EQ(fileError(f), FILE_NOT_FOUND);
}

TEST_F(TextFileTest, LastCharOfAFileOpenForAppending) {
  for (const auto& [bytes, expected] : std::vector<std::pair<std::string, int>>{
           {"", -1}, {"a\r\n", '\n'}, {"a\r\nb", 'b'}, {"\x94", 0x94}}) {
    writeBytes(path("ORT.DAT"), bytes);
    fileBind(f, path("ORT.DAT"));
    fileAppend(f);
    EXPECT_EQ(fileLastChar(f), expected) << bytes;
    fileClose(f);
    EXPECT_EQ(fileError(f), FILE_OK);
  }
}

// Every read over bytes in memory gives what the same reads over a file of
// those bytes give: lines, characters, numbers, errors, the end.
TEST_F(TextFileTest, BytesInMemoryReadAsTheSameFile) {
  // The explicit length of 26 keeps the NUL byte and the lone CR inside the literal. After "last"
  // come 300 'z's, so that line runs past the 255-character cap.
  const std::string bytes =
      std::string("Kopf\r\n 12  -3.5\tx\nA\0B\rlast", 26) + std::string(300, 'z') + "\r\n";
  writeBytes(path("MEM.DAT"), bytes);
  // Each step records its result together with the error it fetched. The expected trace is:
  // "Kopf", 12, -3.5, then "x" as an invalid number 0, and an empty two-character read because the
  // LF is next. After that come "A\0B" ended by the lone CR, 255 characters, the remaining 49
  // 'z's, the end, and two reads past it.
  auto readAll = [](TextFile& f) {
    std::vector<std::string> seen;
    auto note = [&](const std::string& what) {
      seen.push_back(what + "/" + std::to_string(fileError(f)));
    };
    note(fileReadLine(f));
    note(std::to_string(fileReadInt(f)));
    note(std::to_string(fileReadReal(f)));
    note(std::to_string(fileReadInt(f)));
    note(fileReadChars(f, 2));
    fileSkipLine(f);
    note(fileReadLine(f, 10));
    note(fileReadLine(f));
    note(fileReadLine(f));
    note(fileEof(f) ? "end" : "more");
    note(fileReadLine(f));
    note(std::to_string(fileReadInt(f)));
    fileClose(f);
    note("closed");
    return seen;
  };
  TextFile disk;
  fileBind(disk, path("MEM.DAT"));
  fileReset(disk);
  ASSERT_EQ(fileError(disk), 0);
  TextFile memory;
  fileOpenMemory(memory, bytes);
  ASSERT_EQ(fileError(memory), 0);
  EXPECT_EQ(readAll(memory), readAll(disk));

  TextFile empty;
  fileOpenMemory(empty, "");
  // An empty buffer is at its end at once, so the first line read fails with FILE_READ_PAST_END.
  EXPECT_TRUE(fileEof(empty));
  EXPECT_EQ(fileReadLine(empty), "");
  EXPECT_EQ(fileError(empty), FILE_READ_PAST_END);
}

TEST_F(TextFileTest, ReadAllTakesTheRestUpToItsBound) {
  TextFile f;
  fileOpenMemory(f, "eins\r\nzwei\r\n");
  EXPECT_EQ(fileReadLine(f), "eins");
  // fileReadAll copies raw bytes, line ends included, up to the bound; the second call stops when
  // fread returns fewer bytes than it asked for.
  EXPECT_EQ(fileReadAll(f, 3), "zwe");
  EXPECT_EQ(fileReadAll(f, 100), "i\r\n");
  EXPECT_EQ(fileError(f), 0);
}

TEST(TextFilePrinter, CollectsOutputAndHandsItOverOnClose) {
  RecordingBackend backend;
  TextFile f;
  f.backend = &backend;
  fileBind(f, "PRN");
  fileRewrite(f);
  fileWriteLine(f, "Zeile 1");
  fileWriteInt(f, 42, 4);
  // Printer output collects in a buffer and goes to the backend as a single printText job at
  // close.
  EXPECT_TRUE(backend.textJobs.empty()) << "nothing is printed before the close";
  fileClose(f);
  EXPECT_EQ(fileError(f), FILE_OK);
  ASSERT_EQ(backend.textJobs.size(), 1u);
  // fileWriteInt adds no line end, so the job ends with "  42".
  EXPECT_EQ(backend.textJobs[0], "Zeile 1\r\n  42");
}

TEST(TextFilePrinter, FailingSpoolerIsAnError) {
  RecordingBackend backend;
  backend.printOk = false;
  TextFile f;
  f.backend = &backend;
  fileBind(f, "PRN");
  // Appending to "PRN" also starts a fresh job; printText returning false becomes
  // FILE_PRINTER_FAILED at close.
  fileAppend(f);
  fileWriteLine(f, "x");
  fileClose(f);
  EXPECT_EQ(fileError(f), FILE_PRINTER_FAILED);
}

}  // namespace
}  // namespace umbrax
