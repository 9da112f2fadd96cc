#include "chains/ChainEnds.h"

#include <cmath>

#include "chains/ChainColours.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "geometry/ArcPoints.h"

namespace nvx {

namespace {


Point3 ArcEnd(const std::array<double, 7>& P, double degrees, double z) {
  const Point2 p = PointOnArc(Circle{P[1], P[2], std::fabs(P[4])}, degrees);
  return {p.x, p.y, z};
}

bool Near(double u, double v, double tolerance) {
  const double difference = std::fabs(u - v);
  if (!(difference < tolerance)) return false;
  // Only a difference within a hair of the tolerance needs its decimal value.
  constexpr double kHair = 1e-6;
  return difference < tolerance * (1 - kHair) || PBROUND(difference, 10) < tolerance;
}

}  // namespace

bool ChainPointsMeet(const Point3& a, const Point3& b, double tolerance) {
  return Near(a.x, b.x, tolerance) && Near(a.y, b.y, tolerance) && Near(a.z, b.z, tolerance);
}

std::optional<ElementEnds> ChainableEnds(const Workspace& ws, const ElementRecord& record) {
  const int type = DecodeType(record.code);
  const int layer = DecodeLayer(record.code);
  if (record.colour == kPlateOutlineColour) return std::nullopt;
  if (layer >= 0 && layer < kLayerCount && !ws.layers.LayerVisible[static_cast<std::size_t>(layer)]) return std::nullopt;
  const auto& P = record.P;
  ElementEnds ends;
  switch (type) {
    case element_type::kLine:
    case element_type::kHatch:
      ends.first = {P[1], P[2], P[3]};
      ends.second = {P[4], P[5], P[6]};
      return ends;
    case element_type::kHandLine:
      // Its sixth value is a half width: both ends lie at the start z.
      ends.first = {P[1], P[2], P[3]};
      ends.second = {P[4], P[5], P[3]};
      return ends;
    case element_type::kArc:
    case element_type::kWideArc: {
      // A wide arc keeps its half width where an arc keeps its z: it lies at z 0.
      const double z = type == element_type::kArc ? P[3] : 0.0;
      ends.first = ArcEnd(P, P[5], z);
      ends.second = ArcEnd(P, P[6], z);
      ends.arc = true;
      ends.fullCircle = PBROUND(P[6] - P[5], 3) == 360;
      return ends;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace nvx
