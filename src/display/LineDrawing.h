// Lines and arcs in drawing coordinates, clipped and chorded for the pixel raster.
#pragma once

#include "display/DrawingSurface.h"
#include "display/RenderState.h"

namespace nvx {

struct Point3 {
  double x = 0, y = 0, z = 0;
};

// Whether the routine may add endpoint dots (Endpoints Visible); wide strokes and outlines never do.
enum class EndMarks { Allowed, Never };

// Pixel margin around the viewport within which an arc chord may start.
inline constexpr double kArcMargin = 1000;
// Sagitta (pixels) used when the ArcDrawStep setting is not a usable positive number.
inline constexpr double kDefaultArcDrawStep = 0.25;

// The segment A-B, clipped to the circle through the viewport's corners.
void DrawLine3D(RenderTarget& target, Point3 a, Point3 b, Rgb24 colour, EndMarks marks = EndMarks::Allowed);

// An arc of radius `radius` around (cx, cy) at height z, from `start` to `end` degrees:
// anticlockwise for a positive radius, clockwise for a negative one. Returns the chord count.
int DrawArc3D(RenderTarget& target, double cx, double cy, double z, double start, double end, double radius,
              Rgb24 colour, EndMarks marks = EndMarks::Allowed);

// The number of chords whose sagitta stays within ArcDrawStep pixels for an arc of `radius`
// drawing units sweeping `sweepRadians`, before any halving for broken styles.
int ArcChordCount(double radius, double sweepRadians, double arcDrawStep, double scale);

// A point of the drawing as unrounded pixels of the target's view.
struct PixelPoint {
  double x = 0, y = 0;
};
PixelPoint ToScreen(const RenderTarget& target, double x, double y, double z);

}  // namespace nvx
