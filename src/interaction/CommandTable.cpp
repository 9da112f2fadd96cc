/*
 * Looks up command rows by code or by starting item with a linear search of all eighteen row
 * lists, in the order AllLists gives. The first match wins, so a code or item found in two lists
 * resolves to the earlier list.
 */
#include "interaction/CommandTable.h"

#include <array>
#include <cstring>

namespace nvx {

namespace {

std::array<std::span<const CommandRow>, 18> AllLists() {
  return {PointCommands(), LineCommands(),  CircleCommands(),   ModifyCommands(), DeleteCommands(), GridCommands(),
          ChainCommands(), GroupCommands(), BackplotCommands(), HatchCommands(),  AreaCommands(),
          MouseXformCommands(), AnalysisCommands(), DimensionCommands(), AnnotateCommands(), FontStyleCommands(),
          TransformCommands(), MachiningFontCommands()};
}

}  // namespace

const CommandRow* FindCommand(int code) {
  // Code 0 is the "no command" state that cancelling leaves, so it never matches a row.
  if (code == 0) return nullptr;
  for (const std::span<const CommandRow> list : AllLists())
    for (const CommandRow& row : list)
      if (row.code == code) return &row;
  return nullptr;
}

const CommandRow* FindCommandByItem(const char* item) {
  // Rows with no item are skipped, so they can only be found by code.
  if (item == nullptr) return nullptr;
  for (const std::span<const CommandRow> list : AllLists())
    for (const CommandRow& row : list)
      if (row.item != nullptr && std::strcmp(row.item, item) == 0) return &row;
  return nullptr;
}

}  // namespace nvx
