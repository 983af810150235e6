// Print jobs through the spooler's clients. Every program runs from an
// argument vector through posix_spawnp: no shell ever sees a name or text.
#include "platform/spool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace umbrax {

namespace {

constexpr uint64_t WAIT_SLICE_MS = 20;  // the caller's turn comes this often

uint64_t monotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
}

// The environment for a client: ours, with the C locale so that its
// messages can be read whatever the user's language.
std::vector<std::string> clientEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    if (std::strncmp(*e, "LC_ALL=", 7) == 0 || std::strncmp(*e, "LANG=", 5) == 0 ||
        std::strncmp(*e, "LANGUAGE=", 9) == 0)
      continue;
    env.emplace_back(*e);
  }
  env.emplace_back("LC_ALL=C");
  env.emplace_back("LANG=C");
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Trims blanks and line ends at both ends.
std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

int runProgram(const std::vector<std::string>& argv, const std::string& input, std::string* output,
               int timeoutMs, const std::function<bool()>& whileWaiting) {
  if (argv.empty()) return -1;
  // The input goes through a socket pair, so that a client that stops
  // reading gives a write error instead of SIGPIPE.
  int in[2], out[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) return -1;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The program ignores Ctrl+C; its clients get the usual signal handling.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> args = argv;
  std::vector<std::string> env = clientEnvironment();
  std::vector<char*> argp = pointers(args), envp = pointers(env);
  pid_t pid = -1;
  const int spawned =
      posix_spawnp(&pid, args[0].c_str(), &actions, &attr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return -1;
  }

  // Feed the input and collect the output together, so that neither side
  // can block the other, until the output ends or the time is up.
  const uint64_t deadline = monotonicMs() + static_cast<uint64_t>(timeoutMs > 0 ? timeoutMs : 0);
  std::size_t written = 0;
  int inFd = in[1];
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  } else {
    shutdown(in[1], SHUT_RD);
  }
  bool timedOut = false;
  for (;;) {
    pollfd fds[2];
    int n = 0;
    fds[n++] = {out[0], POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    const uint64_t now = monotonicMs();
    if (now >= deadline || (whileWaiting && !whileWaiting())) {
      timedOut = true;
      break;
    }
    const uint64_t left = deadline - now;
    const int slice = static_cast<int>(left < WAIT_SLICE_MS ? left : WAIT_SLICE_MS);
    const int ready = poll(fds, static_cast<nfds_t>(n), slice);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) continue;  // a slice passed: the caller's turn, then wait on
    if (inFd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t w =
          send(inFd, input.data() + written, input.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (w > 0) written += static_cast<std::size_t>(w);
      if (w < 0 && errno != EAGAIN && errno != EINTR) written = input.size();  // reader gone
      if (written >= input.size()) {
        close(inFd);
        inFd = -1;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buf[4096];
      const ssize_t r = read(out[0], buf, sizeof buf);
      if (r > 0) {
        if (output != nullptr) output->append(buf, static_cast<std::size_t>(r));
      } else if (r == 0 || errno != EINTR) {
        break;  // output closed
      }
    }
  }
  if (inFd >= 0) close(inFd);
  close(out[0]);
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  // The child has closed its output; wait for its end, at most until the
  // deadline (then it is stopped).
  for (;;) {
    const pid_t r = waitpid(pid, &status, timedOut ? 0 : WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return -1;
    if (r == 0) {
      if (monotonicMs() >= deadline || (whileWaiting && !whileWaiting())) {
        kill(pid, SIGKILL);
        timedOut = true;
        continue;
      }
      usleep(2000);
    }
  }
  if (timedOut || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string spoolerDefaultDestination(const SpoolerCommands& cmd) {
  std::string out;
  if (runProgram({cmd.lpstat, "-d"}, {}, &out, cmd.timeoutMs, cmd.whileWaiting) != 0) return {};
  // "system default destination: NAME" (or "no system default destination")
  const std::string marker = "system default destination:";
  const std::size_t at = out.find(marker);
  if (at == std::string::npos) return {};
  std::string name = out.substr(at + marker.size());
  name = trim(name.substr(0, name.find('\n')));
  // A destination "NAME/INSTANCE" prints through NAME.
  return name.substr(0, name.find('/'));
}

// Both questions share the one time limit.
bool spoolerReady(const SpoolerCommands& cmd) {
  const uint64_t start = monotonicMs();
  const std::string dest = spoolerDefaultDestination(cmd);
  if (dest.empty()) return false;
  const uint64_t spent = monotonicMs() - start;
  const uint64_t limit = static_cast<uint64_t>(cmd.timeoutMs > 0 ? cmd.timeoutMs : 0);
  if (spent >= limit) return false;
  std::string out;
  if (runProgram({cmd.lpstat, "-a", dest}, {}, &out, static_cast<int>(limit - spent),
                 cmd.whileWaiting) != 0)
    return false;
  // "NAME accepting requests since ..." or "NAME not accepting requests ..."
  const std::string line = trim(out.substr(0, out.find('\n')));
  return line.rfind(dest + " accepting requests", 0) == 0;
}

bool spoolerPrint(const std::string& data, const std::string& title, const SpoolerCommands& cmd) {
  std::string out;
  return runProgram({cmd.lp, "-s", "-t", title}, data, &out, cmd.timeoutMs, cmd.whileWaiting) == 0;
}

}  // namespace umbrax
