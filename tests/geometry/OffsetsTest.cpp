// Offsetting lines and arcs towards a side point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/Offsets.h"

namespace nvx {
namespace {

// A 3D segment, a 2D side point and a distance, with the ends expected after moving the segment
// that distance along the normal that points towards the side point.
struct LineOffsetCase {
  const char* name;
  Point3 start, end;
  Point2 side;
  double distance;
  Point3 newStart, newEnd;
};

// Unit normals of the direction (10, +-0.1): (0.1, 10) / sqrt(100.01) and its mirror.
const double kN1 = 0.1 / std::sqrt(100.01);
// Both directions (10, -0.1) and (10, 0.1) have unit normals with components kN1 and kN2; the sign
// on kN2 picks which of the two the side point selects.
const double kN2 = 10 / std::sqrt(100.01);

const LineOffsetCase kLineCases[] = {
    {"side_above", {0, 0, 1}, {10, 0, 2}, {5, 3}, 2, {0, 2, 1}, {10, 2, 2}},
    {"side_below", {0, 0, 1}, {10, 0, 2}, {5, -3}, 2, {0, -2, 1}, {10, -2, 2}},
    {"leftwards_line_side_below", {10, 0, 0}, {0, 0, 0}, {5, -3}, 2, {10, -2, 0}, {0, -2, 0}},
    // The normal of (3, 4) towards (0, 5) is (-0.8, 0.6).
    {"oblique_left_side", {0, 0, 0}, {3, 4, 0}, {0, 5}, 5, {-4, 3, 0}, {-1, 7, 0}},
    {"oblique_right_side", {0, 0, 0}, {3, 4, 0}, {5, 0}, 5, {4, -3, 0}, {7, 1, 0}},
    // Direction just below 360 degrees, side point at 31 degrees: the angles straddle 0.
    {"direction_below_full_turn_side_above",
     {0, 0, 0},
     {10, -0.1, 0},
     {5, 3},
     2,
     {2 * kN1, 2 * kN2, 0},
     {10 + 2 * kN1, -0.1 + 2 * kN2, 0}},
    // Direction just above 0, side point at 329 degrees.
    {"direction_above_zero_side_below",
     {0, 0, 0},
     {10, 0.1, 0},
     {5, -3},
     2,
     {2 * kN1, -2 * kN2, 0},
     {10 + 2 * kN1, 0.1 - 2 * kN2, 0}},
};

class LineOffsetTest : public ::testing::TestWithParam<LineOffsetCase> {};

TEST_P(LineOffsetTest, MovesTowardsTheSidePoint) {
  const LineOffsetCase& c = GetParam();
  const LineOffset r = OffsetLineTowards(c.start, c.end, c.side, c.distance);
  ASSERT_TRUE(r.Found());
  EXPECT_NEAR(r.start.x, c.newStart.x, 1e-12);
  EXPECT_NEAR(r.start.y, c.newStart.y, 1e-12);
  // Each z is compared exactly, since the offset moves only x and y and keeps each end's own z, 1
  // and 2 in side_above.
  EXPECT_EQ(r.start.z, c.newStart.z);
  EXPECT_NEAR(r.end.x, c.newEnd.x, 1e-12);
  EXPECT_NEAR(r.end.y, c.newEnd.y, 1e-12);
  EXPECT_EQ(r.end.z, c.newEnd.z);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineOffsetTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineOffsetTest, ZeroDistanceIsRefused) {
  // A zero distance is reported as ZeroLength rather than returning an unmoved copy.
  EXPECT_EQ(OffsetLineTowards({0, 0, 0}, {10, 0, 0}, {5, 3}, 0).error, GeometryError::ZeroLength);
}

TEST(ArcOffsetTest, GrowsTowardsAnOutsidePointAndShrinksOtherwise) {
  const struct {
    const char* name;
    Point2 side;
    double distance;
    GeometryError error;
    double radius;
  } cases[] = {
      {"outside_grows", {7, 0}, 1, GeometryError::None, 6},
      {"inside_shrinks", {3, 0}, 1, GeometryError::None, 4},
      {"on_the_arc_shrinks", {0, -5}, 1, GeometryError::None, 4},
      {"shrinking_to_zero", {3, 0}, 5, GeometryError::OffsetBeyondRadius, 0},
      {"shrinking_past_zero", {0, 1}, 6, GeometryError::OffsetBeyondRadius, 0},
  };
  for (const auto& c : cases) {
    // The arc is centred at the origin with radius 5: an outside point grows it to 5 + 1 = 6, an
    // inside point or one on the arc shrinks it to 4, and shrinking by 5 or 6 would leave 0 or -1,
    // both OffsetBeyondRadius.
    const RadiusOffset r = OffsetArcTowards({0, 0, 5}, c.side, c.distance);
    EXPECT_EQ(r.error, c.error) << c.name;
    // The radius is compared only on success; failing cases list 0 and it is not checked.
    if (r.Found()) {
      EXPECT_DOUBLE_EQ(r.radius, c.radius) << c.name;
    }
  }
}

}  // namespace
}  // namespace nvx
