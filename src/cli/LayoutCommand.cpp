// nvx-cli layout: repeats a toolpath over the cells of a plate, as the Auto Layout window does.
#include "cli/LayoutCommand.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/BackplotCommand.h"
#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/JsonWriter.h"
#include "core/MessageTable.h"
#include "core/Workspace.h"
#include "layout/LayoutHost.h"
#include "layout/LayoutRun.h"
#include "layout/LayoutSettings.h"

namespace nvx::cli {

namespace {

// Printed by PrintHelp for a help request and used by UsageError; the defaults listed here must
// match those set in Parse.
constexpr char kLayoutText[] =
    "Usage: nvx-cli layout IN -o OUT --plate W,L [options]\n"
    "\n"
    "Repeats the toolpath IN over the cells of a plate W wide (in X) and L long (in Y): each cell\n"
    "is the part's size plus the scrap allowance on every side, rows run from the lower left,\n"
    "alternately left to right and right to left. Writes the toolpath OUT (replacing it).\n"
    "Options, defaults in brackets:\n"
    "  --scrap X,Y      scrap allowance on each side of the part [10,10]\n"
    "  --offset X,Y     corner of the first cell on the plate [0,0]\n"
    "  --cells NX,NY    cells across and up, no more than the plate holds [as many as it holds]\n"
    "  --program N      program number written into the toolpath [the input's own]\n"
    "\n"
    "Prints {\"cells_x\", \"cells_y\", \"copies\", \"toolpath\", \"backplot\"}, the backplot of OUT as\n"
    "nvx-cli backplot describes it. Exit status 0 when OUT was written, 1 when not, 2 on bad usage\n"
    "or values (a plate or scrap allowance below 0, a part that does not fit the plate, more\n"
    "cells than it holds).\n";
constexpr CommandUsage kLayoutUsage{"layout", kLayoutText};

// "A,B" as two numbers, kept as the texts typed.
std::optional<std::pair<std::string, std::string>> ReadPair(const std::string& text) {
  // The pair is split at the first comma; "10,20" gives {"10", "20"}, while "10" gives nothing.
  // The halves are checked as numbers but kept as the typed text for the layout fields.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  std::pair<std::string, std::string> pair{text.substr(0, comma), text.substr(comma + 1)};
  double ignored = 0;
  if (!ReadNumber(pair.first, ignored) || !ReadNumber(pair.second, ignored)) return std::nullopt;
  return pair;
}

bool Positive(const std::string& text) {
  double value = 0;
  // The test is strict, so a zero plate size is refused.
  return ReadNumber(text, value) && value > 0;
}
bool Negative(const std::string& text) {
  double value = 0;
  // Also strict, so a scrap allowance of 0 passes.
  return ReadNumber(text, value) && value < 0;
}

// Takes the counts the plate holds, or those asked for when the plate holds them; anything
// else is refused (the run is cancelled and the problem kept), as no copy may leave the plate.
class FittingHost : public LayoutHost {
 public:
  explicit FittingHost(std::optional<std::pair<int, int>> wanted) : wanted_(wanted) {}
  // RunLayout passes the counts the plate holds, and returning nothing cancels the run. If the
  // plate holds 4,3, then --cells 5,2 is refused with "the plate holds 4,3 cells", --cells 2,2
  // gives "2","2", and no --cells gives "4","3".
  std::optional<std::pair<std::string, std::string>> ConfirmCounts(int nx, int ny) override {
    if (nx < 1 || ny < 1) {
      problem_ = "the part with its scrap allowances does not fit on the plate";
      return std::nullopt;
    }
    if (wanted_ && (wanted_->first > nx || wanted_->second > ny)) {
      problem_ = "--cells " + std::to_string(wanted_->first) + "," + std::to_string(wanted_->second) +
                 ": the plate holds " + std::to_string(nx) + "," + std::to_string(ny) + " cells";
      return std::nullopt;
    }
    const auto [x, y] = wanted_.value_or(std::make_pair(nx, ny));
    return std::make_pair(std::to_string(x), std::to_string(y));
  }
  const std::string& problem() const { return problem_; }

