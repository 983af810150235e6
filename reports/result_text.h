// The words of an eclipse in a language (the one chosen unless given): the
// type words, the
// result lines (79 characters, 74 for a place) and the list line made from
// the engine's records, and the date and time as the lines show them.
#pragma once

#include <string>
#include <string_view>

#include "eclipse/engine.h"
#include "lang/lang.h"

namespace umbrax {

// Takes a type; returns its word ("partiell", "ringförmig", "total",
// "ringf-zentral", "total-zentral", "Halbschatten"; "partial", "annular",
// "total", "annular-central", "total-central", "penumbral"), code page 437;
// empty for None.
std::string_view TYPE_WORD(EclipseType type, Language language = CURRENT_LANGUAGE());

// Takes a type; returns its two letters in the list line ("Pa", "Ri", "To",
// "Hs"; "Pa", "An", "To", "Pe"); empty for None.
std::string_view TYPE_ABBREVIATION(EclipseType type, Language language = CURRENT_LANGUAGE());

// Takes the engine's date and time text (DATE_TIME_TEXT, or the first 21 or
// 11 characters of it); returns it as the language writes it: the same in
// German ("11. 8. 1999  10:31:25 UT"), the month named and zone time "LT" in
// English ("11 Aug 1999  10:31:25 UT"), the same width either way.
std::string SHOWN_DATE_TIME(std::string_view engineText, Language language = CURRENT_LANGUAGE());

// Takes the engine's phase code ("S-PR-Z"); returns it with the letters of
// the language (the code in CSV and JSON is the engine's).
std::string SHOWN_PHASE_CODE(std::string_view code, Language language = CURRENT_LANGUAGE());

// Takes a record; returns its result line (79 characters, 74 at the place).
std::string RESULT_LINE_TEXT(const ContactRecord& r, Language language = CURRENT_LANGUAGE());

// Takes the record of greatest eclipse; returns the list line before the
// phase code goes in (73 characters).
std::string LIST_LINE_TEXT(const ContactRecord& r, Language language = CURRENT_LANGUAGE());

// The result lines of the engine's current eclipse, 1..resultLineCount.
std::string RESULT_LINE_TEXT(const Engine& prog, int line, Language language = CURRENT_LANGUAGE());

}  // namespace umbrax
