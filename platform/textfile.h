// The program's one text file handle. At most one file is open at a time.
// Every operation leaves an error code that the caller fetches at once with
// fileError() (which also clears it); nothing is thrown. Text is code page
// 437; lines are written with CR LF, and reading accepts CR LF or LF.
// The name "PRN" is the printer: what is written there is collected and
// handed to the print spooler when the file is closed. Apart from the
// printer, only regular files are read and written: a named pipe, a device
// or a directory under the name is a failed open, found without waiting.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace umbrax {

class Backend;

// Error codes (0 is success).
enum FileErrorCode : int {
  FILE_OK = 0,
  FILE_NOT_FOUND = 2,
  FILE_ACCESS_DENIED = 5,
  FILE_NOT_OPEN = 103,
  FILE_NOT_OPEN_FOR_INPUT = 104,
  FILE_NOT_OPEN_FOR_OUTPUT = 105,
  FILE_INVALID_NUMBER = 106,
  FILE_READ_PAST_END = 100,
  FILE_WRITE_FAILED = 101,
  FILE_PRINTER_FAILED = 160,
};

struct TextFile {
  Backend* backend = nullptr;  // for "PRN"
  std::string name;            // bound name, as given
  std::FILE* fp = nullptr;
  enum class Mode { Closed, Read, Write } mode = Mode::Closed;
  bool isPrinter = false;
  std::string printerBuffer;  // collected printer output
  int error = 0;              // last error code, until fetched
  // A replacing write (fileRewriteReplacing): the temporary file that the
  // close renames over `name`, and whether any write to it failed.
  std::string tempName;
  bool writeFailed = false;
  // Fault injection for tests: the number of writes to disk that still
  // succeed; every later one fails as on a full disk. Negative: none.
  long writesBeforeFailure = -1;
  // The bytes a handle opened by fileOpenMemory reads.
  std::string memory;
};

// Longest line the line reader takes in one read.
constexpr std::size_t FILE_MAX_LINE = 255;

void fileBind(TextFile& f, std::string_view name);  // name as code page 437 bytes
void fileReset(TextFile& f);                        // open for reading
void fileRewrite(TextFile& f);                      // create or truncate
void fileAppend(TextFile& f);                       // open for appending (fails when missing)
// Opens a temporary file beside the bound one for writing; the close renames
// it over the bound file only when every write and the close succeeded, and
// otherwise removes it, leaving the bound file as it was.
void fileRewriteReplacing(TextFile& f);
void fileClose(TextFile& f);
void fileErase(TextFile& f);  // delete the bound (closed) file
// Renames the bound (closed) regular file, replacing a file of the new name.
void fileRename(TextFile& f, std::string_view newName);
// For a file open for appending: its last byte (0..255), or -1 when it is
// empty.
int fileLastChar(TextFile& f);
int fileError(TextFile& f);  // the last error code; clears it

// Opens the handle for reading over a copy of the bytes instead of a file
// (an open file is closed first): every reading call below then reads them
// exactly as it would read a file of those bytes, without the disk.
void fileOpenMemory(TextFile& f, std::string_view bytes);
// Takes a handle open for reading; returns what is left of it, at most
// maxBytes (the rest stays unread). FILE_READ_PAST_END when a read fails.
std::string fileReadAll(TextFile& f, std::size_t maxBytes);

// Reading. Numbers are read as a token after blanks/tabs (line ends skipped
// too); a token that is not a number sets FILE_INVALID_NUMBER and yields 0.
// Reading a line or a number with nothing left in the file sets
// FILE_READ_PAST_END. The first error stays until fileError() fetches it.
// The rest of the line, cut to maxChars, and its line end. One read takes at
// most FILE_MAX_LINE characters: a longer line stops there, and what follows
// is left for the next read.
std::string fileReadLine(TextFile& f, std::size_t maxChars = FILE_MAX_LINE);
std::string fileReadChars(TextFile& f, std::size_t n);  // up to n chars, stops before a line end
long fileReadInt(TextFile& f);
double fileReadReal(TextFile& f);
void fileSkipLine(TextFile& f);  // drop the rest of the line and its end
bool fileEof(TextFile& f);

// Writing.
void fileWrite(TextFile& f, std::string_view cp437, int minWidth = 0);  // right-aligned in minWidth
void fileWriteChar(TextFile& f, char c);
void fileWriteInt(TextFile& f, long v, int width);
void fileWriteReal(TextFile& f, double v, int width, int decimals);
void fileWriteLine(TextFile& f, std::string_view cp437 = {});  // text, then CR LF

}  // namespace umbrax
