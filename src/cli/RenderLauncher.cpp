// nvx-cli render without Qt in this program: the drawing is drawn by nvx-cli-render, its sibling
// that carries the image output, so that every other command starts without loading Qt.
#include "cli/RenderCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace nvx::cli {

namespace {

constexpr char kRenderProgram[] = "nvx-cli-render";

// The command line that asks the sibling for the same picture.
std::vector<std::string> RenderArguments(const std::string& file, const std::string& out, const ReadOptions& read,
                                         const RenderOptions& render) {
  std::vector<std::string> arguments = {"render", file, "-o", out, "--size",
                                        std::to_string(render.width) + "x" + std::to_string(render.height),
                                        "--view", render.iso ? "iso" : "xy"};
  if (read.blocks) arguments.emplace_back("--blocks");
  if (read.plain) arguments.emplace_back("--plain");
  if (read.text) arguments.emplace_back("--text");
  return arguments;
}

}  // namespace

int RunRenderProgram(const std::vector<std::string>& arguments) {
  const std::string program = (ExecutableFolder() / kRenderProgram).string();
  std::vector<std::string> line = {program};
  line.insert(line.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (const std::string& argument : line) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::cout.flush();
  std::cerr.flush();
  execv(program.c_str(), argv.data());
  // Only a failed start comes back here.
  const int error = errno;
  std::cerr << "nvx-cli: cannot start '" << program << "': " << std::strerror(error) << '\n';
  return 1;
}

int RunRender(const std::string& file, const std::string& out, const ReadOptions& read, const RenderOptions& render) {
  return RunRenderProgram(RenderArguments(file, out, read, render));
}

}  // namespace nvx::cli
