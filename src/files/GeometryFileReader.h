// Reading a drawing from the program's own geometry file into the element store.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// Appends the elements of the geometry file `path` to the store from ElementCount + 1 on,
// each with ws.CurrentElement.tag as it is on entry as its membership (0 when opening a
// drawing; otherwise a group is inserted and the file's view is ignored). ".nvx" is added to
// a file name without a ".". The header lines set the view, the layers and the current layer.
// False when the file is missing or the read was stopped by the abort flag or a failure;
// the elements read until then stay in the store either way. A "FONT:" path writes machining
// text instead (files/FontText.h).
bool ReadGeometryFile(Workspace& ws, std::string path);

}  // namespace nvx
