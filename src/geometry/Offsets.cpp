#include "geometry/Offsets.h"

#include <cmath>

#include "core/NumericLibrary.h"

namespace nvx {

namespace {

double Sign(double value) { return value > 0 ? 1.0 : value < 0 ? -1.0 : 0.0; }

// `angle` moved by whole turns to within half a turn of `reference`.
double NearestTurn(double angle, double reference) {
  if (angle - reference > kPi) return angle - 2 * kPi;
  if (reference - angle > kPi) return angle + 2 * kPi;
  return angle;
}

}  // namespace

LineOffset OffsetLineTowards(const Point3& start, const Point3& end, const Point2& side, double distance) {
  if (distance == 0) return {GeometryError::ZeroLength, {}, {}};
  const double direction = PBANG(end.x - start.x, end.y - start.y);
  const double towardsSide = NearestTurn(PBANG(side.x - start.x, side.y - start.y), direction);
  // A quarter turn away from the side point; the ends move the opposite way.
  const double away = direction + kPi / 2 * Sign(direction - towardsSide);
  const double mx = -distance * std::cos(away);
  const double my = -distance * std::sin(away);
  return {GeometryError::None, {start.x + mx, start.y + my, start.z}, {end.x + mx, end.y + my, end.z}};
}

RadiusOffset OffsetArcTowards(const Circle& arc, const Point2& side, double distance) {
  const bool outside = PBRAD(side.x - arc.x, side.y - arc.y) > std::fabs(arc.r);
  const double radius = outside ? arc.r + distance : arc.r - distance;
  if (!(radius > 0)) return {GeometryError::OffsetBeyondRadius, 0};
  return {GeometryError::None, radius};
}

}  // namespace nvx
