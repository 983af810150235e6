// umbrax-shot: runs the program on the headless front end with a key script
// and writes its screen as PNG pictures.
//
//   umbrax-shot --keys SCRIPT --out DIR [--dir WORKDIR]
//
// SCRIPT is the text of keys (or @FILE to read it from a file): printable
// text as typed, key names in angle brackets such as <Enter> <Esc> <F5>
// <Shift+F3> <Alt+X> <Shift+Left>, and <shot:NAME> for DIR/NAME.png at that
// point. Where the program waits for a key with the script at its end the
// screen goes to DIR/wait-001.png; the run then ends as after Alt+X.
// WORKDIR is the program's current directory (its files), created when
// missing.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "mainloop/shot.h"

namespace {

int usage(const char* message) {
  std::fprintf(stderr,
               "umbrax-shot: %s\nusage: umbrax-shot --keys SCRIPT --out DIR [--dir WORKDIR]\n",
               message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  umbrax::ShotOptions options;
  bool haveKeys = false, haveOut = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return usage("an option lacks its value");
    const std::string value = argv[++i];
    if (arg == "--keys") {
      options.script = value;
      haveKeys = true;
      if (!value.empty() && value[0] == '@') {
        std::ifstream in(value.substr(1), std::ios::binary);
        if (!in) return usage("cannot read the key script file");
        std::ostringstream text;
        text << in.rdbuf();
        options.script = text.str();
      }
    } else if (arg == "--out") {
      options.outDir = value;
      haveOut = true;
    } else if (arg == "--dir") {
      options.workDir = value;
    } else {
      return usage("unknown option");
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
