// The question asked before any file the program writes is overwritten while read-only.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// When `path` exists and is read-only, asks whether to allow writing; Yes makes it writable,
// No sets the abort flag. False when the file must not be written.
bool PassReadOnlyCheck(Workspace& ws, const std::string& path);

}  // namespace nvx
