#include "files/IgesGeometry.h"

#include <cmath>
#include <utility>

#include "core/NumericLibrary.h"
#include "geometry/ArcAngles.h"

namespace nvx {

namespace {

using Values = std::array<double, IgesParameters::kValueCount + 1>;

// Point: X, Y, Z.
void PointFrom(const Values& v, const IgesMatrix& placement, ElementBuffer& e) {
  const IgesPoint p = placement.Apply({v[1], v[2], v[3]});
  e.type = element_type::kPoint;
  e.P = {0, p.x, p.y, p.z, 0, 0, 0};
}

// Line: start X, Y, Z, end X, Y, Z.
void LineFrom(const Values& v, const IgesMatrix& placement, ElementBuffer& e) {
  const IgesPoint start = placement.Apply({v[1], v[2], v[3]});
  const IgesPoint end = placement.Apply({v[4], v[5], v[6]});
  e.type = element_type::kLine;
  e.P = {0, start.x, start.y, start.z, end.x, end.y, end.z};
}

// Circular arc: ZT, centre X1 Y1, start X2 Y2, end X3 Y3, anticlockwise in its own plane.
// A placement that turns the plane over makes it clockwise, so start and end change places.
void ArcFrom(const Values& v, const IgesMatrix& placement, ElementBuffer& e) {
  const double z = v[1];
  const IgesPoint centre = placement.Apply({v[2], v[3], z});
  IgesPoint start = placement.Apply({v[4], v[5], z});
  IgesPoint end = placement.Apply({v[6], v[7], z});
  if (placement.MirrorsXY()) std::swap(start, end);
  e.type = element_type::kArc;
  e.P[1] = centre.x;
  e.P[2] = centre.y;
  e.P[3] = centre.z;
  e.P[4] = PBRAD(start.x - centre.x, start.y - centre.y);
  e.P[5] = IgesDirectionAngle(start.x - centre.x, start.y - centre.y);
  e.P[6] = IgesDirectionAngle(end.x - centre.x, end.y - centre.y);
  if (e.P[6] < e.P[5]) e.P[6] += 360;
  NormaliseArcAngles(e.P[5], e.P[6]);
}

struct EntityRule {
  int type;
  void (*fill)(const Values&, const IgesMatrix&, ElementBuffer&);
};

constexpr EntityRule kRules[] = {{kIgesPoint, PointFrom}, {kIgesLine, LineFrom}, {kIgesArc, ArcFrom}};

}  // namespace

double IgesDirectionAngle(double dx, double dy) {
  double degrees = 0;
  if (dx == 0) {
    degrees = dy > 0 ? 90 : dy < 0 ? -90 : 0;
  } else {
    degrees = PBRADTODEG(std::atan(dy / dx));
    if (dx < 0) degrees += 180;
  }
  if (degrees <= 0) degrees += 360;
  return degrees;
}

bool IgesEntityToElement(int type, const IgesParameters& parameters, const IgesMatrix& placement,
                         ElementBuffer& e) {
  for (const EntityRule& rule : kRules) {
    if (rule.type != type) continue;
    ElementBuffer made = e;
    rule.fill(parameters.value, placement, made);
    for (std::size_t k = 1; k <= 6; ++k)
      if (!std::isfinite(made.P[k])) return false;
    e = std::move(made);
    return true;
  }
  return false;
}

}  // namespace nvx
