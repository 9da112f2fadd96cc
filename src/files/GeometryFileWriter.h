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

// Asks before an existing file is replaced and keeps it as a ".BAK" backup (replacing an older
// one). False when the write must not go on: the lookup failed, or the user keeps the file.
bool ConfirmGeometryFileReplace(Workspace& ws, const std::string& path);

}  // namespace nvx
