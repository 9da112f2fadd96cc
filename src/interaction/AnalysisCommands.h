// Dimension > Analyse and Distance, and the closing of the analysis they and the backplot show.
#pragma once

namespace nvx {

class CommandEngine;
struct Workspace;

// The analysis taken away whether or not one is shown: texts hidden, BackplotMode off, the
// toolpath extents emptied, Analyse and Distance enabled again. The command is left alone.
void HideAnalysis(Workspace& ws);

// When an analysis is shown: HideAnalysis and the command in progress ended.
void CloseAnalysis(CommandEngine& e);

}  // namespace nvx
