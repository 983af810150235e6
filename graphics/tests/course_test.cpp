// The course of an eclipse on the map and the globe: whole courses of real
// eclipses reached as the program reaches them (stepping from the start of
// their year), compared with committed pictures and checked pixel by pixel,
// and the shadow outline's rules on single steps.
#include "graphics/course.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "eclipse/contacts.h"
#include "eclipse/search.h"
#include "eclipse/shadow.h"
#include "graphics/map_view.h"
#include "graphics/shadow_outline.h"
#include "graphics/world_map.h"
#include "platform/headless_backend.h"
#include "platform/platform.h"
#include "testsupport/golden.h"

namespace umbrax {
namespace {

using Pixels = std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT>;

// The headless front end with a shift state the test sets directly.
class ShiftBackend : public HeadlessBackend {
 public:
  uint8_t shift = 0;
  uint8_t shiftState() override { return shift; }
};

struct Date {
  int day, month, year;
};

class Course : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = std::make_unique<ShiftBackend>();
    platform = std::make_unique<Platform>();
    prog = std::make_unique<Program>();
    initPlatform(*platform, backend.get());
    ASSERT_TRUE(openGraphics(*platform));
    initProgram(*prog);
    prog->platform = platform.get();
    LAYOUT_MAP_VIEW(*prog);
  }
  void TearDown() override { releasePlatform(*platform); }

  Program& P() { return *prog; }
  Surface& S() { return platform->surface; }

  void drawMap(ProjectionMode mode = Map, int centreLongitude = 0, int centreLatitude = 0) {
    P().map.mode = mode;
    P().map.centreLongitude = static_cast<int16_t>(centreLongitude);
    P().map.centreLatitude = static_cast<int16_t>(centreLatitude);
    DRAW_WORLD_MAP(P(), WORLD_MAP_GRID_STEP, WHITE, BLUE, DARKGRAY, LIGHTGRAY, BLACK, YELLOW);
    REFRESH_MAP(P(), false);
  }

  // Steps from the start of the year to the eclipse of that day (UT), as
  // the main loop does; leaves its series, maxTime and window set.
  bool reachEclipse(Date d) {
    SETUP_YEAR_SEARCH(P().engine, d.year);
    for (int i = 0; i < 40; ++i) {
      if (RUN_SEARCH(P().engine, {}) == SearchOutcome::Stop) return false;
      const CalendarInstant c = MJD_TO_DATE(36525 * P().engine.search.syzygyTime + 51544.5);
      if (c.year == d.year && c.month == d.month && c.day == d.day)
        return P().engine.search.accepted;
      if (c.year > d.year || (c.year == d.year && c.month > d.month)) return false;
    }
    return false;
  }

  void setUp(Date d, ProjectionMode mode = Map, int centreLongitude = 0, int centreLatitude = 0) {
    drawMap(mode, centreLongitude, centreLatitude);
    ASSERT_TRUE(reachEclipse(d));
    P().engine.search.stopCode = StopCode::None;
    before = S().pixels;
  }

  // Screen pixel of a point, or of a viewport-relative map pixel.
  int left() const { return prog->map.left; }
  int top() const { return prog->map.top; }
  uint8_t at(int x, int y) const { return platform->surface.pixels[y * SCREEN_WIDTH + x]; }
  uint8_t was(int x, int y) const { return before[y * SCREEN_WIDTH + x]; }
  std::pair<int, int> screenOf(double longitude, double latitude) const {
    const MapPoint m = PROJECT(*prog, longitude, latitude);
    return {m.x + left(), m.y + top()};
  }

