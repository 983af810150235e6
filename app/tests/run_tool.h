// Runs a program as a user runs it: an argument vector (never a shell), a
// working directory, standard output and error captured in files.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace umbrax::tool_testing {

struct RunResult {
  int exitCode = -1;  // -1 when the process did not exit normally
  std::string out, err;
};

inline std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline std::string tempDir(const char* prefix) {
  std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
  const char* dir = mkdtemp(pattern.data());
  return dir ? dir : "/tmp";
}

// Takes the program's path (found on PATH when it has no "/") and its
// arguments; runs it in cwd (the current directory when empty), standard
// output to stdoutPath when given (e.g. /dev/full; `out` then stays empty).
inline RunResult runTool(const std::string& program, const std::vector<std::string>& args,
                         const std::string& cwd = "", const std::string& stdoutPath = "") {
  const std::string dir = tempDir("umbrax_tool_run");
  const std::string outPath = stdoutPath.empty() ? dir + "/stdout" : stdoutPath;
  const std::string errPath = dir + "/stderr";
  const pid_t pid = fork();
  if (pid == 0) {
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    const int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFd < 0 || errFd < 0) _exit(126);
    dup2(outFd, 1);
    dup2(errFd, 2);
    std::vector<std::string> copies = args;
    std::string name = program;
    std::vector<char*> argv{name.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(name.c_str(), argv.data());
    _exit(127);
  }
  RunResult r;
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  if (pid > 0 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (stdoutPath.empty()) {
    r.out = readFile(outPath);
    unlink(outPath.c_str());
  }
  r.err = readFile(errPath);
  unlink(errPath.c_str());
  rmdir(dir.c_str());
  return r;
}

}  // namespace umbrax::tool_testing
