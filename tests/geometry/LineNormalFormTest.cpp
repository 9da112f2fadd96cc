// The guarded root, the geometric tolerance and the normal form of a line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/NumericLibrary.h"
#include "geometry/LineNormalForm.h"
#include "geometry/Tolerance.h"

namespace nvx {
namespace {

// Each case pairs an input to SafeRoot with the value it must match within 1e-15; inputs lie on
// both sides of, inside and on the edges of the band |x| < 1e-6.
struct RootCase {
  const char* name;
  double x;
  double expected;
};

// In the band |x| < 1e-6 the value is 1/2 * (sqrt|x| + x / sqrt(x + 1)), worked out by hand.
const RootCase kRootCases[] = {
    {"square_number", 4, 2},
    {"band_edge_is_a_plain_root", 1e-6, 1e-3},
    {"negative_is_zero", -4, 0},
    {"negative_band_edge_is_zero", -1e-6, 0},
    {"zero", 0, 0},
    {"small_positive_in_band", 1e-7, 0.5 * (3.1622776601683794e-4 + 0.99999995e-7)},
    {"small_negative_in_band_stays_positive", -1e-7, 0.5 * (3.1622776601683794e-4 - 1.00000005e-7)},
};

class SafeRootTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(SafeRootTest, Value) {
  const RootCase& c = GetParam();
  const double root = SafeRoot(c.x);
  EXPECT_NEAR(root, c.expected, 1e-15);
  // A zero expectation must come out exactly 0.0, so negative inputs and zero leave no tiny
  // residue or negative zero difference.
  if (c.expected == 0) {
    EXPECT_EQ(root, 0.0);
  }
  // Inside the band the root stays below 5e-4 in size; for example 1e-7 gives about 0.5 *
  // (3.162e-4 + 1e-7) = 1.582e-4, half the plain root.
  if (std::fabs(c.x) < 1e-6) {
    EXPECT_LT(std::fabs(root), 5e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Roots, SafeRootTest, ::testing::ValuesIn(kRootCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeomToleranceTest, FifthOfChainingToleranceWithDefaultForUnusableSettings) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double setting;
    double expected;
  } cases[] = {{0.001, 0.0002}, {0.05, 0.01}, {0, 0.0002}, {-1, 0.0002}, {nan, 0.0002}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GeomTolerance(c.setting), c.expected) << c.setting;
  EXPECT_DOUBLE_EQ(kDefaultGeomTolerance, 0.0002);
}

// The 3-4-5 line from (1, 1) to (4, 5): sine 0.8, cosine 0.6, k = 1 * 0.8 - 1 * 0.6.
TEST(LineNormalFormTest, SineCosineAndConstantOfAnObliqueLine) {
  // s = dy / length = 4 / 5, c = dx / length = 3 / 5, and k = x1 * s - y1 * c = 0.8 - 0.6 = 0.2,
  // so every point on the line satisfies x * s - y * c = k.
  const LineNormalForm f = MakeLineNormalForm(1, 1, 4, 5);
  EXPECT_DOUBLE_EQ(f.s, 0.8);
  EXPECT_DOUBLE_EQ(f.c, 0.6);
  EXPECT_DOUBLE_EQ(f.k, 0.2);
  EXPECT_DOUBLE_EQ(f.dx, 3);
  EXPECT_DOUBLE_EQ(f.dy, 4);
  EXPECT_DOUBLE_EQ(f.lengthSquared, 25);
  EXPECT_NEAR(4 * f.s - 5 * f.c, f.k, 1e-15);  // the end lies on it too
  EXPECT_NEAR(f.Direction(), std::atan2(4.0, 3.0), 1e-15);
}

TEST(LineNormalFormTest, PositiveOffsetMovesToTheRightOfTheDirection) {
  const LineNormalForm f = MakeLineNormalForm(1, 1, 4, 5);
  // The right-hand normal of the direction (0.6, 0.8) is (0.8, -0.6).
  const LineEquation right = f.Equation().Offset(5);
  EXPECT_NEAR(5 * right.s - (-2) * right.c, right.k, 1e-12);  // (1, 1) + 5 * (0.8, -0.6)
  const LineEquation left = f.Equation().Offset(-5);
  EXPECT_NEAR(-3 * left.s - 4 * left.c, left.k, 1e-12);  // (1, 1) - 5 * (0.8, -0.6)
}

TEST(LineNormalFormTest, ZeroLengthLineGivesZeroDirectionWithoutDividingByZero) {
  // For coincident ends lengthSquared is replaced by kZeroLengthGuard and s, c and k come out
  // exactly zero, which is why IntersectLines reports such a line as parallel.
  const LineNormalForm f = MakeLineNormalForm(2, 3, 2, 3);
  EXPECT_EQ(f.lengthSquared, kZeroLengthGuard);
  EXPECT_EQ(f.s, 0);
  EXPECT_EQ(f.c, 0);
  EXPECT_EQ(f.k, 0);
}

TEST(LineNormalFormTest, ElementParametersGiveStartAndEnd) {
  // LineNormalFormOf takes the start from P[1], P[2] and the end from P[4], P[5]; P[3] and P[6]
  // hold the zs.
  const std::array<double, 7> P = {0, 10, 0, 7, 10, -4, 7};  // from (10, 0) down to (10, -4)
  const LineNormalForm f = LineNormalFormOf(P);
  // dx = 0 and dy = -4, so s = -1, c = 0 and k = 10 * -1 - 0 * 0 = -10; Direction reports this
  // downward line as 3π/2 where atan2 would give -π/2.
  EXPECT_DOUBLE_EQ(f.s, -1);
  EXPECT_DOUBLE_EQ(f.c, 0);
  EXPECT_DOUBLE_EQ(f.k, -10);
  EXPECT_NEAR(f.Direction(), 3 * kPi / 2, 1e-15);
}

}  // namespace
}  // namespace nvx
