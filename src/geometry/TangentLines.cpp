#include "geometry/TangentLines.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/NumericLibrary.h"
#include "geometry/Tolerance.h"
#include "geometry/LineNormalForm.h"

namespace nvx {

namespace {

// One circle of a tangent attempt with the z its touching point gets.
struct Touched {
  Circle circle;
  double z = 0;
};

Touched FarSide(Touched t) {
  t.circle.r = -t.circle.r;
  return t;
}

Point2 Touching(const Circle& c, double angle) {
  return {c.x + c.r * std::cos(angle), c.y + c.r * std::sin(angle)};
}

}  // namespace

TangentPoints TangentLine(const Circle& first, const Circle& second) {
  const double dx = second.x - first.x;
  const double dy = second.y - first.y;
  const double dr = second.r - first.r;
  const double squared = dx * dx + dy * dy;
  const double u = squared - dr * dr;
  if (!(squared != 0 && u >= 0)) return {GeometryError::TangencyImpossible, {}, {}};
  const double h = SafeRoot(u);
  // (-nx, ny) is the tangent's unit normal n with n . (second centre - first centre) = dr; each
  // circle touches the tangent at r times the opposite direction (nx, -ny), whose angle is
  // PBANG(ny, nx) - pi/2.
  const double nx = (dy * h - dx * dr) / squared;
  const double ny = (dx * h + dy * dr) / squared;
  const double angle = PBANG(ny, nx) - kPi / 2;
  return {GeometryError::None, Touching(first, angle), Touching(second, angle)};
}

CandidateResult TangentLineCandidates(Workspace& ws, const Circle& first, double firstZ, const Circle& second,
                                      double secondZ) {
  const Touched a{first, firstZ};
  const Touched b{second, secondZ};
  // The outer tangent on each side, then the two crossing ones; from a point only two exist.
  std::vector<std::pair<Touched, Touched>> attempts = {{a, b}, {b, a}};
  if (first.r != 0 && second.r != 0) {
    attempts.push_back({b, FarSide(a)});
    attempts.push_back({FarSide(b), a});
  }
  CandidateWriter writer(ws);
  for (const auto& [from, to] : attempts) {
    const TangentPoints t = TangentLine(from.circle, to.circle);
    if (!t.Found()) {
      writer.Fail(t.error);
      continue;
    }
    // Circles that touch, or a point on the circle, give a tangent with no length: no line.
    if (PBROUND(t.onFirst.x - t.onSecond.x, kComparisonPlaces) == 0 &&
        PBROUND(t.onFirst.y - t.onSecond.y, kComparisonPlaces) == 0) {
      writer.Fail(GeometryError::TangencyImpossible);
      continue;
    }
    writer.AddLineCandidate({t.onFirst.x, t.onFirst.y, from.z}, {t.onSecond.x, t.onSecond.y, to.z});
  }
  return writer.Result();
}

}  // namespace nvx
