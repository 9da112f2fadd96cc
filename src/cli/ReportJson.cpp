/*
 * Writes a job report's three lists of findings into a caller's JSON writer without enclosing
 * braces, so the caller places them inside its own object; each list goes through WriteFindings in
 * the order warnings, skipped, notes.
 */
#include "cli/ReportJson.h"

#include <vector>

#include "cli/CommandLine.h"
#include "cli/JsonWriter.h"

namespace nvx::cli {

namespace {

// `tallies`: every finding says how many things it stands for (what a rule left out).
void WriteFindings(JsonWriter& json, const std::vector<JobFinding>& findings, bool tallies = false) {
  json.Raw("[");
  for (std::size_t k = 0; k < findings.size(); ++k) {
    const JobFinding& f = findings[k];
    if (k > 0) json.Raw(", ");
    json.Raw("{").Key("kind").String(f.kind);
    if (f.chain > 0) json.Raw(", ").Key("chain").Integer(f.chain);
    if (f.placed) json.Raw(", ").Key("x").Number(f.x).Raw(", ").Key("y").Number(f.y);
    // Count is left out when it is 1, except in the skipped list: a warning standing for 3 things
    // shows count 3, one standing for 1 shows none.
    if (tallies || f.count != 1) json.Raw(", ").Key("count").Integer(f.count);
    json.Raw(", ").Key("words").String(f.words).Raw("}");
  }
  json.Raw("]");
}

}  // namespace

void WriteReport(JsonWriter& json, const JobReport& report) {
  json.Key("warnings");
  WriteFindings(json, report.warnings);
  json.Raw(", ").Key("skipped");
  WriteFindings(json, report.skipped, true);
  json.Raw(", ").Key("notes");
  WriteFindings(json, report.notes);
}

void PrintWarnings(const char* name, const JobReport& report) {
  for (const JobFinding& warning : report.warnings) ReportProblem(name, warning.words);
}

}  // namespace nvx::cli
