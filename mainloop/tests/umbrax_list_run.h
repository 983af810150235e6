// Runs umbrax-list of this build beside the tests, with a clean language
// environment, and catches its standard output.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reports/tests/reports_test_support.h"

extern char** environ;

namespace umbrax::testing {

// Runs umbrax-list of this build with the arguments and the environment
// variable `env` ("NAME=VALUE", or empty); its standard output, or false when
// the tool is not there.
inline bool runUmbraxList(const std::vector<std::string>& args, const std::string& env,
                          std::string& output, int* exitCode = nullptr) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  const std::filesystem::path tool =
      self.parent_path().parent_path().parent_path() / "app" / "umbrax-list";
  if (!std::filesystem::exists(tool)) return false;
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                    ("umbrax-list-run-" + std::to_string(getpid()) + ".txt");
  std::vector<std::string> argv = {tool.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  // The environment without the language variables, then `env`.
  std::vector<std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    bool language = false;
    for (const char* name : {"UMBRAX_LANG=", "LC_ALL=", "LC_MESSAGES=", "LANG="})
      language = language || v.rfind(name, 0) == 0;
    if (!language) vars.push_back(v);
  }
  if (!env.empty()) vars.push_back(env);
  std::vector<char*> cenv;
  for (std::string& v : vars) cenv.push_back(v.data());
  cenv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  output = reports_testing::readBytes(out);
  std::filesystem::remove(out, ec);
  if (exitCode != nullptr) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace umbrax::testing
