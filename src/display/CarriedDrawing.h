// The geometry carried By Mouse, drawn inverting at its handle so that drawing again erases it.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;

// Draws every carried record but the start records, highlighted and moved so that the start
// point lies on ws.transform.mouse.handleX/Y, in every shown viewport (a text in the main one
// only). The surfaces stay in invert mode: the same call at the same handle takes it away.
void DrawCarried(Workspace& ws, SurfaceSet& surfaces);

// The same in `viewport` only: after that viewport was drawn anew, while the carried geometry
// is meant to be on the screen.
void DrawCarriedIn(Workspace& ws, SurfaceSet& surfaces, int viewport);

}  // namespace nvx
