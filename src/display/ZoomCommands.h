// The zoom commands of the Window menu: Fit, Half, Double, Last, Size and Redraw.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;

// Each command does nothing while ViewBusy is set. Fit, Half, Double and Last act on
// `viewport`; commands of the menu pass the active viewport.
void FitViewport(Workspace& ws, SurfaceSet& surfaces, int viewport);
void Fit(Workspace& ws, SurfaceSet& surfaces);
void Half(Workspace& ws, SurfaceSet& surfaces);
void Double(Workspace& ws, SurfaceSet& surfaces);
void Last(Workspace& ws, SurfaceSet& surfaces);
// Viewport 0 at PrinterScaleModifier drawing units across.
void Size(Workspace& ws, SurfaceSet& surfaces);
void Redraw(Workspace& ws, SurfaceSet& surfaces);

// Leaves AutoFit's growing off until the next Fit: FitActive cleared, the menu entry disabled.
void StopFitting(Workspace& ws);

}  // namespace nvx
