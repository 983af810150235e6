/*
 * Collects the tools' output formats from the table in formats.def, which is included three times
 * under different definitions of LIST_FORMAT and PATH_FORMAT: once to declare each format's
 * accessor, then once each to fill the list and path vectors. Lookup by --format word and the
 * usage words and help lines are all read from these vectors, so they follow the order of
 * formats.def. TextOut appends lines to a byte string owned by the caller.
 */
#include "tool/formats.h"

#include "platform/cp437.h"

namespace umbrax::tool {

// These declarations let the vector initialisers below call accessors that are defined in the
// format files.
#define LIST_FORMAT(NAME) const ListFormat& NAME();
#define PATH_FORMAT(NAME) const PathFormat& NAME();
#include "tool/formats.def"
#undef LIST_FORMAT
#undef PATH_FORMAT

const std::vector<const ListFormat*>& LIST_FORMATS() {
#define LIST_FORMAT(NAME) &NAME(),
#define PATH_FORMAT(NAME)
  // The vector is a function-local static, so it is built on the first call and the same vector is
  // returned after that.
  static const std::vector<const ListFormat*> formats = {
#include "tool/formats.def"
  };
#undef LIST_FORMAT
#undef PATH_FORMAT
  return formats;
}

const std::vector<const PathFormat*>& PATH_FORMATS() {
#define LIST_FORMAT(NAME)
#define PATH_FORMAT(NAME) &NAME(),
  static const std::vector<const PathFormat*> formats = {
#include "tool/formats.def"
  };
#undef LIST_FORMAT
#undef PATH_FORMAT
  return formats;
}

const ListFormat* findListFormat(std::string_view name) {
  // This is an exact, case-sensitive match in table order, so if two formats shared a word the
  // first one would win.
  for (const ListFormat* f : LIST_FORMATS())
    if (name == f->name) return f;
  return nullptr;
}

const PathFormat* findPathFormat(std::string_view name) {
  for (const PathFormat* f : PATH_FORMATS())
    if (name == f->name) return f;
  return nullptr;
}

namespace {
template <class Format>
std::string wordsOf(const std::vector<const Format*>& formats) {
  std::string words;
  // The separator is added only after the first name: list, csv and json give "list|csv|json", and
  // an empty table gives "".
  for (const Format* f : formats) words += (words.empty() ? "" : "|") + std::string(f->name);
  return words;
}

template <class Format>
std::string linesOf(const std::vector<const Format*>& formats) {
  std::string text;
  for (const Format* f : formats) text += std::string(f->name) + ": " + MSG_UTF8(f->help) + "\n";
  return text;
}
}  // namespace

std::string listFormatLines() {
  return linesOf(LIST_FORMATS());
}

std::string pathFormatLines() {
  return linesOf(PATH_FORMATS());
}

std::string listFormatWords() {
  return wordsOf(LIST_FORMATS());
}

std::string pathFormatWords() {
  return wordsOf(PATH_FORMATS());
}

void TextOut::line(std::string_view cp437Text) {
  // In cp437 mode the bytes are kept as given and end with CR LF; otherwise they are converted to
  // UTF-8 and end with LF.
  if (cp437_) {
    bytes_ += cp437Text;
    bytes_ += "\r\n";
  } else {
    bytes_ += cp437ToUtf8(cp437Text);
    bytes_ += '\n';
  }
}

// The cp437 flag is ignored here, so this text is never converted and always ends with LF.
void TextOut::utf8Line(std::string_view utf8Text) {
  bytes_ += utf8Text;
  bytes_ += '\n';
}

}  // namespace umbrax::tool
