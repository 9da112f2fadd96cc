// Rolled corners: the seed arc of a corner and the pass that puts one at every outside corner.
#include "offset/OffsetCorners.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "core/NumericLibrary.h"

namespace nvx {

namespace {

constexpr double kSeedMagnitude = 1e-5;  // the seed arc's radius before moving

// An angle in degrees brought into [0, 360).
double WithinTurn(double degrees) {
  const double reduced = std::fmod(degrees, 360.0);
  return reduced < 0 ? reduced + 360 : reduced;
}

bool IsArc(const ProfileSegment& segment) { return segment.kind == chain_record::kArc; }

double LineDegrees(const ProfileSegment& segment) {
  const auto& v = segment.values;
  return PBRADTODEG(PBANG(v[4] - v[1], v[5] - v[2]));
}

}  // namespace

double ExitDegrees(const ProfileSegment& segment) {
  if (!IsArc(segment)) return LineDegrees(segment);
  return WithinTurn(segment.values[8]) + 90 * SignOf(segment.values[6]);
}

double EntryDegrees(const ProfileSegment& segment) {
  if (!IsArc(segment)) return LineDegrees(segment);
  const double entry = WithinTurn(segment.values[7]) + 90 * SignOf(segment.values[6]);
  return entry > 360 ? entry - 360 : entry;
}

double CornerTurn(double exitDegrees, double entryDegrees) {
  double turn = entryDegrees - exitDegrees;
  // Both directions lie within -90..450, so one step either way is enough.
  if (turn < 0) turn += 360;
  if (turn > 360) turn -= 360;
  return turn;
}

bool IsTangentTurn(double turn) {
  const double rounded = PBROUND(turn, 1);
  return rounded == 0 || rounded == 360;
}

std::optional<double> SeedRadius(const CornerSides& corner, double distance) {
  const double turn = CornerTurn(corner.exitDegrees, corner.entryDegrees);
  if (!std::isfinite(turn) || IsTangentTurn(turn)) return std::nullopt;
  const double rounded = PBROUND(turn, 3);
  if (rounded == 180 && corner.firstIsArc != corner.secondIsArc) {
    // A reversal between a line and an arc: the arc's side decides which way round to go.
    return -kSeedMagnitude * SignOf(corner.firstIsArc ? corner.firstRadius : corner.secondRadius);
  }
  if (rounded == 180 && corner.firstIsArc) return -kSeedMagnitude * SignOf(distance);
  return rounded > 180 ? -kSeedMagnitude : kSeedMagnitude;
}

SeedArc MakeSeedArc(double exitDegrees, double entryDegrees, double radius, double distance) {
  const double side = 90 * SignOf(distance);
  double a1 = exitDegrees + side;
  double a2 = entryDegrees + side;
  if (radius < 0 && a1 < a2) a2 -= 360;
  if (radius > 0 && a2 < a1) a2 += 360;
  // Directions lie within -90..450, so these loops run a step or two (none for NaN).
  while (a2 - a1 > 360) a2 -= 360;
  while (a1 - a2 > 360) a1 -= 360;
  while (a1 >= 360 && a2 >= 360) {
    a1 -= 360;
    a2 -= 360;
  }
  return {radius, a1, a2};
}

void PutInCornerArcs(Profile& profile, double distance, bool closed, int maximumSegments) {
  const int count = profile.count;
  if (count < 2) return;
  std::vector<ProfileSegment> result;
  result.reserve(static_cast<std::size_t>(2 * count));
  result.push_back(profile[0]);
  result.push_back(profile[1]);
  int held = count;
  for (int n = 2; n <= count; ++n) {
    const ProfileSegment& first = profile[n];
    result.push_back(first);
    // A closed profile's last segment meets the first again at the closing corner.
    const int after = n < count ? n + 1 : closed ? 2 : 0;
    if (after == 0 || held >= maximumSegments) continue;
    const ProfileSegment& second = profile[after];
    const CornerSides corner{ExitDegrees(first), EntryDegrees(second), IsArc(first), first.values[6],
                             IsArc(second), second.values[6]};
    const std::optional<double> radius = SeedRadius(corner, distance);
    // An arc on the inside of the offset would only be cut away again.
    if (!radius || SignOf(*radius) == SignOf(distance)) continue;
    const SeedArc seed = MakeSeedArc(corner.exitDegrees, corner.entryDegrees, *radius, distance);
    const Point3 at = SegmentEnd(first);
    ProfileSegment arc;
    arc.kind = chain_record::kArc;
    arc.colour = second.colour;
    arc.layer = second.layer;
    arc.values = {0, at.x, at.y, at.x, at.y, at.z, seed.radius, seed.startAngle, seed.endAngle};
    result.push_back(arc);
    ++held;
  }
  profile.count = static_cast<int>(result.size()) - 1;
  if (result.size() < profile.segments.size()) result.resize(profile.segments.size());
  profile.segments = std::move(result);
}

}  // namespace nvx
