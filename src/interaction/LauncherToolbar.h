// The side toolbar of sibling programs: its buttons, which of them show, and what a click does.
#pragma once

#include <functional>
#include <vector>

namespace nvx {

struct Workspace;

enum class ToolbarAction {
  Separator,
  Sibling,        // starts the program of the button's slot
  PostProcessor,  // the installed post processor, else this program's own window
  PlateDatabase,  // the plate database window
  Nothing,        // offered by other builds only
};

struct ToolbarButton {
  int index;        // 1 to 14, as the buttons stand from the top
  int tooltipText;  // message number of the tool tip; 0 for a separator
  ToolbarAction action;
  int slot;         // the sibling slot of a Sibling button; -1 otherwise
};

// All fourteen, separators 6 and 11 included, from the top.
const std::vector<ToolbarButton>& ToolbarButtons();
const ToolbarButton* FindToolbarButton(int index);

// A button whose program is not installed is not shown. The post processor's button always
// shows, as this program carries a post processor of its own.
bool ToolbarButtonShown(const Workspace& ws, const ToolbarButton& button);

// What the window supplies for the buttons that open its own windows; either may be empty.
struct ToolbarWindows {
  std::function<void()> openPostWindow;
  std::function<void()> openPlateWindow;
};

// A click on button `index`: the command in progress is cancelled as Escape cancels it, then
// the button's action runs.
void ClickToolbarButton(Workspace& ws, int index, const ToolbarWindows& windows);

}  // namespace nvx
