/*
 * Keeps a profile's growable 1-based segment array: Reset sizes it, Append grows it when full,
 * InUse makes a trimmed copy, and SegmentEnd gives the point a segment reaches.
 */
#include "chains/Profile.h"

#include <algorithm>
#include <cmath>

#include "chains/ChainFile.h"
#include "geometry/ArcPoints.h"

namespace nvx {

void Profile::Reset(int capacity) {
  // One extra entry for the unused slot 0; a negative capacity gives size 1 and capacity 0.
  segments.assign(static_cast<std::size_t>(std::max(capacity, 0)) + 1, ProfileSegment{});
  count = 0;
  offsetCornersDone = false;
}

ProfileSegment& Profile::Append() {
  // Example: a full capacity of 100 resizes to 201 entries, so the capacity becomes 200.
  if (count >= Capacity()) segments.resize(static_cast<std::size_t>(Capacity() + kProfileGrowth) + 1);
  ++count;
  ProfileSegment& segment = (*this)[count];
  segment = ProfileSegment{};
  return segment;
}

Profile Profile::InUse() const {
  Profile kept;
  const auto used = static_cast<std::ptrdiff_t>(std::max(count, 0)) + 1;
  kept.segments.assign(segments.begin(), segments.begin() + std::min<std::ptrdiff_t>(used, static_cast<std::ptrdiff_t>(segments.size())));
  kept.count = std::max(count, 0);
  kept.offsetCornersDone = offsetCornersDone;
  kept.lastRolledSign = lastRolledSign;
  return kept;
}

Point3 SegmentEnd(const ProfileSegment& segment) {
  const auto& v = segment.values;
  if (segment.kind != chain_record::kArc) return {v[4], v[5], v[6]};
  // The end is found from the angle, not from values 1 and 2, and takes the centre's z.
  const Point2 end = PointOnArc(Circle{v[3], v[4], std::fabs(v[6])}, v[8]);
  return {end.x, end.y, v[5]};
}

}  // namespace nvx
