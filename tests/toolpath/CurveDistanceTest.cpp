// Exact distances between lines and arcs: crossings, ends, and inner points square to both.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "toolpath/CurveDistance.h"

namespace nvx {
namespace {

Curve Line(double x1, double y1, double x2, double y2) { return {false, {x1, y1}, {x2, y2}, {}, 0, 0, 0}; }

// An arc about (cx, cy) from `start` degrees turning `sweep` degrees.
Curve Arc(double cx, double cy, double r, double start, double sweep) {
  const auto at = [&](double degrees) {
    const double a = degrees * M_PI / 180;
    return Point2{cx + r * std::cos(a), cy + r * std::sin(a)};
  };
  return {true, at(start), at(start + sweep), {cx, cy}, r, start, sweep};
}

struct DistanceCase {
  std::string name;
  Curve first, second;
  double distance;
  Point2 onFirst;
};

const std::vector<DistanceCase> kCases = {
    {"lines_crossing", Line(0, 0, 10, 10), Line(0, 10, 10, 0), 0, {5, 5}},
    {"lines_parallel", Line(0, 0, 10, 0), Line(2, 1.5, 8, 1.5), 1.5, {2, 0}},
    {"line_end_to_line", Line(0, 0, 4, 0), Line(5, -3, 5, 3), 1, {4, 0}},
    // The line passes over the top of the arc, 2 above it, far from both of its ends.
    {"line_over_an_arc", Line(-10, 7, 10, 7), Arc(0, 0, 5, 30, 120), 2, {0, 7}},
    {"arc_under_a_line", Arc(0, 0, 5, 30, 120), Line(-10, 7, 10, 7), 2, {0, 5}},
    {"line_through_an_arc", Line(-10, 4, 10, 4), Arc(0, 0, 5, 0, 180), 0, {-3, 4}},
    // The line crosses the circle, but where the arc is not: the arc's end is nearest.
    {"line_past_an_arc", Line(-10, 0, 10, 0), Arc(0, 0, 5, 60, 60), 5 * std::sin(M_PI / 3), {2.5, 0}},
    // Two arcs facing each other across the line through their centres.
    {"arcs_facing", Arc(0, 0, 5, -45, 90), Arc(12, 0, 5, 135, 90), 2, {5, 0}},
    {"arcs_crossing", Arc(0, 0, 5, -90, 180), Arc(8, 0, 5, 90, 180), 0, {4, 3}},
    {"concentric_arcs", Arc(0, 0, 5, 0, 90), Arc(0, 0, 7, 45, 90), 2, {5 * M_SQRT1_2, 5 * M_SQRT1_2}},
    // A clockwise arc, as the cut of a hole turns.
    {"clockwise_arc_inside_a_circle", Arc(0, 0, 3, 90, -180), Arc(0, 0, 4, 0, 360), 1, {0, 3}},
};

class CurveDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(CurveDistanceTest, IsTheLeastBetweenAnyTwoPoints) {
  const DistanceCase& c = GetParam();
  Point2 at;
  EXPECT_NEAR(CurveDistance(c.first, c.second, &at), c.distance, 1e-9);
  // The point reached lies on the first curve, the distance away from the second.
  EXPECT_NEAR(PointDistance(c.second, at), c.distance, 1e-9);
  EXPECT_NEAR(PointDistance(c.first, at), 0, 1e-9);
  if (c.distance > 0) {
    EXPECT_NEAR(at.x, c.onFirst.x, 1e-9);
    EXPECT_NEAR(at.y, c.onFirst.y, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveDistanceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

// Against points sampled finely along both curves: never nearer than the exact figure, and
// within the sampling's reach of it.
TEST(CurveDistanceSampled, AgreesWithFineSampling) {
  const std::vector<Curve> curves = {Line(0, 0, 10, 3), Arc(4, 6, 3, 200, 130), Arc(12, 1, 4, 100, -150),
                                     Line(5, 9, 14, 9), Arc(3, -2, 2, 0, 270)};
  for (const Curve& a : curves) {
    for (const Curve& b : curves) {
      if (&a == &b) continue;
      double sampled = 1e9;
      for (int i = 0; i <= 2000; ++i) {
        const double t = i / 2000.0;
        const Point2 p = a.arc ? Point2{a.centre.x + a.radius * std::cos((a.startDegrees + a.sweepDegrees * t) * M_PI / 180),
                                        a.centre.y + a.radius * std::sin((a.startDegrees + a.sweepDegrees * t) * M_PI / 180)}
                               : Point2{a.a.x + (a.b.x - a.a.x) * t, a.a.y + (a.b.y - a.a.y) * t};
        sampled = std::min(sampled, PointDistance(b, p));
      }
      const double exact = CurveDistance(a, b, nullptr);
      EXPECT_LE(exact, sampled + 1e-12);
      EXPECT_NEAR(exact, sampled, 0.01);
    }
  }
}

}  // namespace
}  // namespace nvx
