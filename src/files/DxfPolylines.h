// Polyline vertices turned into line and arc segments, bulges into arcs.
#pragma once

#include <array>
#include <optional>

#include "files/DxfEntities.h"

namespace nvx {

// An arc through two vertices, anticlockwise from `start` to `end` (degrees).
struct BulgeArc {
  double centreX = 0, centreY = 0, radius = 0;
  double start = 0, end = 0;
};

// The arc that a bulge (tan of a quarter of the included angle, positive anticlockwise) makes
// between (x1, y1) and (x2, y2): through both vertices and the point at the bulge's sagitta,
// its centre where the perpendicular bisectors meet. Nothing when they are parallel.
std::optional<BulgeArc> ArcOfBulge(double x1, double y1, double x2, double y2, double bulge);

// One stored piece of a polyline: a line (P1..P3 to P4..P6) or an arc (centre P1..P3,
// radius P4, angles P5 and P6).
struct PolylineSegment {
  bool isArc = false;
  std::array<double, 7> P{};
  bool pointsMakeALine = false;  // a bulge whose arc could not be found: stored as its chord
};

// Follows one polyline vertex by vertex. A vertex equal to the one before (to the store's four
// places) makes no segment.
class PolylineTracer {
 public:
  struct Options {
    bool bulges = true;            // false: every segment is a line
    bool towardsPrevious = false;  // lines run from each vertex back to the one before
  };
  explicit PolylineTracer(Options options) : options_(options) {}

  // The segment that ends at `vertex`, if any.
  std::optional<PolylineSegment> Add(const DxfVertex& vertex);
  // The closing segment from the last vertex to the first, with the last vertex's bulge.
  std::optional<PolylineSegment> Close();

 private:
  std::optional<PolylineSegment> Segment(const DxfVertex& from, const DxfVertex& to) const;

  Options options_;
  std::optional<DxfVertex> first_;
  std::optional<DxfVertex> last_;
};

}  // namespace nvx
