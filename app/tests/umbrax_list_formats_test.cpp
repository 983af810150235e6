// umbrax-list's data formats for other programs and its manners on the
// command line: civil times RFC 3339 readers take, the zone of a place given
// in hours, the lunar magnitudes of the eclipse catalogues, --next at the
// end of what a format holds, --output, and the help's defaults.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/process.h"
#include "testsupport/scratch_dir.h"

namespace umbrax {
namespace {

using Json = nlohmann::ordered_json;
using umbrax::ScratchDir;

ProcessResult runList(const std::vector<std::string>& args, const std::string& cwd = "") {
  ProcessOptions options;
  options.cwd = cwd;
  return runProcess(UMBRAX_LIST_BINARY, args, options);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

std::vector<Json> jsonLines(const std::string& text) {
  std::vector<Json> out;
  for (const std::string& l : linesOf(text)) out.push_back(Json::parse(l));
  return out;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the text ends in an RFC 3339 offset: "+hh:mm" or "-hh:mm".
bool endsInMinuteOffset(const std::string& t) {
  if (t.size() < 6) return false;
  const std::string o = t.substr(t.size() - 6);
  return (o[0] == '+' || o[0] == '-') && o[3] == ':' && t[t.size() - 9] == ':';
}

// Every time_local of an object, its contacts and its visible maximum, with
// the exact offset beside it.
void expectCivilTimes(const Json& e, int offsetSeconds, const std::string& offsetText) {
  std::vector<const Json*> holders = {&e};
  for (const Json& c : e["contacts"]) holders.push_back(&c);
  if (e.contains("visible_maximum") && !e["visible_maximum"].is_null())
    holders.push_back(&e["visible_maximum"]);
  for (const Json* h : holders) {
    ASSERT_TRUE(h->contains("time_local")) << h->dump();
    const std::string t = (*h)["time_local"];
    EXPECT_TRUE(endsInMinuteOffset(t)) << t;
    EXPECT_EQ(t.substr(t.size() - 6), offsetText) << t;
    EXPECT_EQ((*h)["utc_offset_s"], offsetSeconds) << h->dump();
  }
}

// Before Vienna kept standard time its clock was local mean time, +1:05:21:
// time_local carries the offset rounded to the minute (the clock read
// with it), utc_offset_s the exact one.
TEST(UmbraxListFormats, LocalMeanTimeHasAnOffsetInMinutes) {
  const ProcessResult r =
      runList({"--next", "1", "--from", "1887-01-01", "--visibility", "local", "--place",
               "Wien;16.37;48.21;Europe/Vienna", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> e = jsonLines(r.out);
  ASSERT_EQ(e.size(), 1u);
  expectCivilTimes(e[0], 3921, "+01:05");
  EXPECT_EQ(e[0]["zone"], "Europe/Vienna");
}

// A place whose zone is a number of hours gets its civil time too, named by
// its offset; the list text keeps its zone time as before.
TEST(UmbraxListFormats, PlaceZoneInHoursGivesCivilTime) {
  const std::vector<std::string> args = {"--next",       "2",     "--from",  "2026-08-01",
                                         "--visibility", "local", "--place", "Wien;16.37;48.21;1"};
  std::vector<std::string> json = args;
  json.insert(json.end(), {"--format", "json"});
  const ProcessResult r = runList(json);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const Json& e : jsonLines(r.out)) {
    expectCivilTimes(e, 3600, "+01:00");
    EXPECT_EQ(e["zone"], "+01:00");
  }
  EXPECT_EQ(jsonLines(r.out).front()["time_local"].get<std::string>().substr(0, 11), "2026-08-12T");
  const ProcessResult indian =
      runList({"--next", "1", "--from", "2026-08-01", "--visibility", "local", "--place",
               "Delhi;77.2;28.6;5.5", "--format", "json"});
  ASSERT_EQ(indian.exitCode, 0) << indian.err;
  EXPECT_EQ(jsonLines(indian.out).front()["zone"], "+05:30");
  const ProcessResult text = runList(args);
  EXPECT_EQ(text.out.find("+01:00"), std::string::npos) << text.out;
}

// The umbral and penumbral magnitudes as NASA's catalogue of lunar eclipses
// gives them (Eclipse Predictions by Fred Espenak, NASA's GSFC), beside the
// program's own magnitude_pct. The umbral ones agree within 0.01; the
// program enlarges the penumbra by 2 % as it does the umbra, NASA less, so
// its penumbral magnitudes come out about 0.025 larger.
TEST(UmbraxListFormats, LunarMagnitudesAsTheCataloguesGiveThem) {
  struct Case {
    const char* from;
    const char* date;
    double umbral, penumbral;  // NASA
  };
  for (const Case& c : {Case{"2025-03-13", "2025-03-14", 1.1783, 2.2595},
                        Case{"2022-05-15", "2022-05-16", 1.4137, 2.3726},
                        Case{"2018-07-26", "2018-07-27", 1.6087, 2.6792},
                        Case{"2023-10-27", "2023-10-28", 0.1224, 1.1168},
                        Case{"2024-03-24", "2024-03-25", -0.1304, 0.9577}}) {
    const ProcessResult r = runList(
        {"--next", "1", "--from", c.from, "--kind", "lunar", "--penumbral", "--format", "json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json e = jsonLines(r.out).front();
    EXPECT_EQ(e["date"], c.date);
    EXPECT_NEAR(e["umbral_magnitude"].get<double>(), c.umbral, 0.01) << c.date;
    EXPECT_NEAR(e["penumbral_magnitude"].get<double>(), c.penumbral + 0.025, 0.01) << c.date;
    EXPECT_TRUE(e.contains("magnitude_pct"));
  }
  // Solar eclipses have no such fields; CSV keeps its columns.
  const ProcessResult solar = runList({"--next", "1", "--from", "2026-01-01", "--format", "json"});
  EXPECT_FALSE(jsonLines(solar.out).front().contains("umbral_magnitude"));
  const ProcessResult csv =
      runList({"--next", "1", "--from", "2025-03-13", "--kind", "lunar", "--format", "csv"});
  EXPECT_EQ(linesOf(csv.out).front(),
            "kind,type,date,time_ut,jd_ut,delta_t_s,longitude_east_deg,latitude_deg,"
            "magnitude_pct,path_width_km,duration_s,phase_code");
}

// --next that reaches the end of the range, or of the years a calendar file
// holds, says on standard error how many of those asked for it found.
TEST(UmbraxListFormats, NextSaysWhenItRunsOutOfYears) {
  const ProcessResult csv =
      runList(inEnglish({"--next", "40", "--from", "9995-01-01", "--format", "csv"}));
  EXPECT_EQ(csv.exitCode, 0);
  const std::size_t rows = linesOf(csv.out).size() - 1;
  ASSERT_GT(rows, 5u);
  ASSERT_LT(rows, 40u);
  EXPECT_EQ(csv.err, "umbrax-list: only " + std::to_string(rows) +
                         " of the 40 eclipses asked for lie before the end of the range "
                         "(10000)\n");
  const ProcessResult ics =
      runList(inEnglish({"--next", "40", "--from", "9995-01-01", "--format", "ics"}));
  EXPECT_EQ(ics.exitCode, 0);
  std::size_t events = 0;
  for (std::size_t at = ics.out.find("BEGIN:VEVENT"); at != std::string::npos;
       at = ics.out.find("BEGIN:VEVENT", at + 1))
    ++events;
  EXPECT_GT(events, 0u);
  EXPECT_LT(events, rows);  // the year 10000 is beyond the calendar file
  EXPECT_EQ(ics.err, "umbrax-list: only " + std::to_string(events) +
                         " of the 40 eclipses asked for lie within the calendar file's years "
                         "(1..9999)\n");
  // Enough eclipses: nothing said.
  const ProcessResult enough =
      runList(inEnglish({"--next", "3", "--from", "9995-01-01", "--format", "ics"}));
  EXPECT_EQ(enough.err, "");
  // A start before the calendar's years is refused as the years are.
  const ProcessResult before =
      runList(inEnglish({"--next", "5", "--from", "-4713-01-01", "--format", "ics"}));
  EXPECT_EQ(before.exitCode, 2);
  EXPECT_NE(before.err.find("--format ics holds the years 1..9999 only"), std::string::npos)
      << before.err;
}

// --output writes what standard output would get, as carefully as
// umbrax-path: a read file is refused, a directory fails, nothing goes to
// standard output.
TEST(UmbraxListFormats, OutputToAFile) {
  ScratchDir dir;
  const std::string folder = dir.path().string();
  const std::string file = folder + "/list.json";
  const std::vector<std::string> args = {"2024", "2025", "--format", "json", "--jobs", "2"};
  std::vector<std::string> toFile = args;
  toFile.insert(toFile.end(), {"--output", file});
  const ProcessResult written = runList(toFile);
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(readFile(file), runList(args).out);
  // Replaced whole.
  std::vector<std::string> shorter = {"2024", "2024", "--output", file};
  ASSERT_EQ(runList(shorter).exitCode, 0);
  EXPECT_EQ(readFile(file), runList({"2024", "2024"}).out);

  std::ofstream(folder + "/DELTA-T.DAT") << "";
  const ProcessResult refused =
      runList(inEnglish({"2024", "2024", "--output", "DELTA-T.DAT"}), folder);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("it is the file DELTA-T.DAT that this tool reads"), std::string::npos)
      << refused.err;
  const ProcessResult directory = runList(inEnglish({"2024", "2024", "--output", folder}));
  EXPECT_EQ(directory.exitCode, 1);
  EXPECT_NE(directory.err.find("it is a directory"), std::string::npos) << directory.err;
  const ProcessResult empty = runList(inEnglish({"2024", "2024", "--output", ""}));
  EXPECT_EQ(empty.exitCode, 2);
}

// The help gives every choice's default, the visibility's words, the phase
// code the English list writes, the region's default in English, and
// --output.
// The text with every run of blanks and line breaks as one blank.
std::string oneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : c;
  }
  return out;
}

TEST(UmbraxListFormats, HelpGivesDefaultsAndWords) {
  const std::string en = oneLine(runList(inEnglish({"--help"})).out);
  for (const char* part :
       {"both kinds, solar or lunar eclipses (default both)", "(default all)", "(default any)",
        "(default global)", "(default list)", "local: seen at the --place", "phase code -MN---",
        "(default Austria", "--output FILE",
        "Exit status:", "from the south, positive to the west"}) {
    EXPECT_NE(en.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(en.find("Österreich"), std::string::npos);
  const std::string de = oneLine(runList({"--help"}).out);
  for (const char* part : {"(Vorgabe both)", "(Vorgabe all)", "(Vorgabe any)", "(Vorgabe global)",
                           "(Vorgabe list)", "--output FILE", "Rückgabewert:"}) {
    EXPECT_NE(de.find(part), std::string::npos) << part;
  }
}

// The usage is made from the tool's table of options: every option it
// shows is one the tool takes, each shown once.
TEST(UmbraxListFormats, EveryOptionOfTheHelpIsTaken) {
  std::set<std::string> shown;
  for (const std::string& l : linesOf(runList(inEnglish({"--help"})).out)) {
    if (l.rfind("  --", 0) != 0) continue;
    const std::string name = l.substr(2, l.find(' ', 2) - 2);
    EXPECT_TRUE(shown.insert(name).second) << name;
  }
  EXPECT_EQ(shown.size(), 20u);
  for (const std::string& name : shown) {
    if (name == "--" || name == "--lang" || name == "--help") continue;
    const ProcessResult r = runList(inEnglish({"1999", "1999", name + "=x"}));
    EXPECT_EQ(r.err.find("unknown option"), std::string::npos) << name << ": " << r.err;
  }
}

}  // namespace
}  // namespace umbrax
