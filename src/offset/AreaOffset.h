// The offset of a closed outline taken as the area it bounds, grown or shrunk by the distance:
// what is left where the offset segment by segment cannot keep a part whole (a neck or a notch
// narrower than the kerf, two ends of one outline within the kerf of each other). Features the
// kerf cannot enter are filled over, and a hole that the kerf splits gives one cut per piece.
#pragma once

#include <vector>

#include "chains/Profile.h"

namespace nvx {

struct AreaOffsetOptions {
  // How far a line of the result may stray inward from a true arc of the outline or of a
  // rounded corner (drawing units).
  double tolerance = 2e-4;
  // Convex corners: rounded, or sharp up to this many distances from the corner and then
  // bevelled (0 for rounded).
  double mitreLimit = 0;
};

// Whether a closed outline crosses or touches itself (within the tolerance of its arcs): which
// side of it is the part cannot then be told.
bool OutlineCrossesItself(const Profile& profile, double tolerance = AreaOffsetOptions{}.tolerance);

// The closed cuts of `profile` (closed, of lines and arcs) moved by `distance` as OffsetProfile
// moves it (positive to the left of the direction of travel). Each cut is a profile of lines
// running the same way round as `profile`, with its colour and layer; none when nothing is left,
// or when the outline crosses itself.
std::vector<Profile> OffsetByArea(const Profile& profile, double distance, const AreaOffsetOptions& options = {});

}  // namespace nvx
