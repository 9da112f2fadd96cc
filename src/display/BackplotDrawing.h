// Drawing the backplot's toolpath moves into the viewports.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;

// ws.CurrentElement (a move the backplot made) in colour number `colourIndex` in every shown
// viewport, when its layer is the pseudo layer 10 or a tool layer; returns to invert mode.
void DrawToolpathElement(Workspace& ws, SurfaceSet& surfaces, int colourIndex);

// The backplot draws its moves through DrawToolpathElement. `surfaces` must outlive the hook.
void ConnectBackplotDrawing(Workspace& ws, SurfaceSet& surfaces);

}  // namespace nvx
