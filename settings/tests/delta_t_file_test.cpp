// The Delta-T table file "DELTA-T.DAT" as the program and the tools read it
// and hand it to the engine.
#include "settings/delta_t_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/tests/astro_test_support.h"

namespace umbrax {
namespace {

using astro_testing::near;
using astro_testing::ScratchWorkingDir;

// Turns a calendar year into the centuries from 2000 that DELTA_T takes, so 2009 becomes 0.09 and
// 2009.5 becomes 0.095.
double centuriesOfYear(double y) {
  return (y - 2000.0) / 100.0;
}

// The table file "DELTA-T.DAT", read from the current directory.
class DeltaTFile : public ::testing::Test {
 protected:
  ScratchWorkingDir dir;
  DeltaTModel model = makeDeltaTModel();
  TextFile file;

  // Writes the text as "DELTA-T.DAT" in the scratch directory, then loads it into the fixture's
  // model through the fixture's handle.
  void load(const std::string& text) {
    dir.write("DELTA-T.DAT", text);
    LOAD_DELTA_T_FILE(model, file);
  }
};

// Two head lines, then 2009 and 2010; the word after 66.07 does not stop the reading.
TEST_F(DeltaTFile, TwoYearsExtendTheTableAndMoveTheExtrapolation) {
  load("Delta-T\r\nJahr   Sekunden\r\n2009  65.78\r\n2010  66.07  vorlaeufig\r\n");
  EXPECT_EQ(model.lastTableYear, 2010);
  EXPECT_EQ(model.yearTable[2009 - 1700], 65.78);
  EXPECT_EQ(model.yearTable[2010 - 1700], 66.07);
  EXPECT_TRUE(model.automatic);
  EXPECT_FALSE(model.corrected);
  // The bare extrapolation at 2010, ten years past 2000: 62.95 + 3.2217 + 0.5589 = 66.7306, so
  // joinOffset is 66.07 - 66.7306 = -0.6606.
  const double bare2010 = 62.95 + 0.32217 * 10 + 0.005589 * 100;
  EXPECT_TRUE(near("joinOffset", model.joinOffset, 66.07 - bare2010, 1e-12));

  // Uncorrected: the file's values, interpolated, then the shifted
  // extrapolation starting at the value for 2010.
  EXPECT_TRUE(near("Delta-T at 2009", DELTA_T(model, centuriesOfYear(2009)), 65.78, 1e-9));
  EXPECT_TRUE(near("Delta-T at 2009.5", DELTA_T(model, centuriesOfYear(2009.5)),
                   (65.78 + 66.07) / 2, 1e-9));
  // Just below 2010 the interpolated table already gives 66.07, so the table and the shifted
  // extrapolation meet without a jump.
  EXPECT_TRUE(
      near("Delta-T just below 2010", DELTA_T(model, centuriesOfYear(2010) - 1e-12), 66.07, 1e-6));
  EXPECT_TRUE(near("Delta-T at 2010", DELTA_T(model, centuriesOfYear(2010)), 66.07, 1e-9));
  // At 2030, thirty years past 2000: 62.95 + 9.6651 + 5.0301 = 77.6452, which the offset of
  // -0.6606 shifts to 76.9846.
  const double bare2030 = 62.95 + 0.32217 * 30 + 0.005589 * 900;
  EXPECT_TRUE(near("Delta-T at 2030", DELTA_T(model, centuriesOfYear(2030)),
                   bare2030 + 66.07 - bare2010, 1e-9));
}

TEST_F(DeltaTFile, LineEndsOfEitherKindAndNoFinalLineEnd) {
  // Bare LF line ends, a tab between year and value, and a last line with no line end are all
  // read.
  load("kopf\nkopf\n2009 65.78\n2010\t66.07");
  EXPECT_EQ(model.lastTableYear, 2010);
  EXPECT_EQ(model.yearTable[2010 - 1700], 66.07);
}

// Files that stop early: what is loaded before the break stays.
struct PartialFileCase {
  const char* what;
  const char* text;
  int lastYear;
};

class DeltaTPartialFile : public DeltaTFile,
                          public ::testing::WithParamInterface<PartialFileCase> {};

TEST_P(DeltaTPartialFile, KeepsWhatCameBeforeTheBreak) {
  const PartialFileCase& c = GetParam();
  load(c.text);
  EXPECT_EQ(model.lastTableYear, c.lastYear) << c.what;
  // The file exists: the model is switched to automatic, uncorrected.
  EXPECT_TRUE(model.automatic) << c.what;
  EXPECT_FALSE(model.corrected) << c.what;
  // Table entries past the last year taken stay 0, up to 2100 at index 400.
  for (int y = 2009; y <= 2100; ++y) {
    if (y > c.lastYear) {
      EXPECT_EQ(model.yearTable[y - 1700], 0) << c.what << ", year " << y;
    }
  }
  // When no year was taken, no join is computed and the offset stays 0.
  if (c.lastYear == 2008) {
    EXPECT_EQ(model.joinOffset, 0) << c.what;
  }
  DeltaTModel u = model;
  // Half a year past the last year taken, DELTA_T still gives a finite value.
  EXPECT_TRUE(std::isfinite(DELTA_T(u, centuriesOfYear(c.lastYear + 0.5))));
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, DeltaTPartialFile,
    ::testing::Values(
        PartialFileCase{"starts at 2008", "a\r\nb\r\n2008  65.46\r\n2009  65.78\r\n", 2008},
        PartialFileCase{"starts at 2010", "a\r\nb\r\n2010  66.07\r\n", 2008},
        PartialFileCase{"malformed value", "a\r\nb\r\n2009  65.78\r\n2010  66,07\r\n2011 66.3\r\n",
                        2009},
        PartialFileCase{"malformed year", "a\r\nb\r\n2009  65.78\r\nx2010  66.07\r\n", 2009},
        PartialFileCase{"year missing from the sequence", "a\r\nb\r\n2009 65.78\r\n2011 66.3\r\n",
                        2009},
        PartialFileCase{"a lone year takes nothing from the next line",
                        "h\r\nh\r\n2009\r\n2010 66.07\r\n", 2008},
        PartialFileCase{"an empty line", "h\r\nh\r\n2009 66.07\r\n\r\n2010 66.2\r\n", 2009},
        PartialFileCase{"a line of blanks", "h\r\nh\r\n2009 66.07\r\n   \r\n2010 66.2\r\n", 2009},
        PartialFileCase{"a word", "h\r\nh\r\n2009 66.07\r\nEnde\r\n2010 66.2\r\n", 2009},
        PartialFileCase{"a comment after the value", "h\r\nh\r\n2009  66.07 Kommentar\r\n", 2009},
        PartialFileCase{"a value beyond a million seconds",
                        "h\r\nh\r\n2009 66.07\r\n2010 1000000.5\r\n", 2009},
        PartialFileCase{"a negative value beyond a million seconds", "h\r\nh\r\n2009 -1e19\r\n",
                        2008},
        PartialFileCase{"a value of a million seconds is the largest taken",
                        "h\r\nh\r\n2009 -1000000\r\n2010 1e6\r\n", 2010},
        PartialFileCase{"only the head lines", "a\r\nb\r\n", 2008},
        PartialFileCase{"empty", "", 2008}));

TEST_F(DeltaTFile, StopsAt2100WhereTheTableEnds) {
  std::string text = "Delta-T\r\nbis 2110\r\n";
  // Writes 102 years, 2009 to 2110, each 0.5 s above the year before, so 2100 holds 66 + 91 * 0.5
  // = 111.5.
  for (int y = 2009; y <= 2110; ++y) {
    text += std::to_string(y) + "  " + std::to_string(66 + (y - 2009) * 0.5) + "\r\n";
  }
  load(text);
  EXPECT_EQ(model.lastTableYear, 2100);
  EXPECT_EQ(model.yearTable[400], 66 + 91 * 0.5);
  // The bare extrapolation at 2100: 32 * 7.84 - 20 - 28.14 = 202.74, so joinOffset is 111.5 -
  // 202.74 = -91.24.
  const double bare2100 = 32 * 2.8 * 2.8 - 20 - 0.5628 * 50;
  EXPECT_TRUE(near("joinOffset from 2100", model.joinOffset, 66 + 91 * 0.5 - bare2100, 1e-9));
  EXPECT_TRUE(near("Delta-T at 2100", DELTA_T(model, centuriesOfYear(2100)), 111.5, 1e-9));
  // Halfway between the table's 2099 and 2100 values, 111.0 and 111.5.
  EXPECT_TRUE(near("Delta-T at 2099.5", DELTA_T(model, centuriesOfYear(2099.5)), 111.25, 1e-9));
}

TEST_F(DeltaTFile, MissingFileChangesNothing) {
  // No file was written, so the model stays as made: automatic, and still corrected. Any file that
  // exists clears corrected.
  LOAD_DELTA_T_FILE(model, file);
  const DeltaTModel fresh = makeDeltaTModel();
  EXPECT_EQ(model.lastTableYear, fresh.lastTableYear);
  EXPECT_EQ(model.yearTable, fresh.yearTable);
  EXPECT_EQ(model.joinOffset, 0);
  EXPECT_TRUE(model.automatic);
  EXPECT_TRUE(model.corrected);
  EXPECT_EQ(fileError(file), FILE_OK);
}

// The table read from bytes in memory is the table read from the file.
TEST_F(DeltaTFile, BytesInMemoryGiveTheFilesTable) {
  // Mixed line ends; the jump from 2011 to 2013 ends the table at 2011.
  const std::string text =
      "Delta-T\r\nJahr   Sekunden\r\n2009  65.78\r\n2010  66.07\n2011 66.32\r\n2013 67\r\n";
  load(text);
  DeltaTModel fromMemory = makeDeltaTModel();
  TextFile memory;
  fileOpenMemory(memory, text);
  // Reading the table from memory and then setting it must give the same model as
  // LOAD_DELTA_T_FILE on the file.
  SET_DELTA_T_TABLE(fromMemory, READ_DELTA_T_TABLE(memory).years);
  fileClose(memory);
  EXPECT_EQ(fileError(memory), FILE_OK);
  EXPECT_EQ(model.lastTableYear, 2011);
  EXPECT_EQ(fromMemory.lastTableYear, model.lastTableYear);
  EXPECT_EQ(fromMemory.yearTable, model.yearTable);
  EXPECT_EQ(fromMemory.joinOffset, model.joinOffset);
  EXPECT_EQ(fromMemory.automatic, model.automatic);
  EXPECT_EQ(fromMemory.corrected, model.corrected);
}

// The status says whether the file was there and whether a malformed line
// ended the reading, and which.
TEST_F(DeltaTFile, TheStatusNamesTheLineThatEndedTheReading) {
  // The scratch directory has no "DELTA-T.DAT" yet.
  EXPECT_EQ(LOAD_DELTA_T_FILE(model, file), DeltaTFileStatus::Missing);
  dir.write("DELTA-T.DAT", "h\r\nh\r\n2009 66.07\r\n2010 66,2\r\n2011 66.3\r\n");
  EXPECT_EQ(LOAD_DELTA_T_FILE(model, file), DeltaTFileStatus::EndedAtFault);
  TextFile memory;
  fileOpenMemory(memory, "h\r\nh\r\n2009 66.07\r\n2010 66,2\r\n");
  const DeltaTFileTable table = READ_DELTA_T_TABLE(memory);
  fileClose(memory);
  EXPECT_EQ(table.faultLine, 4);
  ASSERT_EQ(table.years.size(), 1u);
  EXPECT_EQ(table.years[0].year, 2009);
  dir.write("DELTA-T.DAT", "h\r\nh\r\n2009 66.07\r\n");
  // A file that ends without a malformed line reads as Read.
  EXPECT_EQ(LOAD_DELTA_T_FILE(model, file), DeltaTFileStatus::Read);
}

}  // namespace
}  // namespace umbrax
