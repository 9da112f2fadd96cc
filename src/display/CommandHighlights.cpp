// Draws the command's picks and live candidates highlighted over a freshly redrawn viewport.
#include "display/CommandHighlights.h"

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "display/CarriedDrawing.h"
#include "display/Colours.h"
#include "display/DrawElement.h"
#include "display/RedrawSupport.h"
#include "display/SurfaceSet.h"

namespace nvx {

namespace {

bool Live(const Workspace& ws, int slot) {
  return slot >= 1 && (slot <= kScratchSlots || slot <= ws.store.LastSlot()) && DecodeType(ws.store[slot].code) >= 0;
}

void Highlight(RenderTarget& target, int slot) {
  if (!Live(target.ws, slot)) return;
  LoadElem(target.ws, slot);
  DrawElement(target, kHighlightIndex);
}

}  // namespace

void DrawCommandHighlights(Workspace& ws, SurfaceSet& surfaces, int viewport) {
  if (!ValidViewport(viewport) || surfaces[viewport] == nullptr) return;
  // Geometry carried By Mouse goes back where it was shown, so that the next move erases it.
  if (ws.transform.mouse.active && ws.transform.mouse.drawn) DrawCarriedIn(ws, surfaces, viewport);
  const CommandState& command = ws.command;
  const bool candidates = command.candidatesShown;
  if (!candidates && command.firstPick == 0 && command.secondPick == 0) return;
  const ElementBuffer kept = ws.CurrentElement;
  const ViewportAngles angles(ws, viewport);
  RenderState state;
  RenderTarget target{ws, *surfaces[viewport], ws.views[viewport], viewport, state};
  if (candidates) {
    for (int slot = 1; slot <= kScratchSlots; ++slot) Highlight(target, slot);
  }
  // A pick is a drawing element; a slot number among the candidates would be drawn twice.
  for (const int pick : {command.firstPick, command.secondPick}) {
    if (pick > kScratchSlots) Highlight(target, pick);
  }
  ws.CurrentElement = kept;
}

}  // namespace nvx
