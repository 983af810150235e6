// The program's one text file handle: a file on disk or the printer "PRN".
// Errors are recorded, never thrown; the first error of a sequence stays
// until fileError() fetches it, so a caller may check once after a group of
// writes and still see what went wrong first.
#include "platform/textfile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/numtext.h"

namespace umbrax {

namespace {

constexpr int CR = '\r';
constexpr int LF = '\n';

// Records an error unless an earlier one is still waiting to be fetched.
void setError(TextFile& f, int code) {
  if (f.error == FILE_OK) f.error = code;
}

// Error code of a failed fopen/remove from errno.
int errorFromErrno(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return FILE_NOT_FOUND;
    default:
      return FILE_ACCESS_DENIED;
  }
}

// True when the bound name is the printer device (any letter case).
bool isPrinterName(std::string_view name) {
  if (name.size() != 3) return false;
  auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  return up(name[0]) == 'P' && up(name[1]) == 'R' && up(name[2]) == 'N';
}

// Closes the disk file, if any, without touching the error code; returns
// false when buffered output could not be written.
bool closeStream(TextFile& f) {
  bool ok = true;
  if (f.fp != nullptr) ok = std::fclose(f.fp) == 0;
  f.fp = nullptr;
  f.mode = TextFile::Mode::Closed;
  return ok;
}

// Opens a path with open(2) flags without ever waiting (a named pipe with
// no writer would block a plain open) and keeps it only when it is a regular
// file; a pipe, a device or a directory is FILE_ACCESS_DENIED. Returns the
// descriptor, blocking again, or -1 with the error set.
int openRegular(TextFile& f, const std::string& path, int flags) {
  errno = 0;
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    setError(f, errorFromErrno(errno));
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    setError(f, FILE_ACCESS_DENIED);
    return -1;
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
    ::close(fd);
    setError(f, FILE_ACCESS_DENIED);
    return -1;
  }
  return fd;
}

// Opens the bound disk file with open(2) flags and the matching fopen mode;
// sets the error on failure.
bool openStream(TextFile& f, int flags, const char* fopenMode, TextFile::Mode mode) {
  f.mode = TextFile::Mode::Closed;
  const int fd = openRegular(f, cp437ToUtf8(f.name), flags);
  if (fd < 0) return false;
  f.fp = ::fdopen(fd, fopenMode);
  if (f.fp == nullptr) {
    ::close(fd);
    setError(f, FILE_ACCESS_DENIED);
    return false;
  }
  f.mode = mode;
  f.writeFailed = false;
  return true;
}

// The path a replacing write ends in: the bound name, or the file a
// symbolic link of that name leads to (the link stays a link).
std::string replacedPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

// Ends a replacing write: the temporary file becomes the bound file when
// nothing failed (its contents on disk first), else it is removed.
void finishReplacing(TextFile& f) {
  bool ok = !f.writeFailed && std::fflush(f.fp) == 0 && ::fsync(::fileno(f.fp)) == 0;
  ok = std::fclose(f.fp) == 0 && ok;
  f.fp = nullptr;
  f.mode = TextFile::Mode::Closed;
  const std::string target = replacedPath(cp437ToUtf8(f.name));
  if (ok) ok = std::rename(f.tempName.c_str(), target.c_str()) == 0;
  if (!ok) {
    std::remove(f.tempName.c_str());
    setError(f, FILE_WRITE_FAILED);
  }
  f.tempName.clear();
}

// Checks that the handle is open for reading; sets the error if not.
bool readable(TextFile& f) {
  if (f.mode == TextFile::Mode::Read && f.fp != nullptr) return true;
  setError(f, f.mode == TextFile::Mode::Closed ? FILE_NOT_OPEN : FILE_NOT_OPEN_FOR_INPUT);
  return false;
}

// Checks that the handle is open for writing; sets the error if not.
bool writable(TextFile& f) {
  if (f.mode == TextFile::Mode::Write) return true;
  setError(f, f.mode == TextFile::Mode::Closed ? FILE_NOT_OPEN : FILE_NOT_OPEN_FOR_OUTPUT);
  return false;
}

