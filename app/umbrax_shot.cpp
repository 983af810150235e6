// umbrax-shot: runs the program on the headless front end with a key script
// and writes its screen as PNG pictures.
//
//   umbrax-shot --keys SCRIPT --out DIR [--dir WORKDIR] [--date YYYY-MM-DD]
//
// SCRIPT is the text of keys (or @FILE to read it from a file): printable
// text as typed, key names in angle brackets such as <Enter> <Esc> <F5>
// <Shift+F3> <Alt+X> <Shift+Left>, and <shot:NAME> for DIR/NAME.png at that
// point. Where the program waits for a key with the script at its end the
// screen goes to DIR/wait-001.png; the run then ends as after Alt+X.
// WORKDIR is the program's current directory (its files), created when
// missing. The program's today is the system's date unless --date fixes it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "lang/lang.h"
#include "mainloop/shot.h"

namespace {

constexpr const char* USAGE =
    "usage: umbrax-shot --keys SCRIPT --out DIR [--dir WORKDIR] [--date YYYY-MM-DD]\n"
    "  --keys SCRIPT   the keys to type, or @FILE to read them from a file: text as\n"
    "                  typed, keys in angle brackets (<Enter> <F5> <Alt+X> ...),\n"
    "                  <shot:NAME> for DIR/NAME.png (NAME without '/')\n"
    "  --out DIR       where the pictures go (created when missing); where the\n"
    "                  program waits with the script at its end: wait-001.png\n"
    "  --dir WORKDIR   the program's current directory (created when missing)\n"
    "  --date DATE     the program's today (the year prompt's default year),\n"
    "                  for pictures that do not change with the system's date\n"
    "  --lang de|en    language of the texts (default: UMBRAX_LANG, else the\n"
    "                  locale: LC_ALL, LC_MESSAGES, LANG; German for C, POSIX\n"
    "                  or unset)\n"
    "  --help          this text\n";

int usage(const std::string& message) {
  std::fprintf(stderr, "umbrax-shot: %s\n%s", message.c_str(), USAGE);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  if (!umbrax::CHOOSE_LANGUAGE(argc, argv, why)) return usage(why);
  umbrax::ShotOptions options;
  bool haveKeys = false, haveOut = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(USAGE, stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (i + 1 >= argc) return usage("option " + std::string(arg) + " lacks its value");
    const std::string value = argv[++i];
    if (arg == "--keys") {
      options.script = value;
      haveKeys = true;
      if (!value.empty() && value[0] == '@') {
        const std::string file = value.substr(1);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
          return usage("the key script " + file + " is not a readable file");
        }
        std::ifstream in(file, std::ios::binary);
        options.script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) return usage("cannot read the key script file " + file);
      }
    } else if (arg == "--out") {
      options.outDir = value;
      haveOut = true;
    } else if (arg == "--dir") {
      options.workDir = value;
    } else if (arg == "--date") {
      if (!umbrax::parseShotDate(value, options.date)) {
        return usage("--date needs a date YYYY-MM-DD, not \"" + value + "\"");
      }
      options.fixedDate = true;
    } else {
      return usage("unknown option " + std::string(arg));
    }
  }
  if (!haveKeys || !haveOut) return usage("--keys and --out are required");
  const umbrax::ShotResult result = umbrax::RUN_SHOT_SESSION(options);
  if (!result.ok) {
    std::fprintf(stderr, "umbrax-shot: %s\n", result.error.c_str());
    return 1;
  }
  for (const std::string& file : result.files) std::printf("%s\n", file.c_str());
  return result.exitCode;
}
