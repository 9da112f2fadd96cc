#include "cli/DrawingChains.h"

#include "chains/ChainBuilder.h"
#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "core/Workspace.h"
#include "files/ReaderChoice.h"
#include "geometry/DeleteDuplicate.h"
#include "geometry/DeleteOverlaps.h"
#include "groups/Groups.h"

namespace nvx::cli {

DrawingChains ReadAndChain(CliSession& session, const std::string& path, const GroupToChainOptions& options,
                           const char* command) {
  Workspace& ws = session.ws();
  ResetChains(ws);
  DrawingChains chains;
  const DrawingReader reader = ChooseReader(path, ws.options.DXFPolyline);
  if (!ReadDrawing(ws, path, reader) || ws.store.LastSlot() <= kScratchSlots) {
    ReportProblem(command, path + ": nothing to chain was read");
    return chains;
  }
  chains.read = true;
  const DuplicateResult duplicates = DeleteDuplicates(ws);
  const OverlapResult overlaps = DeleteOverlaps(ws);
  if (const int left = duplicates.deleted + overlaps.deleted; left > 0 || overlaps.shortened > 0) {
    JobFinding skipped;
    skipped.kind = finding_kind::kDuplicate;
    skipped.count = left + overlaps.shortened;
    skipped.words = std::to_string(left) + " element(s) lying on top of others left out";
    if (overlaps.shortened > 0)
      skipped.words += ", " + std::to_string(overlaps.shortened) + " line(s) shortened to the part beyond the others";
    chains.report.skipped.push_back(skipped);
  }
  ws.command.toggles.BranchMode = true;
  GroupFilter linesAndArcs;
  linesAndArcs.kind = GroupFilter::Kind::LinesAndArcs;
  MakeGroupOfEverything(ws, linesAndArcs);
  chains.result = GroupToChainAutomatic(ws, options);
  chains.report.Append(chains.result.report);
  return chains;
}

}  // namespace nvx::cli
