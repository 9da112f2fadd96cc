// Connects the views and the renderer to a workspace: redraws, clears, fits, element drawing.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;

// After this, view commands redraw through the renderer, New and Open reset and fit the views,
// and importers draw each element as it is read. `surfaces` must outlive the workspace's use.
void ConnectDisplay(Workspace& ws, SurfaceSet& surfaces);

// Every shown viewport redrawn with its overlay and presented.
void RedrawAll(Workspace& ws, SurfaceSet& surfaces);

}  // namespace nvx
