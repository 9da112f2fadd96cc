/*
 * Lets the geometry reader build chains through three hooks that share the sectionPending flag. A
 * section start closes any chain still open and marks the next chainable element as the one that
 * opens a new chain. Each element then either opens the chain at its start point or is appended to
 * it. The section end clears the flag, closes the chain and makes the group-to-chain menu
 * available again. Points open a chain of their own kind and are later appended as point records.
 */
#include "chains/ChainSections.h"

#include <algorithm>
#include <optional>

#include "chains/ChainBuilder.h"
#include "chains/ChainColours.h"
#include "chains/ChainEnds.h"
#include "chains/ChainFile.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

void StartSection(Workspace& ws) {
  // Closes a chain left open by an earlier section, so this section cannot append to it.
  EndChain(ws);
  ws.chains.sectionPending = true;
}

// A point begins a chain of points at itself; later points join as point records.
void TakePoint(Workspace& ws, int slot) {
  if (!ws.chains.sectionPending) {
    AppendChainPoint(ws, slot);
    return;
  }
  ws.chains.sectionPending = false;
  LoadElem(ws, slot);
  // The loaded point is kept and put back after OpenChainAt, so the record saved is this point
  // carrying the new chain's number as its tag.
  const ElementBuffer e = ws.CurrentElement;
  if (!OpenChainAt(ws, {e.P[1], e.P[2], e.P[3]}, kPointChainColour, e.layer)) return;
  ws.chains.building.firstElement = slot;
  ws.CurrentElement = e;
  ws.CurrentElement.tag = ws.chains.building.number;
  SaveElem(ws, slot);
  if (ws.hooks.drawCurrentElementAs) ws.hooks.drawCurrentElementAs(kChainColourSlot);
}

void TakeElement(Workspace& ws, int slot, bool clockwise) {
  // A hatch line keeps its hatch set in its tag.
  if (ws.CurrentElement.type == element_type::kHatch) return;
  if (ws.CurrentElement.type == element_type::kPoint) {
    TakePoint(ws, slot);
    return;
  }
  const std::optional<ElementEnds> ends = ChainableEnds(ws, ws.store[slot]);
  // An element with no chainable ends stays free and leaves sectionPending set, so the next
  // chainable element can still open the chain.
  if (!ends) return;
  if (ws.chains.sectionPending) {
    ws.chains.sectionPending = false;
    // A negative colour is taken as 0.
    const int colour = std::max(ws.CurrentElement.colour, 0);
    // An element taken clockwise starts the chain at its second end.
    if (!OpenChainAt(ws, clockwise ? ends->second : ends->first, colour, ws.CurrentElement.layer)) return;
    ws.chains.building.firstElement = slot;
  }
  AppendElementToChain(ws, slot, clockwise);
}

void EndSection(Workspace& ws) {
  ws.chains.sectionPending = false;
  EndChain(ws);
  ws.menus.SetAvailable("mnuMGroupToChain", true);
  if (ws.hooks.enableMenus) ws.hooks.enableMenus();
}

}  // namespace

void InstallChainSections(Workspace& ws) {
  ws.hooks.chainSectionStart = [&ws] { StartSection(ws); };
  ws.hooks.chainSectionElement = [&ws](int slot, bool clockwise) { TakeElement(ws, slot, clockwise); };
  ws.hooks.chainSectionEnd = [&ws] { EndSection(ws); };
}

}  // namespace nvx
