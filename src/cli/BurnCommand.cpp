// nvx-cli burn: a drawing to a burning toolpath as the menus make it, without a window.
#include "cli/BurnCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "cli/BackplotCommand.h"
#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/DrawingChains.h"
#include "cli/JsonWriter.h"
#include "cli/ReportJson.h"
#include "core/Workspace.h"
#include "groups/GroupToChain.h"
#include "toolpath/BurnToolpath.h"

namespace nvx::cli {

namespace {

// The help and usage-error text; it is printed whole both for --help and after every usage
// problem.
constexpr char kBurnText[] =
    "Usage: nvx-cli burn IN -o OUT [options]\n"
    "\n"
    "Reads IN (as info does), makes one group of every line and arc, chains the group on its own,\n"
    "burns every chain and writes the toolpath OUT. Options, defaults in brackets:\n"
    "  --kerf K             kerf width [0]\n"
    "  --side off|left|right  compensation side [left]\n"
    "  --entry R            lead-in radius [0]\n"
    "  --exit R             lead-out radius [0]\n"
    "  --clearance C        straight approach before the lead-in [0]\n"
    "  --edge E             edge allowance added to half the kerf [0]\n"
    "  --feed F             feedrate [0]\n"
    "  --nozzle N           nozzle number [1]\n"
    "  --home X,Y           home position [0,0]\n"
    "  --program \"123 (comment)\"  program number and comment [\"\"]\n"
    "  --entry-angle A      lead-in turned by A degrees [0]\n"
    "  --exit-angle A       lead-out turned by A degrees [0]\n"
    "  --tolerance T        chaining tolerance: an outline whose ends lie closer closes [the\n"
    "                       setting]\n"
    "  --max-chains N       most chains and groups, up to 1000000 [100000]\n"
    "  --open leave|on-line  an open chain (not an outline) is left out and listed, or cut on its\n"
    "                       line without offset or leads [leave]\n"
    "  --layers A,B         chain only the layers named [every layer shown]\n"
    "  --skip-layers A,B    leave out the layers named\n"
    "  --by-layer           chain each layer on its own\n"
    "  --orient containment|layer  holes by what lies inside what (cut first), or by layer\n"
    "                       parity [containment]\n"
    "  --continue           append to OUT instead of replacing it\n"
    "  --blocks, --text     how a DXF file is read, as for info\n"
    "\n"
    "Lines and arcs lying on top of others are left out before chaining, and so are lines and arcs\n"
    "drawn in a dashed, dotted or dash-dot linetype (construction, centre and hidden lines) and\n"
    "those on layers the drawing has off or frozen. Layers go by the drawing's names with the\n"
    "block-aware reader, by number (0 to 9) with the plain one. Kerf, feed, lead sizes and\n"
    "clearance must be 0 or more.\n"
    "\n"
    "Prints JSON: the toolpath, the chains read and cut, \"written\" (the toolpath file was\n"
    "written), \"accepted\" (written with nothing left out), \"warnings\" (what could not be cut as\n"
    "drawn: open_outline, collapsed and narrow_feature (narrower than the kerf: left uncut, never\n"
    "cut across), cuts_part (a cut that would pass within half the kerf of a part, or of a line\n"
    "of an open chain: not cut), crosses_itself, offset_join, no_lead_room, duplicate_chain,\n"
    "chain_limit, read_stopped (the drawing is larger than the program holds); each with its kind,\n"
    "chain, x, y and words), \"skipped\" (left out\n"
    "by rule, with counts: duplicate, construction, hidden_layer, layer_filter), \"notes\" (gaps\n"
    "closed, open chains cut on their line, starts moved and leads made smaller to stay in the\n"
    "scrap), the messages\n"
    "and the backplot of the toolpath written.\n"
    "\n"
    "Exit status 0 when every closed outline and hole was cut as drawn; 3 when the toolpath was\n"
    "written but some of it could not be cut as drawn (see \"warnings\"); 1 when nothing was\n"
    "written; 2 on bad usage or values.\n";
constexpr CommandUsage kBurnUsage{"burn", kBurnText};

// A drawing is burnt with as many chains as the setting may ever allow.
constexpr int kMostChains = 100000;

// The parsed command line. An empty `problem` means every option was accepted; the first problem
// found stops parsing and becomes the usage error.
struct BurnArguments {
  std::string in, out;
  ReadOptions read;
  ToolData tool;
  std::string program;
  double tolerance = 0;  // 0: the setting
  int maxChains = kMostChains;
  bool byLayer = false;
  ChainOrientation orientation = ChainOrientation::Containment;
  bool continued = false;
  LayerChoice layers;
  std::string problem;
};

// "A,B,C" as its names, blanks round each taken off; empty names are dropped.
std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> names;
  std::size_t from = 0;
  // The `<=` lets a trailing empty name be tried and then dropped, so "A,,B, " yields A and B, and
  // an empty list yields none.
  while (from <= list.size()) {
    const std::size_t comma = std::min(list.find(',', from), list.size());
    std::string name = list.substr(from, comma - from);
    // An all-blank name is cleared completely here, so the trim on the next line works on an empty
    // string.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty()) names.push_back(name);
    from = comma + 1;
  }
  return names;
}

// The program entry: its leading number and, from the first "(", the comment without brackets.
void ReadProgram(const std::string& text, ToolData& tool) {
  double number = 0;
  std::size_t digits = 0;
  // A minus sign counts only as the first character, so "-5 (x)" reads -5, while "5-" stops after
  // the 5.
  while (digits < text.size() && (std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.' ||
                                   (digits == 0 && text[digits] == '-')))
    ++digits;
  if (digits > 0) ReadNumber(text.substr(0, digits), number);
  // Without a leading number, such as "(note)", the program number is 0.
  tool[tool_value::kProgramNumber] = number;
  const std::size_t open = text.find('(');
  std::string comment;
  // Everything after the first "(" is kept except bracket characters, so "123 (a) b" gives the
  // comment "a b".
  if (open != std::string::npos)
    for (const char c : text.substr(open))
      if (c != '(' && c != ')') comment += c;
  tool.comment = comment;
}

BurnArguments Parse(int argc, char** argv) {
  BurnArguments a;
  ToolData& t = a.tool;
  // Left compensation is set before parsing, so it is the default unless --side changes it.
  t[tool_value::kCompensation] = kCompensationLeft;
  std::vector<std::string> files;
  const auto number = [&](int& i, const char* name, double& value) {
    // A missing or unreadable value records the problem and leaves `i` alone. On success `i` moves
    // past the value, so the loop does not take it for a file name.
    if (i + 1 >= argc || !ReadNumber(argv[i + 1], value)) {
      a.problem = std::string(name) + " takes a number";
      return;
    }
    ++i;
  };
  // Sizes of the cut: a negative one means nothing a torch can do.
  const auto size = [&](int& i, const char* name, double& value) {
    number(i, name, value);
    if (a.problem.empty() && value < 0) a.problem = std::string(name) + " takes a number of 0 or more";
  };
  // Parsing starts at argv[2] because argv[1] is the subcommand name, and it stops at the first
  // problem.
  for (int i = 2; i < argc && a.problem.empty(); ++i) {
    const std::string arg = argv[i];
    double value = 0;
    // When "-o" is the last word it falls through to the unknown-option case below, and so does
    // every other option that takes a value.
    if (arg == "-o" && i + 1 < argc) {
      a.out = argv[++i];
    } else if (arg == "--kerf") {
      size(i, "--kerf", t[tool_value::kKerf]);
    } else if (arg == "--entry") {
      size(i, "--entry", t[tool_value::kEntryRadius]);
    } else if (arg == "--exit") {
      size(i, "--exit", t[tool_value::kExitRadius]);
    } else if (arg == "--clearance") {
      size(i, "--clearance", t[tool_value::kClearance]);
    } else if (arg == "--edge") {
      // The edge allowance is a plain number, so unlike the cut sizes it may be negative.
      number(i, "--edge", t[tool_value::kEdgeAllowance]);
    } else if (arg == "--feed") {
      size(i, "--feed", t[tool_value::kFeedrate]);
    } else if (arg == "--nozzle") {
      number(i, "--nozzle", t[tool_value::kNozzle]);
      // The nozzle is cut to a whole number, and 0 becomes nozzle 1: 2.7 gives 2, and 0.5 gives 0
      // and then 1.
      t[tool_value::kNozzle] = std::trunc(t[tool_value::kNozzle]);
      if (t[tool_value::kNozzle] == 0) t[tool_value::kNozzle] = 1;
    } else if (arg == "--entry-angle") {
      number(i, "--entry-angle", t.entryAngle);
    } else if (arg == "--exit-angle") {
      number(i, "--exit-angle", t.exitAngle);
    } else if (arg == "--tolerance") {
      number(i, "--tolerance", a.tolerance);
      // 0 stands for "use the setting" in BurnArguments, so it is refused when given on the
      // command line, along with any negative value.
      if (a.problem.empty() && !(a.tolerance > 0)) a.problem = "--tolerance takes a number above 0";
    } else if (arg == "--max-chains") {
      number(i, "--max-chains", value);
      // Whole numbers only, so 2.5 is refused, as is anything above kMostChainsAllowed.
      if (a.problem.empty() && (value < 1 || value > kMostChainsAllowed || value != std::trunc(value)))
        a.problem = "--max-chains takes a whole number from 1 to 1000000";
      a.maxChains = static_cast<int>(value);
    } else if (arg == "--home" && i + 1 < argc) {
      const std::string home = argv[++i];
      const std::size_t comma = home.find(',');
      // "3,4" sets X to 3 and Y to 4. "3" (no comma) and "3,4,5" (where "4,5" is not one number)
      // are both refused.
      if (comma == std::string::npos || !ReadNumber(home.substr(0, comma), t[tool_value::kHomeX]) ||
          !ReadNumber(home.substr(comma + 1), t[tool_value::kHomeY]))
        a.problem = "--home takes X,Y";
    } else if (arg == "--program" && i + 1 < argc) {
      ReadProgram(argv[++i], t);
    } else if (arg == "--side" && i + 1 < argc) {
      const std::string side = argv[++i];
      if (side == "off") {
        t[tool_value::kCompensation] = kCompensationOff;
      } else if (side == "left") {
        t[tool_value::kCompensation] = kCompensationLeft;
      } else if (side == "right") {
        t[tool_value::kCompensation] = kCompensationRight;
      } else {
        a.problem = "--side takes off, left or right";
      }
    } else if (arg == "--orient" && i + 1 < argc) {
      const std::string orient = argv[++i];
      if (orient == "containment") {
        a.orientation = ChainOrientation::Containment;
      } else if (orient == "layer") {
        a.orientation = ChainOrientation::Layer;
      } else {
        a.problem = "--orient takes containment or layer";
      }
    } else if (arg == "--open" && i + 1 < argc) {
      const std::string open = argv[++i];
      if (open == "leave") {
        t.openChainsOnLine = false;
      } else if (open == "on-line") {
        t.openChainsOnLine = true;
      } else {
        a.problem = "--open takes leave or on-line";
      }
    } else if ((arg == "--layers" || arg == "--skip-layers") && i + 1 < argc) {
      (arg == "--layers" ? a.layers.only : a.layers.skip) = Names(argv[++i]);
    } else if (arg == "--by-layer") {
      a.byLayer = true;
    } else if (arg == "--continue") {
      a.continued = true;
    } else if (arg == "--blocks") {
      a.read.blocks = true;
    } else if (arg == "--text") {
      a.read.text = true;
    } else if (!arg.empty() && arg[0] == '-') {
      a.problem = "unknown option '" + arg + "'";
    } else {
      files.push_back(arg);
    }
  }
  // Option problems take precedence, so a bad option is reported before a missing IN or -o.
  if (a.problem.empty() && files.size() != 1) a.problem = "burn takes one IN file";
  if (a.problem.empty() && a.out.empty()) a.problem = "burn takes -o OUT";
  // IN is set even when there is a problem; RunBurn stops on the problem before using it.
  if (!files.empty()) a.in = files[0];
  return a;
}

}  // namespace

