// Showing the view again after it changed; the renderer plugs in through ws.views.hooks.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;

// Centres the pan slider thumbs, then redraws viewport 0 with its overlay.
void RefreshView(Workspace& ws, SurfaceSet& surfaces);

// RefreshView for viewport 0, a plain redraw with overlay for the others.
void RefreshViewport(Workspace& ws, SurfaceSet& surfaces, int viewport);

// Fills the viewport with the paper colour.
void ClearViewport(Workspace& ws, int viewport);

// In single view, when not browsing and the backplot is shown: its toolpath drawn again.
void Replot(Workspace& ws);

// Puts the angles of `viewport` into the current angles every projection uses.
void LoadViewAngles(Workspace& ws, int viewport);

}  // namespace nvx
