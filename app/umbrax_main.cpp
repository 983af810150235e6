// The program: the main loop on the window front end.
//
//   umbrax [--user-dir] [--no-visible-bell]
//
// The program's files live in its working directory: the current one, or
// with --user-dir the folder UMBRAX in the user's home (made on the first
// start), which is how the desktop entry starts it. The exit code is 0; a
// wrong option gives 2, a user folder that cannot be made or entered 1.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "lang/lang.h"
#include "mainloop/emblem.h"
#include "mainloop/mainloop.h"
#include "platform/cp437.h"
#include "platform/sdl_backend.h"

namespace {

constexpr int WINDOW_ICON_SIZE = 64;

std::string usage() {
  return umbrax::MSG_UTF8(umbrax::Msg::MainUsage);
}

// The user's home folder: $HOME, else the password database's entry.
std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// Makes ~/UMBRAX when missing and changes into it; an error text on failure.
std::string enterUserFolder() {
  const std::string home = homeFolder();
  using umbrax::Msg;
  using umbrax::MSG_UTF8;
  if (home.empty()) return MSG_UTF8(Msg::NoHomeFolder);
  const std::string folder = home + "/UMBRAX";
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
    return MSG_UTF8(Msg::CannotMakeFolder, {folder, std::strerror(errno)});
  if (chdir(folder.c_str()) != 0)
    return MSG_UTF8(Msg::CannotEnterFolder, {folder, std::strerror(errno)});
  return "";
}

// A refused command line: the message and the hint to --help.
void usageError(const std::string& why) {
  std::fprintf(stderr, "umbrax: %s\n%s\n", why.c_str(),
               umbrax::MSG_UTF8(umbrax::Msg::UsageHint, {"umbrax"}).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  bool userFolder = false;
  bool visibleBell = true;
  const char* bellSetting = std::getenv("UMBRAX_VISIBLE_BELL");
  if (bellSetting != nullptr && std::string_view(bellSetting) == "0") visibleBell = false;
  std::string why;
  if (!umbrax::CHOOSE_LANGUAGE(argc, argv, why)) {
    usageError(why);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(usage().c_str(), stdout);
      return 0;
    }
    if (arg == "--user-dir") {
      userFolder = true;
    } else if (arg == "--no-visible-bell") {
      visibleBell = false;
    } else {
      usageError(umbrax::MSG_UTF8(umbrax::Msg::OptionUnknown, {arg}));
      return 2;
    }
  }
  if (userFolder) {
    const std::string error = enterUserFolder();
    if (!error.empty()) {
      std::fprintf(stderr, "umbrax: %s\n", error.c_str());
      return 1;
    }
  }
  auto backend = std::make_unique<umbrax::SdlBackend>();
  backend->visibleBell = visibleBell;
  backend->windowTitle = umbrax::cp437ToUtf8(umbrax::MSG_TEXT(umbrax::Msg::WindowTitle));
  backend->setWindowIcon(umbrax::emblemIconRgba(WINDOW_ICON_SIZE), WINDOW_ICON_SIZE);
  return umbrax::RUN_PROGRAM(*backend);
}
