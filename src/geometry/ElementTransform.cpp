// Element transforms: the point map of move, scale and rotation, the mirror, and arcs as lines.
#include "geometry/ElementTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "geometry/ArcAngles.h"

namespace nvx {

namespace {

// Angles of whole quarter turns up to this size get exact cosines and sines, so that a turn of
// 90 degrees leaves no 1e-17 residue in coordinates that should be whole numbers. Beyond it the
// angle cannot be told from a quarter turn anyway.
constexpr double kExactQuarterLimit = 1e15;

// The deviation taken when the setting is zero or negative (as the settings reader does for 0).
constexpr double kDefaultChordalDeviation = 0.1;

void Rotation(double degrees, double& cosA, double& sinA) {
  if (std::fabs(degrees) < kExactQuarterLimit && std::fmod(degrees, 90.0) == 0) {
    const long long quarter = (static_cast<long long>(degrees / 90.0) % 4 + 4) % 4;
    constexpr double kCos[] = {1, 0, -1, 0};
    constexpr double kSin[] = {0, 1, 0, -1};
    cosA = kCos[quarter];
    sinA = kSin[quarter];
    return;
  }
  const double radians = PBDEGTORAD(degrees);
  cosA = std::cos(radians);
  sinA = std::sin(radians);
}

double MapZ(const PointMap& map, double z) {
  return map.mode == ScaleAxisMode::Both ? map.factor * z + map.dz : z;
}

// Arc angles turned by the map's angle; a map that does not turn leaves them as stored.
void TurnAngles(const PointMap& map, double& start, double& end) {
  if (map.angleDegrees == 0) return;
  start += map.angleDegrees;
  end += map.angleDegrees;
  NormaliseArcAngles(start, end);
}

void TransformDimension(const PointMap& map, int type, int colour, ElementValues& P) {
  switch (DimensionKindOf(type, colour, P[6])) {
    case DimensionKind::Linear:
      MapPoint(map, P[1], P[2]);
      MapPoint(map, P[3], P[4]);
      MapPoint(map, P[5], P[6]);
      break;
    case DimensionKind::Angle:
      MapPoint(map, P[1], P[2]);
      TurnAngles(map, P[3], P[4]);
      P[5] *= map.factor;
      break;
    case DimensionKind::RadiusLeader:
      MapPoint(map, P[1], P[2]);
      MapPoint(map, P[5], P[6]);
      P[4] *= map.factor;
      break;
    case DimensionKind::LengthLeader:
      MapPoint(map, P[1], P[2]);
      MapPoint(map, P[5], P[6]);
      P[3] += PBDEGTORAD(map.angleDegrees);
      P[4] *= map.factor;
      break;
  }
}

// Both angles reflected: `turn` is 180 for a mirror in x, 360 for a mirror in y.
void ReflectAngles(double turn, double& first, double& second) {
  first = turn - first;
  second = turn - second;
}

void MirrorAngleDimension(const MirrorAxes& axes, int type, ElementValues& P) {
  if (type == element_type::kDimension2) {
    // The sign of the radius says which side of the vertex the arc is drawn on.
    if (axes.x) {
      ReflectAngles(180, P[3], P[4]);
      P[5] = -P[5];
    }
    if (axes.y) {
      ReflectAngles(360, P[3], P[4]);
      P[5] = -P[5];
    }
    return;
  }
  if (axes.y) ReflectAngles(360, P[3], P[4]);
  if (axes.x) ReflectAngles(180, P[3], P[4]);
  if (axes.x != axes.y) std::swap(P[3], P[4]);
}

}  // namespace

DimensionKind DimensionKindOf(int type, int colour, double p6) {
  if (p6 == kAngleDimensionMarker) return DimensionKind::Angle;
  const bool leader = colour >= kLeaderColourFlag;
  if (type == element_type::kDimension) return leader ? DimensionKind::RadiusLeader : DimensionKind::Linear;
  return leader ? DimensionKind::LengthLeader : DimensionKind::Angle;
}

PointMap RepetitionMap(const TransformStep& step, int repetition) {
  PointMap map;
  const double i = repetition;
  const double S = step.scale;
  map.mode = step.mode;
  map.centreX = step.centreX;
  map.centreY = step.centreY;
  map.factor = 1 + i * (S - 1);
  // Scaling about the centre is scaling about the origin followed by the shift (1 - S)c.
  double dx = step.dx, dy = step.dy;
  if (S != 1) {
    if (step.mode != ScaleAxisMode::YOnly) dx += (1 - S) * step.centreX;
    if (step.mode != ScaleAxisMode::XOnly) dy += (1 - S) * step.centreY;
  }
  map.dx = i * dx;
  map.dy = i * dy;
  map.dz = i * step.dz;
  if (step.mode == ScaleAxisMode::Both) {
    map.angleDegrees = i * step.angleDegrees;
    map.rotates = map.angleDegrees != 0;
    if (map.rotates) Rotation(map.angleDegrees, map.cosA, map.sinA);
  }
  return map;
}

PointMap TranslationMap(double dx, double dy) {
  PointMap map;
  map.dx = dx;
  map.dy = dy;
  return map;
}

void MapPoint(const PointMap& map, double& x, double& y) {
  switch (map.mode) {
    case ScaleAxisMode::Both: {
      if (map.rotates) {
        const double rx = x - map.centreX, ry = y - map.centreY;
        x = map.centreX + rx * map.cosA - ry * map.sinA;
        y = map.centreY + rx * map.sinA + ry * map.cosA;
      }
      x = map.factor * x + map.dx;
      y = map.factor * y + map.dy;
      break;
    }
    case ScaleAxisMode::XOnly: x = map.factor * x + map.dx; break;
    case ScaleAxisMode::YOnly: y = map.factor * y + map.dy; break;
  }
}

bool TransformMoves(int type, ScaleAxisMode mode) {
  switch (type) {
    case element_type::kPoint:
    case element_type::kLine:
    case element_type::kArc:
    case element_type::kHandLine:
    case element_type::kHatch:
    case element_type::kText: return true;
    case element_type::kDimension:
    case element_type::kDimension2: return mode == ScaleAxisMode::Both;
    default: return false;
  }
}

void TransformElement(const PointMap& map, int type, int colour, ElementValues& P) {
  switch (type) {
    case element_type::kPoint:
      MapPoint(map, P[1], P[2]);
      P[3] = MapZ(map, P[3]);
      break;
    case element_type::kLine:
    case element_type::kHatch:
      MapPoint(map, P[1], P[2]);
      MapPoint(map, P[4], P[5]);
      P[3] = MapZ(map, P[3]);
      P[6] = MapZ(map, P[6]);
      break;
    case element_type::kHandLine:
      MapPoint(map, P[1], P[2]);
      MapPoint(map, P[4], P[5]);
      P[3] = MapZ(map, P[3]);
      P[6] *= map.factor;  // the half width
      break;
    case element_type::kText:
      MapPoint(map, P[1], P[2]);  // the height stays
      break;
    case element_type::kArc:
      MapPoint(map, P[1], P[2]);
      P[3] = MapZ(map, P[3]);
      if (map.mode == ScaleAxisMode::Both) {
        P[4] *= map.factor;
        TurnAngles(map, P[5], P[6]);
      }
      break;
    case element_type::kDimension:
    case element_type::kDimension2:
      if (map.mode == ScaleAxisMode::Both) TransformDimension(map, type, colour, P);
      break;
    default: break;
  }
}

bool MirrorMoves(int type) {
  return TransformMoves(type, ScaleAxisMode::Both);
}

void MirrorElement(const MirrorAxes& axes, int type, int colour, ElementValues& P) {
  const auto point = [&axes](double& x, double& y) {
    if (axes.x) x = 2 * axes.centreX - x;
    if (axes.y) y = 2 * axes.centreY - y;
  };
  switch (type) {
    case element_type::kPoint:
    case element_type::kText: point(P[1], P[2]); break;
    case element_type::kLine:
    case element_type::kHandLine:
    case element_type::kHatch:
      point(P[1], P[2]);
      point(P[4], P[5]);
      break;
    case element_type::kArc:
      point(P[1], P[2]);
      // A reflection reverses the direction of travel: start and end change places.
      if (axes.x) {
        ReflectAngles(180, P[5], P[6]);
        std::swap(P[5], P[6]);
      }
      if (axes.y) {
        ReflectAngles(360, P[5], P[6]);
        std::swap(P[5], P[6]);
      }
      NormaliseArcAngles(P[5], P[6]);
      break;
    case element_type::kDimension:
    case element_type::kDimension2:
      switch (DimensionKindOf(type, colour, P[6])) {
        case DimensionKind::Linear:
          point(P[1], P[2]);
          point(P[3], P[4]);
          point(P[5], P[6]);
          break;
        case DimensionKind::RadiusLeader:
          point(P[1], P[2]);
          point(P[5], P[6]);
          break;
        case DimensionKind::LengthLeader:
          point(P[1], P[2]);
          point(P[5], P[6]);
          if (axes.y) P[3] = 2 * kPi - P[3];
          if (axes.x) P[3] = kPi - P[3];
          break;
        case DimensionKind::Angle:
          point(P[1], P[2]);
          MirrorAngleDimension(axes, type, P);
          break;
      }
      break;
    default: break;
  }
}

long long ArcLineCount(double radius, double sweepDegrees, double chordalDeviation, long long cap) {
  const double rho = std::fabs(radius);
  const double D = chordalDeviation > 0 ? chordalDeviation : kDefaultChordalDeviation;
  if (!(rho > D)) return 1;
  // The half chord h of a chord that leaves the arc by D: h^2 = rho^2 - (rho - D)^2 = D(2 rho - D),
  // written as the product so that a huge radius does not overflow the squares.
  const double delta = PBANG(rho - D, 2 * std::sqrt(D * (2 * rho - D)));
  if (!(delta > 0)) return 1;
  const double count = std::nearbyint(1 + std::fabs(PBDEGTORAD(sweepDegrees)) / delta);
  if (!(count < static_cast<double>(cap))) return cap;
  return std::max(1LL, static_cast<long long>(count));
}

std::vector<ChordPoint> ArcChordPoints(double centreX, double centreY, double radius, double startDegrees,
                                       double endDegrees, long long count) {
  std::vector<ChordPoint> points;
  if (count < 1) return points;
  const double rho = std::fabs(radius);
  const double step = (endDegrees - startDegrees) / static_cast<double>(count);
  points.reserve(static_cast<std::size_t>(count) + 1);
  for (long long k = 0; k <= count; ++k) {
    const double t = PBDEGTORAD(k == count ? endDegrees : startDegrees + static_cast<double>(k) * step);
    points.push_back({centreX + rho * std::cos(t), centreY + rho * std::sin(t)});
  }
  return points;
}

}  // namespace nvx