  // Pixels of the map area that now have `colour` and had another before.
  std::vector<std::pair<int, int>> newPixels(uint8_t colour) const {
    std::vector<std::pair<int, int>> out;
    for (int y = prog->map.top; y <= prog->map.bottom; ++y)
      for (int x = prog->map.left; x <= prog->map.right; ++x)
        if (at(x, y) == colour && was(x, y) != colour) out.push_back({x, y});
    return out;
  }
  int countInMap(uint8_t colour) const {
    int n = 0;
    for (int y = prog->map.top; y <= prog->map.bottom; ++y)
      for (int x = prog->map.left; x <= prog->map.right; ++x) n += at(x, y) == colour;
    return n;
  }
  // A new pixel of `colour` within `radius` of the screen point.
  bool newPixelNear(std::pair<int, int> pt, uint8_t colour, int radius) const {
    for (int y = pt.second - radius; y <= pt.second + radius; ++y)
      for (int x = pt.first - radius; x <= pt.first + radius; ++x)
        if (at(x, y) == colour && was(x, y) != colour) return true;
    return false;
  }
  // Every changed pixel of the map area went from sea or land to its
  // brightened colour, or took one of the allowed colours.
  void expectChangesOnly(const std::set<uint8_t>& allowed, bool brightening) const {
    int bad = 0;
    for (int y = prog->map.top; y <= prog->map.bottom; ++y)
      for (int x = prog->map.left; x <= prog->map.right; ++x) {
        const uint8_t a = at(x, y), b = was(x, y);
        if (a == b || allowed.count(a)) continue;
        if (brightening && ((b == BLUE && a == LIGHTBLUE) || (b == LIGHTGRAY && a == WHITE)))
          continue;
        if (bad++ < 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") went " << int(b) << " -> " << int(a);
      }
    EXPECT_EQ(bad, 0);
  }

  void expectGolden(const std::string& name) {
    const std::string path =
        std::string(UMBRAX_SOURCE_DIR) + "/graphics/tests/golden/" + name + ".png";
    const GoldenCheck g = checkGolden(S(), path);
    EXPECT_TRUE(g.matches) << g.message;
  }

  // The mark of greatest eclipse as it would stand alone at the screen point.
  std::set<std::pair<int, int>> markAlone(std::pair<int, int> pt, bool solar) {
    auto scratch = std::make_unique<Surface>();
    gfxClearDevice(*scratch);
    gfxSetViewport(*scratch, P().map.left, P().map.top, P().map.right, P().map.bottom, true);
    gfxSetColour(*scratch, LIGHTMAGENTA);
    const int x = pt.first - left(), y = pt.second - top();
    if (solar) {
      gfxLine(*scratch, x + 10, y, x - 10, y);
      gfxLine(*scratch, x, y + 10, x, y - 10);
      gfxCircle(*scratch, x, y, 10);
    } else {
      gfxLine(*scratch, x - 5, y + 5, x + 5, y - 5);
      gfxLine(*scratch, x - 5, y - 5, x + 5, y + 5);
      gfxCircle(*scratch, x, y, 7);
    }
    std::set<std::pair<int, int>> out;
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
      if (scratch->pixels[i] == LIGHTMAGENTA) out.insert({i % SCREEN_WIDTH, i / SCREEN_WIDTH});
    return out;
  }
  std::set<std::pair<int, int>> magentaInMap() const {
    std::set<std::pair<int, int>> out;
    for (int y = prog->map.top; y <= prog->map.bottom; ++y)
      for (int x = prog->map.left; x <= prog->map.right; ++x)
        if (at(x, y) == LIGHTMAGENTA) out.insert({x, y});
    return out;
  }

  // The number of steps a course of step d takes from its first contact.
  double firstContact() {
    const double saved = P().engine.circ.maxTime;
    EclipseCircumstances& c = P().engine.circ;
    c.typeCode = EclipseType::None;
    double t = P().engine.search.eclipseWindowStart, h = c.maxTime - t;
    for (int i = 0; i < 64; ++i) {
      h /= 2;
      t = c.typeCode == EclipseType::None ? t + h : t - h;
      ECLIPSE_AT(P().engine, true, false, t);
      if (h <= COURSE_SECOND && c.typeCode != EclipseType::None) break;
    }
    c.maxTime = saved;
    return t;
  }

  std::unique_ptr<ShiftBackend> backend;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Program> prog;
  Pixels before{};
};

constexpr Date TOTAL_1999{11, 8, 1999};
constexpr Date ANNULAR_2005{3, 10, 2005};
constexpr Date PARTIAL_2000{31, 7, 2000};
constexpr Date LUNAR_2000{21, 1, 2000};

// --- Solar courses ------------------------------------------------------------

TEST_F(Course, TotalEclipse1999OnTheMap) {
  setUp(TOTAL_1999);
  ASSERT_EQ(P().engine.search.syzygyKind, EclipseKind::Solar);
  ASSERT_EQ(P().engine.circ.maxType, EclipseType::TotalCentral);
  DRAW_ECLIPSE_COURSE(P());
  expectGolden("course_1999_map");

  EXPECT_EQ(P().engine.search.stopCode, StopCode::None);
  EXPECT_EQ(P().engine.circ.typeCode, EclipseType::None);  // the shadow has left the Earth
  EXPECT_EQ(P().engine.circ.contactPhase, WalkStage::AfterGreatest);

  // Legend: grey blocks with "ringf." in red and "total" in black.
  std::set<uint8_t> leftLegend, rightLegend;
  for (int y = 300; y < 308; ++y) {
    for (int x = 60; x < 116; ++x) leftLegend.insert(at(x, y));
    for (int x = 527; x < 583; ++x) rightLegend.insert(at(x, y));
  }
  EXPECT_EQ(leftLegend, (std::set<uint8_t>{RED, LIGHTGRAY}));
  EXPECT_EQ(rightLegend, (std::set<uint8_t>{BLACK, LIGHTGRAY}));

  // The magenta cross and circle at greatest eclipse, near 24° E 45° N.
  EXPECT_NEAR(P().engine.circ.maxLongitude, -24.3, 0.5);
  EXPECT_NEAR(P().engine.circ.maxLatitude, 45.1, 0.5);
  const auto mx = screenOf(P().engine.circ.maxLongitude, P().engine.circ.maxLatitude);
  for (auto [dx, dy] : {std::pair{10, 0}, {-10, 0}, {0, 10}, {0, -10}, {7, 7}, {-7, -7}})
    EXPECT_EQ(at(mx.first + dx, mx.second + dy), LIGHTMAGENTA) << dx << "," << dy;

  // The band of black circles along the central line, from the Atlantic to India.
  const double maxTime = P().engine.circ.maxTime;
  double westmost = -180, eastmost = 180;
  for (int minutes = -90; minutes <= 90; minutes += 15) {
    ECLIPSE_AT(P().engine, true, false, maxTime + minutes * 60 / SECONDS_PER_CENTURY);
    if (P().engine.circ.typeCode != EclipseType::TotalCentral) continue;
    westmost = std::max(westmost, P().engine.circ.pointLongitude);
    eastmost = std::min(eastmost, P().engine.circ.pointLongitude);
    EXPECT_TRUE(newPixelNear(
        screenOf(P().engine.circ.pointLongitude, P().engine.circ.pointLatitude), BLACK, 1))
        << minutes << " min from the maximum";
  }
  EXPECT_GT(westmost, 40);   // west of 40° W
  EXPECT_LT(eastmost, -70);  // east of 70° E

  // Yellow partial dots where the axis misses the Earth, before and after
  // the central phase; the observing place's yellow dot was there before.
  const auto yellow = newPixels(YELLOW);
  EXPECT_GT(yellow.size(), 50u);
  const auto [firstX, firstY] = *std::min_element(yellow.begin(), yellow.end());
  const auto [lastX, lastY] = *std::max_element(yellow.begin(), yellow.end());
  EXPECT_LT(firstX, screenOf(45, 0).first);  // west of 45° W
  EXPECT_GT(lastX, screenOf(-80, 0).first);  // east of 80° E
  (void)firstY;
  (void)lastY;

  // Penumbra outlines: sea brightened to light blue, land to white, nothing else.
  EXPECT_GT(newPixels(LIGHTBLUE).size(), 2000u);
  EXPECT_GT(newPixels(WHITE).size(), 2000u);
  expectChangesOnly({BLACK, RED, YELLOW, LIGHTMAGENTA}, true);
  EXPECT_TRUE(newPixels(RED).empty());  // no annular instant
}

TEST_F(Course, TotalEclipse1999OnTheGlobeTurnedToEurope) {
  setUp(TOTAL_1999, Globe, 0, 30);
  DRAW_ECLIPSE_COURSE(P());
  expectGolden("course_1999_globe");

  const auto mx = screenOf(P().engine.circ.maxLongitude, P().engine.circ.maxLatitude);
  EXPECT_LT(mx.first, left() + 270);  // on the front disc
  for (auto [dx, dy] : {std::pair{10, 0}, {-10, 0}, {0, 10}, {0, -10}})
    EXPECT_EQ(at(mx.first + dx, mx.second + dy), LIGHTMAGENTA) << dx << "," << dy;
  for (int minutes : {-60, -30, 30, 60}) {
    ECLIPSE_AT(P().engine, true, false,
               P().engine.circ.maxTime + minutes * 60 / SECONDS_PER_CENTURY);
    ASSERT_EQ(P().engine.circ.typeCode, EclipseType::TotalCentral);
    EXPECT_TRUE(newPixelNear(
        screenOf(P().engine.circ.pointLongitude, P().engine.circ.pointLatitude), BLACK, 1))
        << minutes;
  }
  EXPECT_GT(newPixels(LIGHTBLUE).size(), 1000u);
  EXPECT_GT(newPixels(WHITE).size(), 1000u);
  // On the globe the limb is white already; the outline leaves it alone.
  expectChangesOnly({BLACK, RED, YELLOW, LIGHTMAGENTA}, true);
}

TEST_F(Course, AnnularEclipse2005DrawsRedCircles) {
  setUp(ANNULAR_2005);
  ASSERT_EQ(P().engine.circ.maxType, EclipseType::AnnularCentral);
  DRAW_ECLIPSE_COURSE(P());
  expectGolden("course_2005_annular_map");

  // The central path of the annular eclipse is a band of red circles.
  EXPECT_GT(newPixels(RED).size(), 300u);
  for (int minutes : {-60, 0, 60}) {
    ECLIPSE_AT(P().engine, true, false,
               P().engine.circ.maxTime + minutes * 60 / SECONDS_PER_CENTURY);
    ASSERT_EQ(P().engine.circ.typeCode, EclipseType::AnnularCentral) << minutes;
    EXPECT_TRUE(newPixelNear(
        screenOf(P().engine.circ.pointLongitude, P().engine.circ.pointLatitude), RED, 2))
        << minutes;
  }
  // The maximum near 28.7° E 12.9° N.
  EXPECT_NEAR(P().engine.circ.maxLongitude, -28.7, 1.0);
  EXPECT_NEAR(P().engine.circ.maxLatitude, 12.9, 1.0);
  const auto mx = screenOf(P().engine.circ.maxLongitude, P().engine.circ.maxLatitude);
  EXPECT_EQ(at(mx.first + 10, mx.second), LIGHTMAGENTA);
  expectChangesOnly({BLACK, RED, YELLOW, LIGHTMAGENTA}, true);
}

TEST_F(Course, PartialSolarEclipseDrawsYellowDots) {
  setUp(PARTIAL_2000);
  ASSERT_EQ(P().engine.circ.maxType, EclipseType::Partial);
  DRAW_ECLIPSE_COURSE(P());
  EXPECT_GT(newPixels(YELLOW).size(), 50u);
  EXPECT_TRUE(newPixels(RED).empty());
  EXPECT_GT(newPixels(LIGHTBLUE).size() + newPixels(WHITE).size(), 100u);
  expectChangesOnly({YELLOW, LIGHTMAGENTA}, true);
}

TEST_F(Course, WithoutDrawStepOnlyTheCourseAndTheLegend) {
  setUp(TOTAL_1999);
  P().drawStep = 0;
  DRAW_ECLIPSE_COURSE(P());
  EXPECT_EQ(countInMap(LIGHTBLUE), 0);
  EXPECT_EQ(countInMap(WHITE), 0);
  expectChangesOnly({BLACK, YELLOW, LIGHTMAGENTA}, false);
  EXPECT_EQ(at(60, 300), LIGHTGRAY);
  EXPECT_FALSE(newPixels(BLACK).empty());
}

TEST_F(Course, DrawStepOneOutlinesEveryStep) {
  setUp(TOTAL_1999);
  const auto clean = S().pixels;
  const double maxTime = P().engine.circ.maxTime;

  P().drawStep = 10;
  DRAW_ECLIPSE_COURSE(P());
  const std::size_t everyTenth = newPixels(LIGHTBLUE).size() + newPixels(WHITE).size();
  const int32_t steps = P().outlineStepCounter;

  S().pixels = clean;
  P().engine.circ.maxTime = maxTime;
  P().drawStep = 1;
  DRAW_ECLIPSE_COURSE(P());
  const std::size_t everyStep = newPixels(LIGHTBLUE).size() + newPixels(WHITE).size();
  EXPECT_EQ(P().outlineStepCounter, steps);
  EXPECT_GT(everyStep, everyTenth + everyTenth / 4);
  // A course of 10 s steps over about five hours.
  EXPECT_GT(steps, 1800);
  EXPECT_LT(steps, 1950);
}

TEST_F(Course, ScrollLockErasesEveryOutlineAfterItsPause) {
  setUp(TOTAL_1999);
  const auto clean = S().pixels;
  const double maxTime = P().engine.circ.maxTime;

  backend->shift = SHIFT_SCROLL_LOCK;
  uint64_t start = backend->ticksMs();
  DRAW_ECLIPSE_COURSE(P());
  const uint64_t withoutPause = backend->ticksMs() - start;
  EXPECT_EQ(countInMap(LIGHTBLUE), 0);
  EXPECT_EQ(countInMap(WHITE), 0);
  expectChangesOnly({BLACK, YELLOW, LIGHTMAGENTA}, false);

  // With the left Shift each outline waits 500 ms before it is erased.
  const int32_t steps = P().outlineStepCounter;
  const int outlines = (steps - 2) / 10 + 1;  // the last step has left the Earth
  S().pixels = clean;
  P().engine.circ.maxTime = maxTime;
  backend->shift = SHIFT_SCROLL_LOCK | SHIFT_LEFT;
  start = backend->ticksMs();
  DRAW_ECLIPSE_COURSE(P());
  // After a pause the animation goes on from there (losing at most the
  // pause's own step of pacing) instead of hurrying to catch up.
  const uint64_t withPause = backend->ticksMs() - start;
  EXPECT_LE(withPause, withoutPause + 500u * outlines);
  EXPECT_GE(withPause, withoutPause + 497u * outlines);
  EXPECT_EQ(countInMap(LIGHTBLUE), 0);
  EXPECT_EQ(countInMap(WHITE), 0);
}

TEST_F(Course, EscStopsTheDrawing) {
  setUp(TOTAL_1999);
  // The drawing takes one waiting key per step: 200 steps, then Esc.
  std::string script;
  for (int i = 0; i < 200; ++i) script += "<busy><Insert>";
  script += "<busy><Esc>";
  ASSERT_TRUE(backend->addScript(script));
  DRAW_ECLIPSE_COURSE(P());
  EXPECT_EQ(P().engine.search.stopCode, StopCode::Aborted);
  EXPECT_TRUE(platform->keys.empty());  // Esc was read
  EXPECT_EQ(P().outlineStepCounter, 200);
  EXPECT_EQ(P().engine.circ.contactPhase, WalkStage::BeforeGreatest);  // stopped before the maximum
  EXPECT_TRUE(magentaInMap().empty());
  EXPECT_FALSE(newPixels(YELLOW).empty());
}

struct CounterKeyCase {
  const char* key;
  int16_t T0, N0;
  int16_t T, N;
};

class CourseCounterKeys : public Course, public ::testing::WithParamInterface<CounterKeyCase> {};

TEST_P(CourseCounterKeys, ChangeTheStepsWhileTheCourseRuns) {
  const CounterKeyCase& c = GetParam();
  setUp(PARTIAL_2000);
  P().engine.timeStep = c.T0;
  P().drawStep = c.N0;
  ASSERT_TRUE(backend->addScript(std::string("<busy>") + c.key));
  DRAW_ECLIPSE_COURSE(P());
  EXPECT_EQ(P().engine.timeStep, c.T);
  EXPECT_EQ(P().drawStep, c.N);
  EXPECT_EQ(P().engine.search.stopCode, StopCode::None);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CourseCounterKeys,
    ::testing::Values(
        CounterKeyCase{"<Insert>", 45, 3, 10, 10}, CounterKeyCase{"<Delete>", 10, 10, 30, 0},
        CounterKeyCase{"<Left>", 10, 10, 9, 10}, CounterKeyCase{"<Left>", 1, 10, 1, 10},
        CounterKeyCase{"<Right>", 10, 10, 11, 10}, CounterKeyCase{"<End>", 25, 10, 15, 10},
        CounterKeyCase{"<Ctrl+Left>", 5, 10, 1, 10}, CounterKeyCase{"<Home>", 1, 10, 10, 10},
        CounterKeyCase{"<Ctrl+Right>", 595, 10, 600, 10}, CounterKeyCase{"<Down>", 10, 0, 10, 0},
        CounterKeyCase{"<Up>", 10, 10, 10, 11}, CounterKeyCase{"<PgDn>", 10, 5, 10, 0},
        CounterKeyCase{"<PgUp>", 10, 1, 10, 10}, CounterKeyCase{"<PgUp>", 10, 10, 10, 20},
        CounterKeyCase{"a", 10, 10, 10, 10}, CounterKeyCase{"<F1>", 10, 10, 10, 10}));

TEST_F(Course, AKeyThatChangesTheStepChangesTheCourse) {
  setUp(TOTAL_1999);
  const auto clean = S().pixels;
  const double maxTime = P().engine.circ.maxTime;
  DRAW_ECLIPSE_COURSE(P());
  const int32_t tenSecondSteps = P().outlineStepCounter;

  S().pixels = clean;
  P().engine.circ.maxTime = maxTime;
  P().engine.timeStep = 10;
  P().drawStep = 10;
  ASSERT_TRUE(backend->addScript("<busy><Delete>"));  // trace mode from the first step
  DRAW_ECLIPSE_COURSE(P());
  EXPECT_NEAR(P().outlineStepCounter, tenSecondSteps / 3.0, 2);
  EXPECT_EQ(countInMap(LIGHTBLUE), 0);
}

struct MarkCase {
  Date date;
  int16_t T;
};

class CourseMark : public Course, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(CourseMark, GreatestEclipseIsMarkedOnceAtMaxTime) {
  const MarkCase& c = GetParam();
  setUp(c.date);
  P().engine.timeStep = c.T;
  P().drawStep = 0;
  const bool solar = P().engine.search.syzygyKind == EclipseKind::Solar;
  const double t0 = firstContact();
  const double d = COURSE_TIME_STEP(P());
  // maxTime does not lie on the grid of steps.
  const double phase = std::fmod((P().engine.circ.maxTime - t0) / d, 1.0);
  EXPECT_GT(phase, 0.01);
  EXPECT_LT(phase, 0.99);

