// The Delta-T table file "DELTA-T.DAT": read by the program and the tools in
// the working directory and handed to the engine as values.
#pragma once

#include <vector>

#include "astro/astro.h"
#include "platform/textfile.h"

namespace umbrax {

// How the reading of the table went.
enum class DeltaTFileStatus {
  Missing,      // no file (or none that opens): nothing was read
  Read,         // read to its end
  EndedAtFault  // a malformed data line (or a read fault) ended the reading
};

struct DeltaTFileTable {
  DeltaTFileStatus status = DeltaTFileStatus::Missing;
  std::vector<DeltaTYear> years;  // the data lines before the first malformed one
  int faultLine = 0;              // the line (from 1) that ended the reading, or 0
};

// Takes a handle open for reading at the start of the table (a file or
// bytes in memory); returns its data lines. Notes: the two head lines are
// skipped; each data line "year value" holds the first two blank-separated
// words, an integer and a real of at most DELTA_T_LIMIT_S in magnitude,
// anything after them ignored. The first line that lacks either (an empty
// line too) ends the reading. At most the year table's room (401 lines) is
// read. Leaves the handle open.
DeltaTFileTable READ_DELTA_T_TABLE(TextFile& file);

// Reads "DELTA-T.DAT" from the current directory through the file handle
// and hands its years to the model (SET_DELTA_T_TABLE). Notes: a missing
// file changes nothing; returns the status of the reading.
DeltaTFileStatus LOAD_DELTA_T_FILE(DeltaTModel& model, TextFile& file);

}  // namespace umbrax
