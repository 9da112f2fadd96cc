// The block-aware DXF reader: blocks and their inserts, polylines with bulges, texts.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// Appends the drawing in the DXF file `path` to the store, block inserts placed where they
// belong. True when the file was read (also when it ended early); false when it is missing,
// cannot be opened or is binary DXF.
bool ReadDxfWithBlocks(Workspace& ws, std::string path);

}  // namespace nvx
