// The zoom commands that wait for a click: the zoom window and the screen centre.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;

// Waits for the two corners of the zoom window (unless a pick is already pending).
void StartWindowZoom(Workspace& ws);

enum class PickButton { Left, Right };

// The release of the second corner, in pixels of the viewport: a rectangle under 2 pixels in
// either direction is ignored (the pick stays pending), the right button cancels, otherwise
// the rectangle is fitted into the viewport. True when the pick ended.
bool FinishWindowZoom(Workspace& ws, SurfaceSet& surfaces, int viewport, double x1, double y1, double x2, double y2,
                      PickButton button);

// Waits for the click that becomes the new origin of a viewport.
void StartScreenCentre(Workspace& ws);
// The click: the viewport's origin moves to the pixel at unchanged scale.
void FinishScreenCentre(Workspace& ws, SurfaceSet& surfaces, int viewport, double px, double py);

}  // namespace nvx
