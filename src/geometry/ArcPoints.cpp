/*
 * Turns arc angles into points by the circle's parametric form and finds the midpoint of line and
 * arc elements.
 */
#include "geometry/ArcPoints.h"

#include <cmath>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"

namespace nvx {

Point2 PointOnArc(const Circle& circle, double degrees) {
  const double a = PBDEGTORAD(degrees);
  return {circle.x + circle.r * std::cos(a), circle.y + circle.r * std::sin(a)};
}

Point2 PointOnArc(const std::array<double, 7>& P, double degrees) {
  return PointOnArc(Circle{P[1], P[2], P[4]}, degrees);
}

std::optional<Point3> ElementMidpoint(const ElementBuffer& element) {
  const auto& P = element.P;
  switch (element.type) {
    case element_type::kLine:
      return Point3{(P[1] + P[4]) / 2, (P[2] + P[5]) / 2, (P[3] + P[6]) / 2};
    case element_type::kHandLine:
      return Point3{(P[1] + P[4]) / 2, (P[2] + P[5]) / 2, P[3]};
    case element_type::kArc: {
      // The middle angle is start plus half the sweep: 350 to 370 gives 360, which cos and sin
      // place on the +X axis, as for 0.
      const Point2 middle = PointOnArc(P, P[5] + (P[6] - P[5]) / 2);
      return Point3{middle.x, middle.y, P[3]};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace nvx
