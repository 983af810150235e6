// Runs a program as a user runs it, for the tests of the tools: an argument
// vector (never a shell), a working directory, standard output and standard
// error captured, or standard output sent to a file or into a pipe whose
// reading end is closed; the exit status or the signal that ended it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

namespace umbrax {

struct ProcessResult {
  int exitCode = -1;  // -1 when the process did not exit normally
  int signal = 0;     // the signal that ended it, 0 when none
  std::string out, err;
};

struct ProcessOptions {
  std::string cwd;          // working directory (the current one when empty)
  std::string stdoutPath;   // standard output to this file (e.g. /dev/full); out stays empty
  bool closedPipe = false;  // standard output a pipe whose reading end is closed
  std::string stdinPath;    // standard input from this file (/dev/null when empty)
};

namespace process_detail {

inline void readInto(int fd, std::string& into, bool& open) {
  char buffer[65536];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<std::size_t>(n));
  } else if (n == 0 || errno != EINTR) {
    open = false;
  }
}

}  // namespace process_detail

// Takes a program's arguments; returns them with "--lang en" in front: the
// program's and the tools' texts in English, whatever the environment says.
inline std::vector<std::string> inEnglish(std::vector<std::string> args) {
  args.insert(args.begin(), {"--lang", "en"});
  return args;
}

// Takes the program's path (found on PATH when it has no "/") and its
// arguments; runs it and waits for it. A program that cannot be started
// exits with 127 (126 when the working directory or a file cannot be opened).
inline ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                                const ProcessOptions& options = {}) {
  ProcessResult r;
  int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return r;
  // The reading end goes before the child starts, so that its first write
  // already finds no reader, however fast it writes.
  if (options.closedPipe) {
    close(outPipe[0]);
    outPipe[0] = -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    const std::string in = options.stdinPath.empty() ? "/dev/null" : options.stdinPath;
    const int inFd = open(in.c_str(), O_RDONLY);
    int outFd = outPipe[1];
    if (!options.stdoutPath.empty()) {
      outFd = open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (inFd < 0 || outFd < 0) _exit(126);
    dup2(inFd, STDIN_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1], inFd, outFd})
      if (fd > STDERR_FILENO) close(fd);
    // A closed pipe must show as a failed write: the test's own SIGPIPE
    // setting is not handed on.
    std::signal(SIGPIPE, SIG_DFL);
    std::vector<std::string> copies = args;
    std::string name = program;
    std::vector<char*> argv{name.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(name.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  bool outOpen = !options.closedPipe, errOpen = true;
  while (pid > 0 && (outOpen || errOpen)) {
    pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0},
                     {errOpen ? errPipe[0] : -1, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (outOpen && fds[0].revents != 0) process_detail::readInto(outPipe[0], r.out, outOpen);
    if (errOpen && fds[1].revents != 0) process_detail::readInto(errPipe[0], r.err, errOpen);
  }
  if (!options.closedPipe) close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  }
  return r;
}

}  // namespace umbrax
