#include "cli/DrawingChains.h"

#include "chains/ChainBuilder.h"
#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "core/Workspace.h"
#include "files/ReaderChoice.h"
#include "geometry/DeleteDuplicate.h"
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
  if (const DuplicateResult duplicates = DeleteDuplicates(ws); duplicates.deleted > 0) {
    JobFinding skipped;
    skipped.kind = finding_kind::kDuplicate;
    skipped.count = duplicates.deleted;
    skipped.words = std::to_string(duplicates.deleted) + " element(s) lying on top of others left out";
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
