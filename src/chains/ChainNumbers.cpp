/*
 * Hands out chain numbers from 1 to MaximumChains in ws.chains.table. A first value equal to
 * kFreeChainMarker marks a number as free, and firstMaybeFree points at the lowest number that may
 * be free.
 */
#include "chains/ChainNumbers.h"

#include <algorithm>

#include "core/Workspace.h"

namespace nvx {

void ClearChainTable(Workspace& ws) {
  ChainTable& table = ws.chains.table;
  const auto size = static_cast<std::size_t>(ws.options.MaximumChains) + 1;
  table.start.assign(size, {kFreeChainMarker, 0.0, 0.0});
  table.movableStart.assign(size, 0);
  table.inUse = 0;
  table.groupsInUse = 0;
  table.firstMaybeFree = 1;
}

int AllocateChainNumber(Workspace& ws) {
  ChainTable& table = ws.chains.table;
  if (table.Size() != ws.options.MaximumChains) {
    // A table never cleared (or cleared under another setting) grows or shrinks to the setting,
    // keeping the numbers in use.
    table.start.resize(static_cast<std::size_t>(ws.options.MaximumChains) + 1, {kFreeChainMarker, 0.0, 0.0});
  }
  for (int number = std::max(table.firstMaybeFree, 1); number <= table.Size(); ++number) {
    if (!table.Free(number)) continue;
    table.start[static_cast<std::size_t>(number)][0] = 0.0;
    table.SetMovableStart(number, false);
    ++table.inUse;
    table.firstMaybeFree = number + 1;
    return number;
  }
  // When the table is full, 0 is returned and the search start moves past the end until a freed
  // number pulls it back.
  table.firstMaybeFree = table.Size() + 1;
  return 0;
}

void FreeChainNumber(Workspace& ws, int number, bool group) {
  ChainTable& table = ws.chains.table;
  // Out-of-range or already free numbers are ignored, so freeing 3 a second time does not lower
  // the counters twice.
  if (number < 1 || number > table.Size() || table.Free(number)) return;
  table.start[static_cast<std::size_t>(number)] = {kFreeChainMarker, 0.0, 0.0};
  table.SetMovableStart(number, false);
  table.firstMaybeFree = std::min(table.firstMaybeFree, number);
  if (table.inUse > 0) --table.inUse;
  if (group && table.groupsInUse > 0) --table.groupsInUse;
}

}  // namespace nvx
