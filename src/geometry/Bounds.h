// Exact XY bounding boxes of points, lines and arcs.
#pragma once

#include <algorithm>
#include <limits>

namespace nvx {

struct ElementBuffer;
struct Workspace;

struct Bounds {
  double xmin = std::numeric_limits<double>::infinity();
  double ymin = std::numeric_limits<double>::infinity();
  double xmax = -std::numeric_limits<double>::infinity();
  double ymax = -std::numeric_limits<double>::infinity();

  bool Empty() const { return xmin > xmax; }
  void Add(double x, double y) {
    xmin = std::min(xmin, x);
    ymin = std::min(ymin, y);
    xmax = std::max(xmax, x);
    ymax = std::max(ymax, y);
  }
  void Add(const Bounds& other) {
    if (other.Empty()) return;
    Add(other.xmin, other.ymin);
    Add(other.xmax, other.ymax);
  }
};

// The box of a point, a line or an arc (its end points and the quadrant points its sweep
// passes); empty for any other type.
Bounds ElementBounds(const ElementBuffer& element);

// The box of every live point, line and arc of the drawing.
Bounds DrawingBounds(Workspace& ws);

// Sweep of an arc in degrees (end - start) and its length in the XY plane.
double ArcSweep(const ElementBuffer& arc);
double ElementLength(const ElementBuffer& element);

}  // namespace nvx
