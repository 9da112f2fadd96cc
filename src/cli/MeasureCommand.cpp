// nvx-cli measure: a drawing chained as burn chains it, and the exact measures of its chains.
#include "cli/MeasureCommand.h"

#include <iostream>
#include <map>
#include <string>

#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/DrawingChains.h"
#include "cli/JsonWriter.h"
#include "cli/ReportJson.h"
#include "core/Workspace.h"
#include "hatch/AreaMeasure.h"

namespace nvx::cli {

namespace {

constexpr char kMeasureText[] =
    "Usage: nvx-cli measure FILE [--blocks | --plain | --text]\n"
    "\n"
    "Reads FILE (as info does), chains every line and arc on its own as burn does (holes found by\n"
    "what lies inside what) and prints JSON: the chains, how many are open, the parts (outlines,\n"
    "pieces inside holes too) and holes, the length of every chain and the exact area the closed\n"
    "chains enclose with the holes taken away, the extents of the chains, and as burn lists them\n"
    "the \"warnings\" (every open chain with its ends), \"skipped\" (lines and arcs lying on top of\n"
    "others, left out before chaining) and \"notes\" (gaps closed). Up to 100000 chains\n"
    "are made; exit status 1 when the drawing holds more (the messages say so) or nothing was read.\n";
constexpr CommandUsage kMeasureUsage{"measure", kMeasureText};

// A drawing is measured with as many chains as the setting may ever allow.
constexpr int kMostChains = 100000;

// Written in the same shape info uses for extents, and null when no chain had extents.
void WriteExtents(JsonWriter& json, const ProfileExtents& e) {
  if (e.empty) {
    json.Raw("null");
    return;
  }
  json.Raw("{").Key("xmin").Number(e.xmin).Raw(", ").Key("ymin").Number(e.ymin);
  json.Raw(", ").Key("xmax").Number(e.xmax).Raw(", ").Key("ymax").Number(e.ymax).Raw("}");
}

}  // namespace

int RunMeasure(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) return PrintHelp(kMeasureUsage);
  std::string file;
  ReadOptions read;
  // The first argument not starting with "--" is FILE; a second plain argument or an unknown
  // option is a usage error, so "measure a.dxf b.dxf" gives "unexpected 'b.dxf'".
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--blocks") {
      read.blocks = true;
    } else if (arg == "--plain") {
      read.plain = true;
    } else if (arg == "--text") {
      read.text = true;
    } else if (!arg.starts_with("--") && file.empty()) {
      file = arg;
    } else {
      return UsageError(kMeasureUsage, "unexpected '" + arg + "'");
    }
  }
  if (file.empty()) return UsageError(kMeasureUsage, "FILE is missing");
  CliSession session;
  session.Apply(read);
  // The chain limit is raised before chaining, so chaining stops only on drawings needing more
  // than 100000 chains.
  session.ws().options.MaximumChains = kMostChains;
  const std::size_t firstMessage = session.platform().shown().size();
  std::map<int, std::string> texts;
  GroupToChainOptions options;
  // Containment orientation decides holes by what lies inside what, and the texts map, filled
  // during chaining, is what MeasureChainTexts then measures.
  options.orientation = ChainOrientation::Containment;
  options.keepTexts = &texts;
  const DrawingChains drawing = ReadAndChain(session, file, options, "measure");
  // ReadAndChain has already written the failure message. With the default layer choice, `only` is
  // empty, so no layer problem can arise here.
  if (!drawing.read) return 1;
  const ChainAreaMeasure measure = MeasureChainTexts(session.ws(), texts);
  // The report is copied so the measurement's findings follow those made before and during
  // chaining.
  JobReport report = drawing.report;
  report.Append(measure.report);

  JsonWriter json;
  json.Raw("{").Key("chains").Integer(measure.chains);
  json.Raw(", ").Key("open_chains").Integer(measure.openChains);
  json.Raw(", ").Key("parts").Integer(measure.parts);
  json.Raw(", ").Key("holes").Integer(measure.holes);
  json.Raw(", ").Key("boundary_length").Number(measure.boundaryLength);
  json.Raw(", ").Key("area").Number(measure.area);
  json.Raw(", ").Key("extents");
  WriteExtents(json, measure.extents);
  json.Raw(", ");
  WriteReport(json, report);
  json.Raw(", ").Key("messages");
  WriteMessages(json, session.platform(), firstMessage, true);
  json.Raw("}");
  std::cout << json.str() << '\n';
  // When chaining stopped for want of chains, the JSON is still printed, but the exit status is 1.
  return drawing.result.stopped ? 1 : 0;
}

}  // namespace nvx::cli
