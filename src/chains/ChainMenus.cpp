/*
 * Sets the chain menu items from the chain table and the chain files. When no number is in use, it
 * clears the table's counters and frees every tagged element.
 */
#include "chains/ChainMenus.h"

#include "chains/ChainBuilder.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

// Need a chain or group number in use.
const char* const kNumberItems[] = {"mnuTByMouse", "mnuTXform", "mnuTMirror", "mnuMUndoChain", "mnuMDeleteChain"};
// Need a chain file or a chain being built as well.
const char* const kChainFileItems[] = {"mnuMOffsetChain", "mnuMFilletChain", "mnuMReverseChain",
                                       "mnuDHatch",       "mnuDCalculateArea", "mnuFWriteChain"};

bool AnyNumberInUse(const ChainTable& table) {
  for (int number = 1; number <= table.Size(); ++number)
    if (!table.Free(number)) return true;
  return false;
}

// Every element still tagged is set free and drawn in its own colour.
void FreeAllTags(Workspace& ws) {
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    // Hatch elements keep their tag.
    if (ws.store[slot].tag == 0 || DecodeType(ws.store[slot].code) == element_type::kHatch) continue;
    LoadElem(ws, slot);
    ws.CurrentElement.tag = 0;
    SaveElem(ws, slot);
    if (ws.hooks.drawCurrentElement) ws.hooks.drawCurrentElement();
  }
}

}  // namespace

void UpdateChainMenus(Workspace& ws, const std::function<bool(const std::string& item)>& built) {
  const auto set = [&](const char* item, bool enabled) {
    if (built(item)) ws.menus.SetAvailable(item, enabled);
  };
  ChainTable& table = ws.chains.table;
  if (AnyNumberInUse(table)) {
    for (const char* item : kNumberItems) set(item, true);
    // Items that need a chain file turn on while a chain is being built, even before any file
    // exists.
    const bool chainFiles = ws.chains.building.active || AnyChainFile(ws);
    for (const char* item : kChainFileItems) set(item, chainFiles);
  } else {
    for (const char* item : kNumberItems) set(item, false);
    // With no number in use, mnuDCalculateArea keeps whatever state it had. mnuMGroupToChain is
    // disabled here but never enabled by this function.
    for (const char* item : kChainFileItems)
      if (std::string(item) != "mnuDCalculateArea") set(item, false);
    set("mnuMGroupToChain", false);
    // Counters are reset only when non-zero, so tags are freed and redrawn once when the last
    // number goes, not at every update.
    if (table.inUse != 0 || table.groupsInUse != 0) {
      table.inUse = 0;
      table.groupsInUse = 0;
      FreeAllTags(ws);
    }
  }
  if (ws.hooks.menusChanged) ws.hooks.menusChanged();
}

}  // namespace nvx
