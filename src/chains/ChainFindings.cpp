/*
 * Builds the finding for an open chain. It is placed at the first segment's start (values 1 and 2)
 * and names the end of the last segment, profile.count.
 */
#include "chains/ChainFindings.h"

#include <string>

#include "chains/Profile.h"

namespace nvx {

JobFinding OpenOutlineFinding(int chain, const Profile& profile) {
  const Point2 start{profile[1].values[1], profile[1].values[2]};
  const Point3 end = SegmentEnd(profile[profile.count]);
  return FindingAt(finding_kind::kOpenOutline, chain, start.x, start.y,
                   "chain " + std::to_string(chain) + " is open, from " + PointWords(start.x, start.y) + " to " +
                       PointWords(end.x, end.y) + ": not cut, as its side cannot be told");
}

}  // namespace nvx