 private:
  std::optional<std::pair<int, int>> wanted_;
  std::string problem_;
};

struct LayoutArguments {
  std::string in, out;
  LayoutFields fields;
  std::optional<std::pair<int, int>> cells;
  std::string problem;
};

LayoutArguments Parse(int argc, char** argv) {
  LayoutArguments a;
  // The defaults are those shown in the help text: a scrap allowance of 10 and an offset of 0 on
  // each axis.
  a.fields.xScrap = a.fields.yScrap = "10";
  a.fields.xOffset = a.fields.yOffset = "0";
  bool plate = false;
  std::vector<std::string> files;
  // The lambda consumes the next argument only when it parses as a pair; otherwise it sets
  // `problem`, which ends the loop.
  const auto pair = [&](int& i, const char* name, std::string& first, std::string& second) {
    const auto values = i + 1 < argc ? ReadPair(argv[i + 1]) : std::nullopt;
    if (!values) {
      a.problem = std::string(name) + " takes two numbers, A,B";
      return false;
    }
    ++i;
    first = values->first;
    second = values->second;
    return true;
  };
  // Parsing starts at argv[2], because argv[1] is "layout", and stops at the first problem.
  for (int i = 2; i < argc && a.problem.empty(); ++i) {
    const std::string arg = argv[i];
    // An "-o" given as the last argument falls through to the unknown-option branch, since it
    // starts with '-'.
    if (arg == "-o" && i + 1 < argc) {
      a.out = argv[++i];
    } else if (arg == "--plate") {
      // `plate` becomes true only when the pair parsed, so a malformed --plate reports the pair
      // problem rather than the size problem.
      plate = pair(i, "--plate", a.fields.plateWidth, a.fields.plateLength);
      if (plate && !(Positive(a.fields.plateWidth) && Positive(a.fields.plateLength)))
        a.problem = "--plate takes a width and a length above 0";
    } else if (arg == "--scrap") {
      if (pair(i, "--scrap", a.fields.xScrap, a.fields.yScrap) && (Negative(a.fields.xScrap) || Negative(a.fields.yScrap)))
        a.problem = "--scrap takes allowances of 0 or more";
    } else if (arg == "--offset") {
      // The offset may be negative; it only has to be two numbers.
      pair(i, "--offset", a.fields.xOffset, a.fields.yOffset);
    } else if (arg == "--cells") {
      std::string nx, ny;
      if (!pair(i, "--cells", nx, ny)) break;
      double x = 0, y = 0;
      ReadNumber(nx, x);
      ReadNumber(ny, y);
      // Whole numbers from 1 to 99999 are required, and the range is checked before the casts to
      // int.
      if (x < 1 || y < 1 || x != std::trunc(x) || y != std::trunc(y) || x > 99999 || y > 99999) {
        a.problem = "--cells takes two whole numbers from 1 to 99999";
        break;
      }
      a.cells = std::make_pair(static_cast<int>(x), static_cast<int>(y));
    } else if (arg == "--program" && i + 1 < argc) {
      a.fields.programNumber = argv[++i];
      double number = 0;
      if (!ReadNumber(a.fields.programNumber, number)) a.problem = "--program takes a number";
    } else if (!arg.empty() && arg[0] == '-') {
      a.problem = "unknown option '" + arg + "'";
    } else {
      files.push_back(arg);
    }
  }
  // The checks run in order, so only the first unmet requirement is reported.
  if (a.problem.empty() && files.size() != 1) a.problem = "layout takes one IN file";
  if (a.problem.empty() && a.out.empty()) a.problem = "layout takes -o OUT";
  if (a.problem.empty() && !plate) a.problem = "layout takes --plate W,L";
  if (!files.empty()) a.in = files[0];
  return a;
}

}  // namespace

int RunLayoutCommand(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) return PrintHelp(kLayoutUsage);
  const LayoutArguments a = Parse(argc, argv);
  if (!a.problem.empty()) return UsageError(kLayoutUsage, a.problem);
  CliSession session;
  Workspace& ws = session.ws();
  // The layout's texts are in the second table, which the window loads when it opens.
  LoadSecondTexts(ws.messages, ws.paths.textFile);
  // Yes/no questions that RunLayout asks through the platform are answered yes, since there is no
  // user to answer them.
  session.platform().AnswerYes(true);
  FittingHost host(a.cells);
  const LayoutResult run = RunLayout(ws, host, a.in, a.out, a.fields);
  // Counts the plate cannot hold are treated as bad values: exit status 2 through UsageError, with
  // no JSON printed.
  if (!host.problem().empty()) return UsageError(kLayoutUsage, host.problem());
  const bool accepted = run.end == LayoutEnd::Accepted;

  JsonWriter json;
  json.Raw("{").Key("cells_x").Integer(run.cells.nx);
  json.Raw(", ").Key("cells_y").Integer(run.cells.ny);
  json.Raw(", ").Key("copies").Integer(run.copies);
  json.Raw(", ").Key("toolpath").String(a.out);
  // The file written, replayed as `nvx-cli backplot` would; nothing when it was not written.
  json.Raw(", ").Key("backplot");
  // The message count is taken before the replay, so the backplot sums cover only the replay's
  // messages.
  const std::size_t replayFirst = session.platform().shown().size();
  if (accepted && ReplayToolpath(session, a.out)) {
    WriteBackplotSums(json, session, replayFirst);
  } else {
    json.Raw("null");
  }
  json.Raw("}");
  std::cout << json.str() << '\n';
  // The JSON object, with "backplot" set to null, is printed before the reason goes to stderr.
  if (!accepted) ReportProblem("layout", "nothing was written to '" + a.out + "'");
  return accepted ? 0 : 1;
}

}  // namespace nvx::cli
