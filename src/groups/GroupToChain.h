// Group to Chain: every group turned into chains, asking for each start or on its own.
#pragma once

#include <map>
#include <string>

#include "core/JobReport.h"

namespace nvx {

struct Workspace;

// How an automatic run turns its closed chains.
enum class ChainOrientation {
  Layer,        // clockwise on even layers, anticlockwise on odd layers
  Containment,  // outlines clockwise, holes (inside an odd number of outlines) anticlockwise,
                // and every hole numbered, so cut, before the outline round it
};

struct GroupToChainOptions {
  bool byLayer = false;  // "WindowChainByLayer": each layer chained on its own, 0 to 9
  ChainOrientation orientation = ChainOrientation::Containment;
  // Follow chains through an index of the element ends (the same chains as scanning the whole
  // store for every element, found without the scans).
  bool endIndex = true;
  // When set, the chains' file texts are handed over here by number instead of being written
  // to the temporary folder (a measure that needs the chains but not their files).
  std::map<int, std::string>* keepTexts = nullptr;
};

struct GroupToChainResult {
  int chains = 0;           // chains made
  bool stopped = false;     // Escape, or every number in use
  bool hiddenLeft = false;  // members on hidden layers were left over
  // Gaps closed within the chaining tolerance (notes) and a stop for want of numbers (a
  // warning), by the chains' final numbers.
  JobReport report;
};

// The automatic mode: each chain starts at the first member left in store order and runs in
// that element's stored direction; a point starts a chain of the group's points, nearest first.
GroupToChainResult GroupToChainAutomatic(Workspace& ws, const GroupToChainOptions& options);

}  // namespace nvx
