// Full redraws of a viewport, its overlay, and drawing one element in every shown viewport.
#pragma once

#include "display/SurfaceSet.h"

namespace nvx {

struct Workspace;

// Clears `viewport` to the paper colour and draws the drawing in three passes: untagged
// geometry, then chains and groups, then annotation. Leaves the surface in invert mode.
void RedrawViewport(Workspace& ws, SurfaceSet& surfaces, int viewport);
// Axes, the rotation-centre mark and the grid dots of `viewport`, in the current (invert) mode.
void DrawOverlay(Workspace& ws, SurfaceSet& surfaces, int viewport);

// ws.CurrentElement in colour number `colourIndex` in every shown viewport (TEXT only in the
// main one); returns to invert mode.
void DrawEverywhere(Workspace& ws, SurfaceSet& surfaces, int colourIndex);
// ws.CurrentElement in the highlight colour, in the current draw mode: twice removes it.
void HighlightEverywhere(Workspace& ws, SurfaceSet& surfaces);
// ws.CurrentElement in the paper colour, in copy mode; returns to invert mode.
void EraseEverywhere(Workspace& ws, SurfaceSet& surfaces);
// A point mark at (x, y, z) in every shown viewport.
void MarkPointEverywhere(Workspace& ws, SurfaceSet& surfaces, double x, double y, double z, int colourIndex);

// Lets importers draw each element as it is read: sets ws.hooks.drawCurrentElement to draw
// the current element in its own colour. `surfaces` must outlive the hook.
void InstallDrawHook(Workspace& ws, SurfaceSet& surfaces);

}  // namespace nvx
