/*
 * Presets, previews, applies and spins the view angles of the four viewports. SetViewDirection
 * writes a direction's angles into viewport 0 and the current angles, fills viewports 1–3 from
 * kSmallViewports, and shows the axis triad again. When the current angles already match, it hands
 * over to ApplyViewDirection instead, which updates the XY-only menu entries and fits each shown
 * viewport. ChooseViewDirection relies on this by calling it twice. Spin moves only viewport 0 and
 * the current angles. Every entry point returns at once while ViewBusy is set.
 */
#include "display/ViewDirections.h"

#include <array>
#include <cmath>
#include <string>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/AxisTriad.h"
#include "display/SurfaceSet.h"
#include "display/ZoomCommands.h"

namespace nvx {

namespace {

constexpr double kSpinStep = 5;  // degrees
// Angles in degrees are rounded to this many places, so that 355° + 5° is exactly 360°
// despite the trip through radians.
constexpr int kDegreePlaces = 9;

struct SmallViewports {
  ViewDirection chosen;
  std::array<ViewDirection, 3> others;  // viewports 1, 2 and 3
};

// The small viewports show the directions the main viewport does not.
constexpr std::array<SmallViewports, 4> kSmallViewports = {{
    {ViewDirection::XY, {ViewDirection::ISO, ViewDirection::ZX, ViewDirection::ZY}},
    {ViewDirection::ZX, {ViewDirection::XY, ViewDirection::ISO, ViewDirection::ZY}},
    {ViewDirection::ZY, {ViewDirection::XY, ViewDirection::ZX, ViewDirection::ISO}},
    {ViewDirection::ISO, {ViewDirection::XY, ViewDirection::ZX, ViewDirection::ZY}},
}};

// Dimension entries that measure in the XY view only.
constexpr std::array<const char*, 3> kPlanDimensionItems = {"mnuDPoints", "mnuDElement", "mnuDAngle"};

double Degrees(double radians) { return PBROUND(PBRADTODEG(radians), kDegreePlaces); }

void SetAngles(Workspace& ws, int viewport, DirectionDegrees d) {
  ws.views[viewport].Xangle = PBDEGTORAD(d.x);
  ws.views[viewport].Yangle = PBDEGTORAD(d.y);
}

void ShowAngles(Workspace& ws) {
  if (ws.views.hooks.showAngles)
    ws.views.hooks.showAngles(AngleReadout(ws.views.currentXangle), AngleReadout(ws.views.currentYangle));
}

void EraseTriad(Workspace& ws, SurfaceSet& surfaces) {
  if (ws.views.triadShown) ToggleAxisTriad(ws, surfaces);
}

void ShowTriad(Workspace& ws, SurfaceSet& surfaces) {
  if (!ws.views.triadShown) ToggleAxisTriad(ws, surfaces);
}

// Exact equality works because both sides are rounded degrees and the table holds whole numbers.
bool IsCurrent(const Workspace& ws, DirectionDegrees d) {
  return Degrees(ws.views.currentXangle) == d.x && Degrees(ws.views.currentYangle) == d.y;
}

// One correction is enough because Spin's input lies in 0..355 and moves by 5: for example −5
// becomes 355 and 360 becomes 0.
double Wrapped(double degrees) {
  if (degrees < 0) degrees += 360;
  if (degrees == 360) degrees = 0;
  return degrees;
}

}  // namespace

DirectionDegrees DegreesOf(ViewDirection direction) {
  // Indexed in enum order XY, ZX, ZY, ISO; each pair is {x, y} in degrees.
  constexpr std::array<DirectionDegrees, 4> kDegrees = {{{0, 0}, {0, 90}, {270, 90}, {315, 60}}};
  return kDegrees[static_cast<std::size_t>(direction)];
}

std::string AngleReadout(double radians) { return std::to_string(std::lround(Degrees(radians))); }

void SetViewDirection(Workspace& ws, SurfaceSet& surfaces, ViewDirection direction) {
  if (ws.views.ViewBusy) return;
  const DirectionDegrees d = DegreesOf(direction);
  // A second press of the same direction applies it instead of setting it again.
  if (IsCurrent(ws, d)) {
    ApplyViewDirection(ws, surfaces);
    return;
  }
  // The triad is removed before the angles change and shown again only after the new angles and
  // readout are in place.
  EraseTriad(ws, surfaces);
  SetAngles(ws, 0, d);
  ws.views.currentXangle = ws.views[0].Xangle;
  ws.views.currentYangle = ws.views[0].Yangle;
  // The rows are in enum order, so for ZX viewports 1, 2 and 3 get XY, ISO and ZY.
  const SmallViewports& row = kSmallViewports[static_cast<std::size_t>(direction)];
  for (int viewport = 1; viewport <= 3; ++viewport)
    SetAngles(ws, viewport, DegreesOf(row.others[static_cast<std::size_t>(viewport - 1)]));
  ws.views.directionChosen = true;
  ShowAngles(ws);
  ShowTriad(ws, surfaces);
}

void ChooseViewDirection(Workspace& ws, SurfaceSet& surfaces, ViewDirection direction) {
  SetViewDirection(ws, surfaces, direction);
  SetViewDirection(ws, surfaces, direction);
}

void ApplyViewDirection(Workspace& ws, SurfaceSet& surfaces) {
  if (ws.views.ViewBusy) return;
  // Only the exact XY angles (0, 0) count as plan; any other angle hides the plan-only dimension
  // entries.
  const bool plan = ws.views.currentXangle == 0 && ws.views.currentYangle == 0;
  ws.menus.SetAvailable("mnuLHandRough", plan);
  for (const char* item : kPlanDimensionItems) ws.menus.SetHidden(item, kHiddenBySetting, !plan);
  EraseTriad(ws, surfaces);
  // The small shown viewports are fitted first, then the main one; ViewBusy is cleared only at the
  // end.
  for (int viewport = 1; viewport <= ws.views.ExtraViewportCount; ++viewport) FitViewport(ws, surfaces, viewport);
  FitViewport(ws, surfaces, 0);
  ws.views.ViewBusy = false;
}

void Spin(Workspace& ws, SurfaceSet& surfaces, SpinButton button) {
  if (ws.views.ViewBusy) return;
  // For example, x = 0 with XPlus gives −5, which Wrapped turns into 355°.
  double x = Degrees(ws.views.currentXangle), y = Degrees(ws.views.currentYangle);
  switch (button) {
    case SpinButton::XPlus: x -= kSpinStep; break;
    case SpinButton::XMinus: x += kSpinStep; break;
    case SpinButton::YPlus: y += kSpinStep; break;
    case SpinButton::YMinus: y -= kSpinStep; break;
  }
  EraseTriad(ws, surfaces);
  SetAngles(ws, 0, {Wrapped(x), Wrapped(y)});
  ws.views.currentXangle = ws.views[0].Xangle;
  ws.views.currentYangle = ws.views[0].Yangle;
  ShowAngles(ws);
  ShowTriad(ws, surfaces);
}

}  // namespace nvx
