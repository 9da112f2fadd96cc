// Arc angles come out in normal form: 0 <= start < 360, start < end <= start + 360.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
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

// Angles in normal form come back bit for bit, also beside the places where rounding to three
// places decides: a start just short of 359.9995 still rounds below a turn, and ends 0.0015 or
// more past the start still round apart from it.
TEST(ArcAnglesTest, NormalAnglesStayExactly) {
  const std::pair<double, double> normal[] = {
      {0, 360}, {10, 20}, {-0.0, 90}, {0.1, 0.1 + 0.0021}, {10, 10.0015}, {10, 10.0021}, {123.4567, 123.4587},
      {359.9989, 400}, {359.999, 360.001}, {359.99949, 719}, {45, 1000}, {200, 560},
  };
  for (const auto& [start, end] : normal) {
    SCOPED_TRACE(testing::Message() << start << " to " << end);
    double s = start;
    double e = end;
    NormaliseArcAngles(s, e);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(s), std::bit_cast<std::uint64_t>(start));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(e), std::bit_cast<std::uint64_t>(end));
  }
}

// Just inside those places the rule still acts: 10.0004 rounds to the same 10.000 as the start
// (a full circle), and 359.9995 rounds up to 360, so a whole turn comes off both angles.
TEST(ArcAnglesTest, AnglesBesideTheRoundingPlacesStillChange) {
  double start = 10;
  double end = 10.0004;
  NormaliseArcAngles(start, end);
  EXPECT_EQ(start, 10);
  EXPECT_NEAR(end, 370.0004, 1e-9);

  start = 359.9995;
  end = 370;
  NormaliseArcAngles(start, end);
  EXPECT_NEAR(start, -0.0005, 1e-9);
  EXPECT_NEAR(end, 10, 1e-9);
}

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
