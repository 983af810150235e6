// umbrax-list for one observer: civil time of a named zone, obscuration, the
// deepest phase seen above the horizon, Saros series, the next eclipses from
// a date, and the refusals of bad input. Run as a user runs it.
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/process.h"

namespace umbrax {
namespace {

using Json = nlohmann::ordered_json;
using RunResult = ProcessResult;

RunResult runList(const std::vector<std::string>& args) {
  return runProcess(UMBRAX_LIST_BINARY, args);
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

const char* const WIEN_HOURS = "Wien;16.37;48.21;1";
const char* const WIEN_ZONE = "Wien;16.37;48.21;Europe/Vienna";

// The summer eclipse of 12 August 2026 is at 20:13:47 on Vienna's clocks
// (summer time), the winter one of 2 August 2027 likewise, the lunar
// eclipse of 28 August 2026 at 6:12:44; the text with zone hours keeps its
// fixed hour.
TEST(UmbraxListObserver, ListTextInCivilTimeNamesTheZone) {
  const RunResult hours = runList({"2026", "2027", "--visibility", "local", "--place", WIEN_HOURS});
  const RunResult named = runList({"2026", "2027", "--visibility", "local", "--place", WIEN_ZONE});
  ASSERT_EQ(named.exitCode, 0) << named.err;
  const std::vector<std::string> h = linesOf(hours.out), n = linesOf(named.out);
  ASSERT_EQ(h.size(), n.size());
  EXPECT_EQ(h[4], " Lokale Liste für Wien ( 16.37°O / 48.21°N / ZZ=UT+1.0h )");
  EXPECT_EQ(n[4], " Lokale Liste für Wien ( 16.37°O / 48.21°N / ZZ=Europe/Vienna )");
  EXPECT_EQ(h[8].substr(0, 22), " 12. 8. 2026  19:13:47");
  EXPECT_EQ(n[8].substr(0, 22), " 12. 8. 2026  20:13:47");
  EXPECT_EQ(n[9].substr(0, 22), " 28. 8. 2026   6:12:44");
  // The rest of each line is the same.
  for (std::size_t i = 8; i < 11; ++i) EXPECT_EQ(h[i].substr(22), n[i].substr(22)) << i;
}

TEST(UmbraxListObserver, GlobalListInCivilTime) {
  const RunResult r = runList({"2026", "2026", "--tz", "America/New_York", "--kind", "solar"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> l = linesOf(r.out);
  EXPECT_EQ(l[5], " ZZ=America/New_York");
  EXPECT_NE(l[7].find("DATUM & ZEIT  [in ZZ]"), std::string::npos);
  // 17 February 12:12:09 UT is 7:12:09 EST, 12 August 17:46:05 UT 13:46:05 EDT.
  EXPECT_EQ(l[9].substr(0, 22), " 17. 2. 2026   7:12:09");
  EXPECT_EQ(l[10].substr(0, 22), " 12. 8. 2026  13:46:05");
}

// In English the zone's name stands where the English head names the zone.
TEST(UmbraxListObserver, EnglishHeadNamesTheZone) {
  const RunResult local =
      runList({"2026", "2027", "--visibility", "local", "--place", WIEN_ZONE, "--lang", "en"});
  ASSERT_EQ(local.exitCode, 0) << local.err;
  const std::vector<std::string> l = linesOf(local.out);
  EXPECT_EQ(l[4], " Local List for Wien ( 16.37°E / 48.21°N / LT=Europe/Vienna )");
  EXPECT_EQ(l[8].substr(0, 22), " 12 Aug 2026  20:13:47");
  const RunResult global =
      runList({"2026", "2026", "--tz", "America/New_York", "--kind", "solar", "--lang", "en"});
  ASSERT_EQ(global.exitCode, 0) << global.err;
  const std::vector<std::string> g = linesOf(global.out);
  EXPECT_EQ(g[5], " LT=America/New_York");
  EXPECT_NE(g[7].find("DATE & TIME   [in LT]"), std::string::npos) << g[7];
  // 17 Feb 2026 12:12 UT is 07:12 in New York, the date written in English.
  EXPECT_EQ(g[9].substr(0, 22), " 17 Feb 2026   7:12:09") << g[9];
}

// JSON at the place with the zone's name: time_local with the offset of the
// day, zone, obscuration at greatest eclipse and on each contact, and the
// deepest phase seen: at sunset, before greatest eclipse, which is below
// the horizon.
TEST(UmbraxListObserver, JsonForOneObserver) {
  const RunResult r = runList({"2026", "2027", "--visibility", "local", "--place", WIEN_ZONE,
                               "--format", "json", "--kind", "solar"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> e = jsonLines(r.out);
  ASSERT_EQ(e.size(), 2u);
  const Json& aug = e[0];
  EXPECT_EQ(aug["time_local"], "2026-08-12T20:13:47+02:00");
  EXPECT_EQ(aug["zone"], "Europe/Vienna");
  EXPECT_GT(aug["obscuration_pct"].get<double>(), 80);
  EXPECT_LT(aug["obscuration_pct"].get<double>(), aug["magnitude_pct"].get<double>());
  EXPECT_TRUE(aug["visible"].get<bool>());
  const Json& v = aug["visible_maximum"];
  EXPECT_EQ(v["moment"], "set");
  EXPECT_LT(v["jd_ut"].get<double>(), aug["jd_ut"].get<double>());
  EXPECT_NEAR(v["altitude_deg"].get<double>(), -0.30, 0.02);
  EXPECT_LT(v["magnitude_pct"].get<double>(), aug["magnitude_pct"].get<double>());
  for (const Json& c : aug["contacts"]) {
    EXPECT_TRUE(c.contains("obscuration_pct"));
    EXPECT_EQ(c["time_local"].get<std::string>().substr(19), "+02:00");
  }
  EXPECT_EQ(aug["contacts"][0]["obscuration_pct"].get<double>(), 0);
  // 2 August 2027: seen at greatest eclipse, the maximum is greatest eclipse.
  EXPECT_EQ(e[1]["visible_maximum"]["moment"], "greatest");
  EXPECT_EQ(e[1]["visible_maximum"]["jd_ut"], e[1]["contacts"][1]["jd_ut"]);
}

// Total: the Sun all covered; annular: the ratio of the discs' areas.
TEST(UmbraxListObserver, ObscurationOfTotalAndAnnularEclipses) {
  const RunResult r = runList({"2026", "2026", "--format", "json", "--kind", "solar"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> e = jsonLines(r.out);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0]["type_word"], "annular-central");
  const double m = e[0]["magnitude_pct"].get<double>() / 100;
  EXPECT_NEAR(e[0]["obscuration_pct"].get<double>(), 100 * m * m, 0.2);
  EXPECT_EQ(e[1]["type_word"], "total-central");
  EXPECT_EQ(e[1]["obscuration_pct"].get<double>(), 100);
  EXPECT_FALSE(e[0].contains("visible"));
  EXPECT_FALSE(e[0].contains("time_local"));
}

// Saros numbers and members as the catalogues count them.
TEST(UmbraxListObserver, SarosSeriesAndMembers) {
  struct Known {
    const char* year;
    const char* date;
    int saros, member, members;
  };
  for (const Known& k :
       {Known{"2017", "2017-08-21", 145, 22, 77}, Known{"2024", "2024-04-08", 139, 30, 71},
        Known{"2024", "2024-10-02", 144, 17, 70}, Known{"2021", "2021-12-04", 152, 13, 70}}) {
    const RunResult r = runList({k.year, k.year, "--format", "json", "--kind", "solar"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    bool found = false;
    for (const Json& e : jsonLines(r.out)) {
      if (e["date"] != k.date) continue;
      found = true;
      EXPECT_EQ(e["saros"], k.saros) << k.date;
      EXPECT_EQ(e["saros_member"], k.member) << k.date;
      EXPECT_EQ(e["saros_members"], k.members) << k.date;
    }
    EXPECT_TRUE(found) << k.date;
  }
}

// --saros lists a series' members in time order, each with that series; the
// first member of series 145 (4 January 1639) only grazes the Earth in this
// program's geometry and is no eclipse of its own lists.
TEST(UmbraxListObserver, MembersOfASarosSeries) {
  const RunResult r = runList({"--saros", "145", "--kind", "solar", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> e = jsonLines(r.out);
  ASSERT_EQ(e.size(), 76u);
  EXPECT_EQ(e.front()["date"], "1657-01-14");
  EXPECT_EQ(e.front()["saros_member"], 2);
  EXPECT_EQ(e.back()["date"], "3009-04-17");
  double last = 0;
  for (const Json& x : e) {
    EXPECT_EQ(x["saros"], 145);
    EXPECT_EQ(x["saros_members"], 77);
    EXPECT_GT(x["jd_ut"].get<double>(), last);
    last = x["jd_ut"].get<double>();
  }
  // A lunar series lists its penumbral members too, every one of them:
  // lunar Saros 131 (1427 to 2707) and 139 (1640 to 3083) in full, from the
  // first member to the last.
  const RunResult lunar = runList({"--saros", "124", "--kind", "lunar", "--format", "csv"});
  ASSERT_EQ(lunar.exitCode, 0) << lunar.err;
  EXPECT_NE(lunar.out.find("lunar,0,"), std::string::npos);
  for (const char* series : {"131", "139"}) {
    const RunResult all = runList({"--saros", series, "--kind", "lunar", "--format", "json"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    const std::vector<Json> m = jsonLines(all.out);
    ASSERT_FALSE(m.empty()) << series;
    for (std::size_t i = 0; i < m.size(); ++i) {
      EXPECT_EQ(m[i]["saros_member"], static_cast<int>(i) + 1) << series;
      EXPECT_EQ(m[i]["saros_members"], static_cast<int>(m.size())) << series;
    }
  }
  const std::vector<Json> l131 =
      jsonLines(runList({"--saros", "131", "--kind", "lunar", "--format", "json"}).out);
  ASSERT_EQ(l131.size(), 72u);
  EXPECT_EQ(l131[33]["date"], "2022-05-16");
  const RunResult text = runList({"--saros", "145", "--kind", "solar"});
  EXPECT_NE(text.out.find("SONNEN-FINSTERNISSE von 1657 bis 3009"), std::string::npos);
}

// The next eclipses from a day: every selection option works, and with
// local visibility each is seen at the place.
TEST(UmbraxListObserver, NextEclipsesFromADay) {
  const RunResult r = runList({"--next", "5", "--from", "2026-01-01", "--format", "csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> rows = linesOf(r.out);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1].substr(0, 24), "solar,4,2026-02-17,12:12");
  const RunResult local = runList({"--next", "4", "--from", "2026-01-01", "--visibility", "local",
                                   "--place", WIEN_ZONE, "--format", "json"});
  ASSERT_EQ(local.exitCode, 0) << local.err;
  const std::vector<Json> e = jsonLines(local.out);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0]["date"], "2026-08-12");
  for (const Json& x : e) EXPECT_TRUE(x["visible"].get<bool>()) << x["date"];
  const RunResult total = runList({"--next", "2", "--from", "2026-01-01", "--kind", "solar",
                                   "--phase", "total", "--format", "csv"});
  const std::vector<std::string> t = linesOf(total.out);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].substr(0, 18), "solar,5,2026-08-12");
  EXPECT_EQ(t[2].substr(0, 18), "solar,5,2027-08-02");
}

// Without --from the next eclipses come from the present moment.
TEST(UmbraxListObserver, NextEclipsesFromNow) {
  const RunResult r = runList({"--next", "1", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<Json> e = jsonLines(r.out);
  ASSERT_EQ(e.size(), 1u);
  const double nowJd = 2440587.5 + static_cast<double>(std::time(nullptr)) / 86400;
  EXPECT_GT(e[0]["contacts"].back()["jd_ut"].get<double>(), nowJd - 1);
  EXPECT_LT(e[0]["jd_ut"].get<double>(), nowJd + 200);
}

struct BadInput {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

void PrintTo(const BadInput& b, std::ostream* os) {
  *os << b.name;
}

class UmbraxListObserverBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(UmbraxListObserverBadInput, ExitsTwoWithAMessage) {
  const RunResult r = runList(inEnglish(GetParam().args));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

const BadInput kBadInputs[] = {
    {"unknown zone", {"2026", "2026", "--tz", "Europe/Wien"}, "unknown time zone"},
    {"zone as a path", {"2026", "2026", "--tz", "/etc/passwd"}, "malformed time-zone name"},
    {"zone climbing out", {"2026", "2026", "--tz", "../../etc/passwd"}, "malformed"},
    {"zone inside climbing", {"2026", "2026", "--tz", "Europe/../../etc/shadow"}, "malformed"},
    {"zone of a place unknown",
     {"2026", "2026", "--place", "Wien;16.37;48.21;Europe/Wien"},
     "unknown time zone"},
    {"zone of a place as a path", {"2026", "2026", "--place", "W;1;2;/etc/passwd"}, "malformed"},
    {"next zero", {"--next", "0"}, "--next needs a whole number 1..1000"},
    {"next huge", {"--next", "1000001"}, "--next needs a whole number 1..1000"},
    {"next not a number", {"--next", "five"}, "--next needs a whole number"},
    {"next with years", {"2026", "2027", "--next", "3"}, "FROM and TO do not go with it"},
    {"from without next", {"2026", "2027", "--from", "2026-01-01"}, "--from goes with --next"},
    {"from a day that is not", {"--next", "1", "--from", "2026-02-30"}, "no such day"},
    {"from in the dropped days", {"--next", "1", "--from", "1582-10-10"}, "no such day"},
    {"from beyond the range", {"--next", "1", "--from", "10001-01-01"}, "outside -4713..10000"},
    {"from not a date", {"--next", "1", "--from", "tomorrow"}, "not a date"},
    {"saros out of range", {"--saros", "9999"}, "--saros needs a whole number -102..434"},
    {"solar saros out of range", {"--saros", "-100", "--kind", "solar"}, "no solar eclipse"},
    {"lunar saros out of range", {"--saros", "430", "--kind", "lunar"}, "no lunar eclipse"},
    {"saros not a number", {"--saros", "x"}, "--saros needs a whole number"},
    {"saros with next", {"--saros", "145", "--next", "2"}, "do not go together"},
    {"ics beyond its years", {"9000", "10000", "--format", "ics"}, "years 1..9999"},
    {"ics in code page 437", {"2026", "2026", "--format", "ics", "--encoding", "cp437"}, "UTF-8"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UmbraxListObserverBadInput, ::testing::ValuesIn(kBadInputs));

}  // namespace
}  // namespace umbrax
