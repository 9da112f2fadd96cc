// An arc of a chain or group replaced by lines, before a scale of one axis only.
#pragma once

#include <vector>

namespace nvx {

struct Workspace;

// The arc in `slot` is deleted (C-UnDelete brings it back) and replaced by the lines of
// ArcLineCount at ws.options.ChordalDeviation, appended with the arc's tag, colour, layer and
// extra value at the arc's height. Returns the slots of the lines made.
std::vector<int> ArcsToLines(Workspace& ws, int slot);

// How many lines ArcsToLines would make of the arc in `slot`.
long long ArcsToLinesCount(const Workspace& ws, int slot);

}  // namespace nvx
