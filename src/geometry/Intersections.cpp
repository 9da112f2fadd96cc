#include "geometry/Intersections.h"

#include <cmath>

#include "geometry/Tolerance.h"

namespace nvx {

namespace {

double Sign(int selector) { return selector < 0 ? -1.0 : 1.0; }

// Half the chord through a circle of radius `r` at the distance `d` from its centre, signed by
// the selector; 0 when the gap |r| - |d| is within the tangency threshold.
double HalfChord(double r, double d, int selector) {
  const double gap = std::fabs(r) - std::fabs(d);
  if (!(gap > kTangencyThreshold)) return 0;
  return Sign(selector) * SafeRoot(r * r - d * d);
}

PointResult Failure(GeometryError error) { return {error, {}}; }

}  // namespace

PointResult IntersectLines(const LineEquation& a, const LineEquation& b, double tolerance) {
  const double det = a.c * b.s - a.s * b.c;
  if (!(std::fabs(det) >= tolerance)) return Failure(GeometryError::ParallelLines);
  return {GeometryError::None, {(a.c * b.k - b.c * a.k) / det, (a.s * b.k - b.s * a.k) / det}};
}

PointResult IntersectLineCircle(const LineEquation& line, const Circle& circle, int selector,
                                double tolerance) {
  // Signed distance of the centre from the line; the foot of the perpendicular lies at
  // (cx + d*s, cy - d*c).
  const double d = line.k - line.s * circle.x + line.c * circle.y;
  const double gap = std::fabs(circle.r) - std::fabs(d);
  if (!(gap >= -tolerance)) return Failure(GeometryError::LineMissesCircle);
  const double h = HalfChord(circle.r, d, selector);
  return {GeometryError::None, {circle.x + d * line.s - h * line.c, circle.y - d * line.c - h * line.s}};
}

double CentreDistance(const Circle& a, const Circle& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return SafeRoot(dx * dx + dy * dy);
}

CircleCrossing IntersectCircles(const Circle& a, const Circle& b, double centreDistance, int selector,
                                double tolerance) {
  const double D = centreDistance;
  CircleCrossing result;
  result.chordDistance = D;
  const double ra = std::fabs(a.r);
  const double rb = std::fabs(b.r);
  if (!(D >= tolerance)) {
    result.error = GeometryError::ConcentricCircles;
  } else if (D - ra - rb > tolerance || D - std::fabs(ra - rb) < -tolerance) {
    result.error = GeometryError::CirclesApart;
  }
  if (result.error != GeometryError::None) return result;

  // (ux, uy) is the unit vector from b's centre to a's with its y negated.
  const double ux = (a.x - b.x) / D;
  const double uy = (b.y - a.y) / D;
  const double chord =
      0.5 * ((a.x + b.x) * ux - (a.y + b.y) * uy + (b.r * b.r - a.r * a.r) / D) - ux * a.x + uy * a.y;
  result.chordDistance = chord;
  if (ra - std::fabs(chord) < -tolerance) {
    result.error = GeometryError::TangencyImpossible;
    return result;
  }
  const double h = HalfChord(a.r, chord, selector);
  result.point = {a.x + chord * ux - h * uy, a.y - chord * uy - h * ux};
  return result;
}

}  // namespace nvx
