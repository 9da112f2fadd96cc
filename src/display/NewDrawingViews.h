// What a new drawing does to the views, and the view entry points the workspace calls.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;

// Every viewport 0..3 at the initial scale with its origin at its centre and its preset
// direction (XY, ISO, ZX, ZY); extents and pan cleared; single view; a Fit; AutoFit enabled and
// FitActive following its check.
void NewDrawingViews(Workspace& ws, SurfaceSet& surfaces);

// Registers the views as ws.hooks.resetViews and ws.hooks.fitView; `surfaces` must outlive `ws`'s use.
void RegisterViewHooks(Workspace& ws, SurfaceSet& surfaces);

}  // namespace nvx