int peekChar(TextFile& f) {
  const int c = std::getc(f.fp);
  if (c != EOF) std::ungetc(c, f.fp);
  return c;
}

// Consumes one line end (CR LF, LF, or a lone CR) if one is next.
void consumeLineEnd(TextFile& f) {
  int c = std::getc(f.fp);
  if (c == CR) {
    c = std::getc(f.fp);
    if (c != LF && c != EOF) std::ungetc(c, f.fp);
  } else if (c != LF && c != EOF) {
    std::ungetc(c, f.fp);
  }
}

// Reads up to maxChars characters before the next line end or the end of
// the file; leaves the line end unread.
std::string readUntilLineEnd(TextFile& f, std::size_t maxChars) {
  std::string s;
  for (std::size_t n = 0; n < maxChars; ++n) {
    const int c = std::getc(f.fp);
    if (c == EOF) break;
    if (c == CR || c == LF) {
      std::ungetc(c, f.fp);
      break;
    }
    s += static_cast<char>(c);
  }
  if (std::ferror(f.fp)) setError(f, FILE_READ_PAST_END);
  return s;
}

// Drops characters up to the next line end, which stays unread. Bounded by
// the file's length.
void dropUntilLineEnd(TextFile& f) {
  for (;;) {
    const int c = std::getc(f.fp);
    if (c == EOF) return;
    if (c == CR || c == LF) {
      std::ungetc(c, f.fp);
      return;
    }
  }
}

// Reads the next blank-delimited token, skipping blanks, tabs and line ends
// before it. Empty when the file ends first (error FILE_READ_PAST_END).
std::string readToken(TextFile& f) {
  int c = std::getc(f.fp);
  while (c == ' ' || c == '\t' || c == CR || c == LF) c = std::getc(f.fp);
  if (c == EOF) {
    setError(f, FILE_READ_PAST_END);
    return {};
  }
  std::string token;
  constexpr std::size_t MAX_TOKEN = 255;  // a longer token is no number anyway
  while (c != EOF && c != ' ' && c != '\t' && c != CR && c != LF && token.size() < MAX_TOKEN) {
    token += static_cast<char>(c);
    c = std::getc(f.fp);
  }
  if (c != EOF) std::ungetc(c, f.fp);
  return token;
}

// Sends bytes to the open output (disk or printer buffer).
void put(TextFile& f, std::string_view bytes) {
  if (!writable(f) || bytes.empty()) return;
  if (f.isPrinter) {
    f.printerBuffer.append(bytes);
    return;
  }
  bool ok;
  if (f.writesBeforeFailure == 0) {
    ok = false;
  } else {
    if (f.writesBeforeFailure > 0) --f.writesBeforeFailure;
    ok = std::fwrite(bytes.data(), 1, bytes.size(), f.fp) == bytes.size();
  }
  if (!ok) {
    f.writeFailed = true;
    setError(f, FILE_WRITE_FAILED);
  }
}

// Hands the collected printer output to the spooler.
void flushPrinter(TextFile& f) {
  std::string job;
  job.swap(f.printerBuffer);
  if (f.backend == nullptr || !f.backend->printText(job)) setError(f, FILE_PRINTER_FAILED);
}

}  // namespace

// Takes a name (code page 437; "PRN" is the printer); closes an open file
// first, binding never fails.
void fileBind(TextFile& f, std::string_view name) {
  if (f.mode != TextFile::Mode::Closed) fileClose(f);
  f.name.assign(name);
  f.isPrinter = isPrinterName(name);
}

// Opens the bound file for reading from its start (an open one is closed
// first). Errors: FILE_NOT_FOUND, FILE_ACCESS_DENIED (also for "PRN").
void fileReset(TextFile& f) {
  if (f.mode != TextFile::Mode::Closed) fileClose(f);
  if (f.isPrinter) {
    setError(f, FILE_ACCESS_DENIED);
    return;
  }
  openStream(f, O_RDONLY, "rb", TextFile::Mode::Read);
}

// Creates or truncates the bound file for writing; "PRN" starts a new
// printer job.
void fileRewrite(TextFile& f) {
  if (f.mode != TextFile::Mode::Closed) fileClose(f);
  if (f.isPrinter) {
    f.printerBuffer.clear();
    f.mode = TextFile::Mode::Write;
    return;
  }
  openStream(f, O_WRONLY | O_CREAT | O_TRUNC, "wb", TextFile::Mode::Write);
}

