// The offset engine: every segment of a profile moved sideways and the pieces joined again.
#include "offset/OffsetProfile.h"

#include <cmath>

#include "chains/Profile.h"
#include "core/NumericLibrary.h"
#include "core/ToolData.h"
#include "core/Workspace.h"
#include "offset/OffsetCorners.h"
#include "offset/OffsetWork.h"

namespace nvx {

namespace {

constexpr int kClosurePlaces = 3;  // places to which the start and the end point must agree

bool IsClosed(const Profile& profile) {
  const auto& start = profile[1].values;
  const Point3 end = SegmentEnd(profile[profile.count]);
  return PBROUND(start[1], kClosurePlaces) == PBROUND(end.x, kClosurePlaces) &&
         PBROUND(start[2], kClosurePlaces) == PBROUND(end.y, kClosurePlaces);
}

// Rolled corners get their arcs once after loading; again only when the offset changes side,
// as the arcs of the other side are not in the profile yet.
void RollCorners(Workspace& ws, Profile& profile, double distance, bool closed) {
  const int side = distance < 0 ? -1 : 1;
  if (std::fabs(distance) > kMinimumRolledDistance &&
      (!profile.offsetCornersDone || side != profile.lastRolledSign)) {
    PutInCornerArcs(profile, distance, closed, ws.options.MaximumElements);
    profile.offsetCornersDone = true;
  }
  profile.lastRolledSign = side;
}

}  // namespace

OffsetOutcome OffsetProfile(Workspace& ws, Profile& profile, double distance) {
  if (profile.count < 2) {
    profile.count = 0;
    return {};
  }
  const bool closed = IsClosed(profile);
  const bool sharp = ws.tool[tool_value::kCornerMode] != kRolledCorners;
  if (!sharp) RollCorners(ws, profile, distance, closed);
  OffsetJob job(ws, distance, sharp, closed);
  MoveSegments(job, profile.segments, profile.count);
  job.LinkSurvivors();
  if (!JoinAll(job) || !RemoveLoops(job)) return job.outcome;
  WriteBack(job, profile);
  ws.platform.SetStatusText("");
  return job.outcome;
}

}  // namespace nvx
