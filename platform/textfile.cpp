// The program's one text file handle: a file on disk or the printer "PRN".
// Errors are recorded, never thrown; the first error of a sequence stays
// until fileError() fetches it, so a caller may check once after a group of
// writes and still see what went wrong first.
#include "platform/textfile.h"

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

// Opens the bound disk file with an fopen mode; sets the error on failure.
bool openStream(TextFile& f, const char* fopenMode, TextFile::Mode mode) {
  const std::string path = cp437ToUtf8(f.name);
  errno = 0;
  f.fp = std::fopen(path.c_str(), fopenMode);
  if (f.fp == nullptr) {
    setError(f, errorFromErrno(errno));
    f.mode = TextFile::Mode::Closed;
    return false;
  }
  f.mode = mode;
  return true;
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
  if (std::fwrite(bytes.data(), 1, bytes.size(), f.fp) != bytes.size()) {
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
  openStream(f, "rb", TextFile::Mode::Read);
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
  openStream(f, "wb", TextFile::Mode::Write);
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
  const std::string path = cp437ToUtf8(f.name);
  errno = 0;
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  if (probe == nullptr) {
    setError(f, errorFromErrno(errno));
    return;
  }
  std::fclose(probe);
  openStream(f, "ab", TextFile::Mode::Write);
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

int fileError(TextFile& f) {
  const int e = f.error;
  f.error = FILE_OK;
  return e;
}

// Reads the rest of the line, at most maxChars characters of it (the
// remainder is dropped), and consumes the line end. FILE_READ_PAST_END when
// the file had nothing left at all.
std::string fileReadLine(TextFile& f, std::size_t maxChars) {
  if (!readable(f)) return {};
  if (peekChar(f) == EOF) {
    setError(f, FILE_READ_PAST_END);
    return {};
  }
  std::string s = readUntilLineEnd(f, maxChars);
  dropUntilLineEnd(f);
  consumeLineEnd(f);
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
