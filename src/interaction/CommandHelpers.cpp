/*
 * Helpers shared by the command rows: they read a stored element as a line, a circle or a centre
 * height, convert pick points, warn on refused values, and restart a round when a picked element
 * was deleted. RestartIfPickGone resets the round through the engine's own Beep, DeleteCandidates,
 * ReleasePick and ShowPrompt, so it clears the same state the engine's restart paths clear.
 */
#include "interaction/CommandHelpers.h"

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/GeometryError.h"
#include "geometry/Tolerance.h"
#include "interaction/CommandEngine.h"

namespace nvx {

namespace {

// Index 0 is no pick and never counts as gone; an index past the last slot, or a slot that decodes
// negative, does.
bool Gone(const Workspace& ws, int index) {
  return index > 0 && (index > ws.store.LastSlot() || DecodeType(ws.store[index].code) < 0);
}

}  // namespace

double Tolerance(const Workspace& ws) { return GeomTolerance(ws.options.ChainingTolerance); }

LineNormalForm LineOfElement(const Workspace& ws, int index) { return LineNormalFormOf(ws.store[index].P); }

Circle CircleOfElement(const Workspace& ws, int index) {
  const auto& P = ws.store[index].P;
  return {P[1], P[2], P[4]};
}

double CentreZ(const Workspace& ws, int index) { return ws.store[index].P[3]; }

Point3 ToPoint3(const PickPoint3& p) { return {p.x, p.y, p.z}; }

PickPoint3 ToPick(const Point2& p, double z) { return {p.x, p.y, z}; }

void WarnValue(Workspace& ws, int number) {
  WarningBeep(ws);
  ws.platform.Tell(ws.Text(kGeometryErrorTitleText), ws.Text(number), Icon::Warning);
}

bool RestartIfPickGone(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (!Gone(ws, s.firstPick) && !Gone(ws, s.secondPick)) return false;
  e.Beep();
  if (s.candidatesShown) e.DeleteCandidates();
  e.ReleasePick(1);
  e.ReleasePick(2);
  s.points.clear();
  s.CommandStep = 1;
  e.ShowPrompt(s.savedPrompt);
  return true;
}

}  // namespace nvx