int RunBurn(int argc, char** argv) {
  // Help is checked before parsing, so "--help" prints the usage even when other arguments are
  // bad.
  if (AsksForHelp(argc, argv)) return PrintHelp(kBurnUsage);
  const BurnArguments a = Parse(argc, argv);
  if (!a.problem.empty()) return UsageError(kBurnUsage, a.problem);
  CliSession session;
  session.Apply(a.read);
  Workspace& ws = session.ws();
  // The chaining tolerance is overridden only when --tolerance was given; otherwise the setting
  // stays.
  if (a.tolerance > 0) ws.options.ChainingTolerance = a.tolerance;
  ws.options.MaximumChains = a.maxChains;
  // The mark comes before reading, so the messages list covers reading, chaining and burning but
  // not start-up.
  const std::size_t firstMessage = session.platform().shown().size();
  GroupToChainOptions options;
  options.byLayer = a.byLayer;
  options.orientation = a.orientation;
  // The menus' road: one group of everything, Group to Chain on its own, then Process.
  const DrawingChains drawing = ReadAndChain(session, a.in, options, "burn", a.layers);
  // A drawing that cannot be read gives exit status 1. A problem found while chaining is reported
  // as bad usage, with exit status 2.
  if (!drawing.read) return 1;
  if (!drawing.problem.empty()) return UsageError(kBurnUsage, drawing.problem);
  const GroupToChainResult& chained = drawing.result;
  ws.tool = a.tool;
  ws.tool.freshRun = true;
  // Every question asked while the toolpath is generated gets Yes, or OK when the box has no Yes,
  // so the run never stops to wait for an answer.
  session.platform().AnswerYes(true);
  const BurnRun run = GenerateBurnToolpath(ws, a.out, a.continued);
  JobReport report = drawing.report;
  report.Append(run.report);
  const bool written = run.accepted;
  // `accepted` needs three things: the file written, nothing in the combined report, and chaining
  // that did not stop at the limit.
  const bool clean = written && report.Clean() && !chained.stopped;

  JsonWriter json;
  json.Raw("{").Key("toolpath").String(a.out);
  json.Raw(", ").Key("chains").Integer(run.chains);
  json.Raw(", ").Key("chains_made").Integer(chained.chains);
  json.Raw(", ").Key("chains_cut").Integer(run.cut);
  json.Raw(", ").Key("dissolved").Integer(run.dissolved);
  json.Raw(", ").Key("written").Bool(written);
  json.Raw(", ").Key("accepted").Bool(clean);
  json.Raw(", ");
  WriteReport(json, report);
  json.Raw(", ").Key("messages");
  // The readers' progress texts say nothing once the run is over: message boxes only.
  WriteMessages(json, session.platform(), firstMessage, true);
  // The file written, replayed as `nvx-cli backplot` would; nothing when it was not accepted.
  json.Raw(", ").Key("backplot");
  // A second mark, so the backplot's messages are only those of the replay and do not repeat the
  // burn's.
  const std::size_t replayFirst = session.platform().shown().size();
  // The toolpath is replayed only when the file was written. A failed replay also gives null, so
  // "backplot" is either a full summary or null.
  if (run.accepted && ReplayToolpath(session, a.out)) {
    WriteBackplotSums(json, session, replayFirst);
  } else {
    json.Raw("null");
  }
  json.Raw("}");
  std::cout << json.str() << '\n';
  // Warnings go to standard error after the JSON, keeping standard output a single object.
  PrintWarnings("burn", report);
  if (!written) return 1;
  // A stopped chaining makes the run unclean even with an empty report. This line puts the reason
  // on standard error for the exit status 3 that follows.
  if (chained.stopped && report.Clean()) ReportProblem("burn", "chaining stopped before every element was chained");
  return clean ? 0 : 3;
}

}  // namespace nvx::cli
