/*
 * Builds circles of a wanted radius R that touch two elements. Each element is offset by R to one
 * side, the two offset curves are intersected to find a centre, and each centre becomes an arc
 * candidate between its two tangent points. A point is a circle of radius 0. Side pairs and
 * crossing selectors are tried in a fixed order, and one CandidateWriter per construction collects
 * candidates and failures for the result.
 */
#include "geometry/TangentCircles.h"

#include <array>
#include <cmath>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "geometry/Intersections.h"
#include "geometry/Tolerance.h"

namespace nvx {

namespace {

// Which side each element's offset curve lies on: a line moved by sign * R, a circle of
// radius r + sign * R. The order is the order in which the candidates are offered.
using SidePair = std::array<int, 2>;
// Two lines, each offset either way, give at most four centres, one for each pair.
constexpr std::array<SidePair, 4> kLineSides = {{{+1, +1}, {-1, +1}, {-1, -1}, {+1, -1}}};
// A point offset either way becomes a circle of radius R or -R. The intersection routines use only
// the magnitude or square of a radius, so only one side is tried for it.
constexpr std::array<SidePair, 2> kLinePointSides = {{{+1, +1}, {-1, +1}}};
constexpr std::array<SidePair, 4> kCircleCircleSides = {{{+1, +1}, {+1, -1}, {-1, -1}, {-1, +1}}};
constexpr std::array<SidePair, 2> kPointCircleSides = {{{+1, +1}, {+1, -1}}};
// Two offset curves that include a circle can cross twice, so both crossings are tried.
constexpr std::array<int, 2> kSelectors = {+1, -1};

double Tolerance(const Workspace& ws) { return GeomTolerance(ws.options.ChainingTolerance); }

bool UsableRadius(const WantedCircle& wanted) { return std::isfinite(wanted.radius) && wanted.radius > 0; }

Circle PointCircle(const Point2& p) { return {p.x, p.y, 0}; }

Circle OffsetCircle(const Circle& c, int side, double R) { return {c.x, c.y, c.r + side * R}; }

Point3 Centre(const Point2& p, double z) { return {p.x, p.y, z}; }

// Degrees from the candidate's centre to where it touches a line moved by side * R.
double LineTangentAngle(const LineNormalForm& line, int side) {
  // For a line along +X, side +1 puts the centre below the line and gives 90. Side -1 gives -90,
  // which is wrapped to 270.
  double degrees = PBRADTODEG(line.Direction() + side * kPi / 2);
  if (degrees < 0) degrees += 360;
  return degrees;
}

// Degrees from the candidate's centre `m` to where it touches `element`, on the line of
// centres: towards the element's centre unless that point is on the element.
double CircleTangentAngle(const Circle& element, const Point2& m, double R, double tolerance) {
  const double radians = PBANG(m.x - element.x, m.y - element.y);
  double degrees = PBRADTODEG(radians);
  // Distance from the element's centre to the far side of the candidate. It matches |r| when the
  // candidate lies inside the element and touches it there; otherwise the touch point faces the
  // element's centre. For a point at the origin, with m at (5, 0) and R 5, the reach is 10, so the
  // angle is 0 + 180.
  const double reach =
      PBRAD(m.x + R * std::cos(radians) - element.x, m.y + R * std::sin(radians) - element.y);
  if (std::fabs(std::fabs(element.r) - reach) > tolerance) degrees += 180;
  return degrees;
}

CandidateResult Refused() { return {0, GeometryError::OperationImpossible}; }

// The line and circle constructions differ only in the sides they try.
template <std::size_t N>
CandidateResult LineCircleCandidates(Workspace& ws, const LineNormalForm& line, const Circle& circle,
                                     const std::array<SidePair, N>& sides, const WantedCircle& wanted) {
  // This check comes before the writer is made, so an unusable radius, including NaN, writes
  // nothing.
  if (!UsableRadius(wanted)) return Refused();
  const double R = wanted.radius;
  const double tolerance = Tolerance(ws);
  CandidateWriter writer(ws);
  for (const SidePair& side : sides) {
    // Centres at distance R from the line on side[0] lie on this moved line. Centres at the right
    // distance from the circle lie on the offset circle.
    const LineEquation offsetLine = line.Equation().Offset(side[0] * R);
    const Circle offsetCircle = OffsetCircle(circle, side[1], R);
    for (int selector : kSelectors) {
      const PointResult m = IntersectLineCircle(offsetLine, offsetCircle, selector, tolerance);
      // A miss records its error, and the remaining selectors and sides are still tried.
      if (!m.Found()) {
        writer.Fail(m.error);
        continue;
      }
      writer.AddArcCandidate(Centre(m.point, wanted.z), R, LineTangentAngle(line, side[0]),
                             CircleTangentAngle(circle, m.point, R, tolerance), wanted.arcOver180);
    }
  }
  return writer.Result();
}

template <std::size_t N>
CandidateResult CircleCircleCandidates(Workspace& ws, const Circle& first, const Circle& second,
                                       const std::array<SidePair, N>& sides, const WantedCircle& wanted) {
  if (!UsableRadius(wanted)) return Refused();
  const double R = wanted.radius;
  const double tolerance = Tolerance(ws);
  CandidateWriter writer(ws);
  for (const SidePair& side : sides) {
    const Circle a = OffsetCircle(first, side[0], R);
    const Circle b = OffsetCircle(second, side[1], R);
    for (int selector : kSelectors) {
      // For a point at the circle's centre, every attempt fails with ConcentricCircles.
      const CircleCrossing m = IntersectCircles(a, b, CentreDistance(a, b), selector, tolerance);
      if (!m.Found()) {
        writer.Fail(m.error);
        continue;
      }
      writer.AddArcCandidate(Centre(m.point, wanted.z), R, CircleTangentAngle(first, m.point, R, tolerance),
                             CircleTangentAngle(second, m.point, R, tolerance), wanted.arcOver180);
    }
  }
  return writer.Result();
}

}  // namespace

CandidateResult TangentCirclesLineLine(Workspace& ws, const LineNormalForm& first,
                                       const LineNormalForm& second, const WantedCircle& wanted) {
  if (!UsableRadius(wanted)) return Refused();
  const double R = wanted.radius;
  const double tolerance = Tolerance(ws);
  CandidateWriter writer(ws);
  // Offset lines meet at most once, so there is no selector loop. Parallel inputs fail all four
  // attempts with ParallelLines.
  for (const SidePair& side : kLineSides) {
    const PointResult m = IntersectLines(first.Equation().Offset(side[0] * R),
                                         second.Equation().Offset(side[1] * R), tolerance);
    if (!m.Found()) {
      writer.Fail(m.error);
      continue;
    }
    writer.AddArcCandidate(Centre(m.point, wanted.z), R, LineTangentAngle(first, side[0]),
                           LineTangentAngle(second, side[1]), wanted.arcOver180);
  }
  return writer.Result();
}

CandidateResult TangentCirclesLineCircle(Workspace& ws, const LineNormalForm& line, const Circle& circle,
                                         const WantedCircle& wanted) {
  return LineCircleCandidates(ws, line, circle, kLineSides, wanted);
}

CandidateResult TangentCirclesLinePoint(Workspace& ws, const LineNormalForm& line, const Point2& point,
                                        const WantedCircle& wanted) {
  return LineCircleCandidates(ws, line, PointCircle(point), kLinePointSides, wanted);
}

CandidateResult TangentCirclesCircleCircle(Workspace& ws, const Circle& first, const Circle& second,
                                           const WantedCircle& wanted) {
  // Offset circles keep their element's centre, so concentric inputs are refused once here.
  if (!(CentreDistance(first, second) >= Tolerance(ws))) return Refused();
  return CircleCircleCandidates(ws, first, second, kCircleCircleSides, wanted);
}

CandidateResult TangentCirclesPointCircle(Workspace& ws, const Point2& point, const Circle& circle,
                                          const WantedCircle& wanted) {
  return CircleCircleCandidates(ws, PointCircle(point), circle, kPointCircleSides, wanted);
}

}  // namespace nvx
