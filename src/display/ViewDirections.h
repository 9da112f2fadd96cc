// The view directions: presetting, applying and spinning the view angles.
#pragma once

#include <string>

namespace nvx {

struct Workspace;
class SurfaceSet;

enum class ViewDirection { XY, ZX, ZY, ISO };

struct DirectionDegrees {
  double x = 0;  // rotation about Z
  double y = 0;  // tilt of Z towards the viewer
};

DirectionDegrees DegreesOf(ViewDirection direction);

// A panel button: previews the direction with the axis triad (setting the small viewports'
// directions too); the same direction a second time applies it.
void SetViewDirection(Workspace& ws, SurfaceSet& surfaces, ViewDirection direction);
// A menu entry: sets and applies in one step.
void ChooseViewDirection(Workspace& ws, SurfaceSet& surfaces, ViewDirection direction);
// SET: the menus that only work in the XY view follow it; every shown viewport is fitted.
void ApplyViewDirection(Workspace& ws, SurfaceSet& surfaces);

enum class SpinButton {
  XPlus,   // X angle - 5°
  XMinus,  // X angle + 5°
  YPlus,   // Y angle + 5°
  YMinus,  // Y angle - 5°
};

// One 5° step of the current angles, kept within 0 .. 355°; the triad follows, the drawing
// is not redrawn.
void Spin(Workspace& ws, SurfaceSet& surfaces, SpinButton button);

// The angle in whole degrees as the panel shows it ("##0").
std::string AngleReadout(double radians);

}  // namespace nvx
