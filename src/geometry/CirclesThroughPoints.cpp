#include "geometry/CirclesThroughPoints.h"

#include <cmath>
#include <initializer_list>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "geometry/Intersections.h"
#include "geometry/LineNormalForm.h"
#include "geometry/Tolerance.h"

namespace nvx {

namespace {

// Places to which a radius and half the point distance must agree to be one diameter.
constexpr int kDiameterPlaces = 4;

double DegreesTowards(const Point2& from, const Point2& to) {
  return PBRADTODEG(PBANG(to.x - from.x, to.y - from.y));
}

// The perpendicular bisector of the chord from `p` to `q`, running a quarter turn
// anticlockwise from the chord.
LineEquation Bisector(const Point2& p, const Point2& q) {
  const LineNormalForm chord = MakeLineNormalForm(p.x, p.y, q.x, q.y);
  const double mx = (p.x + q.x) / 2;
  const double my = (p.y + q.y) / 2;
  // Direction (-s, c): the sine becomes c, the cosine -s.
  return {chord.c, -chord.s, mx * chord.c + my * chord.s};
}

}  // namespace

CandidateResult CirclesThroughTwoPoints(Workspace& ws, const Point2& first, const Point2& second,
                                        const WantedCircle& wanted) {
  if (!(std::isfinite(wanted.radius) && wanted.radius > 0)) return {0, GeometryError::OperationImpossible};
  const double R = wanted.radius;
  const double tolerance = GeomTolerance(ws.options.ChainingTolerance);
  const Circle a{first.x, first.y, R};
  const Circle b{second.x, second.y, R};
  const double distance = CentreDistance(a, b);
  if (!(distance >= tolerance)) return {0, GeometryError::ConcentricCircles};
  const bool semicircles = PBROUND(R, kDiameterPlaces) == PBROUND(distance / 2, kDiameterPlaces);

  CandidateWriter writer(ws);
  for (int selector : {+1, -1}) {
    const CircleCrossing m = IntersectCircles(a, b, distance, selector, tolerance);
    if (!m.Found()) {
      writer.Fail(m.error);
      continue;
    }
    const Point3 centre{m.point.x, m.point.y, wanted.z};
    const ArcSpan span =
        ArcBetween(DegreesTowards(m.point, first), DegreesTowards(m.point, second), wanted.arcOver180);
    writer.WriteArcCandidate(centre, R, span);
    if (semicircles) {
      writer.WriteArcCandidate(centre, R, {span.start + 180, span.end + 180});
      break;
    }
  }
  return writer.Result();
}

CircleResult CircleThroughThreePoints(const Point2& a, const Point2& b, const Point2& c, double tolerance) {
  const PointResult centre = IntersectLines(Bisector(a, b), Bisector(b, c), tolerance);
  if (!centre.Found()) return {GeometryError::PointsCollinear, {}};
  const Point2 m = centre.point;
  return {GeometryError::None, {m.x, m.y, PBRAD(a.x - m.x, a.y - m.y)}};
}

}  // namespace nvx
