// The print spooler's client programs (lp, lpstat), started with an
// argument vector, never through a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace umbrax {

// The programs to run; tests put stand-ins here.
struct SpoolerCommands {
  std::string lp = "lp";
  std::string lpstat = "lpstat";
  // A ready test or a print job that takes longer in all is given up (the
  // client is stopped).
  int timeoutMs = 5000;
  // Called about every 20 ms while a client runs, so that the caller's
  // window stays drawn and answers; returning false gives up at once.
  std::function<bool()> whileWaiting;
};

// Runs a program (searched on PATH) with arguments, in the C locale, feeding
// `input` to its standard input and collecting its standard output. Returns
// its exit code, or -1 when it could not start, was stopped after timeoutMs
// or because whileWaiting said so, or ended by a signal.
int runProgram(const std::vector<std::string>& argv, const std::string& input, std::string* output,
               int timeoutMs, const std::function<bool()>& whileWaiting = {});

// The default destination that `lpstat -d` names, or "" if there is none.
std::string spoolerDefaultDestination(const SpoolerCommands& cmd = {});

// Ready: a default destination exists and `lpstat -a` says it accepts jobs.
bool spoolerReady(const SpoolerCommands& cmd = {});

// Hands a job (bytes as they are) to `lp` for the default destination with
// a title; true when lp took it.
bool spoolerPrint(const std::string& data, const std::string& title,
                  const SpoolerCommands& cmd = {});

}  // namespace umbrax
