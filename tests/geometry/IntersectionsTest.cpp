// Crossings of lines and circles: results, the tolerance edges, and invariance under symmetry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/Intersections.h"
#include "geometry/Tolerance.h"

namespace nvx {
namespace {

constexpr double kTol = kDefaultGeomTolerance;
constexpr double kNear = 1e-9;

LineEquation Line(double x1, double y1, double x2, double y2) {
  return MakeLineNormalForm(x1, y1, x2, y2).Equation();
}

void ExpectPoint(const Point2& actual, double x, double y, double within = kNear) {
  EXPECT_NEAR(actual.x, x, within);
  EXPECT_NEAR(actual.y, y, within);
}

// ---- two lines

TEST(IntersectLinesTest, CrossingPoints) {
  const struct {
    LineEquation a, b;
    double x, y;
  } cases[] = {
      {Line(0, 1, 10, 1), Line(3, -5, 3, 5), 3, 1},        // y = 1 and x = 3
      {Line(0, 0, 4, 2), Line(0, 3, 3, 0), 2, 1},          // y = x/2 and y = 3 - x
      {Line(0, 0, 10, 0), Line(0, 5, 1000, 6), -5000, 0},  // 1 in 1000 is not parallel
  };
  for (const auto& c : cases) {
    const PointResult r = IntersectLines(c.a, c.b, kTol);
    ASSERT_TRUE(r.Found());
    ExpectPoint(r.point, c.x, c.y, 1e-7);
  }
}

TEST(IntersectLinesTest, ParallelByDeterminantEvenWhenTheyMeetFarAway) {
  const LineEquation base = Line(0, 0, 10, 0);
  // Exactly parallel; 1 in 10000 (determinant 1e-4, below 2e-4) meets at x = -50000; and
  // 1 in 1000 once a chaining tolerance of 0.01 makes the geometric tolerance 0.002.
  EXPECT_EQ(IntersectLines(base, Line(0, 5, 10, 5), kTol).error, GeometryError::ParallelLines);
  EXPECT_EQ(IntersectLines(base, Line(0, 5, 10000, 6), kTol).error, GeometryError::ParallelLines);
  EXPECT_EQ(IntersectLines(base, Line(0, 5, 1000, 6), GeomTolerance(0.01)).error,
            GeometryError::ParallelLines);
  // A degenerate (zero-length) line has no direction at all.
  EXPECT_EQ(IntersectLines(base, Line(3, 3, 3, 3), kTol).error, GeometryError::ParallelLines);
}

// ---- a line and a circle

struct LineCircleCase {
  const char* name;
  Circle circle;
  GeometryError error;
  Point2 plus, minus;  // the crossings for selector +1 and -1
};

// The line is the X axis running towards +X; +1 takes the crossing further back (smaller x).
const LineCircleCase kLineCircleCases[] = {
    {"through_centre", {0, 0, 5}, GeometryError::None, {-5, 0}, {5, 0}},
    {"off_centre_3_4_5", {2, 3, 5}, GeometryError::None, {-2, 0}, {6, 0}},
    {"negative_radius_same_as_positive", {2, 3, -5}, GeometryError::None, {-2, 0}, {6, 0}},
    {"touching_one_point", {2, 5, 5}, GeometryError::None, {2, 0}, {2, 0}},
    {"gap_within_tangency_threshold_one_point", {2, 4.999995, 5}, GeometryError::None, {2, 0}, {2, 0}},
    {"missing_by_less_than_tolerance_touches", {2, 5.0001, 5}, GeometryError::None, {2, 0}, {2, 0}},
    {"missing_by_more_than_tolerance", {2, 5.001, 5}, GeometryError::LineMissesCircle, {}, {}},
    {"missing_below", {2, -5.001, 5}, GeometryError::LineMissesCircle, {}, {}},
};

class IntersectLineCircleTest : public ::testing::TestWithParam<LineCircleCase> {};

TEST_P(IntersectLineCircleTest, BothSelectors) {
  const LineCircleCase& c = GetParam();
  const LineEquation axis = Line(-10, 0, 10, 0);
  const PointResult plus = IntersectLineCircle(axis, c.circle, +1, kTol);
  const PointResult minus = IntersectLineCircle(axis, c.circle, -1, kTol);
  EXPECT_EQ(plus.error, c.error);
  EXPECT_EQ(minus.error, c.error);
  if (c.error != GeometryError::None) return;
  ExpectPoint(plus.point, c.plus.x, c.plus.y);
  ExpectPoint(minus.point, c.minus.x, c.minus.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntersectLineCircleTest, ::testing::ValuesIn(kLineCircleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- two circles

struct CirclesCase {
  const char* name;
  Circle a, b;
  GeometryError error;
  Point2 plus, minus;
  double chordDistance;  // what the caller's centre distance becomes
};

// +1 takes the crossing to the left of the direction from a's centre to b's.
const CirclesCase kCirclesCases[] = {
    {"two_crossings", {0, 0, 5}, {8, 0, 5}, GeometryError::None, {4, 3}, {4, -3}, -4},
    {"two_crossings_vertical", {1, 1, 5}, {1, 9, 5}, GeometryError::None, {-2, 5}, {4, 5}, -4},
    {"touching_externally", {0, 0, 3}, {5, 0, 2}, GeometryError::None, {3, 0}, {3, 0}, -3},
    {"touching_internally", {0, 0, 5}, {2, 0, 3}, GeometryError::None, {5, 0}, {5, 0}, -5},
    {"small_inside_touching_big", {2, 0, 3}, {0, 0, 5}, GeometryError::None, {5, 0}, {5, 0}, 3},
    {"apart", {0, 0, 3}, {6, 0, 2}, GeometryError::CirclesApart, {}, {}, 6},
    {"one_inside_the_other", {0, 0, 5}, {1, 0, 2}, GeometryError::CirclesApart, {}, {}, 1},
    {"concentric_equal_radii", {3, 3, 5}, {3, 3, 5}, GeometryError::ConcentricCircles, {}, {}, 0},
    {"concentric_before_nested", {3, 3, 5}, {3, 3, 2}, GeometryError::ConcentricCircles, {}, {}, 0},
    // A distance below 1e-3 comes out of the guarded root as 1/2 * (d + d^2).
    {"centres_closer_than_tolerance",
     {3, 3, 5},
     {3.0001, 3, 5},
     GeometryError::ConcentricCircles,
     {},
     {},
     0.5 * (1e-4 + 1e-8)},
};

class IntersectCirclesTest : public ::testing::TestWithParam<CirclesCase> {};

TEST_P(IntersectCirclesTest, BothSelectors) {
  const CirclesCase& c = GetParam();
  const double D = CentreDistance(c.a, c.b);
  const CircleCrossing plus = IntersectCircles(c.a, c.b, D, +1, kTol);
  const CircleCrossing minus = IntersectCircles(c.a, c.b, D, -1, kTol);
  EXPECT_EQ(plus.error, c.error);
  EXPECT_EQ(minus.error, c.error);
  EXPECT_NEAR(plus.chordDistance, c.chordDistance, kNear);
  if (c.error != GeometryError::None) return;
  ExpectPoint(plus.point, c.plus.x, c.plus.y);
  ExpectPoint(minus.point, c.minus.x, c.minus.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntersectCirclesTest, ::testing::ValuesIn(kCirclesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntersectCirclesTest, CentreDistanceThatDoesNotFitTheCentresIsRefusedNotRooted) {
  // Centres 3 apart given as 10 apart: the chord would lie 4.5 from a circle of radius 1.
  const CircleCrossing r = IntersectCircles({0, 0, 1}, {3, 0, 10}, 10, +1, kTol);
  EXPECT_EQ(r.error, GeometryError::TangencyImpossible);
  EXPECT_NEAR(r.chordDistance, 4.5, kNear);
}

TEST(IntersectCirclesTest, CirclesMissingByLessThanToleranceTouch) {
  // The touching point lies (D^2 + ra^2 - rb^2) / (2D) from the first centre, towards the second.
  const struct {
    const char* name;
    Circle a, b;
    double x;
  } cases[] = {
      {"apart_by_1e-4", {0, 0, 3}, {5.0001, 0, 2}, 30.00100001 / 10.0002},
      {"inside_by_1e-4", {0, 0, 5}, {1.9999, 0, 3}, (3.99960001 + 25 - 9) / 3.9998},
  };
  for (const auto& c : cases) {
    const CircleCrossing plus = IntersectCircles(c.a, c.b, CentreDistance(c.a, c.b), +1, kTol);
    const CircleCrossing minus = IntersectCircles(c.a, c.b, CentreDistance(c.a, c.b), -1, kTol);
    ASSERT_TRUE(plus.Found() && minus.Found()) << c.name;
    ExpectPoint(plus.point, c.x, 0, 1e-9);
    ExpectPoint(minus.point, c.x, 0, 1e-9);
  }
}

// ---- symmetry: the same question asked the other way round gives the matching answer

struct Mirror {
  const char* name;
  double ax, ay, bx, by;  // (x, y) -> (ax*x + ay*y + dx, bx*x + by*y + dy)
  double dx, dy;
  bool reflects;  // turns left into right

  Point2 operator()(const Point2& p) const { return {ax * p.x + ay * p.y + dx, bx * p.x + by * p.y + dy}; }
  Circle operator()(const Circle& c) const {
    const Point2 p = (*this)(Point2{c.x, c.y});
    return {p.x, p.y, c.r};
  }
};

const Mirror kMirrors[] = {
    {"mirror_in_y_axis", -1, 0, 0, 1, 0, 0, true},  {"mirror_in_x_axis", 1, 0, 0, -1, 0, 0, true},
    {"mirror_in_diagonal", 0, 1, 1, 0, 0, 0, true}, {"shift", 1, 0, 0, 1, 100, -50, false},
    {"quarter_turn", 0, -1, 1, 0, 0, 0, false},
};

class SymmetryTest : public ::testing::TestWithParam<Mirror> {};

// A general position: an oblique line, a circle it cuts, a second circle cutting the first.
const Point2 kStart{1, 2};
const Point2 kEnd{7, 5};
const Circle kCircle{4, 1, 3};
const Circle kOther{6, 4, 2.5};

LineEquation LineThrough(const Point2& a, const Point2& b) { return Line(a.x, a.y, b.x, b.y); }

TEST_P(SymmetryTest, LinesCrossWhereTheirImagesCross) {
  const Mirror& m = GetParam();
  const Point2 p{-3, 6};
  const Point2 q{5, -2};
  const PointResult original = IntersectLines(LineThrough(kStart, kEnd), LineThrough(p, q), kTol);
  const PointResult swapped = IntersectLines(LineThrough(p, q), LineThrough(kStart, kEnd), kTol);
  const PointResult image = IntersectLines(LineThrough(m(kStart), m(kEnd)), LineThrough(m(p), m(q)), kTol);
  ASSERT_TRUE(original.Found() && swapped.Found() && image.Found());
  ExpectPoint(swapped.point, original.point.x, original.point.y);
  const Point2 expected = m(original.point);
  ExpectPoint(image.point, expected.x, expected.y);
}

TEST_P(SymmetryTest, LineCircleSelectorFollowsTheLineDirection) {
  const Mirror& m = GetParam();
  for (int selector : {+1, -1}) {
    const PointResult original = IntersectLineCircle(LineThrough(kStart, kEnd), kCircle, selector, kTol);
    // Reversing the line swaps the selectors; the image keeps them, as the line turns with it.
    const PointResult reversed = IntersectLineCircle(LineThrough(kEnd, kStart), kCircle, -selector, kTol);
    const PointResult image =
        IntersectLineCircle(LineThrough(m(kStart), m(kEnd)), m(kCircle), selector, kTol);
    ASSERT_TRUE(original.Found() && reversed.Found() && image.Found());
    ExpectPoint(reversed.point, original.point.x, original.point.y);
    const Point2 expected = m(original.point);
    ExpectPoint(image.point, expected.x, expected.y);
  }
}

TEST_P(SymmetryTest, CircleCrossingSelectorFollowsTheSideOfTheCentreLine) {
  const Mirror& m = GetParam();
  const double D = CentreDistance(kCircle, kOther);
  for (int selector : {+1, -1}) {
    const CircleCrossing original = IntersectCircles(kCircle, kOther, D, selector, kTol);
    const CircleCrossing swapped = IntersectCircles(kOther, kCircle, D, -selector, kTol);
    const CircleCrossing image =
        IntersectCircles(m(kCircle), m(kOther), D, m.reflects ? -selector : selector, kTol);
    ASSERT_TRUE(original.Found() && swapped.Found() && image.Found());
    ExpectPoint(swapped.point, original.point.x, original.point.y);
    const Point2 expected = m(original.point);
    ExpectPoint(image.point, expected.x, expected.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Transforms, SymmetryTest, ::testing::ValuesIn(kMirrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nvx
