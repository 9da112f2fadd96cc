// The offset engine: every segment of a profile moved sideways and the pieces joined again.
#pragma once

namespace nvx {

struct Workspace;
struct Profile;

// A joint the engine could not make as asked, which the caller reports.
enum class OffsetJoinFailure {
  None,
  LineArc,  // a moved line missed a moved arc: a corner arc was put in
  ArcArc,   // two moved arcs did not meet: the second was dropped
};

// Callers add this to every distance they offset by, so that its sign survives a distance of 0.
inline constexpr double kOffsetNudge = 3.17e-12;

struct OffsetOutcome {
  bool aborted = false;  // Escape: the profile is left unmoved (with any rolled-corner arcs put in)
  OffsetJoinFailure failure = OffsetJoinFailure::None;
  // Segments that turned back against their input once moved and were cut out: a feature
  // narrower than twice the distance, which the offset leaves out. `lossX`, `lossY` is the
  // corner the first of them led to before it was moved.
  int lostSegments = 0;
  double lossX = 0, lossY = 0;
};

// Offsets `profile` in place by `distance` (positive to the left of the direction of travel,
// negative to the right); sharp or rolled corners as ws.tool says (tool_value::kCornerMode).
// On return profile.count is the number of surviving segments, or 0 when nothing survived.
OffsetOutcome OffsetProfile(Workspace& ws, Profile& profile, double distance);

}  // namespace nvx
