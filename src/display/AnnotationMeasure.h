// Pixel sizes of annotation texts, measured on viewport 0's surface for the view extents.
#pragma once

#include <string>

#include "display/DrawingSurface.h"

namespace nvx {

struct Workspace;
class SurfaceSet;

// The annotation font for text of height h in the XY view, without dimension scaling.
FontSpec ExtentsAnnotationFont(const Workspace& ws, double height);

// Size of a TEXT element's text at its height (the DimHeight value when the height is 0);
// nothing measured without a surface for viewport 0.
TextSize MeasureText(const Workspace& ws, const SurfaceSet& surfaces, const std::string& text, double height);

// Size of the label " value " of a linear dimension in the DimHeight font.
TextSize MeasureDimensionLabel(const Workspace& ws, const SurfaceSet& surfaces, double value);

}  // namespace nvx
