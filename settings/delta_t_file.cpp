#include "settings/delta_t_file.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/numtext.h"

namespace umbrax {

namespace {

// The year table's room, 1700..2100: more data lines than that can never
// be taken.
constexpr std::size_t MAX_DATA_LINES = 401;

// The year and the value of one data line: the first two blank-separated
// words, an integer and a real of at most DELTA_T_LIMIT_S in magnitude;
// anything after them is ignored. false when either is missing or no such
// number.
bool parseDataLine(std::string_view line, long& year, double& value) {
  auto nextWord = [&line]() {
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    const std::string_view word = line.substr(start, end - start);
    line.remove_prefix(end);
    return word;
  };
  const std::string_view yearWord = nextWord();
  const std::string_view valueWord = nextWord();
  if (yearWord.empty() || valueWord.empty()) return false;
  int errorPos = 0;
  year = textToInt(yearWord, errorPos);
  if (errorPos != 0) return false;
  value = textToReal(valueWord, errorPos);
  return errorPos == 0 && std::fabs(value) <= DELTA_T_LIMIT_S;
}

}  // namespace

DeltaTFileTable READ_DELTA_T_TABLE(TextFile& file) {
  DeltaTFileTable table;
  table.status = DeltaTFileStatus::Read;
  fileSkipLine(file);
  fileSkipLine(file);
  fileError(file);
  int lineNumber = 2;
  while (!fileEof(file) && table.years.size() < MAX_DATA_LINES) {
    const std::string line = fileReadLine(file);
    ++lineNumber;
    DeltaTYear y;
    if (fileError(file) != FILE_OK || !parseDataLine(line, y.year, y.seconds)) {
      table.status = DeltaTFileStatus::EndedAtFault;
      table.faultLine = lineNumber;
      break;
    }
    table.years.push_back(y);
  }
  return table;
}

DeltaTFileStatus LOAD_DELTA_T_FILE(DeltaTModel& model, TextFile& file) {
  fileBind(file, "DELTA-T.DAT");
  fileReset(file);
  if (fileError(file) != FILE_OK) return DeltaTFileStatus::Missing;
  const DeltaTFileTable table = READ_DELTA_T_TABLE(file);
  fileClose(file);
  fileError(file);
  SET_DELTA_T_TABLE(model, table.years);
  return table.status;
}

}  // namespace umbrax
