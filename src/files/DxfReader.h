// The plain DXF reader: points, lines, arcs, circles and polyline vertices of a flat drawing.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// Appends the drawing in the DXF file `path` to the store. True when the file was read (also
// when it ended early); false when it is missing, cannot be opened or is binary DXF.
bool ReadDxfFile(Workspace& ws, std::string path);

}  // namespace nvx
