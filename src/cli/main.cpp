// nvx-cli: the headless tool over the same core as the desktop program.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/BackplotCommand.h"
#include "cli/BurnCommand.h"
#include "cli/ConvertCommand.h"
#include "cli/InfoCommand.h"
#include "cli/LayoutCommand.h"
#include "cli/MeasureCommand.h"
#include "cli/PlatesCommand.h"
#include "cli/PostCommand.h"
#include "cli/PrintCommand.h"
#include "cli/RenderCommand.h"
#include "cli/ScriptCommand.h"
#include "core/Paths.h"
#include "interaction/ScriptRunner.h"

namespace {

// Top-level help, printed for --help and after each usage error reported through Usage.
constexpr char kUsage[] =
    "Usage: nvx-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  info FILE [READ]                     read FILE (.nvx, .dxf, .igs) and describe it as JSON\n"
    "  convert IN OUT [READ]                read IN and write OUT (.nvx or .dxf)\n"
    "  render FILE -o OUT.png [--size WxH] [--view xy|iso] [READ]\n"
    "                                       draw FILE, fitted, into a PNG image (default 1200x900)\n"
    "  burn IN -o OUT [options]             chain IN and burn it into the toolpath OUT; burn --help\n"
    "                                       lists the options\n"
    "  measure FILE [READ]                  chain FILE as burn does and print its parts, holes,\n"
    "                                       boundary length and exact area as JSON\n"
    "  print FILE -o OUT.pdf [--landscape] [READ]\n"
    "                                       print FILE, fitted as a 1200x900 window shows it and\n"
    "                                       headed by its name, onto a PDF page (portrait unless\n"
    "                                       --landscape)\n"
    "  backplot FILE [--png OUT.png] [--size WxH]\n"
    "                                       replay the toolpath FILE (.cnk, .qtp) and describe its\n"
    "                                       moves as JSON; --png also draws it, fitted\n"
    "  layout IN -o OUT --plate W,L [--scrap X,Y] [--offset X,Y] [--cells NX,NY] [--program N]\n"
    "                                       repeat the toolpath IN over the cells of a plate into\n"
    "                                       the toolpath OUT; layout --help tells more\n"
    "  post IN -o OUT [--machine NAME|PATH] turn the toolpath IN into the G-code OUT of a machine\n"
    "                                       and print its summary and time as JSON; post\n"
    "                                       --list-machines lists the machines\n"
    "  plates [--db PATH] ACTION            the register of stock plates: list, add, modify,\n"
    "                                       remove, corner; plates --help lists them\n"
    "  script FILE [-o OUT.nvx]             run a drawing script (FILE - reads standard input) and\n"
    "                                       save the drawing; script --help lists its lines\n"
    "  --version                            print the version\n"
    "  --help                               print this text\n"
    "\n"
    "READ, how a DXF file is read (without them, as the settings say):\n"
    "  --blocks   with the block-aware reader (\"DXFPolyline\" on)\n"
    "  --plain    with the plain reader (\"DXFPolyline\" and \"DXFText\" off)\n"
    "  --text     also reading TEXT entities (\"DXFText\" on, with the block-aware reader)\n";

// The options shared by info, convert, render, print, backplot and script, gathered in one pass;
// each branch of Run reads only the fields it needs, so a flag meant for another command is
// accepted and has no effect.
struct Arguments {
  std::vector<std::string> files;
  nvx::cli::ReadOptions read;
  nvx::cli::RenderOptions render;
  std::string output;
  std::string png;  // backplot --png
  // The first unrecognised option; later ones are not kept.
  std::string unknown;
  std::string bad;  // a value that could not be read
  nvx::cli::PrintOptions print;
};

// "WxH" with both sides from 16 to 16384 pixels.
bool ParseSize(const std::string& text, nvx::cli::RenderOptions& render) {
  // The split is at the first x or X: "1920x1080" gives 1920 and 1080; stoi throws on a side with
  // no leading digits or beyond int, and the catch turns that into false with `render` unchanged.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  try {
    const int width = std::stoi(text.substr(0, x));
    const int height = std::stoi(text.substr(x + 1));
    if (width < 16 || height < 16 || width > 16384 || height > 16384) return false;
    render.width = width;
    render.height = height;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

Arguments Parse(int argc, char** argv) {
  Arguments arguments;
  // Starts at argv[2]: argv[1] is the command.
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--blocks") {
      arguments.read.blocks = true;
    } else if (argument == "--plain") {
      arguments.read.plain = true;
    } else if (argument == "--png" && hasValue) {
      arguments.png = argv[++i];
    } else if (argument == "-o" && hasValue) {
      arguments.output = argv[++i];
    } else if (argument == "--size" && hasValue) {
      // A bad --size or --view is recorded in `bad`, the last one winning, and Run reports it only
      // after unknown options.
      if (!ParseSize(argv[++i], arguments.render)) arguments.bad = "--size takes WxH, for example 1920x1080";
    } else if (argument == "--view" && hasValue) {
      const std::string view = argv[++i];
      if (view == "iso") {
        arguments.render.iso = true;
      } else if (view != "xy") {
        arguments.bad = "--view takes xy or iso";
      }
    } else if (argument == "--landscape") {
      arguments.print.landscape = true;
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

// Prints the problem and the top-level help on standard error; exit status 2 marks a bad command
// line.
int Usage(const std::string& problem) {
  std::cerr << "nvx-cli: " << problem << "\n\n" << kUsage;
  return 2;
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage("no command given");
  const std::string command = argv[1];
  // Version and help are answered before any other argument is looked at.
  if (command == "--version" || command == "version") {
    std::cout << "nvx-cli " << NVX_VERSION << " (" << nvx::kApplicationName << ", burning)\n";
    return 0;
  }
  if (command == "--help" || command == "help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  // These commands read argv themselves and are dispatched before the shared Parse, which would
  // refuse their options as unknown.
  if (command == "burn") return nvx::cli::RunBurn(argc, argv);
  if (command == "measure") return nvx::cli::RunMeasure(argc, argv);
  if (command == "layout") return nvx::cli::RunLayoutCommand(argc, argv);
  if (command == "plates") return nvx::cli::RunPlates(argc, argv);
  if (command == "post") return nvx::cli::RunPost(argc, argv);
  // script --help is answered here because the shared Parse would take --help as an unknown
  // option; its text lists the script lines ScriptRunner accepts.
  if (command == "script" && argc >= 3 && (std::string(argv[2]) == "--help" || std::string(argv[2]) == "-h")) {
    std::cout << "Usage: nvx-cli script FILE [-o OUT.nvx]\n\n" << nvx::ScriptRunner::Help();
    return 0;
  }
  // Errors are checked in a fixed order: an unknown option before a bad value, and both before the
  // command is known, so "nvx-cli foo --x" reports the option, not the command.
  const Arguments arguments = Parse(argc, argv);
  if (!arguments.unknown.empty()) return Usage("unknown option '" + arguments.unknown + "'");
  if (!arguments.bad.empty()) return Usage(arguments.bad);
  // --plain picks the plain reader, which --blocks and --text both exclude.
  if (arguments.read.plain && (arguments.read.blocks || arguments.read.text))
    return Usage("--plain cannot go with --blocks or --text");
  if (command == "info") {
    if (arguments.files.size() != 1) return Usage("info takes one FILE");
    return nvx::cli::RunInfo(arguments.files[0], arguments.read);
  }
  if (command == "convert") {
    if (arguments.files.size() != 2) return Usage("convert takes IN and OUT");
    return nvx::cli::RunConvert(arguments.files[0], arguments.files[1], arguments.read);
  }
  if (command == "render") {
    // render and print both need one FILE and -o; the output name's extension is not checked here.
    if (arguments.files.size() != 1 || arguments.output.empty()) return Usage("render takes FILE and -o OUT.png");
    return nvx::cli::RunRender(arguments.files[0], arguments.output, arguments.read, arguments.render);
  }
  if (command == "print") {
    if (arguments.files.size() != 1 || arguments.output.empty()) return Usage("print takes FILE and -o OUT.pdf");
    return nvx::cli::RunPrint(arguments.files[0], arguments.output, arguments.read, arguments.print);
  }
  if (command == "backplot") {
    if (arguments.files.size() != 1) return Usage("backplot takes one FILE");
    // Without --png the toolpath is only described; with it, the --size values, 1200x900 unless
    // given, size the image.
    if (arguments.png.empty()) return nvx::cli::RunBackplot(arguments.files[0]);
    return nvx::cli::RunBackplotWithImage(arguments.files[0],
                                          {arguments.png, arguments.render.width, arguments.render.height});
  }
  if (command == "script") {
    if (arguments.files.size() != 1) return Usage("script takes one FILE (and -o OUT.nvx)");
    // An empty output means RunScript does not save.
    return nvx::cli::RunScript(arguments.files[0], arguments.output);
  }
  return Usage("unknown command '" + command + "'");
}

}  // namespace

// Any std::exception escaping a command is reported on standard error and gives exit status 1
// instead of ending the program uncaught.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& failure) {
    std::cerr << "nvx-cli: " << failure.what() << '\n';
    return 1;
  }
}
