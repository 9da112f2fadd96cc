// Wide elements: the HAND line (a burn of a given width) and the wide arc of a toolpath.
#pragma once

#include "display/DrawingSurface.h"
#include "display/RenderState.h"

namespace nvx {

// Both draw ws.CurrentElement in `colour`.
void DrawHandLine(RenderTarget& target, Rgb24 colour);
void DrawWideArc(RenderTarget& target, Rgb24 colour);

// Pen width of a stroke `halfWidth` drawing units either side of its centre: at least 1.
int WideStrokePen(double halfWidth, double scale);

}  // namespace nvx
