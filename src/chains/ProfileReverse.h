// Reversing the direction of travel of a Profile.
#pragma once

#include "chains/Profile.h"

namespace nvx {

struct Workspace;

// In place: the start moves to the old end point and the other segments run backwards in
// reverse order (a line's two points exchanged; an arc with its radius negated, its angles
// exchanged and its end point worked out again). An empty profile stays empty.
void ReverseProfile(Profile& profile);

// Reverse Chain's form: a profile of MaximumElements segments or more is left as it is, with
// "Maximum number of elements exceeded" shown under "Chain Error"; false then.
bool ReverseProfileWithinLimit(Workspace& ws, Profile& profile);

}  // namespace nvx
