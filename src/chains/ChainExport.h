// "Write Chain...": the chains of the temporary folder written as a geometry file of CHAIN
// sections, which Open reads back as chains.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// Asks for a geometry file (the Save As dialog; an existing file is replaced only when the
// user agrees, and kept as ".BAK") and writes the chains into it. The drawing keeps its name.
bool WriteChainCommand(Workspace& ws);

// Writes every chain file, in chain number order, as a "CHAIN " line and the element lines
// that retrace it: points, lines from the end reached so far, arcs with their signed radius.
// The lines carry the current colour and layer. Any chain being built is ended first. False,
// with a message, when the file could not be written or the abort flag stopped it.
bool WriteChainSections(Workspace& ws, const std::string& path);

}  // namespace nvx
