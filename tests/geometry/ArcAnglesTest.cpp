// Arc angles come out in normal form: 0 <= start < 360, start < end <= start + 360.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/ArcAngles.h"

namespace nvx {
namespace {

struct AngleCase {
  const char* name;
  double start, end;
  double expectedStart, expectedEnd;
};

const AngleCase kCases[] = {
    {"crossing_zero_keeps_end_above_360", 350, 10, 350, 370},
    {"negative_start_and_zero_end", -90, 0, 270, 360},
    {"equal_angles_make_a_full_circle", 45, 45, 45, 405},
    {"equal_to_three_places_make_a_full_circle", 45, 45.0004, 45, 405.0004},
    {"whole_turn_above_360_removed", 400, 430, 40, 70},
    {"several_turns_removed", 1090, 1100, 10, 20},
    {"full_circle_stays", 0, 360, 0, 360},
    {"both_negative", -30, -10, 330, 350},
    {"end_a_whole_turn_below_start_makes_a_full_circle", 10, -710, 10, 370},
    {"start_just_below_360_rounds_to_360", 359.9996, 380, -0.0004, 20},
};

class ArcAnglesTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(ArcAnglesTest, NormalForm) {
  const AngleCase& c = GetParam();
  double start = c.start;
  double end = c.end;
  NormaliseArcAngles(start, end);
  EXPECT_NEAR(start, c.expectedStart, 1e-9);
  EXPECT_NEAR(end, c.expectedEnd, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArcAnglesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcAnglesTest, HugeAndNonFiniteAnglesReturnAtOnce) {
  double start = 1e300;
  double end = 1e300 + 1;
  NormaliseArcAngles(start, end);  // must terminate
  EXPECT_TRUE(std::isfinite(start));

  double nanStart = std::numeric_limits<double>::quiet_NaN();
  double nanEnd = 10;
  NormaliseArcAngles(nanStart, nanEnd);
  EXPECT_EQ(nanEnd, 10);
}

}  // namespace
}  // namespace nvx
