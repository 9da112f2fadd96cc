// The side toolbar of sibling programs: its buttons, which of them show, and what a click does.
#include "interaction/LauncherToolbar.h"

#include "core/LauncherPrograms.h"
#include "core/Workspace.h"
#include "interaction/Launcher.h"

namespace nvx {

namespace {

using enum ToolbarAction;

const std::vector<ToolbarButton> kButtons = {
    {1, 790, PostProcessor, sibling_slot::kPostProcessor},   // "Post Processor"
    {2, 791, Sibling, sibling_slot::kCommunications},        // "Communications"
    {3, 792, Sibling, sibling_slot::kNcEditor},              // "CNC Notepad"
    {4, 793, Sibling, sibling_slot::kToolpathEditor},        // "Toolpath Editor"
    {5, 794, Nothing, -1},                                   // "Tool Database"
    {6, 0, Separator, -1},
    {7, 795, Sibling, sibling_slot::kShapeWizard},           // "Macro", as File > Shape Macro
    {8, 796, Sibling, sibling_slot::kStandardShapes},        // "Library of Standard Shapes"
    {9, 797, PlateDatabase, -1},                             // "Plate Management"
    {10, 798, Nothing, -1},                                  // "Build a Shape in Chunks"
    {11, 0, Separator, -1},
    {12, 799, Sibling, sibling_slot::kGCodeImport},          // "G Code to Geometry"
    {13, 800, Sibling, sibling_slot::kHpglConverter},        // "HPGL to Toolpath", as File > HPGL to Cnk
    {14, 804, Sibling, sibling_slot::kGerberImport},         // "Gerber to Geometry"
};

}  // namespace

const std::vector<ToolbarButton>& ToolbarButtons() { return kButtons; }

const ToolbarButton* FindToolbarButton(int index) {
  for (const ToolbarButton& button : kButtons)
    if (button.index == index) return &button;
  return nullptr;
}

bool ToolbarButtonShown(const Workspace& ws, const ToolbarButton& button) {
  return button.action != Sibling || SiblingProgramFound(ws, button.slot);
}

void ClickToolbarButton(Workspace& ws, int index, const ToolbarWindows& windows) {
  const ToolbarButton* button = FindToolbarButton(index);
  if (button == nullptr) return;
  if (ws.hooks.cancelCommand) ws.hooks.cancelCommand();
  switch (button->action) {
    case Sibling:
      LaunchSiblingSlot(ws, button->slot);
      break;
    case PostProcessor:
      StartPostProcessor(ws, windows.openPostWindow);
      break;
    case PlateDatabase:
      if (windows.openPlateWindow) windows.openPlateWindow();
      break;
    case Separator:
    case Nothing:
      break;
  }
}

}  // namespace nvx
