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

using umbrax::Msg;
using umbrax::MSG_UTF8;

// A refused command line: the message and the hint to --help.
int usage(const std::string& message) {
  std::fprintf(stderr, "umbrax-shot: %s\n%s\n", message.c_str(),
               MSG_UTF8(Msg::UsageHint, {"umbrax-shot"}).c_str());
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
      std::fputs(MSG_UTF8(Msg::ShotUsage).c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (i + 1 >= argc) return usage(MSG_UTF8(Msg::OptionNeedsValue, {arg}));
    const std::string value = argv[++i];
    if (arg == "--keys") {
      options.script = value;
      haveKeys = true;
      if (!value.empty() && value[0] == '@') {
        const std::string file = value.substr(1);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
          return usage(MSG_UTF8(Msg::KeyScriptNotFile, {file}));
        }
        std::ifstream in(file, std::ios::binary);
        options.script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) return usage(MSG_UTF8(Msg::KeyScriptUnreadable, {file}));
      }
    } else if (arg == "--out") {
      options.outDir = value;
      haveOut = true;
    } else if (arg == "--dir") {
      options.workDir = value;
    } else if (arg == "--date") {
      if (!umbrax::parseShotDate(value, options.date)) {
        return usage(MSG_UTF8(Msg::ShotDateNeeded, {value}));
      }
      options.fixedDate = true;
    } else {
      return usage(MSG_UTF8(Msg::OptionUnknown, {arg}));
    }
  }
  if (!haveKeys || !haveOut) return usage(MSG_UTF8(Msg::ShotKeysAndOut));
  const umbrax::ShotResult result = umbrax::RUN_SHOT_SESSION(options);
  if (!result.ok) {
    std::fprintf(stderr, "umbrax-shot: %s\n", result.error.c_str());
    return 1;
  }
  for (const std::string& file : result.files) std::printf("%s\n", file.c_str());
  return result.exitCode;
}
