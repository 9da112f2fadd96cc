// nvx-cli convert: reads a drawing and writes it in the format OUT's extension names.
#pragma once

#include <string>

#include "cli/CliSession.h"

namespace nvx::cli {

// Exit status 0 when IN was read and OUT written; 1 otherwise, with the reason on stderr.
int RunConvert(const std::string& in, const std::string& out, const ReadOptions& options);

}  // namespace nvx::cli
