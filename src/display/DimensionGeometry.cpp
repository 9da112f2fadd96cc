// What a dimension element measures and where its parts lie, before anything is drawn.
#include "display/DimensionGeometry.h"

#include <cmath>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"

namespace nvx {

namespace {

bool StrictlyBetween(double value, double a, double b) {
  return value > std::fmin(a, b) && value < std::fmax(a, b);
}

}  // namespace

DimensionKind KindOfDimension(int type, int colourField, double p6) {
  if (p6 == kAngleDimensionMarker) return DimensionKind::Angle;
  if (colourField >= kLeaderColourFlag)
    return type == element_type::kDimension2 ? DimensionKind::LengthLeader : DimensionKind::RadiusLeader;
  return DimensionKind::Linear;
}

LinearPlacement PlaceLinearDimension(const DimensionValues& P) {
  const double x1 = P[1], y1 = P[2], x2 = P[3], y2 = P[4], lx = P[5], ly = P[6];
  const bool betweenX = StrictlyBetween(lx, x1, x2);
  const bool betweenY = StrictlyBetween(ly, y1, y2);
  LinearPlacement placement;
  placement.labelX = lx;
  placement.labelY = ly;
  if (betweenX == betweenY) return placement;  // inside both spans or outside both
  placement.valid = true;
  placement.horizontal = betweenX;
  if (betweenX) {
    placement.value = std::fabs(x2 - x1);
    placement.labelX = (x1 + x2) / 2;
  } else {
    placement.value = std::fabs(y2 - y1);
    placement.labelY = (y1 + y2) / 2;
  }
  return placement;
}

LeaderTip LeaderTipOf(DimensionKind kind, const DimensionValues& P) {
  const double lx = P[5], ly = P[6];
  LeaderTip tip;
  if (kind == DimensionKind::LengthLeader) {
    // The foot of the perpendicular from the label to the line through P1, P2 at angle P3.
    const double ux = std::cos(P[3]), uy = std::sin(P[3]);
    const double along = (lx - P[1]) * ux + (ly - P[2]) * uy;
    tip.x = P[1] + along * ux;
    tip.y = P[2] + along * uy;
    tip.direction = PBANG(lx - tip.x, ly - tip.y);
    return tip;
  }
  tip.direction = PBANG(lx - P[1], ly - P[2]);
  tip.x = P[1] + P[4] * std::cos(tip.direction);
  tip.y = P[2] + P[4] * std::sin(tip.direction);
  tip.labelInside = P[4] > 0 && PBRAD(lx - P[1], ly - P[2]) < P[4];
  return tip;
}

AngleSweep SweepOfAngleDimension(const DimensionValues& P) {
  AngleSweep sweep;
  sweep.radius = std::fabs(P[5]);
  if (P[5] >= 0) {
    sweep.start = P[3];
    sweep.end = P[4];
  } else {
    sweep.start = P[4];
    sweep.end = P[3];
  }
  // Whole turns added at once: a stray huge angle must not keep a loop going.
  if (sweep.end <= sweep.start) sweep.end += 360 * (std::floor((sweep.start - sweep.end) / 360) + 1);
  return sweep;
}

}  // namespace nvx
