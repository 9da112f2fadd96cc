// nvx-cli backplot --png without Qt in this program: nvx-cli-render, its sibling with the image
// output, runs the whole command, so that the summary and the picture come from one replay.
#include <string>

#include "cli/BackplotCommand.h"
#include "cli/RenderCommand.h"

namespace nvx::cli {

int RunBackplotWithImage(const std::string& file, const BackplotOptions& options) {
  return RunRenderProgram({"backplot", file, "--png", options.png, "--size",
                           std::to_string(options.width) + "x" + std::to_string(options.height)});
}

}  // namespace nvx::cli
