// nvx-cli print without Qt in this program: nvx-cli-render, its sibling with the printer
// output, prints the page.
#include <string>
#include <vector>

#include "cli/PrintCommand.h"
#include "cli/RenderCommand.h"

namespace nvx::cli {

int RunPrint(const std::string& file, const std::string& out, const ReadOptions& read, const PrintOptions& print) {
  std::vector<std::string> arguments = {"print", file, "-o", out};
  if (print.landscape) arguments.emplace_back("--landscape");
  if (read.blocks) arguments.emplace_back("--blocks");
  if (read.plain) arguments.emplace_back("--plain");
  if (read.text) arguments.emplace_back("--text");
  return RunRenderProgram(arguments);
}

}  // namespace nvx::cli
