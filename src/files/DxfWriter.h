// Export of the drawing's points, lines, arcs and circles as an ASCII DXF file of release 12.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// Writes the points, lines, arcs and circles of the visible layers to `path`, asking first
// before an existing file is replaced. The file is written whole through a temporary file,
// so a failure leaves any old file as it was. False when nothing was written.
bool WriteDxfFile(Workspace& ws, std::string path);

}  // namespace nvx
