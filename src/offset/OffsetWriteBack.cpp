// Writing the surviving segments of an offset back into the profile.
#include <cmath>
#include <utility>
#include <vector>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "geometry/ArcPoints.h"
#include "offset/OffsetWork.h"

namespace nvx {

namespace {

// Joined angles come as directions in 0..360. An arc goes from its start angle to its end angle
// in its direction of travel: an anticlockwise arc's end lies after its start, a clockwise arc's
// start after its end, by the sweep the loop test measured (at most one turn, a full turn when
// the two directions agree).
void InTravelOrder(double radius, double& startAngle, double& endAngle) {
  const double sweep = TravelSweep(startAngle, endAngle, radius);
  if (radius < 0) {
    startAngle = endAngle + sweep;
  } else {
    endAngle = startAngle + sweep;
  }
}

ProfileSegment Written(const OffsetEntry& entry) {
  ProfileSegment segment;
  segment.colour = entry.colour;
  segment.layer = entry.layer;
  if (entry.IsLine()) {
    const Point3 from = entry.joinedStart;
    const Point3 to = entry.joinedEnd;
    segment.kind = chain_record::kLine;
    segment.values = {0, from.x, from.y, from.z, to.x, to.y, to.z, 0, 0};
    return segment;
  }
  double startAngle = entry.joinedStartAngle;
  double endAngle = entry.joinedEndAngle;
  InTravelOrder(entry.radius, startAngle, endAngle);
  const Point3 c = entry.centre;
  const Point2 end = PointOnArc(Circle{c.x, c.y, std::fabs(entry.radius)}, endAngle);
  segment.kind = chain_record::kArc;
  segment.values = {0, end.x, end.y, c.x, c.y, c.z, entry.radius, startAngle, endAngle};
  return segment;
}

Point3 StartOf(const ProfileSegment& segment) {
  const auto& v = segment.values;
  if (segment.kind != chain_record::kArc) return {v[1], v[2], v[3]};
  const Point2 start = PointOnArc(Circle{v[3], v[4], std::fabs(v[6])}, v[7]);
  return {start.x, start.y, v[5]};
}

}  // namespace

void WriteBack(const OffsetJob& job, Profile& profile) {
  if (job.survivors == 0 || profile.count < 1) {
    profile.count = 0;
    return;
  }
  std::vector<ProfileSegment> result;
  result.reserve(static_cast<std::size_t>(job.survivors) + 2);
  result.push_back(profile[0]);
  result.push_back(profile[1]);
  int index = job.head;
  do {
    const OffsetEntry& entry = job.entries[static_cast<std::size_t>(index)];
    result.push_back(Written(entry));
    index = entry.next;
  } while (index >= 0 && index != job.head);
  const Point3 start = StartOf(result[2]);
  result[1].values = {0, start.x, start.y, start.z, start.x, start.y, start.z, 0, 0};
  profile.count = static_cast<int>(result.size()) - 1;
  // The profile keeps the room it had.
  if (result.size() < profile.segments.size()) result.resize(profile.segments.size());
  profile.segments = std::move(result);
}

}  // namespace nvx
