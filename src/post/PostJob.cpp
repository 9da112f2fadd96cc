/*
 * Runs one whole post. Map resolves the machine name to a profile file, reads that profile and the
 * toolpath's records, and hands both to MapRecords. Each failure on the way stops there, with an
 * error that names what failed. PostToolpathFile writes the G-code only when mapping succeeded.
 * PostToolpathToText keeps the text and the collected moves instead of writing them. Outcome moves
 * the status, error and summary out of the mapped program, leaving those fields empty there.
 */
#include "post/PostJob.h"

#include "core/Workspace.h"
#include "post/AtomicFile.h"
#include "post/MachineList.h"
#include "post/MachineProfile.h"
#include "post/PostRecords.h"
#include "post/RecordMapping.h"

namespace nvx {

namespace {

MappedProgram Map(Workspace& ws, const std::string& toolpathPath, const std::string& machine, bool collectMoves,
                  const std::function<bool()>& aborted) {
  MappedProgram failed;
  const std::string profilePath = ResolveMachine(ws, machine);
  if (profilePath.empty()) {
    failed.error = "no machine '" + machine + "': neither a profile in the posts folder nor a profile file";
    return failed;
  }
  const ProfileReading reading = ReadMachineProfile(profilePath);
  if (!reading.profile) {
    failed.error = reading.error;
    return failed;
  }
  const PostRecordFile toolpath = LoadPostRecords(ws, toolpathPath);
  if (!toolpath.opened) {
    failed.error = toolpathPath + ": cannot be read";
    return failed;
  }
  MappedProgram mapped = MapRecords(*reading.profile, toolpath.records, collectMoves, aborted);
  // Set here even when mapping failed, so that a failed outcome still names the profile it used.
  mapped.summary.machine = reading.profile->name;
  if (!mapped.ok) mapped.error = toolpathPath + (mapped.error.starts_with("line ") ? ", " : ": ") + mapped.error;
  return mapped;
}

PostOutcome Outcome(MappedProgram& mapped) {
  PostOutcome outcome;
  outcome.ok = mapped.ok;
  outcome.error = std::move(mapped.error);
  outcome.summary = std::move(mapped.summary);
  return outcome;
}

}  // namespace

PostOutcome PostToolpathFile(Workspace& ws, const std::string& toolpathPath, const std::string& machine,
                             const std::string& outputPath, const std::function<bool()>& aborted) {
  MappedProgram mapped = Map(ws, toolpathPath, machine, false, aborted);
  if (mapped.ok) {
    // A write problem turns a mapped program into a failed outcome with that message; the summary
    // gathered during mapping is kept.
    if (std::string problem = WriteFileAtomically(outputPath, mapped.gcode); !problem.empty()) {
      mapped.ok = false;
      mapped.error = problem;
    }
  }
  return Outcome(mapped);
}

PostedProgram PostToolpathToText(Workspace& ws, const std::string& toolpathPath, const std::string& machine,
                                 const std::function<bool()>& aborted) {
  MappedProgram mapped = Map(ws, toolpathPath, machine, true, aborted);
  PostedProgram program;
  program.gcode = std::move(mapped.gcode);
  program.moves = std::move(mapped.moves);
  program.outcome = Outcome(mapped);
  return program;
}

}  // namespace nvx
