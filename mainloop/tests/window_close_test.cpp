// Closing the window while the program works: the search, a list, the
// course drawing and the central line stop at their next look at the
// keyboard, an output being written is closed with what it holds, and the
// program ends as after Alt+X (without the title screen).
#include <gtest/gtest.h>

#include <string>

#include "mainloop/tests/main_screen.h"
#include "mainloop/tests/scripted_run.h"

namespace umbrax::testing {
namespace {

const std::string STOPPED = "<Enter>1999<Enter><Enter>";  // at the eclipse of 16. 2. 1999
const std::string ABORT_TAIL = " *** A B B R U C H *** \r\n " + std::string(78, '-') + "\r\n\r\n";

struct CloseCase {
  const char* name;
  std::string script;  // ends with the close typed while the program works
  StopCode stopCode;   // how the search or the drawing stopped
  const char* output;  // the file being written, or null
};

class ClosingTheWindow : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ClosingTheWindow, EndsTheProgramAtOnce) {
  const CloseCase& c = GetParam();
  ScriptedRun s;
  EXPECT_EQ(s.run(c.script), 0);
  EXPECT_TRUE(s.backend.windowClosed());
  EXPECT_EQ(s.prog->engine.search.stopCode, c.stopCode);
  // Nothing waited for a key after the close, and no title came back.
  for (const auto& [name, shot] : s.shots) EXPECT_NE(name.rfind("wait-", 0), 0u) << name;
  const std::string title = "U M B R A X";
  const std::size_t first = s.consoleStream.find(title);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(s.consoleStream.find(title, first + 1), std::string::npos);
  if (c.output != nullptr) {
    const std::string bytes = s.readFile(c.output);
    ASSERT_GE(bytes.size(), ABORT_TAIL.size());
    EXPECT_EQ(bytes.substr(bytes.size() - ABORT_TAIL.size()), ABORT_TAIL);
  }
}

INSTANTIATE_TEST_SUITE_P(
    While, ClosingTheWindow,
    ::testing::Values(
        // The search towards the first eclipse of 1999.
        CloseCase{"Searching", "<Enter>1999<Enter><Enter><busy><close>", StopCode::EscInSearch,
                  nullptr},
        // A list of a century without page stops.
        CloseCase{"ListingWithoutPageStops",
                  STOPPED + "<F9>1900<Enter>2000<Enter><Enter><Enter><busy><close>",
                  StopCode::EscInSearch, "UMBRAX.LST"},
        // The course of the eclipse shown again (Insert is taken by the
        // search, the close by the drawing).
        CloseCase{"DrawingTheCourse", STOPPED + "<Enter><busy><Insert><busy><close>",
                  StopCode::Aborted, nullptr},
        // The central line's table at one-minute steps.
        CloseCase{"WritingTheCentralLine", STOPPED + "<F7>1<Enter><Enter><busy><close>",
                  StopCode::None, "UMBRAX.LIN"}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace umbrax::testing
