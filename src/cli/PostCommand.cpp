// nvx-cli post: toolpath to G-code for a machine profile, with a summary and time estimate as JSON.
#include "cli/PostCommand.h"

#include <iostream>
#include <string>
#include <vector>

#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/JsonWriter.h"
#include "post/MachineList.h"
#include "post/PostJob.h"

namespace nvx::cli {

namespace {

constexpr char kPostText[] =
    "Usage: nvx-cli post IN -o OUT [--machine NAME|PATH]\n"
    "       nvx-cli post --list-machines\n"
    "\n"
    "Turns the toolpath IN (.cnk, .qtp) into the G-code OUT for a machine: a profile of the posts\n"
    "folder beside the program by its name, or a profile file by its path [linuxcnc-plasma].\n"
    "Prints the machine, the counts of lines, moves and pierces, the distances, the estimated\n"
    "time in seconds and the warnings as JSON. --list-machines prints the profiles found.\n";
constexpr CommandUsage kPostUsage{"post", kPostText};

constexpr char kDefaultMachine[] = "linuxcnc-plasma";

// Parse's result: the machine stays linuxcnc-plasma unless --machine names another, and a
// non-empty `problem` means the line was refused.
struct PostArguments {
  std::string in, out, machine = kDefaultMachine;
  bool list = false;
  std::string problem;
};

PostArguments Parse(int argc, char** argv) {
  PostArguments a;
  std::vector<std::string> files;
  // The loop stops at the first problem, so only that one is reported; a repeated -o or --machine
  // keeps the last value.
  for (int i = 2; i < argc && a.problem.empty(); ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" || arg == "--machine") {
      if (i + 1 >= argc) {
        a.problem = arg + " needs a value";
      } else {
        (arg == "-o" ? a.out : a.machine) = argv[++i];
      }
    } else if (arg == "--list-machines") {
      a.list = true;
    } else if (!arg.empty() && arg[0] == '-') {
      a.problem = "unknown option '" + arg + "'";
    } else {
      files.push_back(arg);
    }
  }
  // --list-machines needs neither IN nor OUT, and any file names given with it are ignored.
  if (!a.problem.empty() || a.list) return a;
  if (files.size() != 1) {
    a.problem = "post takes one IN file";
  } else if (a.out.empty()) {
    a.problem = "post takes -o OUT";
  } else {
    a.in = files[0];
  }
  return a;
}

// Prints each profile ListMachines finds as a name and path pair, then returns exit status 0.
int ListAll(CliSession& session) {
  JsonWriter json;
  json.Raw("{").Key("machines").Raw("[");
  bool first = true;
  for (const MachineEntry& machine : ListMachines(session.ws())) {
    if (!first) json.Raw(", ");
    first = false;
    json.Raw("{").Key("name").String(machine.name).Raw(", ").Key("path").String(machine.path).Raw("}");
  }
  json.Raw("]}");
  std::cout << json.str() << '\n';
  return 0;
}

// One object with the counts, distances, time and warnings in a fixed key order.
void WriteSummary(JsonWriter& json, const PostSummary& s) {
  json.Raw("{").Key("machine").String(s.machine);
  json.Raw(", ").Key("lines").Integer(s.lines);
  json.Raw(", ").Key("rapids").Integer(s.rapids);
  json.Raw(", ").Key("feeds").Integer(s.feeds);
  json.Raw(", ").Key("arcs").Integer(s.arcs);
  json.Raw(", ").Key("pierces").Integer(s.pierces);
  json.Raw(", ").Key("rapid_distance").Number(s.rapidDistance);
  json.Raw(", ").Key("feed_distance").Number(s.feedDistance);
  json.Raw(", ").Key("time_s").Number(s.timeSeconds);
  json.Raw(", ").Key("warnings").Raw("[");
  for (std::size_t k = 0; k < s.warnings.size(); ++k) {
    if (k > 0) json.Raw(", ");
    json.String(s.warnings[k]);
  }
  json.Raw("]}");
}

}  // namespace

int RunPost(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) return PrintHelp(kPostUsage);
  const PostArguments a = Parse(argc, argv);
  if (!a.problem.empty()) return UsageError(kPostUsage, a.problem);
  // The session is set up only after the command line passed, and serves both listing and posting.
  CliSession session;
  if (a.list) return ListAll(session);
  // PostToolpathFile writes OUT and returns the summary; on failure only its error text is used.
  const PostOutcome outcome = PostToolpathFile(session.ws(), a.in, a.machine, a.out);
  if (!outcome.ok) {
    ReportProblem("post", outcome.error);
    return 1;
  }
  JsonWriter json;
  WriteSummary(json, outcome.summary);
  std::cout << json.str() << '\n';
  // Warnings go out twice: in the JSON above and, after it, on standard error prefixed with the
  // input file's name.
  for (const std::string& warning : outcome.summary.warnings) ReportProblem("post", a.in + ", " + warning);
  return 0;
}

}  // namespace nvx::cli
