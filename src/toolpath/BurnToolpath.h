// Burning toolpath generation: every chain offset by half the kerf, led in, cut, led out.
#pragma once

#include <string>

#include "core/JobReport.h"

namespace nvx {

struct Workspace;

struct BurnRun {
  bool accepted = false;  // the user took the toolpath and it was written
  bool aborted = false;   // Escape or the right mouse button stopped the run
  int chains = 0;         // chain files read
  int dissolved = 0;      // chains the offset reduced to nothing
  int cut = 0;            // chains written to the toolpath
  // What could not be cut as drawn (each chain left out or changed by the offset, with where),
  // and what the run changed on its own.
  JobReport report;
};

// One run over every chain file with ws.tool: the records go to the work file, and, when the
// user accepts them, into `toolpathFile` (replacing it, or appended when `continued`).
BurnRun GenerateBurnToolpath(Workspace& ws, const std::string& toolpathFile, bool continued);

}  // namespace nvx
