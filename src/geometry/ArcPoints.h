// Points on an arc and the midpoint of a line or arc element.
#pragma once

#include <array>
#include <optional>

#include "geometry/PlaneShapes.h"

namespace nvx {

struct ElementBuffer;

// The point of the circle at `degrees` (anticlockwise from +X).
Point2 PointOnArc(const Circle& circle, double degrees);
// The same for an arc element: centre (P1, P2), radius P4.
Point2 PointOnArc(const std::array<double, 7>& P, double degrees);

// The middle of a line (types 1 and 3) or arc (type 2) element; empty for any other type.
// A hand-rough line keeps its start z, as its P6 is a half width; an arc has its centre z.
std::optional<Point3> ElementMidpoint(const ElementBuffer& element);

}  // namespace nvx
