// Opening a toolpath file as a drawing: the backplot's moves made into points, lines and arcs.
#pragma once

#include <string>

#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;
struct ToolpathArc;

// Reads `path` (".cnk" or ".qtp") with the backplot in import mode; true when it was read to
// its end. The message bar ends with "Loaded File [PATH]".
bool ImportToolpath(Workspace& ws, const std::string& path);

// Open reads toolpath files through ImportToolpath from now on.
void InstallToolpathImport(Workspace& ws);

// The colour of elements imported for nozzle `nozzle`: for 1..15 entry 16 - n of the oldest
// geometry files' colour table (n + 1 when that is the paper colour), else the current colour.
int ImportColour(const Workspace& ws, int nozzle);

// The elements of one move, on `layer` in `colour`, with membership 0.
struct ImportPlace {
  int layer = 0;
  int colour = 0;
};
// A rapid: a point at the target lowered by the clearance, or with "MakeRapidsLine" a line in
// the Rapid colour. A tool change's rapid passes clearance 0.
void ImportRapid(Workspace& ws, const ImportPlace& place, Point3 from, Point3 to, double clearance);
void ImportLine(Workspace& ws, const ImportPlace& place, Point3 from, Point3 to);
void ImportArc(Workspace& ws, const ImportPlace& place, const ToolpathArc& arc);

}  // namespace nvx
