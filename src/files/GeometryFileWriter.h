// Writing the drawing to the program's own geometry file, compacting the store on the way.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// Writes the drawing to `path`: the view, element count and layer header, then one line per
// live element. Asks before replacing an existing file (which is kept as a ".BAK" backup)
// unless `saveOfNamedDrawing` says this is a Save to the drawing's own file. On success the
// store loses its deleted slots, the drawing is named and no longer modified. False when
// nothing was written: refused, stopped by a question, or a failure (reported).
bool WriteGeometryFile(Workspace& ws, std::string path, bool saveOfNamedDrawing);

}  // namespace nvx