// Opens the bound file for writing at its end; FILE_NOT_FOUND when it does
// not exist. "PRN" starts a new printer job.
void fileAppend(TextFile& f) {
  if (f.mode != TextFile::Mode::Closed) fileClose(f);
  if (f.isPrinter) {
    f.printerBuffer.clear();
    f.mode = TextFile::Mode::Write;
    return;
  }
  openStream(f, O_WRONLY | O_APPEND, "ab", TextFile::Mode::Write);
}

// The temporary file is the bound file's path with ".TMP" appended, beside
// the file a symbolic link leads to. A bound name that exists but is no
// regular file cannot be replaced (FILE_ACCESS_DENIED); a temporary file
// that cannot be created leaves its own error. The new file keeps the
// permissions of the one it replaces.
void fileRewriteReplacing(TextFile& f) {
  if (f.mode != TextFile::Mode::Closed) fileClose(f);
  if (f.isPrinter) {
    fileRewrite(f);
    return;
  }
  const std::string target = replacedPath(cp437ToUtf8(f.name));
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    setError(f, FILE_ACCESS_DENIED);
    return;
  }
  const std::string temp = target + ".TMP";
  ::unlink(temp.c_str());  // a leftover of an interrupted save; not a directory
  const int fd = openRegular(f, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  if (fd < 0) return;
  if (exists) ::fchmod(fd, st.st_mode & 07777);
  f.fp = ::fdopen(fd, "wb");
  if (f.fp == nullptr) {
    ::close(fd);
    ::unlink(temp.c_str());
    setError(f, FILE_ACCESS_DENIED);
    return;
  }
  f.tempName = temp;
  f.writeFailed = false;
  f.mode = TextFile::Mode::Write;
}

// Closes the file. A printer job is handed to the spooler now
// (FILE_PRINTER_FAILED when that fails). FILE_NOT_OPEN when nothing is open.
void fileClose(TextFile& f) {
  if (f.mode == TextFile::Mode::Closed) {
    setError(f, FILE_NOT_OPEN);
    return;
  }
  if (f.isPrinter) {
    f.mode = TextFile::Mode::Closed;
    flushPrinter(f);
    return;
  }
  if (!f.tempName.empty()) {
    finishReplacing(f);
    return;
  }
  if (!closeStream(f)) setError(f, FILE_WRITE_FAILED);
}

// Deletes the bound file, which must be closed.
void fileErase(TextFile& f) {
  if (f.mode != TextFile::Mode::Closed || f.isPrinter) {
    setError(f, FILE_ACCESS_DENIED);
    return;
  }
  const std::string path = cp437ToUtf8(f.name);
  errno = 0;
  if (std::remove(path.c_str()) != 0) setError(f, errorFromErrno(errno));
}

// Renames the bound file, which must be closed and a regular file; a file
// of the new name is replaced. The handle stays bound to the old name.
void fileRename(TextFile& f, std::string_view newName) {
  if (f.mode != TextFile::Mode::Closed || f.isPrinter) {
    setError(f, FILE_ACCESS_DENIED);
    return;
  }
  const std::string path = cp437ToUtf8(f.name);
  struct stat st {};
  errno = 0;
  if (::lstat(path.c_str(), &st) != 0) {
    setError(f, errorFromErrno(errno));
    return;
  }
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    setError(f, FILE_ACCESS_DENIED);
    return;
  }
  errno = 0;
  if (std::rename(path.c_str(), cp437ToUtf8(newName).c_str()) != 0) {
    setError(f, errorFromErrno(errno));
  }
}

// Looks at the file's end through a second, read-only descriptor (the
// appending one cannot read).
int fileLastChar(TextFile& f) {
  if (!writable(f) || f.isPrinter) return -1;
  std::fflush(f.fp);
  TextFile probe;
  const int fd = openRegular(probe, cp437ToUtf8(f.name), O_RDONLY);
  if (fd < 0) return -1;
  int last = -1;
  struct stat st {};
  unsigned char c = 0;
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &c, 1, st.st_size - 1) == 1) last = c;
  ::close(fd);
  return last;
}

