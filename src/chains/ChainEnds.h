// Which stored elements a chain can take, and their two ends.
#pragma once

#include <optional>

#include "core/ElementStore.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

// The two ends of a chainable element in the direction it is stored: a line's two points, a
// hand line's at its start z, an arc's at its start and end angle at the centre z.
struct ElementEnds {
  Point3 first, second;
  bool arc = false;
  bool fullCircle = false;  // its sweep, to three places, is a whole turn
};

// Nothing for an element that chaining passes over whatever its tag: points, dimensions, text,
// deleted or invalid elements, the plate outline, and elements on hidden layers.
std::optional<ElementEnds> ChainableEnds(const Workspace& ws, const ElementRecord& record);

// Two points join when they differ by less than `tolerance` in each of x, y and z. The
// difference is taken to ten decimals, so that a gap written as the tolerance (10.001 against
// 10 with 0.001) does not join because its binary form falls a hair short of it.
bool ChainPointsMeet(const Point3& a, const Point3& b, double tolerance);

}  // namespace nvx
