// The command line as the tools read it. Each option is applied as soon as
// it is read, so the first fault on the line is the one reported.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "lang/lang.h"

namespace umbrax::tool {

// The options a tool knows: those that take a value and those that stand
// alone.
struct OptionNames {
  std::vector<std::string_view> valued;
  std::vector<std::string_view> flags;
};

// One row of a tool's table of options, from which its usage text, the
// names readCommandLine knows and the dispatch of each option are made:
//   name         "--kind" (or a positional's name, "FROM, TO", for the
//                usage only)
//   value        the value as the usage shows it, "both|solar|lunar"; empty
//                for a flag
//   defaultText  the default, filled into the help as "%1"; empty for none
//   help         its help in the catalogue: the lines after the name, from
//                the 25th column
//   formatLines  lines put before the help (the formats' own), or none
//   apply        what it sets: takes the parser, the name, the value and the
//                options; false with parser.error set when the value is
//                refused. None: the row is shown in the usage only (read
//                elsewhere, like "--").
template <class Parser, class Options>
struct OptionRow {
  std::string_view name;
  std::string_view value;
  std::string_view defaultText;
  Msg help;
  std::string (*formatLines)() = nullptr;
  bool (*apply)(Parser&, const std::string& name, const std::string& value, Options&) = nullptr;
};

// The names of a table's options that readCommandLine takes.
template <class Parser, class Options>
OptionNames OPTION_NAMES(const std::vector<OptionRow<Parser, Options>>& table) {
  OptionNames names;
  for (const auto& row : table) {
    if (!row.apply) continue;
    (row.value.empty() ? names.flags : names.valued).push_back(row.name);
  }
  return names;
}

// Takes an option readCommandLine read; applies the table's row of that name.
template <class Parser, class Options>
bool APPLY_OPTION(const std::vector<OptionRow<Parser, Options>>& table, Parser& parser,
                  const std::string& name, const std::string& value, Options& options) {
  for (const auto& row : table)
    if (row.apply && name == row.name) return row.apply(parser, name, value, options);
  return true;
}

// The column where the help of an option begins in the usage text.
constexpr std::size_t OPTION_HELP_COLUMN = 24;

// The table's lines of the usage text: "  NAME VALUE", then the help's lines
// from OPTION_HELP_COLUMN (its first on the same line when NAME VALUE
// leaves room).
template <class Parser, class Options>
std::string OPTION_USAGE(const std::vector<OptionRow<Parser, Options>>& table) {
  const std::string indent(OPTION_HELP_COLUMN, ' ');
  std::string text;
  for (const auto& row : table) {
    std::string head = "  " + std::string(row.name);
    if (!row.value.empty()) head += " " + std::string(row.value);
    std::string help = row.formatLines ? row.formatLines() : "";
    help += MSG_UTF8(row.help, {row.defaultText});
    if (head.size() < OPTION_HELP_COLUMN) {
      text += head + std::string(OPTION_HELP_COLUMN - head.size(), ' ');
    } else {
      text += head + "\n" + indent;
    }
    for (std::size_t start = 0, n = 0; start < help.size(); ++n) {
      const std::size_t end = help.find('\n', start);
      const std::size_t stop = end == std::string::npos ? help.size() : end + 1;
      text += (n == 0 ? "" : indent) + help.substr(start, stop - start);
      start = stop;
    }
  }
  return text;
}

// Takes the arguments, the options the tool knows, the tool's `parser` and
// the options to fill; reads the arguments in order:
//   "--" ends the options; "--help" (with or without a value) or "-h" asks
//   for the usage at once (parser.help); "--NAME=VALUE" or "--NAME VALUE"
//   gives an option its value, a flag stands alone and gets an empty one;
//   "-" followed by anything but a digit is an unknown option; everything
//   else (a negative year too) is a positional argument.
// Each option goes to parser.applyOption(name, value, options) as soon as
// it is read, so the first fault on the line is the one reported. Returns
// false with parser.error set (by the line's fault or by applyOption), else
// true with the positional arguments.
template <class Parser, class Options>
bool readCommandLine(int argc, char** argv, const OptionNames& names, Parser& parser,
                     Options& options, std::vector<std::string>& positional) {
  const auto known = [](const std::vector<std::string_view>& list, const std::string& name) {
    for (std::string_view k : list)
      if (name == k) return true;
    return false;
  };
  const auto fail = [&parser](const std::string& why) {
    parser.error = why;
    return false;
  };
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (optionsEnded) {
      positional.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg.rfind("--", 0) == 0) {
      std::string name = arg, value;
      bool hasValue = false;
      const std::size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        hasValue = true;
      }
      if (name == "--help") {
        parser.help = true;
        return true;
      }
      if (known(names.flags, name)) {
        if (hasValue) return fail(MSG_UTF8(Msg::OptionTakesNoValue, {name}));
      } else if (!known(names.valued, name)) {
        return fail(MSG_UTF8(Msg::OptionUnknown, {name}));
      } else if (!hasValue) {
        if (i + 1 >= argc) return fail(MSG_UTF8(Msg::OptionNeedsValue, {name}));
        value = argv[++i];
      }
      if (!parser.applyOption(name, value, options)) return false;
    } else if (arg == "-h") {
      parser.help = true;
      return true;
    } else if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
      return fail(MSG_UTF8(Msg::OptionUnknown, {arg}));
    } else {
      positional.push_back(arg);
    }
  }
  return true;
}

// Takes the tool's name and why its command line is refused; prints
// "NAME: why" and the hint to --help (one line each) to standard error.
inline void REPORT_USAGE_ERROR(const char* name, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n%s\n", name, why.c_str(), MSG_UTF8(Msg::UsageHint, {name}).c_str());
}

// Takes the errno of a failed write to the output; when it is EPIPE (the
// reader has gone, as in `... | head -1`) ends the tool as a closed pipe ends
// any command-line tool: quietly, by SIGPIPE (status 141 in a shell).
// Otherwise returns.
inline void END_IF_PIPE_CLOSED(int error) {
  if (error != EPIPE) return;
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
}

// A tool's main: a closed pipe makes a failed write (not a signal) that the
// tool ends by END_IF_PIPE_CLOSED, the language is chosen (CHOOSE_LANGUAGE
// takes --lang out; an unknown value exits with `usageExit`), the arguments
// are read by a `Parser` (parse(), error, help) into `Options`, a faulty line
// prints "NAME: why" and the hint to --help to standard error and exits with
// `usageExit`, --help prints the usage; else `run(options)` gives the exit
// code. `usage` makes the usage text (UTF-8) once the language is chosen.
template <class Options, class Parser, class Usage, class Run>
int toolMain(const char* name, Usage&& usage, int usageExit, int writeExit, int argc, char** argv,
             Run&& run) {
  std::signal(SIGPIPE, SIG_IGN);
  std::string why;
  if (!CHOOSE_LANGUAGE(argc, argv, why)) {
    REPORT_USAGE_ERROR(name, why);
    return usageExit;
  }
  Options options;
  Parser parser;
  if (!parser.parse(argc, argv, options)) {
    REPORT_USAGE_ERROR(name, parser.error);
    return usageExit;
  }
  if (parser.help) {
    errno = 0;
    std::fputs(usage().c_str(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    END_IF_PIPE_CLOSED(errno);
    return writeExit;
  }
  return run(options);
}

}  // namespace umbrax::tool
