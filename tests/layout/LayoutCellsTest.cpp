// The cells of a layout: their size, the counts a plate holds, confirmed counts, and the
// serpentine order of the copies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "layout/LayoutCells.h"

namespace nvx {
namespace {

struct CellsCase {
  const char* name;
  LayoutExtents part;
  LayoutSettings settings;  // program, Length (Y), Width (X), scrap X, Y, offset X, Y
  LayoutCells expected;     // width, height, nx, ny
};

const LayoutExtents k100By50{0, 0, 100, 50};

// A 100 x 50 part with 10 of scrap each side makes cells of 120 x 70.
const CellsCase kCells[] = {
    // 2000 / 120 = 16.7 across, 4000 / 70 = 57.1 up.
    {"plate_2000_wide_4000_long", k100By50, {0, 4000, 2000, 10, 10, 0, 0}, {120, 70, 16, 57}},
    // 1000 / 70 = 14.3 up.
    {"plate_2000_wide_1000_long", k100By50, {0, 1000, 2000, 10, 10, 0, 0}, {120, 70, 16, 14}},
    // The offsets take their room first: 1900 / 120 = 15.8, 980 / 70 = 14 exactly.
    {"offsets_take_room", k100By50, {0, 1000, 2000, 10, 10, 100, 20}, {120, 70, 15, 14}},
    // No scrap: the part's own size, 2000 / 100 and 1000 / 50.
    {"zero_scrap", k100By50, {0, 1000, 2000, 0, 0, 0, 0}, {100, 50, 20, 20}},
    // Where the part lies does not matter, only its size.
    {"part_away_from_origin", {-30, 200, 70, 250}, {0, 1000, 2000, 10, 10, 0, 0}, {120, 70, 16, 14}},
    {"part_larger_than_plate", {0, 0, 3000, 50}, {0, 1000, 2000, 10, 10, 0, 0}, {3020, 70, 0, 14}},
    {"plate_narrower_than_a_cell", k100By50, {0, 1000, 110, 10, 10, 0, 0}, {120, 70, 0, 14}},
    {"exactly_one_cell", k100By50, {0, 70, 120, 10, 10, 0, 0}, {120, 70, 1, 1}},
    {"no_plate", k100By50, {0, 0, 0, 10, 10, 0, 0}, {120, 70, 0, 0}},
    // A point with no scrap makes cells of no size: nothing is proposed, not infinitely many.
    {"part_of_no_size", {5, 5, 5, 5}, {0, 1000, 2000, 0, 0, 0, 0}, {0, 0, 0, 0}},
    // Tiny cells are held to what the count fields can show.
    {"counts_held_to_five_digits", {0, 0, 0.001, 0.001}, {0, 1000, 2000, 0, 0, 0, 0}, {0.001, 0.001, 99999, 99999}},
};

class LayoutCellsTest : public ::testing::TestWithParam<CellsCase> {};

TEST_P(LayoutCellsTest, ProposesWhatThePlateHolds) {
  const CellsCase& c = GetParam();
  const LayoutCells cells = ProposeCells(c.part, c.settings);
  EXPECT_DOUBLE_EQ(cells.width, c.expected.width);
  EXPECT_DOUBLE_EQ(cells.height, c.expected.height);
  EXPECT_EQ(cells.nx, c.expected.nx);
  EXPECT_EQ(cells.ny, c.expected.ny);
}

INSTANTIATE_TEST_SUITE_P(Plates, LayoutCellsTest, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutCountsTest, ConfirmedCountsAreRoundedAndAtLeastOne) {
  struct Case {
    double typed;
    int expected;
  };
  const Case cases[] = {{0, 1},  {-3, 1},  {0.4, 1}, {2.4, 2}, {2.6, 3}, {3, 3},
                        {std::numeric_limits<double>::quiet_NaN(), 1}, {1e12, 99999}};
  for (const Case& c : cases) EXPECT_EQ(ConfirmedCount(c.typed), c.expected) << c.typed;
}

TEST(LayoutOrderTest, RowsRunAlternatelyFromTheLowerLeft) {
  const LayoutCells cells{120, 70, 3, 3};
  const LayoutSettings settings{0, 1000, 2000, 10, 10, 5, 7};
  // Row 1 left to right, row 2 right to left, row 3 left to right again.
  const std::vector<std::pair<double, double>> expected = {{5, 7},    {125, 7},   {245, 7},   {245, 77}, {125, 77},
                                                           {5, 77},   {5, 147},   {125, 147}, {245, 147}};
  for (std::size_t copy = 0; copy < expected.size(); ++copy) {
    const CellCorner corner = SerpentineCorner(cells, settings, static_cast<long long>(copy));
    EXPECT_DOUBLE_EQ(corner.x, expected[copy].first) << copy;
    EXPECT_DOUBLE_EQ(corner.y, expected[copy].second) << copy;
  }
}

TEST(LayoutOrderTest, OneColumnGoesStraightUp) {
  const LayoutCells cells{120, 70, 1, 3};
  const LayoutSettings settings{};
  for (long long copy = 0; copy < 3; ++copy) {
    const CellCorner corner = SerpentineCorner(cells, settings, copy);
    EXPECT_DOUBLE_EQ(corner.x, 0);
    EXPECT_DOUBLE_EQ(corner.y, 70.0 * static_cast<double>(copy));
  }
}

}  // namespace
}  // namespace nvx
