// The element and point pickers under the cursor of the active viewport, and the snap grid.
#pragma once

#include <vector>

#include "core/CommandState.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;
class SurfaceSet;

// What chaining restricts element picks to; the chain builder fills it while it runs.
struct ChainPickScope {
  bool building = false;          // a chain is being built: nothing of a type above 4
  bool offeringBranches = false;  // a branch choice is offered: only `branches` can be picked
  bool groupToChain = false;      // the branches come from Group to Chain and may be chained already
  std::vector<int> branches;      // the listed branch elements, in the order they are tried
};

// What a pick may need beyond the workspace.
struct PickContext {
  // Viewport 0's surface measures TEXT boxes; without one their size is estimated.
  const SurfaceSet* surfaces = nullptr;
  ChainPickScope chain;
};

// The element under the cursor (ws.command.cursorX/Y, drawing units of the active viewport):
// element -1 and the cursor as snap point when none is within the pick radius. The picked
// element is loaded into CurrentElement; the projection is kept as the command's last one.
PickResult PickElement(Workspace& ws, const PickContext& context = {});

// The point the cursor snaps to: a point element, the origin, an endpoint, or, through
// PickElement, the nearer end (or midpoint) of the element under the cursor, else the cursor.
PickResult PickPoint(Workspace& ws, const PickContext& context = {});

// (x, y) on the nearest point of the snap grid while GridValue is above 0; else unchanged.
Point2 SnapToGrid(const Workspace& ws, double x, double y);

}  // namespace nvx
