// Chains read back from the CHAIN sections of a geometry file.
#pragma once

namespace nvx {

struct Workspace;

// Lets the geometry reader turn each CHAIN section into a chain: the section's first line or
// arc (or point) begins it at its start, every further one joins it in the order read, and
// texts, dimensions and hatch lines stay free elements. A section that finds no free number
// leaves its elements free, with the message of a full chain table.
void InstallChainSections(Workspace& ws);

}  // namespace nvx
