// Whether a file looks like a drawing of the kind its reader reads, told from its first bytes:
// a text file or binary rubbish renamed ".dxf" is refused with the reason instead of being read
// as an empty drawing.
#pragma once

#include <optional>
#include <string>

#include "files/ReaderChoice.h"

namespace nvx {

// Why the file at `path` is no drawing for `reader` ("is empty", "is not a DXF drawing: ..."),
// or nothing when it looks like one, cannot be opened (the reader says so), or `reader` reads
// no drawing file of its own (toolpaths, bitmaps).
std::optional<std::string> NotADrawing(const std::string& path, DrawingReader reader);

}  // namespace nvx
