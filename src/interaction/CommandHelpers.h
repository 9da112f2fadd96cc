// Small helpers the command rows share: the picked elements as geometry, value warnings.
#pragma once

#include "core/CommandState.h"
#include "core/Workspace.h"
#include "geometry/LineNormalForm.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

class CommandEngine;

// The geometric tolerance of the drawing's chaining tolerance.
double Tolerance(const Workspace& ws);

// The stored line or arc of element `index` (lines: start and end; arcs: centre and radius).
LineNormalForm LineOfElement(const Workspace& ws, int index);
Circle CircleOfElement(const Workspace& ws, int index);
double CentreZ(const Workspace& ws, int index);

Point3 ToPoint3(const PickPoint3& p);
PickPoint3 ToPick(const Point2& p, double z = 0);

// A refused value: a beep and the warning box of text `number` titled "Geometry Error".
void WarnValue(Workspace& ws, int number);

// Undo Last Operation runs at any step and may delete an element picked in an earlier one.
// When pick 1 or 2 names an element that is gone, the round starts again (a beep, the picks
// forgotten, step 1 with its prompt) and this returns true: nothing is built on a deleted element.
bool RestartIfPickGone(CommandEngine& e);

// Takes the group number label of Group to Chain off the screen, if one shows.
void EraseGroupToChainLabel(Workspace& ws);

// Runs `make` with AutoFit held off, then fits once when AutoFit is on: a construction that
// makes many elements refits the view once, not after each.
template <typename Make>
void WithOneFit(Workspace& ws, Make make) {
  const bool autoFit = ws.menus.Checked("mnuWAutoFit");
  ws.menus.SetChecked("mnuWAutoFit", false);
  make();
  ws.menus.SetChecked("mnuWAutoFit", autoFit);
  if (autoFit && ws.hooks.fitView) ws.hooks.fitView();
}

}  // namespace nvx
