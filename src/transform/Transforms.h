// Xform and Mirror: every chain and group moved, scaled, rotated, repeated or mirrored at once.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

struct TransformRequest {
  double dx = 0, dy = 0, dz = 0;
  double scale = 1;          // already |S|, 1 when it was 0
  double angle = 0;          // degrees
  int repetitions = 1;
  int axisMode = 0;          // ScaleAxisMode: 0, 1 (x only), 2 (y only)
  double centreX = 0, centreY = 0;   // normally ws.transform.RotationCentreX/Y
  int firstSlot = 11, lastSlot = 0;  // 0: the ElementCount at the start
  bool copy = true;          // CopyMode
};

struct TransformOutcome {
  bool aborted = false;  // Escape stopped the repetitions; those done are kept
  bool refused = false;  // nothing changed: a refusal (see message) or the arc question declined
  int processed = 0;     // element transforms done, counted once per repetition
  std::string message;   // the text of the refusal's box; empty when none was shown
};

// Transforms every chained or grouped element of slots firstSlot..lastSlot, repetition i by the
// cumulative map (factor 1 + i(S - 1) and angle i*angle about the centre, offsets i*(dx, dy, dz)).
// Copy: each element's untouched form is appended as a group member and its slot holds the free
// copy. Move: the element is transformed in its slot and becomes a group member. Later
// repetitions work on the slots earlier ones appended (copy) or on the same slots (move).
//
// A one-axis mode first asks, once, before arcs are replaced by lines; declining changes
// nothing. A result the store could not keep (not finite, beyond its coordinate limit, a line
// collapsed to a point, a factor that is not positive) or more elements than the store can hold
// are refused, with a box, before anything changes. Escape ends the remaining repetitions.
// Afterwards the chains met are groups and their chain files are gone (every chain file when
// the whole store was taken), Group to Chain is enabled, and the views are redrawn once.
TransformOutcome TransformSelection(Workspace& ws, const TransformRequest& request);

struct MirrorRequest {
  bool mirrorX = false;  // x becomes 2 centreX - x
  bool mirrorY = false;  // y becomes 2 centreY - y
  double centreX = 0, centreY = 0;
  int firstSlot = 11, lastSlot = 0;
  bool copy = true;
};

// Mirrors every chained or grouped element. Copy: the unmirrored element stays in its slot,
// free, and the mirrored one is appended as a group member. Move: mirrored in its slot, a group
// member. Refusals and the chains-to-groups step as for TransformSelection.
TransformOutcome MirrorSelection(Workspace& ws, const MirrorRequest& request);

}  // namespace nvx
