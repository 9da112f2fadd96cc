// nvx-cli backplot --png without Qt in this program: nvx-cli-render, its sibling with the image
// output, runs the whole command, so that the summary and the picture come from one replay.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/BackplotCommand.h"
#include "cli/CliSession.h"

namespace nvx::cli {

int RunBackplotWithImage(const std::string& file, const BackplotOptions& options) {
  const std::string program = (ExecutableFolder() / "nvx-cli-render").string();
  const std::vector<std::string> arguments = {
      program, "backplot", file, "--png", options.png, "--size",
      std::to_string(options.width) + "x" + std::to_string(options.height)};
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::cout.flush();
  std::cerr.flush();
  execv(program.c_str(), argv.data());
  // Only a failed start comes back here.
  const int error = errno;
  std::cerr << "nvx-cli: cannot start '" << program << "': " << std::strerror(error) << '\n';
  return 1;
}

}  // namespace nvx::cli
