// Import of the points, lines and circular arcs of an IGES file into the element store.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// Appends the file's points (116), lines (110) and circular arcs (100) to the store in the
// current colour, placed by the transformation matrices (124) their directory entries name.
// ".igs" is appended to a path without ".". False when the file is missing or cannot be opened.
bool ReadIgesFile(Workspace& ws, std::string path);

}  // namespace nvx
