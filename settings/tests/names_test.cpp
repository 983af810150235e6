// German upper-casing and the fixed layout of the place and region files.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "settings/place_files.h"

namespace umbrax {
namespace {

struct UpcaseCase {
  std::string_view text, expected;
};

class UpcaseGermanTest : public ::testing::TestWithParam<UpcaseCase> {};

TEST_P(UpcaseGermanTest, CapitalisesLettersAndUmlautsOnly) {
  EXPECT_EQ(UPCASE_GERMAN(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpcaseGermanTest,
    ::testing::Values(UpcaseCase{"", ""}, UpcaseCase{"seeburg", "SEEBURG"},
                      UpcaseCase{"Österreich"_cp, "ÖSTERREICH"_cp},
                      UpcaseCase{"ärger über öl"_cp, "ÄRGER ÜBER ÖL"_cp},
                      // ß and other letters with accents stay, as do digits and signs.
                      UpcaseCase{"straße é ç 1-2.x"_cp, "STRAßE é ç 1-2.X"_cp},
                      UpcaseCase{"ÄÖÜ AZ az@[`{"_cp, "ÄÖÜ AZ AZ@[`{"_cp},
                      UpcaseCase{"c:\\dir/umbrax"_cp, "C:\\DIR/UMBRAX"_cp}));

TEST(PlaceFilesTest, HeadersHaveTheirFixedWidths) {
  EXPECT_EQ(placeFileHeader().size(), 45u);
  EXPECT_EQ(regionFileHeader().size(), 60u);
  // The label over the name column is as wide as the name field.
  EXPECT_EQ(placeFileHeader().substr(0, 20), "├────── ORT ───────┤"_cp);
  EXPECT_EQ(regionFileHeader().substr(0, 20), "├────── LAND ──────┤"_cp);
  EXPECT_EQ(static_cast<unsigned char>(placeFileHeader()[0]), 0xC3);
  EXPECT_EQ(static_cast<unsigned char>(placeFileHeader()[19]), 0xB4);
}

TEST(PlaceFilesTest, EntriesUseFixedWidthsAndEastLongitudes) {
  EXPECT_EQ(placeFileEntry(defaultPlace()), "Seeburg                13.800   47.920    1.0");
  EXPECT_EQ(regionFileEntry(defaultRegion()),
            "Österreich              9.50    17.20   49.10   46.30    1.0"_cp);

  Place west{"Exactly twenty chars", 74.006, -40.7128, -5.0};
  EXPECT_EQ(placeFileEntry(west), "Exactly twenty chars  -74.006  -40.713   -5.0");
  Place longName{"A name of twenty-five ch", 0.0, 0.0, 0.0};
  EXPECT_EQ(placeFileEntry(longName), "A name of twenty-fiv    0.000    0.000    0.0");
  // Numbers wider than their field are never cut; one that prints as zero
  // has no minus sign.
  Region wide{"R", -1000.5, 180.0, 12345.678, -0.004, 10.0};
  EXPECT_EQ(regionFileEntry(wide), "R                    1000.50  -180.0012345.68    0.00   10.0");
}

}  // namespace
}  // namespace umbrax