  const auto mark =
      markAlone(screenOf(P().engine.circ.maxLongitude, P().engine.circ.maxLatitude), solar);
  DRAW_ECLIPSE_COURSE(P());
  const auto drawn = magentaInMap();
  for (const auto& px : drawn) EXPECT_TRUE(mark.count(px)) << px.first << "," << px.second;
  // Later circles may cover a few pixels near the centre.
  EXPECT_GE(drawn.size() + 12, mark.size());
}

INSTANTIATE_TEST_SUITE_P(Steps, CourseMark,
                         ::testing::Values(MarkCase{TOTAL_1999, 7}, MarkCase{TOTAL_1999, 10},
                                           MarkCase{TOTAL_1999, 13}, MarkCase{TOTAL_1999, 97},
                                           MarkCase{LUNAR_2000, 10}, MarkCase{LUNAR_2000, 37}));

TEST_F(Course, ForAPlaceTheMarkStandsAtTheGlobalMaximum) {
  P().engine.filter.visibility = Visibility::Place;
  P().engine.place.longitude = -16.4;  // Vienna
  P().engine.place.latitude = 48.2;
  P().engine.place.zone = 2;
  setUp(TOTAL_1999);
  // The search found the greatest eclipse at the place, about 10:46 UT.
  const double localMax = P().engine.circ.maxTime;
  DRAW_ECLIPSE_COURSE(P());
  EXPECT_GT(P().engine.circ.maxTime - localMax, 10 * 60 / SECONDS_PER_CENTURY);
  EXPECT_NEAR(P().engine.circ.maxLongitude, -24.3, 0.5);
  EXPECT_NEAR(P().engine.circ.maxLatitude, 45.1, 0.5);
  const auto mx = screenOf(P().engine.circ.maxLongitude, P().engine.circ.maxLatitude);
  EXPECT_EQ(at(mx.first + 10, mx.second), LIGHTMAGENTA);
  EXPECT_EQ(at(mx.first - 10, mx.second), LIGHTMAGENTA);
}

TEST_F(Course, TheAnimationIsPacedOnTheFrontEndsClock) {
  // A default solar course waits a few seconds in all (the headless clock
  // only counts them); a list draws its tracks without waiting.
  setUp(TOTAL_1999);
  const auto clean = S().pixels;
  const double maxTime = P().engine.circ.maxTime;
  uint64_t start = backend->ticksMs();
  DRAW_ECLIPSE_COURSE(P());
  const uint64_t waited = backend->ticksMs() - start;
  EXPECT_GE(waited, 2000u);
  EXPECT_LE(waited, 5000u);

  S().pixels = clean;
  P().engine.circ.maxTime = maxTime;
  P().engine.search.listMode = true;
  start = backend->ticksMs();
  DRAW_ECLIPSE_COURSE(P());
  EXPECT_EQ(backend->ticksMs(), start);
}

TEST_F(Course, ListModeDrawsOnlyTheTrack) {
  setUp(TOTAL_1999);
  P().engine.search.listMode = true;
  gfxSetFill(S(), FillStyle::Solid, MAGENTA);
  gfxBar(S(), 0, 35, 39, 290);
  gfxBar(S(), 600, 35, 639, 290);
  DRAW_ECLIPSE_COURSE(P());

  for (int y = 35; y <= 290; ++y)
    for (int x : {0, 20, 39, 600, 620, 639}) ASSERT_EQ(at(x, y), BLACK) << x << "," << y;
  for (int x = 60; x < 583; ++x) EXPECT_EQ(at(x, 303), BLACK) << "no legend at " << x;
  EXPECT_TRUE(magentaInMap().empty());
  EXPECT_EQ(P().outlineStepCounter, 0);  // no outlines
  EXPECT_FALSE(newPixels(BLACK).empty());
  expectChangesOnly({BLACK}, false);  // no partial dots either
}

TEST_F(Course, ListModeDrawsNothingForAPartialSolarEclipse) {
  setUp(PARTIAL_2000);
  P().engine.search.listMode = true;
  DRAW_ECLIPSE_COURSE(P());
  expectChangesOnly({}, false);
}

// --- Lunar courses ---------------------------------------------------------------

TEST_F(Course, LunarEclipse2000OnTheMap) {
  setUp(LUNAR_2000);
  ASSERT_EQ(P().engine.search.syzygyKind, EclipseKind::Lunar);
  ASSERT_EQ(P().engine.circ.maxType, EclipseType::Total);
  DRAW_ECLIPSE_COURSE(P());
  expectGolden("course_2000_lunar_map");

  std::set<uint8_t> leftLegend, rightLegend;
  for (int y = 300; y < 308; ++y) {
    for (int x = 60; x < 116; ++x) leftLegend.insert(at(x, y));
    for (int x = 527; x < 583; ++x) rightLegend.insert(at(x, y));
  }
  EXPECT_EQ(leftLegend, (std::set<uint8_t>{YELLOW, LIGHTGRAY}));
  EXPECT_EQ(rightLegend, (std::set<uint8_t>{RED, LIGHTGRAY}));

  // The sub-lunar track: red during totality, the magenta cross at the maximum.
  EXPECT_NEAR(P().engine.circ.maxLongitude, 68.1, 0.5);
  EXPECT_NEAR(P().engine.circ.maxLatitude, 19.9, 0.5);
  const auto mx = screenOf(P().engine.circ.maxLongitude, P().engine.circ.maxLatitude);
  for (auto [dx, dy] : {std::pair{5, 5}, {-5, -5}, {5, -5}, {-5, 5}, {7, 0}, {0, -7}})
    EXPECT_EQ(at(mx.first + dx, mx.second + dy), LIGHTMAGENTA) << dx << "," << dy;
  ECLIPSE_AT(P().engine, true, false, P().engine.circ.maxTime + 30 * 60 / SECONDS_PER_CENTURY);
  ASSERT_EQ(P().engine.circ.typeCode, EclipseType::Total);
  EXPECT_TRUE(newPixelNear(screenOf(P().engine.circ.pointLongitude, P().engine.circ.pointLatitude),
                           RED, 1));

  // Four contact curves: the beginnings east of the sub-lunar point, the
  // ends west of it; yellow for the partial phase, red for totality.
  const int mid = mx.first;
  auto countSide = [&](uint8_t colour, bool east) {
    int n = 0;
    for (auto [x, y] : newPixels(colour)) {
      const int dx = (x - mid + 540 + 270) % 540 - 270;  // across the map's edge
      n += east ? dx > 60 : dx < -60;
    }
    return n;
  };
  EXPECT_GT(countSide(YELLOW, true), 150);
  EXPECT_GT(countSide(YELLOW, false), 150);
  EXPECT_GT(countSide(RED, true), 150);
  EXPECT_GT(countSide(RED, false), 150);

  // The side from which the Moon is visible, brightened.
  EXPECT_GT(newPixels(LIGHTBLUE).size(), 20000u);
  EXPECT_GT(newPixels(WHITE).size(), 5000u);
  expectChangesOnly({YELLOW, RED, LIGHTMAGENTA}, true);
  // Not from everywhere: the far side of the Earth (Asia at the maximum) stays dark.
  const auto asia = screenOf(-110, 20);
  EXPECT_EQ(at(asia.first, asia.second), was(asia.first, asia.second));
}

TEST_F(Course, LunarEclipse2000OnTheGlobe) {
  setUp(LUNAR_2000, Globe, 0, 30);
  DRAW_ECLIPSE_COURSE(P());
  expectGolden("course_2000_lunar_globe");
  EXPECT_GT(newPixels(LIGHTBLUE).size(), 10000u);
  EXPECT_FALSE(newPixels(YELLOW).empty());
  EXPECT_FALSE(newPixels(RED).empty());
  const auto mx = screenOf(P().engine.circ.maxLongitude, P().engine.circ.maxLatitude);
  EXPECT_EQ(at(mx.first + 5, mx.second + 5), LIGHTMAGENTA);
}

TEST_F(Course, LunarEclipseWithTheMoonOnTheEquatorHasCurvesFromPoleToPole) {
  setUp(Date{21, 9, 2192});
  ASSERT_EQ(P().engine.circ.maxType, EclipseType::Total);
  ASSERT_LE(std::fabs(P().engine.circ.maxLatitude), 1.0);
  DRAW_ECLIPSE_COURSE(P());
  expectGolden("course_2192_lunar_equator_map");

  // Each contact curve runs from the south pole to the north pole.
  auto rowsOf = [&](uint8_t colour) {
    int northmost = 480, southmost = 0;
    for (auto [x, y] : newPixels(colour)) {
      northmost = std::min(northmost, y);
      southmost = std::max(southmost, y);
    }
    return std::pair{northmost, southmost};
  };
  for (uint8_t colour : {YELLOW, RED}) {
    const auto [north, south] = rowsOf(colour);
    EXPECT_LE(north, top() + MAP_Y(P(), 85)) << int(colour);
    EXPECT_GE(south, top() + MAP_Y(P(), -80)) << int(colour);
  }
  // The visible side brightened north and south alike.
  int northBright = 0, southBright = 0;
  const int equator = top() + MAP_Y(P(), 0);
  for (auto [x, y] : newPixels(LIGHTBLUE)) (y < equator ? northBright : southBright) += 1;
  EXPECT_GT(northBright, 5000);
  EXPECT_GT(southBright, 5000);
  expectChangesOnly({YELLOW, RED, LIGHTMAGENTA}, true);
}

TEST_F(Course, LunarWithoutDrawStepDrawsCurvesButNoShading) {
  setUp(LUNAR_2000);
  P().drawStep = 0;
  DRAW_ECLIPSE_COURSE(P());
  EXPECT_EQ(countInMap(LIGHTBLUE), 0);
  EXPECT_EQ(countInMap(WHITE), 0);
  EXPECT_GT(newPixels(YELLOW).size(), 300u);
  EXPECT_GT(newPixels(RED).size(), 300u);
  expectChangesOnly({YELLOW, RED, LIGHTMAGENTA}, false);
}

TEST_F(Course, EscDuringALunarCurveEndsTheCourse) {
  setUp(LUNAR_2000);
  // The course's first key check takes one key; the first step's curve (the
  // partial phase begins) takes ten more, one per point, then meets Esc.
  std::string script = "<busy><Insert>";
  for (int i = 0; i < 10; ++i) script += "<busy><Insert>";
  script += "<busy><Esc>";
  ASSERT_TRUE(backend->addScript(script));
  DRAW_ECLIPSE_COURSE(P());
  EXPECT_EQ(P().engine.search.stopCode, StopCode::Aborted);
  EXPECT_EQ(P().outlineStepCounter, 0);  // the unfinished step does not count
  EXPECT_TRUE(platform->keys.empty());   // the course read the Esc the curve left
  const auto yellow = newPixels(YELLOW);
  EXPECT_GT(yellow.size(), 3u);
  EXPECT_LT(yellow.size(), 40u);
}

// --- Single steps of the outline ----------------------------------------------

TEST(OutlinePause, ByShiftAndCapsLock) {
  struct Case {
    uint8_t state;
    int ms;
  };
  const Case cases[] = {
      {0, 0},
      {SHIFT_SCROLL_LOCK, 0},
      {SHIFT_CTRL | SHIFT_ALT, 0},
      {SHIFT_RIGHT, 125},
      {SHIFT_RIGHT | SHIFT_CAPS_LOCK, 125},
      {SHIFT_RIGHT | SHIFT_SCROLL_LOCK, 125},
      {SHIFT_LEFT, 500},
      {SHIFT_LEFT | SHIFT_CAPS_LOCK | SHIFT_SCROLL_LOCK, 500},
      {SHIFT_LEFT | SHIFT_RIGHT, 250},
      {SHIFT_LEFT | SHIFT_RIGHT | SHIFT_CAPS_LOCK, 250},
      {SHIFT_CAPS_LOCK, 250},
  };
  for (const Case& c : cases) EXPECT_EQ(OUTLINE_PAUSE_MS(c.state), c.ms) << int(c.state);
}

class Outline : public Course {
 protected:
  // The solar eclipse of 1999 at its maximum, ready for one outline.
  void atMaximum(ProjectionMode mode = Map) {
    setUp(TOTAL_1999, mode, -30, 30);
    ECLIPSE_AT(P().engine, true, false, P().engine.circ.maxTime);
    ASSERT_EQ(P().engine.circ.typeCode, EclipseType::TotalCentral);
    before = S().pixels;
  }
};

TEST_F(Outline, SolarOutlineOnlyEveryNthStep) {
  atMaximum();
  P().drawStep = 10;
  for (int32_t counter = 0; counter <= 21; ++counter) {
    S().pixels = before;
    P().outlineStepCounter = counter;
    DRAW_SHADOW_OUTLINE(P());
    EXPECT_EQ(P().outlineStepCounter, counter + 1);
    const bool painted = S().pixels != before;
    EXPECT_EQ(painted, counter % 10 == 0) << counter;
  }
  P().drawStep = 0;
  S().pixels = before;
  P().outlineStepCounter = 0;
  DRAW_SHADOW_OUTLINE(P());
  EXPECT_EQ(S().pixels, before);
  EXPECT_EQ(P().outlineStepCounter, 1);
}

TEST_F(Outline, SolarOutlineOnlyWhileTheShadowIsOnTheEarth) {
  atMaximum();
  P().drawStep = 1;
  P().engine.circ.typeCode = EclipseType::None;
  DRAW_SHADOW_OUTLINE(P());
  EXPECT_EQ(S().pixels, before);
  EXPECT_EQ(P().outlineStepCounter, 1);
}

TEST_F(Outline, SolarOutlineBrightensSeaAndLandAndScrollLockPaintsItBack) {
  atMaximum();
  P().drawStep = 1;
  P().outlineStepCounter = 0;
  DRAW_SHADOW_OUTLINE(P());
  const auto sea = newPixels(LIGHTBLUE), land = newPixels(WHITE);
  EXPECT_GT(sea.size(), 100u);
  EXPECT_GT(land.size(), 100u);
  for (auto [x, y] : sea) EXPECT_EQ(was(x, y), BLUE);
  for (auto [x, y] : land) EXPECT_EQ(was(x, y), LIGHTGRAY);
  expectChangesOnly({}, true);
  EXPECT_EQ(P().outlineOffset, 0);
  // The edge passes through Europe and Africa around the maximum: the
  // penumbra is about 3500 km in radius.
  const auto [mx, my] = screenOf(P().engine.circ.maxLongitude, P().engine.circ.maxLatitude);
  int minX = 640, maxX = 0;
  for (auto [x, y] : land) minX = std::min(minX, x), maxX = std::max(maxX, x);
  EXPECT_LT(minX, mx - 40);
  EXPECT_GT(maxX, mx + 40);

  // Scroll Lock: painted and painted back, the map as it was; then switched
  // off, the next outline stays.
  S().pixels = before;
  backend->shift = SHIFT_SCROLL_LOCK | SHIFT_RIGHT;
  const uint64_t start = backend->ticksMs();
  DRAW_SHADOW_OUTLINE(P());
  EXPECT_EQ(S().pixels, before);
  EXPECT_EQ(backend->ticksMs() - start, 125u);
  backend->shift = 0;
  DRAW_SHADOW_OUTLINE(P());
  EXPECT_EQ(newPixels(LIGHTBLUE), sea);
  EXPECT_EQ(P().outlineStepCounter, 3);
}

TEST_F(Outline, SolarOutlineOnTheGlobe) {
  atMaximum(Globe);
  P().drawStep = 1;
  DRAW_SHADOW_OUTLINE(P());
  EXPECT_GT(newPixels(LIGHTBLUE).size(), 100u);
  EXPECT_GT(newPixels(WHITE).size(), 100u);
  expectChangesOnly({}, true);
}

class LunarStep : public Course {
 protected:
  // The lunar eclipse of 2000 just after its partial phase began.
  void atFirstContact() {
    setUp(LUNAR_2000);
    const double t0 = firstContact();
    ECLIPSE_AT(P().engine, true, false, t0);
    ASSERT_EQ(P().engine.circ.typeCode, EclipseType::Partial);
    P().engine.circ.previousTypeCode = EclipseType::None;
    P().outlineStepCounter = 0;
  }
};

TEST_F(LunarStep, DeleteDuringTheCurveSwitchesToTraceMode) {
  atFirstContact();
  P().drawStep = 10;
  ASSERT_TRUE(backend->addScript("<busy><Delete>"));
  DRAW_SHADOW_OUTLINE(P());
  EXPECT_EQ(P().engine.timeStep, 30);
  EXPECT_EQ(P().drawStep, 0);
  EXPECT_TRUE(platform->keys.empty());
  EXPECT_EQ(P().engine.search.stopCode, StopCode::None);
  EXPECT_EQ(P().outlineStepCounter, 1);
  // The curve is drawn whole, but with N = 0 nothing is brightened.
  EXPECT_GT(newPixels(YELLOW).size(), 150u);
  expectChangesOnly({YELLOW}, false);
}

TEST_F(LunarStep, EscDuringTheCurveIsLeftWaiting) {
  atFirstContact();
  std::string script;
  for (int i = 0; i < 20; ++i) script += "<busy>x";  // other keys are discarded
  script += "<busy><Esc>";
  ASSERT_TRUE(backend->addScript(script));
  DRAW_SHADOW_OUTLINE(P());
  EXPECT_EQ(P().engine.search.stopCode, StopCode::Aborted);
  ASSERT_EQ(platform->keys.size(), 1u);
  EXPECT_EQ(platform->keys.front(), KEY_ESC);
  EXPECT_EQ(P().outlineStepCounter, 0);
  EXPECT_EQ(S().viewport.x1, 0);  // the map viewport was left
  const auto yellow = newPixels(YELLOW);
  EXPECT_GT(yellow.size(), 10u);
  EXPECT_LT(yellow.size(), 60u);
}

TEST_F(LunarStep, ContactCurveColoursByPhase) {
  struct Case {
    EclipseType previous, now;
    uint8_t colour;
    bool eastOfTheMoon;  // the curve lies east of the sub-lunar point
  };
  constexpr EclipseType NONE = EclipseType::None, PARTIAL = EclipseType::Partial,
                        TOTAL = EclipseType::Total;
  const Case cases[] = {
      {NONE, PARTIAL, YELLOW, true},   // the partial phase begins
      {PARTIAL, TOTAL, RED, true},     // totality begins
      {TOTAL, PARTIAL, RED, false},    // totality ends
      {PARTIAL, NONE, YELLOW, false},  // the partial phase ends
  };
  atFirstContact();
  const auto clean = S().pixels;
  const double t0 = P().engine.shadow.instantMjd;
  (void)t0;
  P().drawStep = 0;
  for (const Case& c : cases) {
    S().pixels = clean;
    P().engine.circ.previousTypeCode = c.previous;
    P().engine.circ.typeCode = c.now;
    DRAW_SHADOW_OUTLINE(P());
    const auto drawn = newPixels(c.colour);
    ASSERT_GT(drawn.size(), 150u) << int(c.previous) << "->" << int(c.now);
    const int moonX = MAP_X(P(), P().engine.circ.pointLongitude) + left();
    int east = 0;
    for (auto [x, y] : drawn) {
      const int dx = (x - moonX + 540 + 270) % 540 - 270;  // across the map's edge
      east += dx > 0;
    }
    if (c.eastOfTheMoon)
      EXPECT_GT(east * 10, static_cast<int>(drawn.size()) * 9)
          << int(c.previous) << "->" << int(c.now);
    else
      EXPECT_LT(east * 10, static_cast<int>(drawn.size())) << int(c.previous) << "->" << int(c.now);
  }
}

}  // namespace
}  // namespace umbrax
