/*
 * Moves the geometry carried by the mouse in the plane: it turns it or mirrors it about a handle,
 * and shifts each record as it becomes an element. Every transform works only on a record's (x, y)
 * positions, by way of PointIndices and MapPoints. The z values and an arc's radius are left as
 * they are, and arc angles are adjusted alongside. Arc angles are normalised only in
 * CarriedAsElement.
 */
#include "geometry/CarriedGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "core/ElementStore.h"
#include "core/TransformState.h"
#include "geometry/ArcAngles.h"

namespace nvx {

namespace {

// The (x, y) pairs of a record that are positions, by index of their x in P: a line's two
// ends, one point for everything else. An arc's pair is its centre.
std::vector<int> PointIndices(const CarriedElement& record) {
  // A hatch line stores two ends like a line. Every other type, including an arc through its
  // centre, has one position at P[1], P[2].
  switch (record.type) {
    case element_type::kLine:
    case element_type::kHandLine:
    case element_type::kHatch: return {1, 4};
    default: return {1};
  }
}

// Moves each position of `record` through `map`.
template <typename Map>
void MapPoints(CarriedElement& record, Map map) {
  // Only x and y change, and P[x + 2] (z) is left as it is.
  for (const int i : PointIndices(record)) {
    const auto x = static_cast<std::size_t>(i);
    const Point2 p = map(Point2{record.P[x], record.P[x + 1]});
    record.P[x] = p.x;
    record.P[x + 1] = p.y;
  }
}

}  // namespace

Point2 CarriedHandle(const std::vector<CarriedElement>& carried) {
  if (carried.empty()) return {};
  return {carried.front().P[1], carried.front().P[2]};
}

void RotateCarried(std::vector<CarriedElement>& carried, double degrees) {
  // The handle is taken before any record moves. The first record's point therefore turns about
  // itself and stays put.
  const Point2 about = CarriedHandle(carried);
  const double radians = degrees * std::numbers::pi / 180;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const auto turn = [&](Point2 p) {
    const double x = p.x - about.x;
    const double y = p.y - about.y;
    // A standard rotation about the handle. For example, at 90 degrees a point one unit right of
    // the handle goes to one unit above it.
    return Point2{about.x + x * c - y * s, about.y + x * s + y * c};
  };
  for (CarriedElement& record : carried) {
    MapPoints(record, turn);
    if (record.type == element_type::kArc) {
      // The angles are only raised here and may leave their usual range until CarriedAsElement
      // normalises them.
      record.P[5] += degrees;
      record.P[6] += degrees;
    }
  }
}

void MirrorCarried(std::vector<CarriedElement>& carried) {
  const double x0 = CarriedHandle(carried).x;
  for (CarriedElement& record : carried) {
    MapPoints(record, [x0](Point2 p) { return Point2{2 * x0 - p.x, p.y}; });
    if (record.type != element_type::kArc) continue;
    // Start and end are exchanged because a mirror reverses direction. For example, 30 to 90
    // becomes 90 to 150, and 200 to 270 becomes -90 to -20, which is raised to 270 to 340.
    double start = 180 - record.P[6];
    double end = 180 - record.P[5];
    if (start < 0 && end < 0) {
      start += 360;
      end += 360;
    }
    record.P[5] = start;
    record.P[6] = end;
  }
}

ElementBuffer CarriedAsElement(const CarriedElement& record, double dx, double dy) {
  // The work is done on a copy, so the carried record keeps its own position for the next
  // placement.
  CarriedElement moved = record;
  MapPoints(moved, [dx, dy](Point2 p) { return Point2{p.x + dx, p.y + dy}; });
  ElementBuffer e;
  e.type = moved.type;
  e.layer = moved.layer;
  e.colour = moved.colour;
  e.P = moved.P;
  e.extraValue = moved.extraValue;
  if (e.type == element_type::kArc) {
    if (e.P[4] < 0) {
      e.P[4] = -e.P[4];
      // The swap keeps the same arc while its radius becomes positive.
      std::swap(e.P[5], e.P[6]);
    }
    NormaliseArcAngles(e.P[5], e.P[6]);
  }
  return e;
}

}  // namespace nvx
