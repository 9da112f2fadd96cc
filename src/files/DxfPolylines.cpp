// Bulge arcs and the segments of a polyline.
#include "files/DxfPolylines.h"

#include <cmath>

#include "core/NumericLibrary.h"
#include "geometry/ArcAngles.h"

namespace nvx {

namespace {

// The store keeps four decimal places apart (SaveElem's zero-length rule uses the same):
// PBROUND(a - b, 4) == 0. That rounding reads the shortest decimal of |a - b| and gives 0 exactly
// when that decimal lies below 0.00005, which (rounding to the nearest double keeps order) is
// exactly when |a - b| lies below the double nearest to 0.00005. NaN is never the same place.
constexpr double kHalfPlace = 0.00005;
bool SamePlace(double a, double b) { return std::fabs(a - b) < kHalfPlace; }

bool SameVertex(const DxfVertex& a, const DxfVertex& b) {
  return SamePlace(a.x, b.x) && SamePlace(a.y, b.y) && SamePlace(a.z, b.z);
}

// A bulge whose arc leaves the chord by less than the store's resolution is a straight segment:
// round-off in DXF writers leaves bulges like 1e-17 on straight ones.
constexpr double kStraightSagitta = 5e-5;

double Degrees(double dx, double dy) { return PBRADTODEG(PBANG(dx, dy)); }

}  // namespace

std::optional<BulgeArc> ArcOfBulge(double x1, double y1, double x2, double y2, double bulge) {
  const double wx = x2 - x1;
  const double wy = y2 - y1;
  const double chord = PBRAD(wx, wy);
  // The point at the sagitta: from the chord's middle, to the right of the direction of travel
  // for a positive (anticlockwise) bulge.
  const double sagitta = bulge * chord / 2;
  const double ux = wx / 2 + sagitta * (wy / chord);
  const double uy = wy / 2 - sagitta * (wx / chord);
  // Perpendicular bisectors of (first, middle point) and (first, second vertex), relative to
  // the first vertex: c . u = |u|^2 / 2 and c . w = |w|^2 / 2.
  const double determinant = 2 * (ux * wy - uy * wx);
  if (determinant == 0 || !std::isfinite(determinant)) return std::nullopt;
  const double uu = ux * ux + uy * uy;
  const double ww = wx * wx + wy * wy;
  const double cx = (uu * wy - ww * uy) / determinant;
  const double cy = (ww * ux - uu * wx) / determinant;
  if (!std::isfinite(cx) || !std::isfinite(cy)) return std::nullopt;
  BulgeArc arc;
  arc.centreX = x1 + cx;
  arc.centreY = y1 + cy;
  arc.radius = PBRAD(cx, cy);
  const double atFirst = Degrees(-cx, -cy);
  const double atSecond = Degrees(wx - cx, wy - cy);
  arc.start = bulge > 0 ? atFirst : atSecond;
  arc.end = bulge > 0 ? atSecond : atFirst;
  NormaliseArcAngles(arc.start, arc.end);
  return arc;
}

std::optional<PolylineSegment> PolylineTracer::Segment(const DxfVertex& from, const DxfVertex& to) const {
  PolylineSegment segment;
  // Without a bulge the sagitta is 0 (or NaN for an infinite chord) whatever the chord: it is
  // measured only for a bulge.
  if (options_.bulges && from.bulge != 0 &&
      std::fabs(from.bulge) * PBRAD(to.x - from.x, to.y - from.y) / 2 >= kStraightSagitta) {
    if (const auto arc = ArcOfBulge(from.x, from.y, to.x, to.y, from.bulge)) {
      segment.isArc = true;
      segment.P = {0, arc->centreX, arc->centreY, from.z, arc->radius, arc->start, arc->end};
      return segment;
    }
    segment.pointsMakeALine = true;
  }
  const DxfVertex& a = options_.towardsPrevious ? to : from;
  const DxfVertex& b = options_.towardsPrevious ? from : to;
  segment.P = {0, a.x, a.y, a.z, b.x, b.y, b.z};
  return segment;
}

std::optional<PolylineSegment> PolylineTracer::Add(const DxfVertex& vertex) {
  if (!first_) {
    first_ = vertex;
    last_ = vertex;
    return std::nullopt;
  }
  if (SameVertex(*last_, vertex)) {
    last_->bulge = vertex.bulge;  // the repeated vertex's bulge leads to the next one
    return std::nullopt;
  }
  const auto segment = Segment(*last_, vertex);
  last_ = vertex;
  return segment;
}

std::optional<PolylineSegment> PolylineTracer::Close() {
  if (!first_ || SameVertex(*last_, *first_)) return std::nullopt;
  const auto segment = Segment(*last_, *first_);
  last_ = first_;
  return segment;
}

}  // namespace nvx
