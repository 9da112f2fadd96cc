// Points on arcs and the midpoints of elements.
#include <gtest/gtest.h>

#include <optional>

#include "core/ElementStore.h"
#include "geometry/ArcPoints.h"

namespace nvx {
namespace {

// The circle is centred at (1, 2) with radius 2, so 450 degrees wraps to the same point as 90, (1,
// 4), and -90 gives (1, 0). The array overload reads the centre from P[1], P[2] and the radius
// from P[4], so the z of 9 in P[3] leaves y at 2 + 2 = 4.
TEST(PointOnArcTest, AnglesInDegreesAnticlockwiseFromX) {
  const Circle c{1, 2, 2};
  const struct {
    double degrees, x, y;
  } cases[] = {{0, 3, 2}, {90, 1, 4}, {180, -1, 2}, {450, 1, 4}, {-90, 1, 0}};
  for (const auto& k : cases) {
    const Point2 p = PointOnArc(c, k.degrees);
    EXPECT_NEAR(p.x, k.x, 1e-12) << k.degrees;
    EXPECT_NEAR(p.y, k.y, 1e-12) << k.degrees;
  }
  const Point2 fromElement = PointOnArc(std::array<double, 7>{0, 1, 2, 9, 2, 0, 0}, 90);
  EXPECT_NEAR(fromElement.y, 4, 1e-12);
}

// Lines average z from P[3] and P[6] (0 and 6 give 3). Hand lines ignore their half width in P[6]
// and keep z 5. Arcs take the middle angle at their centre z: 0..180 at 90 degrees gives (1, 3),
// and 350..370 at 360 gives (3, 1). Points and text have no midpoint.
TEST(ElementMidpointTest, PerElementType) {
  const struct {
    const char* name;
    int type;
    std::array<double, 7> P;
    std::optional<Point3> expected;
  } cases[] = {
      {"line_averages_z", element_type::kLine, {0, 0, 0, 0, 4, 2, 6}, Point3{2, 1, 3}},
      {"hand_line_keeps_start_z", element_type::kHandLine, {0, 0, 0, 5, 4, 2, 0.5}, Point3{2, 1, 5}},
      {"half_circle", element_type::kArc, {0, 1, 1, 7, 2, 0, 180}, Point3{1, 3, 7}},
      {"arc_across_zero", element_type::kArc, {0, 1, 1, 7, 2, 350, 370}, Point3{3, 1, 7}},
      {"point_has_none", element_type::kPoint, {0, 1, 1, 7, 0, 0, 0}, std::nullopt},
      {"text_has_none", element_type::kText, {0, 1, 1, 7, 0, 0, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    ElementBuffer e;
    e.type = c.type;
    e.P = c.P;
    const std::optional<Point3> m = ElementMidpoint(e);
    ASSERT_EQ(m.has_value(), c.expected.has_value()) << c.name;
    if (!m) continue;
    EXPECT_NEAR(m->x, c.expected->x, 1e-12) << c.name;
    EXPECT_NEAR(m->y, c.expected->y, 1e-12) << c.name;
    // z is compared exactly because it is copied or averaged, never found by trigonometry.
    EXPECT_EQ(m->z, c.expected->z) << c.name;
  }
}

}  // namespace
}  // namespace nvx
