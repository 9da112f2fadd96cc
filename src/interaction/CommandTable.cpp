#include "interaction/CommandTable.h"

#include <array>
#include <cstring>

namespace nvx {

namespace {

std::array<std::span<const CommandSpec>, 6> AllLists() {
  return {PointCommands(), LineCommands(), CircleCommands(), ModifyCommands(), DeleteCommands(), GridCommands()};
}

}  // namespace

const CommandSpec* FindCommand(int code) {
  if (code == 0) return nullptr;
  for (const std::span<const CommandSpec> list : AllLists())
    for (const CommandSpec& spec : list)
      if (spec.code == code) return &spec;
  return nullptr;
}

const CommandSpec* FindCommandByItem(const char* item) {
  if (item == nullptr) return nullptr;
  for (const std::span<const CommandSpec> list : AllLists())
    for (const CommandSpec& spec : list)
      if (spec.item != nullptr && std::strcmp(spec.item, item) == 0) return &spec;
  return nullptr;
}

}  // namespace nvx
