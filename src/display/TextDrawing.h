// TEXT elements and the annotation font they and the dimensions are written in.
#pragma once

#include "display/DrawingSurface.h"
#include "display/RenderState.h"

namespace nvx {

// Text taller than this many pixels keeps the font made before (a surface cannot make it).
inline constexpr double kMaxFontHeight = 400;

// The annotation font for text `height` drawing units (pixels when ScaleDimensions is off)
// written at `angle` tenths of a degree in the target's view. Remembered in target.state.
const FontSpec& MakeAnnotationFont(RenderTarget& target, double height, double angle);

// ws.CurrentElement (a TEXT) standing on its anchor; only in the XY view of viewport 0 or on
// the printer.
void DrawTextElement(RenderTarget& target, Rgb24 colour);

}  // namespace nvx
