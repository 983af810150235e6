// Result lines and list lines of an eclipse, in words.
#include "reports/result_text.h"

#include <cmath>

#include "lang/lang.h"
#include "platform/cp437.h"
#include "platform/numtext.h"

namespace umbrax {

namespace {

// RESULT_LINE_TEXT pads the phase text with ten spaces and then cuts it here, so lineTail always
// starts at this column whatever the length of the language's phrase. For example, 55 characters
// become 65 after padding and are cut back to 62.
constexpr std::size_t PHASE_TEXT_END = 62;  // the phase text is filled to this column
// List lines keep only this many characters of lineTail, which drops the Sun's altitude column of
// a central line.
constexpr std::size_t LIST_TAIL_LENGTH = 12;
constexpr std::size_t DATE_LENGTH = 11;         // "11. 8. 1999"
constexpr std::size_t MONTH_NAME_LENGTH = 3;    // "Aug"
// Offset of the two-letter zone mark in the engine's date and time text; SHOWN_DATE_TIME swaps
// "ZZ" found here for the language's zone time mark.
constexpr std::size_t ZONE_MARK_POSITION = 22;  // "UT" or "ZZ" in DATE_TIME_TEXT
// A catalogue's phase letters are used only when there are exactly this many, one for each engine
// letter in the same order.
constexpr std::size_t PHASE_CODE_LETTERS = 7;   // S M P R T Z H

// Picks one of two catalogue marks by a sign test; lineStart passes `>= 0` to it, so zero takes
// the positive mark.
std::string_view markOf(bool positive, Msg ifPositive, Msg ifNegative, Language language) {
  return MSG_TEXT(positive ? ifPositive : ifNegative, language);
}

// The date, time and position columns shared by result and list lines.
std::string lineStart(const ContactRecord& r, Language language) {
  // At the place, longitude and latitude print signed (widths 7 and 6). Elsewhere they print as
  // absolute values with a mark: positive longitude gets MarkWest and positive latitude MarkNorth.
  std::string line = " " + SHOWN_DATE_TIME(r.timeText, language) + "   ";
  const double p1 = r.pointLongitude, p2 = r.pointLatitude;
  if (r.atPlace) {
    line += realToText(p1, 7, 2) + std::string("°  "_cp) + realToText(p2, 6, 2) +
            std::string("°   "_cp);
  } else {
    line += realToText(std::fabs(p1), 6, 2) + std::string("°"_cp);
    line += markOf(p1 >= 0, Msg::MarkWest, Msg::MarkEast, language);
    line += "  ";
    line += realToText(std::fabs(p2), 5, 2) + std::string("°"_cp);
    line += markOf(p2 >= 0, Msg::MarkNorth, Msg::MarkSouth, language);
    line += "   ";
  }
  return line;
}

// Visibility at the place, or width, duration and the Sun's altitude of a
// central line, or dashes.
std::string lineTail(const ContactRecord& r, Language language) {
  // The tail is the visible or invisible word at the place, dashes when the record is not central,
  // or else the path width, the central duration and, only at greatest eclipse, the Sun's
  // altitude.
  if (r.atPlace) return std::string(MSG_TEXT(r.visible ? Msg::Visible : Msg::Invisible, language));
  if (!r.central) return "-----  -----  ---";
  // The duration is rounded half-even to whole seconds and split into minutes and zero-padded
  // seconds. For example, 125.5 s rounds to 126, which prints as " 2m06s".
  const long d = roundHalfEven(r.centralDuration);
  std::string tail = realToText(r.pathWidth, 3, 0) + std::string(MSG_TEXT(Msg::UnitKm, language)) +
                     " " + intToText(d / 60, 2) + "m" + zeroPadded(d % 60, 2) + "s  ";
  if (r.phase == ContactPhase::Greatest) {
    tail += realToText(r.centralSunAltitude, 2, 0) + std::string("°"_cp);
  } else {
    tail += "---";
  }
  return tail;
}

}  // namespace

std::string_view TYPE_WORD(EclipseType type, Language language) {
  switch (type) {
    case EclipseType::Partial:
      return MSG_TEXT(Msg::TypePartial, language);
    case EclipseType::Annular:
      return MSG_TEXT(Msg::TypeAnnular, language);
    case EclipseType::Total:
      return MSG_TEXT(Msg::TypeTotal, language);
    case EclipseType::AnnularCentral:
      return MSG_TEXT(Msg::TypeAnnularCentral, language);
    case EclipseType::TotalCentral:
      return MSG_TEXT(Msg::TypeTotalCentral, language);
    case EclipseType::Penumbral:
      return MSG_TEXT(Msg::TypePenumbral, language);
    default:
      return {};
  }
}

std::string_view TYPE_ABBREVIATION(EclipseType type, Language language) {
  switch (type) {
    case EclipseType::Partial:
      return MSG_TEXT(Msg::AbbrevPartial, language);
    case EclipseType::Annular:
    case EclipseType::AnnularCentral:
      return MSG_TEXT(Msg::AbbrevAnnular, language);
    case EclipseType::Total:
    case EclipseType::TotalCentral:
      return MSG_TEXT(Msg::AbbrevTotal, language);
    case EclipseType::Penumbral:
      return MSG_TEXT(Msg::AbbrevPenumbral, language);
    default:
      return {};
  }
}

std::string SHOWN_DATE_TIME(std::string_view engineText, Language language) {
  std::string text(engineText);
  const std::string_view months = MSG_TEXT(Msg::MonthNames, language);
  // The month is read from characters 3 and 4, and a space at 3 counts as a zero tens digit. For
  // "11. 8. 1999" that gives 8, so the name is taken from offset 21, giving "11 Aug 1999" with the
  // width still 11. The date is left as it is when the catalogue has no month names, the text is
  // shorter than a date, or the month is outside 1 to 12.
  if (!months.empty() && text.size() >= DATE_LENGTH) {
    // "dd.mm.yyyyy" -> "dd Mon" and the year's five characters.
    const int month = (text[3] == ' ' ? 0 : text[3] - '0') * 10 + (text[4] - '0');
    if (month >= 1 && month <= 12) {
      const std::string_view name =
          months.substr(static_cast<std::size_t>(month - 1) * MONTH_NAME_LENGTH, MONTH_NAME_LENGTH);
      text = text.substr(0, 2) + " " + std::string(name) + text.substr(6);
    }
  }
  if (text.size() >= ZONE_MARK_POSITION + 2 && text.compare(ZONE_MARK_POSITION, 2, "ZZ") == 0)
    text.replace(ZONE_MARK_POSITION, 2, MSG_TEXT(Msg::ZoneTimeMark, language));
  return text;
}

std::string SHOWN_PHASE_CODE(std::string_view code, Language language) {
  static constexpr std::string_view ENGINE_LETTERS = "SMPRTZH";
  std::string shown(code);
  const std::string_view letters = MSG_TEXT(Msg::PhaseCodeLetters, language);
  // The code stays as the engine wrote it when the language uses the engine's letters or its table
  // has the wrong length. Otherwise each engine letter is swapped by position, and characters that
  // are not letters, such as '-', stay.
  if (letters == ENGINE_LETTERS || letters.size() != PHASE_CODE_LETTERS) return shown;
  for (char& c : shown) {
    const std::size_t at = ENGINE_LETTERS.find(c);
    if (at != std::string_view::npos) c = letters[at];
  }
  return shown;
}

std::string RESULT_LINE_TEXT(const ContactRecord& r, Language language) {
  std::string line = lineStart(r, language);
  switch (r.phase) {
    case ContactPhase::Begin:
      line += MSG_TEXT(Msg::ResultBegin, language);
      line += TYPE_WORD(r.type, language);
      break;
    case ContactPhase::Greatest:
      line += MSG_TEXT(Msg::ResultGreatest, language);
      // Below 100 % the magnitude shows one decimal; from 100 on it shows as a half-even rounded
      // integer.
      line +=
          r.magnitude < 100 ? realToText(r.magnitude, 0, 1) : intToText(roundHalfEven(r.magnitude));
      line += "%)";
      break;
    case ContactPhase::End:
      line += MSG_TEXT(Msg::ResultEnd, language);
      line += TYPE_WORD(r.type, language);
      break;
  }
  // Padding and then cutting gives every phase text the same width, so the tail lines up in a
  // column.
  line += std::string(10, ' ');
  if (line.size() > PHASE_TEXT_END) line.resize(PHASE_TEXT_END);
  return line + lineTail(r, language);
}

std::string LIST_LINE_TEXT(const ContactRecord& r, Language language) {
  std::string line = lineStart(r, language);
  line += MSG_TEXT(r.solar ? Msg::ListSolar : Msg::ListLunar, language);
  line += TYPE_ABBREVIATION(r.type, language);
  // The list shows the magnitude as a half-even rounded integer in width 8, whatever its size.
  line += intToText(roundHalfEven(r.magnitude), 8) + "%  ";
  return line + lineTail(r, language).substr(0, LIST_TAIL_LENGTH);
}

std::string RESULT_LINE_TEXT(const Engine& prog, int line, Language language) {
  return RESULT_LINE_TEXT(prog.circ.resultRecords[static_cast<std::size_t>(line)], language);
}

}  // namespace umbrax
