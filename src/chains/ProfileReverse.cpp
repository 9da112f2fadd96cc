/*
 * Reverses a profile in place. The start record takes the old end point, segments 2..count are put
 * in reverse order, and then each segment is turned round. ReverseProfileWithinLimit adds the
 * element limit check used by Reverse Chain.
 */
#include "chains/ProfileReverse.h"

#include <algorithm>
#include <utility>

#include "chains/ChainFile.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr int kChainErrorTitle = 1053;    // "Chain Error"
constexpr int kTooManyElementsText = 1115;  // "Maximum number of elements exceeded"

void ReverseSegment(ProfileSegment& segment) {
  auto& v = segment.values;
  if (segment.kind == chain_record::kArc) {
    // Negating the radius reverses the arc's direction; after the swap, the end angle is the old
    // start angle, so the end point is worked out again from it.
    v[6] = -v[6];
    std::swap(v[7], v[8]);
    const Point3 end = SegmentEnd(segment);
    v[1] = end.x;
    v[2] = end.y;
  } else {
    // Lines and points; a start segment inside an appended profile holds one point twice.
    std::swap(v[1], v[4]);
    std::swap(v[2], v[5]);
    std::swap(v[3], v[6]);
  }
}

}  // namespace

void ReverseProfile(Profile& profile) {
  if (profile.count < 1) return;
  const Point3 end = SegmentEnd(profile[profile.count]);
  auto& start = profile[1].values;
  start[1] = start[4] = end.x;
  start[2] = start[5] = end.y;
  start[3] = start[6] = end.z;
  // Skips the unused entry 0 and the start record, which keeps its place.
  const auto first = profile.segments.begin() + 2;
  const auto last = profile.segments.begin() + profile.count + 1;
  // Example: start, A, B, C becomes start, C, B, A, and each segment is then turned round.
  std::reverse(first, last);
  std::for_each(first, last, ReverseSegment);
}

bool ReverseProfileWithinLimit(Workspace& ws, Profile& profile) {
  // The limit is reached at exactly MaximumElements, not only beyond it.
  if (profile.count >= ws.options.MaximumElements) {
    ws.platform.Tell(ws.Text(kChainErrorTitle), ws.Text(kTooManyElementsText), Icon::Information);
    return false;
  }
  ReverseProfile(profile);
  return true;
}

}  // namespace nvx
