// nvx-cli info: reads a drawing and describes what landed in the element store.
#pragma once

#include <string>

#include "cli/CliSession.h"

namespace nvx::cli {

// Prints one JSON object for FILE; exit status 0 when the file was read, 1 when not.
int RunInfo(const std::string& file, const ReadOptions& options);

}  // namespace nvx::cli
