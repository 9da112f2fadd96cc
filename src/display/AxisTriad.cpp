/*
 * Works out and draws a three-axis preview of the view direction. AxisTriad turns the view angles
 * into a 70-pixel end and a label position for each axis around a pixel centre. ToggleAxisTriad
 * flips ws.views.triadShown, draws those axes at the centre of viewport 0's surface in invert
 * mode, and then returns the surface to copy mode. Because inverting twice restores the pixels, a
 * second call erases the triad. This works only while the angles and the surface size are
 * unchanged.
 */
#include "display/AxisTriad.h"

#include <cmath>
#include <string>

#include "core/ConsoleColours.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/SurfaceSet.h"

namespace nvx {

namespace {

constexpr double kAxisLength = 70;  // pixels
constexpr int kLabelLeft = 4;       // labels sit this far left of and above their axis ends
constexpr int kLabelUp = 6;
constexpr int kXColour = 10;  // light green
constexpr int kYColour = 11;  // light cyan
constexpr int kZColour = 12;  // light red
constexpr double kLabelHeight = 12;  // pixels, the labels' font

// Ends are rounded to whole pixels, and the label is put 4 left of and 6 above the end; for
// example, (105.4, 50.6) gives end (105, 51) and label (101, 45).
TriadAxis Axis(char label, int colour, double x, double y) {
  const int ex = static_cast<int>(std::lround(x)), ey = static_cast<int>(std::lround(y));
  return {label, colour, ex, ey, ex - kLabelLeft, ey - kLabelUp};
}

}  // namespace

std::array<TriadAxis, 3> AxisTriad(double cx, double cy, double xAngle, double yAngle) {
  const double quarter = PBDEGTORAD(90);
  // At yAngle 0 the X and Y axes keep their full vertical length and Z has none. Example with
  // xAngle 0 and centre (100, 100): X ends at (170, 100), Y at (100, 30), Z stays at (100, 100).
  const double tilt = std::cos(yAngle);
  // Screen y grows downward, so upward components are subtracted.
  return {Axis('X', kXColour, cx + kAxisLength * std::cos(xAngle), cy - kAxisLength * tilt * std::sin(xAngle)),
          Axis('Y', kYColour, cx + kAxisLength * std::cos(xAngle + quarter),
               cy - kAxisLength * tilt * std::sin(xAngle + quarter)),
          Axis('Z', kZColour, cx, cy - kAxisLength * std::sin(yAngle))};
}

void ToggleAxisTriad(Workspace& ws, SurfaceSet& surfaces) {
  // The flag flips even when there is no surface to draw on.
  ws.views.triadShown = !ws.views.triadShown;
  DrawingSurface* surface = surfaces[0];
  if (surface == nullptr) return;
  const double cx = surface->Width() / 2.0, cy = surface->Height() / 2.0;
  surface->SetDrawMode(DrawMode::Invert);
  surface->SetPenStyle(PenStyle::Solid);
  const FontSpec font{ws.options.FontName, kLabelHeight, 0.44 * kLabelHeight, 0};
  for (const TriadAxis& axis : AxisTriad(cx, cy, ws.views.currentXangle, ws.views.currentYangle)) {
    // Colour numbers 10..12 index the console colour table.
    const Rgb24 colour = kConsoleColours[static_cast<std::size_t>(axis.colour)];
    surface->Line(cx, cy, axis.endX, axis.endY, colour);
    surface->TextOut(axis.labelX, axis.labelY, std::string(1, axis.label), colour, font);
  }
  surface->SetDrawMode(DrawMode::Copy);
}

}  // namespace nvx
