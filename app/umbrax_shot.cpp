// umbrax-shot: runs the program on the headless front end with a key script
// and writes its screen as PNG pictures.
//
//   umbrax-shot --keys SCRIPT --out DIR [--dir WORKDIR] [--date YYYY-MM-DD]
//
// SCRIPT is the text of keys (or @FILE to read it from a file): printable
// text as typed, key names in angle brackets such as <Enter> <Esc> <F5>
// <Shift+F3> <Alt+X> <Shift+Left>, and <shot:NAME> for DIR/NAME.png at that
// point (the whole syntax: platform/keyscript.h). Where the program waits
// for a key with the script at its end the screen goes to DIR/wait-001.png;
// the run then ends as after Alt+X. WORKDIR is the program's current
// directory (its files), created when missing. The program's today is the
// system's date unless --date fixes it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lang/lang.h"
#include "mainloop/shot.h"
#include "tool/command_line.h"

namespace umbrax {
namespace {

constexpr int EXIT_FAILED = 1;  // the script, a folder or a picture failed
constexpr int EXIT_USAGE = 2;

struct Options {
  ShotOptions shot;
  bool haveKeys = false, haveOut = false;
};

// Takes the arguments; returns the options or leaves an error message.
class ArgumentParser {
 public:
  bool parse(int argc, char** argv, Options& o) {
    static const tool::OptionNames names = tool::OPTION_NAMES(table());
    std::vector<std::string> positional;
    if (!tool::readCommandLine(argc, argv, names, *this, o, positional)) return false;
    if (help) return true;
    if (!positional.empty()) return fail(MSG_UTF8(Msg::OptionUnknown, {positional.front()}));
    if (!o.haveKeys || !o.haveOut) return fail(MSG_UTF8(Msg::ShotKeysAndOut));
    return true;
  }

  std::string error;
  bool help = false;

 private:
  bool fail(const std::string& message) {
    error = message;
    return false;
  }

 public:
  using Row = tool::OptionRow<ArgumentParser, Options>;

  // The options of umbrax-shot, in the order of the usage text.
  static const std::vector<Row>& table() {
    using P = ArgumentParser;
    using S = const std::string&;
    static const std::vector<Row> rows = {
        {"--keys", "SCRIPT", "", Msg::ShotHelpKeys, nullptr,
         [](P& p, S, S value, Options& o) {
           o.shot.script = value;
           o.haveKeys = true;
           if (value.empty() || value[0] != '@') return true;
           const std::string file = value.substr(1);
           std::error_code ec;
           if (!std::filesystem::is_regular_file(file, ec)) {
             return p.fail(MSG_UTF8(Msg::KeyScriptNotFile, {file}));
           }
           std::ifstream in(file, std::ios::binary);
           o.shot.script.assign(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
           if (!in.is_open() || in.bad()) {
             return p.fail(MSG_UTF8(Msg::KeyScriptUnreadable, {file}));
           }
           return true;
         }},
        {"--out", "DIR", "", Msg::ShotHelpOut, nullptr,
         [](P&, S, S value, Options& o) {
           o.shot.outDir = value;
           o.haveOut = true;
           return true;
         }},
        {"--dir", "WORKDIR", "", Msg::ShotHelpDir, nullptr,
         [](P&, S, S value, Options& o) {
           o.shot.workDir = value;
           return true;
         }},
        {"--date", "YYYY-MM-DD", "", Msg::ShotHelpDate, nullptr,
         [](P& p, S, S value, Options& o) {
           if (!parseShotDate(value, o.shot.date)) {
             return p.fail(MSG_UTF8(Msg::ShotDateNeeded, {value}));
           }
           o.shot.fixedDate = true;
           return true;
         }},
    };
    return rows;
  }

  // One option with its value, as the command line gives it.
  bool applyOption(const std::string& name, const std::string& value, Options& o) {
    return tool::APPLY_OPTION(table(), *this, name, value, o);
  }
};

// The usage text: the lines of the option table.
std::string usage() {
  return MSG_UTF8(Msg::ShotUsageSynopsis) + tool::OPTION_USAGE(ArgumentParser::table()) +
         MSG_UTF8(Msg::UsageLang) + MSG_UTF8(Msg::UsageHelp) + MSG_UTF8(Msg::ShotUsageNotes);
}

int run(const Options& o) {
  const ShotResult result = RUN_SHOT_SESSION(o.shot);
  if (!result.ok) {
    std::fprintf(stderr, "umbrax-shot: %s\n", result.error.c_str());
    return EXIT_FAILED;
  }
  for (const std::string& file : result.files) std::printf("%s\n", file.c_str());
  return result.exitCode;
}

}  // namespace
}  // namespace umbrax

int main(int argc, char** argv) {
  using namespace umbrax;
  return tool::toolMain<Options, ArgumentParser>("umbrax-shot", usage, EXIT_USAGE, EXIT_FAILED,
                                                 argc, argv,
                                                 [](const Options& o) { return run(o); });
}
