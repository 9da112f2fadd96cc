// nvx-cli: the headless tool over the same core as the desktop program.
#include <cstring>
#include <iostream>
#include <string>

#include "core/Paths.h"

namespace {

constexpr char kUsage[] =
    "Usage: nvx-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  --version   print the version and end\n"
    "  --help      print this text\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string command = argv[1];
  if (command == "--version" || command == "version") {
    std::cout << "nvx-cli " << NVX_VERSION << " (" << nvx::kApplicationName << ", burning)\n";
    return 0;
  }
  if (command == "--help" || command == "help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  std::cerr << "nvx-cli: unknown command '" << command << "'\n" << kUsage;
  return 2;
}
