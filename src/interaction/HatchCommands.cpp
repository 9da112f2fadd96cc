// Dimension > Hatch and Hatch to Lines.
#include <span>

#include "interaction/CommandTable.h"

namespace nvx {

std::span<const CommandRow> HatchCommands() { return {}; }

}  // namespace nvx
