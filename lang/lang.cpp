// The text catalogue and the choice of the language.
#include "lang/lang.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "astro/notices.h"
#include "platform/console.h"
#include "platform/cp437.h"

namespace umbrax {

namespace {

struct Entry {
  std::string_view name;
  Fit fit;
  std::size_t width;
  std::array<std::string_view, LANGUAGE_COUNT> utf8;   // as written, by Language
  std::array<std::string_view, LANGUAGE_COUNT> cp437;  // as shown, by Language
};

// A language's code as a template argument, so that the compiler names it.
struct CodeArg {
  char text[8]{};
  constexpr explicit CodeArg(std::string_view code) {
    for (std::size_t i = 0; i < code.size() && i + 1 < sizeof text; ++i) text[i] = code[i];
  }
};

// One text of an entry in code page 437. A character the code page lacks
// does not compile: the compiler names the entry, the language and the text.
template <detail::FixedUtf8 Entry, CodeArg Language, detail::FixedUtf8 Text>
struct ShownText {
  static_assert(firstCharacterNotInCp437(Text.view()) == 0,
                "a text of lang/messages.def holds a character code page 437 cannot show");
  static constexpr std::string_view cp437() {
    using L = detail::Cp437Literal<Text>;
    return {L::data.data(), L::size};
  }
};

// The texts of one entry, one per row of lang/languages.def.
template <detail::FixedUtf8 Name, detail::FixedUtf8... Texts>
struct EntryTexts {
  static_assert(sizeof...(Texts) == LANGUAGE_COUNT,
                "every entry of lang/messages.def has one text per row of lang/languages.def");
  static constexpr std::array<std::string_view, LANGUAGE_COUNT> utf8 = {Texts.view()...};
  template <std::size_t... I>
  static constexpr std::array<std::string_view, LANGUAGE_COUNT> shown(std::index_sequence<I...>) {
    return {ShownText<Name, CodeArg(LANGUAGES[I].code), Texts>::cp437()...};
  }
  static constexpr std::array<std::string_view, LANGUAGE_COUNT> cp437 =
      shown(std::make_index_sequence<sizeof...(Texts)>{});
};

// Each text is a UTF-8 literal, turned into code page 437 at compile time.
constexpr std::array<Entry, MSG_COUNT> CATALOGUE = {{
#define UMBRAX_MSG(id, fit, width, ...) \
  {#id, Fit::fit, width, EntryTexts<#id, __VA_ARGS__>::utf8, EntryTexts<#id, __VA_ARGS__>::cp437},
#include "lang/messages.def"
#undef UMBRAX_MSG
}};

std::atomic<Language> chosen{LANGUAGES.front().language};

// The language part of a locale name: up to "_", "." or "@".
std::string_view languagePart(std::string_view locale) {
  const std::size_t end = locale.find_first_of("_.@");
  return locale.substr(0, end);
}

bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}

// Takes a list of words with a blank between; true when `word` is one.
bool listed(std::string_view list, std::string_view word) {
  while (!list.empty()) {
    const std::size_t end = list.find(' ');
    if (list.substr(0, end) == word) return true;
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

// Takes a locale variable's value; returns its language, or nothing when
// the value names none (odd text: the next variable decides).
std::optional<Language> localeLanguage(std::string_view value) {
  const std::string_view part = languagePart(value);
  for (const LanguageRow& row : LANGUAGES)
    if (listed(row.locales, part)) return row.language;
  if (part.size() < 2 || part.size() > 3) return std::nullopt;
  for (char c : part)
    if (!isLower(c)) return std::nullopt;
  for (const LanguageRow& row : LANGUAGES)
    if (listed(row.locales, "*")) return row.language;
  return std::nullopt;
}

// Takes a text of the catalogue (UTF-8); returns it with the list of the
// --lang values it names made the table's: "de|en" (the blanks after it
// give the room a longer list takes, so the column after it stays) and
// "(de, en)". A text may write the codes out in full ("de|en|es") too.
std::string withLanguageCodes(std::string_view text) {
  std::string out(text);
  const std::string bar = LANGUAGE_CODES("|");
  for (std::size_t at = out.find("de|en"); at != std::string::npos;
       at = out.find("de|en", at + bar.size())) {
    if (at + 5 < out.size() && out[at + 5] == '|') continue;  // a list written out in full
    out.replace(at, 5, bar);
    std::size_t end = at + bar.size();
    std::size_t extra = bar.size() > 5 ? bar.size() - 5 : 0;
    while (extra > 0 && end + 1 < out.size() && out[end] == ' ' && out[end + 1] == ' ') {
      out.erase(end, 1);
      --extra;
    }
  }
  const std::string list = "(" + LANGUAGE_CODES(", ") + ")";
  for (std::size_t at = out.find("(de, en)"); at != std::string::npos;
       at = out.find("(de, en)", at + list.size()))
    out.replace(at, 8, list);
  return out;
}

// The astronomy's notices as console lines, in the language chosen.
void writeAstroNotice(AstroNotice notice) {
  consoleMessage(MSG_TEXT(ASTRO_NOTICE_TEXT(notice)));
}

// Every program that speaks through the catalogue words the astronomy's
// notices: the hook is set before main, in the program and in every tool.
[[maybe_unused]] const bool astroNoticesWorded = (SET_ASTRO_NOTICE_HOOK(writeAstroNotice), true);

}  // namespace

Msg ASTRO_NOTICE_TEXT(AstroNotice notice) {
  switch (notice) {
    case AstroNotice::MoonFitDegreeTooHigh:
      return Msg::NoticeMoonFitDegree;
    case AstroNotice::SunFitDegreeTooHigh:
      return Msg::NoticeSunFitDegree;
    default:
      return Msg::NoticeEvalOutside;
  }
}

std::string_view MSG_TEXT(Msg id, Language language) {
  return CATALOGUE[static_cast<std::size_t>(id)].cp437[static_cast<std::size_t>(language)];
}

std::string_view MSG_SOURCE(Msg id, Language language) {
  return CATALOGUE[static_cast<std::size_t>(id)].utf8[static_cast<std::size_t>(language)];
}

std::string LANGUAGE_CODES(std::string_view separator) {
  std::string codes;
  for (const LanguageRow& row : LANGUAGES) {
    if (!codes.empty()) codes += separator;
    codes += row.code;
  }
  return codes;
}

std::string_view MSG_TEXT(Msg id) {
  return MSG_TEXT(id, chosen.load(std::memory_order_relaxed));
}

Fit MSG_FIT(Msg id) {
  return CATALOGUE[static_cast<std::size_t>(id)].fit;
}

std::size_t MSG_WIDTH(Msg id) {
  return CATALOGUE[static_cast<std::size_t>(id)].width;
}

std::string_view MSG_NAME(Msg id) {
  return CATALOGUE[static_cast<std::size_t>(id)].name;
}

std::string FILL_MARKS(std::string_view text, std::initializer_list<std::string_view> fills) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const auto n = static_cast<std::size_t>(next - '1');
    if (text[i] == '%' && next >= '1' && next <= '9' && n < fills.size()) {
      out += fills.begin()[n];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string MSG_UTF8(Msg id, Language language, std::initializer_list<std::string_view> fills) {
  return FILL_MARKS(withLanguageCodes(MSG_SOURCE(id, language)), fills);
}

std::string MSG_UTF8(Msg id, std::initializer_list<std::string_view> fills) {
  return MSG_UTF8(id, CURRENT_LANGUAGE(), fills);
}

int SAME_CENTRE_X(int germanX, Msg id, int charWidth) {
  const auto de = static_cast<int>(MSG_TEXT(id, Language::German).size());
  const auto shown = static_cast<int>(MSG_TEXT(id).size());
  return germanX + charWidth * (de - shown) / 2;
}

Language CURRENT_LANGUAGE() {
  return chosen.load(std::memory_order_relaxed);
}

void SET_LANGUAGE(Language language) {
  chosen.store(language, std::memory_order_relaxed);
}

std::optional<Language> LANGUAGE_FROM_NAME(std::string_view name) {
  for (const LanguageRow& row : LANGUAGES)
    if (name == row.code) return row.language;
  return std::nullopt;
}

Language LANGUAGE_FROM_ENVIRONMENT(const char* umbraxLang, const char* lcAll,
                                   const char* lcMessages, const char* lang) {
  if (umbraxLang != nullptr) {
    if (const std::optional<Language> l = LANGUAGE_FROM_NAME(umbraxLang)) return *l;
  }
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    if (const std::optional<Language> l = localeLanguage(value)) return *l;
  }
  return LANGUAGES.front().language;
}

bool CHOOSE_LANGUAGE(int& argc, char** argv, std::string& why) {
  // The environment first: it speaks a faulty --lang's message.
  SET_LANGUAGE(LANGUAGE_FROM_ENVIRONMENT(std::getenv("UMBRAX_LANG"), std::getenv("LC_ALL"),
                                         std::getenv("LC_MESSAGES"), std::getenv("LANG")));
  std::optional<std::string_view> named;
  bool lacksValue = false;
  int out = 1;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || (arg != "--lang" && arg.rfind("--lang=", 0) != 0)) {
      if (arg == "--") optionsEnded = true;
      argv[out++] = argv[i];
    } else if (arg != "--lang") {
      named = arg.substr(std::strlen("--lang="));
    } else if (i + 1 < argc) {
      named = argv[++i];
    } else {
      lacksValue = true;
    }
  }
  argc = out;
  argv[argc] = nullptr;
  if (lacksValue) {
    why = MSG_UTF8(Msg::LangNeedsValue);
    return false;
  }
  if (!named) return true;
  const std::optional<Language> l = LANGUAGE_FROM_NAME(*named);
  if (!l) {
    why = MSG_UTF8(Msg::LangUnknown, {*named});
    return false;
  }
  SET_LANGUAGE(*l);
  return true;
}

}  // namespace umbrax
