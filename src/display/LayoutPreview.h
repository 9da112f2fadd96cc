// The layout window's preview canvas: a plan view of its own scale, rapids, lines, arcs, axes.
#pragma once

#include "core/ViewState.h"
#include "display/DrawingSurface.h"

namespace nvx {

struct Workspace;

// Where the preview's drawing origin is and how large a drawing unit is, in pixels. A point
// (x, y) is at pixel (x * scale + offsetX, offsetY - y * scale); there is no view rotation.
struct PreviewView {
  double scale = 1;
  double offsetX = 0;
  double offsetY = 0;
  double pickRadius = 8;  // GravityField over the scale, in drawing units
};

// Draws in the console colours 0 to 15; the one that is the paper colour draws in the next.
// Every point drawn grows Extents(), in drawing units. The pick radius, arc chords and axis
// gap follow the workspace's GravityField and ArcDrawStep.
class LayoutPreview {
 public:
  LayoutPreview(const Workspace& ws, DrawingSurface& surface);

  // The canvas in the paper colour, with the solid pen in copy mode.
  void Clear();
  // The rectangle's centre to the canvas's centre, at 95% of the scale that fits it; a side of
  // no length counts as 0.00001.
  void Fit(double x1, double x2, double y1, double y2);
  // A small cross with its centre pixel left in the paper colour.
  void Rapid(double x, double y, double z, int colour);
  void Line(double x1, double y1, double x2, double y2, double z1, double z2, int colour);
  // Anticlockwise from `from` to `to` degrees for a positive radius, clockwise for a negative
  // one; equal angles draw the full circle; a radius of 0 draws nothing.
  void Arc(double cx, double cy, double z, double from, double to, double radius, int colour);
  // Dotted black lines through the origin, stopping short of the edges and of the origin.
  void Axes();

  const PreviewView& View() const { return view_; }
  const ViewExtents& Extents() const { return extents_; }
  void ResetExtents() { extents_ = ViewExtents{}; }

 private:
  struct Pixel {
    double x = 0, y = 0;
  };
  Pixel ToPixel(double x, double y);  // grows the extents
  Rgb24 ColourOf(int colour) const;

  const Workspace& ws_;
  DrawingSurface& surface_;
  PreviewView view_;
  ViewExtents extents_;
};

}  // namespace nvx
