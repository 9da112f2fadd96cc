// The Backplot command: the file choice, the run's pace by keys, clicks and buttons, the replot.
#pragma once

#include <string>

namespace nvx {

class CommandEngine;
class SurfaceSet;
struct Workspace;
enum class MouseButton;

// The backplot draws its moves into `surfaces`, draws the shown toolpath again after view
// changes, and backplots for the ToolPath window. `surfaces` must outlive the hooks.
void ConnectBackplot(Workspace& ws, SurfaceSet& surfaces);

// While a run is in progress every key, click and run button is the run's: true when taken.
bool BackplotTakesKey(CommandEngine& e, int keyCode);
bool BackplotTakesClick(CommandEngine& e, MouseButton button);
// "cmdBackplot", "cmdToolpath" and "cmdDelete" during a run, and "cmdCloseAnalysis" (the close
// button of the analysis strip) at any time.
bool BackplotTakesItem(CommandEngine& e, const std::string& id);

}  // namespace nvx
