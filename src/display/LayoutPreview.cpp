// The layout window's preview canvas: a plan view of its own scale, rapids, lines, arcs, axes.
#include "display/LayoutPreview.h"

#include <algorithm>
#include <cmath>

#include "core/ConsoleColours.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/LineDrawing.h"

namespace nvx {

namespace {

// A side of the fitted rectangle with no length, so that the scale stays finite.
constexpr double kLeastSide = 0.00001;
// Leaves 5% free: a 200-pixel-wide canvas fitting 100 units gets 1.9 pixels per unit.
constexpr double kFitMargin = 0.95;
// Pixel coordinates are held to what a raster painter takes.
constexpr double kPixelLimit = 32767;
constexpr int kAxisColour = 0;  // black

// A NaN (a part whose size overflows) lands at the corner rather than nowhere.
double Device(double p) { return std::isnan(p) ? 0 : std::clamp(p, -kPixelLimit, kPixelLimit); }

// A GravityField of zero or less falls back to 8 pixels, both for the pick radius and for the axis
// gaps.
double GravityField(const Workspace& ws) { return ws.options.GravityField > 0 ? ws.options.GravityField : 8; }

// The smallest b above a, in whole turns from `b`.
double RaisedAbove(double b, double a) { return b + 360 * (std::floor((a - b) / 360) + 1); }

}  // namespace

LayoutPreview::LayoutPreview(const Workspace& ws, DrawingSurface& surface) : ws_(ws), surface_(surface) {}

// Any integer wraps into 0..15, negatives included, so -1 gives 15; if that entry is the paper
// colour, the next entry is used, so 15 on paper 15 draws in 0.
Rgb24 LayoutPreview::ColourOf(int colour) const {
  int index = (colour % 16 + 16) % 16;
  const auto paper = std::find(kConsoleColours.begin(), kConsoleColours.end(), PaperColour(ws_));
  if (paper != kConsoleColours.end() && index == paper - kConsoleColours.begin()) index = (index + 1) % 16;
  return kConsoleColours[static_cast<std::size_t>(index)];
}

// The extents grow with the unclamped drawing-unit point, so Extents() holds points that fall
// outside the canvas too; pixel y grows downwards, hence offsetY minus.
LayoutPreview::Pixel LayoutPreview::ToPixel(double x, double y) {
  extents_.xmin = std::min(extents_.xmin, x);
  extents_.xmax = std::max(extents_.xmax, x);
  extents_.ymin = std::min(extents_.ymin, y);
  extents_.ymax = std::max(extents_.ymax, y);
  return {Device(x * view_.scale + view_.offsetX), Device(view_.offsetY - y * view_.scale)};
}

void LayoutPreview::Clear() {
  surface_.SetPenStyle(PenStyle::Solid);
  surface_.SetDrawMode(DrawMode::Copy);
  surface_.SetPenWidth(1);
  surface_.Clear(PaperColour(ws_));
}

// The sign of dx and dy cancels in fabs. On a 400x300 canvas, x 0..100 and y 0..50 give
// min(300/50, 400/100) = 4, scale 3.8, offsetX 200 - 190 = 10, offsetY 150 + 95 = 245.
void LayoutPreview::Fit(double x1, double x2, double y1, double y2) {
  double dx = x1 - x2, dy = y1 - y2;
  if (dx == 0) dx = kLeastSide;
  if (dy == 0) dy = kLeastSide;
  const double width = surface_.Width(), height = surface_.Height();
  const double scale = kFitMargin * std::min(std::fabs(height / dy), std::fabs(width / dx));
  // A canvas of no width or height, or an infinite extent, leaves the previous view as it was.
  if (!std::isfinite(scale) || !(scale > 0)) return;
  view_.scale = scale;
  view_.pickRadius = GravityField(ws_) / scale;
  view_.offsetX = width / 2 - scale * (x1 + x2) / 2;
  view_.offsetY = height / 2 + scale * (y1 + y2) / 2;
}

void LayoutPreview::Rapid(double x, double y, double /*z*/, int colour) {
  const Pixel p = ToPixel(x, y);
  // Rounded so that the arms and the paper-coloured centre pixel land on the same pixel grid.
  const double px = std::round(p.x), py = std::round(p.y);
  const Rgb24 rgb = ColourOf(colour);
  surface_.Line(px - 1, py, px + 2, py, rgb);
  surface_.Line(px, py + 1, px, py - 2, rgb);
  surface_.SetPixel(px, py, PaperColour(ws_));
}

void LayoutPreview::Line(double x1, double y1, double x2, double y2, double /*z1*/, double /*z2*/, int colour) {
  const Rgb24 rgb = ColourOf(colour);
  const Pixel a = ToPixel(x1, y1);
  const Pixel b = ToPixel(x2, y2);
  surface_.Line(a.x, a.y, b.x, b.y, rgb);
  // The end pixel is painted explicitly, so the segment always includes its last point.
  surface_.SetPixel(b.x, b.y, rgb);
}

void LayoutPreview::Arc(double cx, double cy, double /*z*/, double from, double to, double radius, int colour) {
  if (radius == 0 || !std::isfinite(radius) || !std::isfinite(from) || !std::isfinite(to)) return;
  double a = from, b = to;
  // From 350 to 10 with a positive radius, b becomes 370, a 20-degree sweep; equal angles become a
  // full 360.
  if (radius > 0 && a >= b) b = RaisedAbove(b, a);
  // For a negative radius the start is raised instead, so b - a is negative and the points run
  // clockwise.
  if (radius < 0 && a <= b) a = RaisedAbove(a, b);
  const double r = std::fabs(radius);
  // Chords follow the preview's own scale, so zooming the preview changes how smooth the arc is.
  const int chords = ArcChordCount(r, PBDEGTORAD(std::fabs(b - a)), ws_.options.ArcDrawStep, view_.scale);
  const Rgb24 rgb = ColourOf(colour);
  const auto pointAt = [&](int k) {
    const double angle = PBDEGTORAD(a + (b - a) * k / chords);
    return ToPixel(cx + r * std::cos(angle), cy + r * std::sin(angle));
  };
  // Point k lies at k/chords of the sweep, so point 0 and point chords are exactly the two ends.
  Pixel last = pointAt(0);
  for (int k = 1; k <= chords; ++k) {
    const Pixel next = pointAt(k);
    surface_.Line(last.x, last.y, next.x, next.y, rgb);
    last = next;
  }
  surface_.SetPixel(last.x, last.y, rgb);
}

void LayoutPreview::Axes() {
  const double gap = GravityField(ws_);
  const double width = surface_.Width(), height = surface_.Height();
  // The origin is clamped like any other pixel, so axes for an origin far off the canvas run along
  // its edge.
  const double ox = Device(view_.offsetX), oy = Device(view_.offsetY);
  const Rgb24 black = ColourOf(kAxisColour);
  surface_.SetPenStyle(PenStyle::Dotted);
  // Each axis is split in two around the origin, leaving a gap of the gravity field there and half
  // of it at the canvas edges.
  surface_.Line(ox, gap / 2, ox, oy - gap / 2, black);
  surface_.Line(ox, oy + gap / 2, ox, height - gap / 2, black);
  surface_.Line(gap / 2, oy, ox - gap / 2, oy, black);
  surface_.Line(ox + gap / 2, oy, width - gap / 2, oy, black);
  // The solid pen is restored because later lines, arcs and rapids do not set a pen style
  // themselves.
  surface_.SetPenStyle(PenStyle::Solid);
}

}  // namespace nvx
