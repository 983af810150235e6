// The text catalogue: every text a person reads, by a named id, in every
// language of lang/languages.def, and the language chosen once at start-up.
// The catalogue is written in UTF-8; MSG_TEXT gives the code page 437 bytes
// the screen and the program's files show, MSG_UTF8 the UTF-8 the tools and
// standard error speak. The engine (astro/, eclipse/) never
// includes this: it hands codes and records, the reports and screens make
// the words from them here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "astro/notices.h"

namespace umbrax {

// The languages, one per row of lang/languages.def.
enum class Language : uint8_t {
#define UMBRAX_LANGUAGE(id, code, name, locales) id,
#include "lang/languages.def"
#undef UMBRAX_LANGUAGE
};

// One row of lang/languages.def.
struct LanguageRow {
  Language language;
  std::string_view code;     // --lang and UMBRAX_LANG
  std::string_view name;     // its own name (UTF-8)
  std::string_view locales;  // locale language parts, blank between; "*" any other
};

inline constexpr std::array LANGUAGES = {
#define UMBRAX_LANGUAGE(id, code, name, locales) LanguageRow{Language::id, code, name, locales},
#include "lang/languages.def"
#undef UMBRAX_LANGUAGE
};

inline constexpr std::size_t LANGUAGE_COUNT = LANGUAGES.size();

// Every language, in the table's order (for loops over the languages).
inline constexpr std::array<Language, LANGUAGE_COUNT> ALL_LANGUAGES = [] {
  std::array<Language, LANGUAGE_COUNT> all{};
  for (std::size_t i = 0; i < LANGUAGE_COUNT; ++i) all[i] = LANGUAGES[i].language;
  return all;
}();

// Takes a language; returns its row.
constexpr const LanguageRow& LANGUAGE_ROW(Language language) {
  return LANGUAGES[static_cast<std::size_t>(language)];
}

// Takes a separator; returns the languages' codes joined by it ("de|en").
std::string LANGUAGE_CODES(std::string_view separator);

// How an entry must fit where it stands: Exact, every line exactly `width`
// characters (a padded field, the columns after it stay put); Within, every
// line at most `width` characters (the room up to the next text or the line's
// end).
enum class Fit : uint8_t { Exact, Within };

// The ids, one per entry of lang/messages.def.
enum class Msg : uint16_t {
#define UMBRAX_MSG(id, fit, width, ...) id,
#include "lang/messages.def"
#undef UMBRAX_MSG
  Count
};

inline constexpr std::size_t MSG_COUNT = static_cast<std::size_t>(Msg::Count);

// Takes an id; returns its text in the language chosen (code page 437).
// An array lookup: callers that build many lines may still keep the view.
std::string_view MSG_TEXT(Msg id);

// Takes an id and a language; returns its text in that language.
std::string_view MSG_TEXT(Msg id, Language language);

// The room an entry has and how it must fit it.
Fit MSG_FIT(Msg id);
std::size_t MSG_WIDTH(Msg id);
// The entry's id as written in lang/messages.def (for test messages).
std::string_view MSG_NAME(Msg id);

// Takes a text with the marks "%1".."%9" and the texts for them; returns
// the text with each mark replaced by its text ("%1" by the first). A mark
// without a text, and a "%" before anything but 1..9, stay as they are.
std::string FILL_MARKS(std::string_view text, std::initializer_list<std::string_view> fills);

// Takes an id and the texts for its marks (UTF-8); returns the entry in the
// language chosen as UTF-8 with its marks filled: the words of the tools and
// of standard error, which speak UTF-8. The list of the --lang values the
// texts name ("de|en", "(de, en)") is the table's list of codes.
std::string MSG_UTF8(Msg id, std::initializer_list<std::string_view> fills = {});
std::string MSG_UTF8(Msg id, Language language, std::initializer_list<std::string_view> fills = {});

// Takes an id and a language; returns the entry as written in the
// catalogue (UTF-8, marks unfilled).
std::string_view MSG_SOURCE(Msg id, Language language);

// Takes the x (pixels) at which the German text of `id` starts where it is
// centred, and the width of a character (pixels); returns the x at which
// the text in the language chosen starts around the same centre (germanX
// itself in German).
int SAME_CENTRE_X(int germanX, Msg id, int charWidth = 8);

// Takes a notice of the astronomy; returns the entry that words it. The
// catalogue hands every notice to the console (consoleMessage) in these
// words, from before main on: the astronomy itself writes nothing.
Msg ASTRO_NOTICE_TEXT(AstroNotice notice);

// The language chosen; German until SET_LANGUAGE.
Language CURRENT_LANGUAGE();
// Chooses the language for the whole run; called once at start-up (and by
// tests, which set it back).
void SET_LANGUAGE(Language language);

// Takes a --lang value; returns the language of that code in the table
// ("de" German, "en" English), else nothing.
std::optional<Language> LANGUAGE_FROM_NAME(std::string_view name);

// Takes the values of UMBRAX_LANG, LC_ALL, LC_MESSAGES and LANG (null when
// unset); returns the language: UMBRAX_LANG when it is a code of the table;
// else the first of LC_ALL, LC_MESSAGES, LANG that is set and not empty
// decides by the table's locale parts: German when its language is German
// ("de", "de_AT.UTF-8", "de@euro") or it is "C" or "POSIX" (also
// "C.UTF-8"); English for any other language. None set: the first row
// (German). Any text is taken, none makes it fail.
Language LANGUAGE_FROM_ENVIRONMENT(const char* umbraxLang, const char* lcAll,
                                   const char* lcMessages, const char* lang);

// Takes the command line; finds "--lang VALUE" or "--lang=VALUE" before a
// "--" and removes it from argv (argc shrinks), so the program's and the
// tools' own option readers never see it. Sets the language from it, or
// else from the environment (std::getenv). Returns false with `why` set when
// the value is no language (the caller exits 2); the message is then in the
// language the environment chooses.
bool CHOOSE_LANGUAGE(int& argc, char** argv, std::string& why);

}  // namespace umbrax
