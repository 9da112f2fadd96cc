// The axis triad that previews a view direction at the centre of viewport 0.
#pragma once

#include <array>

namespace nvx {

struct Workspace;
class SurfaceSet;

struct TriadAxis {
  char label;            // 'X', 'Y' or 'Z'
  int colour;            // console colour number
  int endX, endY;        // pixel end of the axis, from the centre
  int labelX, labelY;    // top-left pixel of its label
};

// The three axes for the view angles (radians) around the pixel centre (cx, cy).
std::array<TriadAxis, 3> AxisTriad(double cx, double cy, double xAngle, double yAngle);

// Draws the triad of the current angles in viewport 0 in the inverting mode: drawing it a
// second time removes it. Flips ws.views.triadShown.
void ToggleAxisTriad(Workspace& ws, SurfaceSet& surfaces);

}  // namespace nvx
