// nvx-cli script: runs a drawing script through the command machine, without a window.
#pragma once

#include <string>

namespace nvx::cli {

// Runs the script in `file` ("-" reads standard input); with `out` saves the drawing there at
// the end. Prints a summary of the drawing as JSON; 1 when a line could not be run.
int RunScript(const std::string& file, const std::string& out);

}  // namespace nvx::cli
