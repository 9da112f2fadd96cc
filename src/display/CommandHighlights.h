// The command's picked elements and live candidates highlighted again after a full redraw.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;

// Draws, in `viewport` only and in the surface's current (invert) mode, the live candidates
// of the scratch slots while they are shown and the first and second pick, each highlighted.
// Geometry carried By Mouse that was on the screen is drawn again too.
// Called right after the viewport was drawn anew, which took their highlights away.
void DrawCommandHighlights(Workspace& ws, SurfaceSet& surfaces, int viewport);

}  // namespace nvx
