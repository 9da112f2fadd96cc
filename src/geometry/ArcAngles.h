// The rules that keep arc angles in their normal range.
#pragma once

namespace nvx {

// Puts an arc's start and end angle (degrees) in normal form: 0 <= start < 360 and
// start < end <= start + 360. Equal angles (to 3 places) make a full circle.
void NormaliseArcAngles(double& start, double& end);

}  // namespace nvx
