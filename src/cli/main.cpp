// nvx-cli: the headless tool over the same core as the desktop program.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/ConvertCommand.h"
#include "cli/InfoCommand.h"
#include "core/Paths.h"

namespace {

constexpr char kUsage[] =
    "Usage: nvx-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  info FILE [--blocks] [--text]        read FILE (.nvx, .dxf, .igs) and describe it as JSON\n"
    "  convert IN OUT [--blocks] [--text]   read IN and write OUT (.nvx or .dxf)\n"
    "  --version                            print the version\n"
    "  --help                               print this text\n"
    "\n"
    "  --blocks   read DXF with the block-aware reader (\"DXFPolyline\" on)\n"
    "  --text     also read DXF TEXT entities (\"DXFText\" on)\n";

struct Arguments {
  std::vector<std::string> files;
  nvx::cli::ReadOptions read;
  std::string unknown;
};

Arguments Parse(int argc, char** argv) {
  Arguments arguments;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--blocks") {
      arguments.read.blocks = true;
    } else if (argument == "--text") {
      arguments.read.text = true;
    } else if (argument.size() > 1 && argument[0] == '-' && arguments.unknown.empty()) {
      arguments.unknown = argument;
    } else {
      arguments.files.push_back(argument);
    }
  }
  return arguments;
}

int Usage(const std::string& problem) {
  std::cerr << "nvx-cli: " << problem << "\n\n" << kUsage;
  return 2;
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage("no command given");
  const std::string command = argv[1];
  if (command == "--version" || command == "version") {
    std::cout << "nvx-cli " << NVX_VERSION << " (" << nvx::kApplicationName << ", burning)\n";
    return 0;
  }
  if (command == "--help" || command == "help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  const Arguments arguments = Parse(argc, argv);
  if (!arguments.unknown.empty()) return Usage("unknown option '" + arguments.unknown + "'");
  if (command == "info") {
    if (arguments.files.size() != 1) return Usage("info takes one FILE");
    return nvx::cli::RunInfo(arguments.files[0], arguments.read);
  }
  if (command == "convert") {
    if (arguments.files.size() != 2) return Usage("convert takes IN and OUT");
    return nvx::cli::RunConvert(arguments.files[0], arguments.files[1], arguments.read);
  }
  return Usage("unknown command '" + command + "'");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& failure) {
    std::cerr << "nvx-cli: " << failure.what() << '\n';
    return 1;
  }
}
