#include "display/AnnotationMeasure.h"

#include <cmath>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/DimensionValue.h"
#include "display/SurfaceSet.h"

namespace nvx {

namespace {

// Average character width of the annotation font, relative to its height.
constexpr double kCharacterWidthRatio = 0.44;
// Heights that round to zero at four decimals are "no height of its own".
constexpr int kHeightPlaces = 4;

TextSize Measure(const SurfaceSet& surfaces, const std::string& text, const FontSpec& font) {
  DrawingSurface* surface = surfaces[0];
  return surface != nullptr ? surface->TextExtent(text, font) : TextSize{};
}

}  // namespace

// Until the renderer provides the annotation font maker: the XY-view font without
// ScaleDimensions (height -h, character width 0.44 h, pixels).
FontSpec ExtentsAnnotationFont(const Workspace& ws, double height) {
  return FontSpec{ws.options.FontName, -height, kCharacterWidthRatio * height, 0};
}

TextSize MeasureText(const Workspace& ws, const SurfaceSet& surfaces, const std::string& text, double height) {
  if (PBROUND(height, kHeightPlaces) == 0) height = ws.user.annotation.DimHeight;
  return Measure(surfaces, text, ExtentsAnnotationFont(ws, height));
}

TextSize MeasureDimensionLabel(const Workspace& ws, const SurfaceSet& surfaces, double value) {
  const int places = static_cast<int>(std::lround(ws.user.annotation.DimPlaces));
  std::string label = " ";
  label += FormatDimValue(value, places);
  label += ' ';
  return Measure(surfaces, label, ExtentsAnnotationFont(ws, ws.user.annotation.DimHeight));
}

}  // namespace nvx
