// Bounding boxes and lengths of points, lines and arcs.
#include "geometry/Bounds.h"

#include <cmath>
#include <cstddef>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

// Below this size every quadrant angle of a sweep is an exact multiple of 90 degrees, and the
// quadrants can be counted in whole numbers.
constexpr double kPlainAngleLimit = 1e9;

bool PlainArc(double cx, double cy, double r, double start) {
  return r > 0 && std::isfinite(r) && std::isfinite(cx) && std::isfinite(cy) && std::fabs(start) < kPlainAngleLimit;
}

Bounds ArcBounds(const ElementBuffer& arc) {
  const double cx = arc.P[1], cy = arc.P[2], r = std::fabs(arc.P[4]);
  const double start = arc.P[5], end = arc.P[6];
  Bounds box;
  auto at = [&](double degrees) {
    const double a = PBDEGTORAD(degrees);
    box.Add(cx + r * std::cos(a), cy + r * std::sin(a));
  };
  const double x[] = {cx + r, cx, cx - r, cx};
  const double y[] = {cy, cy + r, cy, cy - r};
  // Quadrant points within the sweep; angles are in normal form (start < end <= start + 360).
  const double first = std::ceil(start / 90) * 90;
  if (!PlainArc(cx, cy, r, start)) {
    at(start);
    at(end);
    for (double q = first; q < end && q < start + 360; q += 90) {
      const int quadrant = static_cast<int>(std::fmod(q / 90, 4) + 4) % 4;
      box.Add(x[quadrant], y[quadrant]);
    }
    return box;
  }
  int passed = 0;
  for (double q = first; q < end && q < start + 360; q += 90) ++passed;
  // A sweep that passes all four quadrant points has its end points inside their box (cx + r * cos
  // lies between cx - r and cx + r however the sum rounds): only an arc needs its ends.
  if (passed < 4) {
    at(start);
    at(end);
  }
  const auto firstQuadrant = static_cast<long long>(first / 90);
  for (int i = 0; i < passed; ++i) {
    const auto quadrant = static_cast<std::size_t>(((firstQuadrant + i) % 4 + 4) % 4);
    box.Add(x[quadrant], y[quadrant]);
  }
  return box;
}

}  // namespace

Bounds ElementBounds(const ElementBuffer& element) {
  Bounds box;
  switch (element.type) {
    case element_type::kPoint:
      box.Add(element.P[1], element.P[2]);
      break;
    case element_type::kLine:
      box.Add(element.P[1], element.P[2]);
      box.Add(element.P[4], element.P[5]);
      break;
    case element_type::kArc:
      if (std::isfinite(element.P[5]) && std::isfinite(element.P[6]) && element.P[6] - element.P[5] <= 720)
        box = ArcBounds(element);
      break;
    default:
      break;
  }
  return box;
}

Bounds DrawingBounds(Workspace& ws) {
  Bounds box;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    LoadElem(ws, slot);
    if (ws.CurrentElement.type >= 0) box.Add(ElementBounds(ws.CurrentElement));
  }
  return box;
}

double ArcSweep(const ElementBuffer& arc) { return arc.P[6] - arc.P[5]; }

double ElementLength(const ElementBuffer& element) {
  if (element.type == element_type::kLine)
    return std::hypot(element.P[4] - element.P[1], element.P[5] - element.P[2]);
  if (element.type == element_type::kArc) return std::fabs(element.P[4]) * PBDEGTORAD(ArcSweep(element));
  return 0;
}

}  // namespace nvx