void fileOpenMemory(TextFile& f, std::string_view bytes) {
  if (f.mode != TextFile::Mode::Closed) fileClose(f);
  f.memory.assign(bytes);
  // fmemopen reads `size` bytes, NUL bytes included, and an empty buffer
  // is at its end at once.
  f.fp = ::fmemopen(f.memory.data(), f.memory.size(), "r");
  if (f.fp == nullptr) {
    setError(f, FILE_ACCESS_DENIED);
    return;
  }
  f.mode = TextFile::Mode::Read;
}

std::string fileReadAll(TextFile& f, std::size_t maxBytes) {
  if (!readable(f)) return {};
  std::string out;
  char buffer[4096];
  while (out.size() < maxBytes) {
    const std::size_t want = std::min(sizeof buffer, maxBytes - out.size());
    const std::size_t got = std::fread(buffer, 1, want, f.fp);
    out.append(buffer, got);
    if (got < want) break;
  }
  if (std::ferror(f.fp)) setError(f, FILE_READ_PAST_END);
  return out;
}

int fileError(TextFile& f) {
  const int e = f.error;
  f.error = FILE_OK;
  return e;
}

// Reads the rest of the line, keeps at most maxChars characters of it and
// consumes the line end. One read takes at most FILE_MAX_LINE characters; a
// longer line stops there, whatever follows, and its rest is left for the
// next read. FILE_READ_PAST_END when the file had nothing left at all.
std::string fileReadLine(TextFile& f, std::size_t maxChars) {
  if (!readable(f)) return {};
  if (peekChar(f) == EOF) {
    setError(f, FILE_READ_PAST_END);
    return {};
  }
  std::string s = readUntilLineEnd(f, FILE_MAX_LINE);
  consumeLineEnd(f);
  if (s.size() > maxChars) s.resize(maxChars);
  return s;
}

// Reads up to n characters, stopping before a line end.
std::string fileReadChars(TextFile& f, std::size_t n) {
  if (!readable(f)) return {};
  return readUntilLineEnd(f, n);
}

// Reads an integer token; FILE_INVALID_NUMBER (value 0) when the token is
// not one, FILE_READ_PAST_END when the file ends first.
long fileReadInt(TextFile& f) {
  if (!readable(f)) return 0;
  const std::string token = readToken(f);
  if (token.empty()) return 0;
  int errorPos = 0;
  const long v = textToInt(token, errorPos);
  if (errorPos != 0) setError(f, FILE_INVALID_NUMBER);
  return v;
}

// Reads a real token; errors as fileReadInt.
double fileReadReal(TextFile& f) {
  if (!readable(f)) return 0;
  const std::string token = readToken(f);
  if (token.empty()) return 0;
  int errorPos = 0;
  const double v = textToReal(token, errorPos);
  if (errorPos != 0) setError(f, FILE_INVALID_NUMBER);
  return v;
}

void fileSkipLine(TextFile& f) {
  if (!readable(f)) return;
  dropUntilLineEnd(f);
  consumeLineEnd(f);
}

// True when nothing is left to read (also when the handle is not readable,
// which sets the error).
bool fileEof(TextFile& f) {
  if (!readable(f)) return true;
  return peekChar(f) == EOF;
}

// Writes text right-aligned in minWidth (blank-padded, never cut).
void fileWrite(TextFile& f, std::string_view cp437, int minWidth) {
  if (minWidth > static_cast<int>(cp437.size())) {
    put(f, std::string(static_cast<std::size_t>(minWidth) - cp437.size(), ' '));
  }
  put(f, cp437);
}

void fileWriteChar(TextFile& f, char c) {
  put(f, std::string_view(&c, 1));
}

void fileWriteInt(TextFile& f, long v, int width) {
  put(f, intToText(v, width));
}

void fileWriteReal(TextFile& f, double v, int width, int decimals) {
  put(f, realToText(v, width, decimals));
}

// Writes the text and a CR LF line end.
void fileWriteLine(TextFile& f, std::string_view cp437) {
  put(f, cp437);
  put(f, "\r\n");
}

}  // namespace umbrax
