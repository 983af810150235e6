// umbrax-list with the lunar eclipses in the Earth's penumbra: the list,
// CSV and JSON as the tool writes them, and the lists that must not change.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/process.h"

namespace {

using RunResult = umbrax::ProcessResult;

RunResult runList(const std::vector<std::string>& args) {
  return umbrax::runProcess(UMBRAX_LIST_BINARY, args);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  std::string line;
  while (std::getline(s, line)) out.push_back(line);
  return out;
}

const std::string kRule = " " + std::string(78, '-');
const std::string kHead =
    " " + std::string(78, '=') + "\n\n" +
    " Globale Liste für die gesamte Erde ( Zeitkorrektur Delta-T = automatisch )\n\n" +
    " DATUM & ZEIT  [in UT]     Länge    Breite    ART     Code  Tiefe  Größe  Dauer\n" + kRule +
    "\n";

const std::string kPenumbral2020Lines =
    " 10. 1. 2020  19:10:07    74.38°O  23.14°N   Mo Hs   -MH---   92%  -----  -----\n"
    "  5. 6. 2020  19:25:06    68.65°O  21.58°S   Mo Hs   -MH---   59%  -----  -----\n"
    "  5. 7. 2020   4:29:52    66.30°W  24.20°S   Mo Hs   -MH---   38%  -----  -----\n"
    " 30.11. 2020   9:43:07   148.31°W  20.87°N   Mo Hs   -MH---   85%  -----  -----\n";

const std::string kPenumbral2020Csv =
    "kind,type,date,time_ut,jd_ut,delta_t_s,longitude_east_deg,latitude_deg,magnitude_pct,"
    "path_width_km,duration_s,phase_code\n"
    "lunar,0,2020-01-10,19:10:07.338,2458859.298696,68.091,74.381,23.139,91.8,,,-MH---\n"
    "lunar,0,2020-06-05,19:25:05.797,2459006.309095,68.311,68.652,-21.584,59.0,,,-MH---\n"
    "lunar,0,2020-07-05,04:29:51.766,2459035.687405,68.355,-66.302,-24.198,37.6,,,-MH---\n"
    "lunar,0,2020-11-30,09:43:06.633,2459183.904938,68.575,-148.309,20.874,85.2,,,-MH---\n";

struct OutputCase {
  const char* name;
  std::vector<std::string> args;
  std::string out;
};

void PrintTo(const OutputCase& c, std::ostream* os) {
  *os << c.name;
}

class PenumbralOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(PenumbralOutput, WritesTheseBytes) {
  const OutputCase& c = GetParam();
  const RunResult r = runList(c.args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, c.out);
}

// 2020 has four penumbral lunar eclipses and no other lunar eclipse.
const OutputCase kOutputCases[] = {
    {"the penumbral phase alone, with the lunar kind it brings",
     {"2020", "2020", "--phase", "penumbral"},
     "\n Halbschatten-MOND-FINSTERNISSE von 2020 bis 2020\n" + kHead + kPenumbral2020Lines + kRule +
         "\n\n"},
    {"penumbral eclipses among all lunar ones",
     {"2020", "2020", "--kind", "lunar", "--penumbral"},
     "\n Alle MOND-FINSTERNISSE von 2020 bis 2020\n" + kHead + kPenumbral2020Lines + kRule +
         "\n\n"},
    {"without the option the year has no lunar eclipse",
     {"2020", "2020", "--kind", "lunar"},
     "\n Alle MOND-FINSTERNISSE von 2020 bis 2020\n" + kHead + kRule + "\n\n"},
    {"CSV rows of type 0",
     {"2020", "2020", "--kind", "lunar", "--penumbral", "--format", "csv"},
     kPenumbral2020Csv},
    {"the penumbral phase passes the umbral eclipses of 2019 over",
     {"2019", "2020", "--phase", "penumbral", "--penumbral", "--format", "csv"},
     kPenumbral2020Csv},
    {"at a place only those with the Moon up in the penumbra",
     {"2020", "2020", "--phase", "penumbral", "--visibility", "local", "--place",
      "Wien;16.37;48.21;1", "--format", "csv"},
     "kind,type,date,time_ut,jd_ut,delta_t_s,azimuth_deg,altitude_deg,magnitude_pct,"
     "path_width_km,duration_s,phase_code\n"
     "lunar,0,2020-01-10,19:10:07.338,2458859.298696,68.091,-82.471,37.264,91.8,,,-MH---\n"
     "lunar,0,2020-06-05,19:25:05.797,2459006.309095,68.311,-47.771,5.142,59.0,,,-MH---\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PenumbralOutput, ::testing::ValuesIn(kOutputCases));

// Takes the JSON of one eclipse; returns its contacts as "phase type_word".
std::vector<std::string> contactWords(const nlohmann::json& eclipse) {
  std::vector<std::string> out;
  for (const nlohmann::json& c : eclipse.at("contacts")) {
    out.push_back(c.at("phase").get<std::string>() + " " + c.at("type_word").get<std::string>());
  }
  return out;
}

// The contacts' Julian days rise strictly.
void expectTimeOrder(const nlohmann::json& eclipse) {
  double before = 0;
  for (const nlohmann::json& c : eclipse.at("contacts")) {
    EXPECT_GT(c.at("jd_ut").get<double>(), before) << c.dump();
    before = c.at("jd_ut").get<double>();
  }
}

TEST(PenumbralJson, UmbralEclipseBetweenItsPenumbralContacts) {
  const RunResult r =
      runList({"2019", "2019", "--kind", "lunar", "--penumbral", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> rows = lines(r.out);
  ASSERT_EQ(rows.size(), 2u);
  const nlohmann::json total = nlohmann::json::parse(rows[0]);
  EXPECT_EQ(total.at("date"), "2019-01-21");
  EXPECT_EQ(total.at("type_word"), "total");
  EXPECT_EQ(
      contactWords(total),
      (std::vector<std::string>{"begin penumbral", "begin partial", "begin total", "greatest total",
                                "end total", "end partial", "end penumbral"}));
  expectTimeOrder(total);
  EXPECT_EQ(total.at("contacts").front().at("type"), 0);
  // The penumbral magnitude beside the umbral one; the Moon lies deeper in
  // the penumbra than in the umbra.
  EXPECT_EQ(total.at("magnitude_pct"), 140.3);
  EXPECT_EQ(total.at("penumbral_magnitude_pct"), 219.4);
}

TEST(PenumbralJson, PenumbralEclipseHasTypeZeroAndTwoContacts) {
  const RunResult r = runList({"2020", "2020", "--phase", "penumbral", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> rows = lines(r.out);
  ASSERT_EQ(rows.size(), 4u);
  const nlohmann::json first = nlohmann::json::parse(rows[0]);
  EXPECT_EQ(first.at("type"), 0);
  EXPECT_EQ(first.at("type_word"), "penumbral");
  EXPECT_EQ(first.at("phase_code"), "-MH---");
  EXPECT_EQ(first.at("magnitude_pct"), first.at("penumbral_magnitude_pct"));
  EXPECT_EQ(contactWords(first),
            (std::vector<std::string>{"begin penumbral", "greatest penumbral", "end penumbral"}));
  expectTimeOrder(first);
  // At the penumbra's edge the Moon just touches it.
  EXPECT_EQ(first.at("contacts").front().at("magnitude_pct"), 0.0);
  EXPECT_EQ(first.at("contacts").back().at("magnitude_pct"), 0.0);
}

// The umbral eclipses keep their list lines and CSV rows with the option;
// without it nothing of the penumbra shows, not even in JSON.
TEST(PenumbralList, UmbralEclipsesStayAsTheyAre) {
  for (const char* format : {"list", "csv"}) {
    const RunResult plain = runList({"1990", "2030", "--format", format});
    const RunResult with = runList({"1990", "2030", "--format", format, "--penumbral"});
    ASSERT_EQ(with.exitCode, 0) << with.err;
    std::string umbral;
    int penumbral = 0;
    for (const std::string& l : lines(with.out)) {
      const bool isPenumbral = l.find("Mo Hs") != std::string::npos || l.rfind("lunar,0,", 0) == 0;
      penumbral += isPenumbral ? 1 : 0;
      if (!isPenumbral) umbral += l + "\n";
    }
    EXPECT_EQ(umbral, plain.out) << format;
    EXPECT_GT(penumbral, 25) << format;
  }
  // Without --penumbral no penumbral eclipse, contact or magnitude_pct; the
  // catalogues' penumbral_magnitude is every lunar eclipse's.
  const RunResult json = runList({"2019", "2019", "--format", "json"});
  EXPECT_EQ(json.out.find("\"penumbral\""), std::string::npos);
  EXPECT_EQ(json.out.find("penumbral_magnitude_pct"), std::string::npos);
  EXPECT_NE(json.out.find("\"penumbral_magnitude\":"), std::string::npos);
}

// At a place an eclipse counts as seen when the Moon is up in any of its
// phases: the total eclipse of 31 January 2018 rises in Vienna only after
// the umbra has left the Moon, so it is listed there with the penumbra
// alone, and not when the total phase is asked for.
TEST(PenumbralList, AtAPlaceTheVisiblePenumbraCounts) {
  const std::vector<std::string> base = {"2018",         "2018",  "--kind",  "lunar",
                                         "--visibility", "local", "--place", "Wien;16.37;48.21;1",
                                         "--format",     "csv"};
  const std::string january = "lunar,3,2018-01-31,";
  const std::string july = "lunar,3,2018-07-27,";
  std::vector<std::string> with = base;
  with.push_back("--penumbral");
  std::vector<std::string> total = with;
  total.insert(total.end(), {"--phase", "total"});
  const RunResult plain = runList(base), penumbral = runList(with), totalOnly = runList(total);
  EXPECT_EQ(plain.out.find(january), std::string::npos);
  EXPECT_NE(penumbral.out.find(january), std::string::npos);
  EXPECT_EQ(totalOnly.out.find(january), std::string::npos);
  for (const RunResult* r : {&plain, &penumbral, &totalOnly}) {
    EXPECT_NE(r->out.find(july), std::string::npos) << r->out;
  }
}

TEST(PenumbralList, OneAndTwoThreadsWriteTheSameBytes) {
  const RunResult one = runList({"2100", "1800", "--penumbral", "--format", "csv", "--jobs", "1"});
  const RunResult two = runList({"2100", "1800", "--penumbral", "--format", "csv", "--jobs", "2"});
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_GT(one.out.size(), 10000u);
  EXPECT_EQ(one.out, two.out);
}

}  // namespace
