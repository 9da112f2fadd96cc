// The snap and guide grids of the Modify menu.
#include <cmath>

#include "core/Workspace.h"
#include "display/DisplayHooks.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/DialogBuilders.h"

namespace nvx {

namespace {

constexpr int kGridValueLabel = 1091;  // "Grid Value"
constexpr int kGridCaption = 1092;     // "Grid"
constexpr int kSnapCaption = 741;      // "Snap"
constexpr int kGuideCaption = 742;     // "Guide"

void AskGrid(CommandEngine& e, int code, int kindCaption) {
  Workspace& ws = e.ws();
  e.StartCommand(code, 0);
  ValueDialog dialog = MakeDialog(ws, DialogKind::OneValue, kGridCaption,
                                  {{kGridValueLabel, std::fabs(ws.views.gridValue)}});
  dialog.caption = ws.Text(kGridCaption) + " " + ws.Text(kindCaption);
  e.OpenDialog(std::move(dialog));
}

void StartSnap(CommandEngine& e) { AskGrid(e, command::kGridSnap, kSnapCaption); }
void StartGuide(CommandEngine& e) { AskGrid(e, command::kGridGuide, kGuideCaption); }

void AcceptSnap(CommandEngine& e, const DialogValues& v) {
  e.SetGrid(std::fabs(v[0]));
  e.state().CommandCode = 0;
}

void AcceptGuide(CommandEngine& e, const DialogValues& v) {
  e.SetGrid(-std::fabs(v[0]));
  e.state().CommandCode = 0;
}

const CommandRow kGridCommands[] = {
    {command::kGridSnap, "mnuMGridSnap", 0, StartSnap, nullptr, AcceptSnap},
    {command::kGridGuide, "mnuMGridGuide", 0, StartGuide, nullptr, AcceptGuide},
};

}  // namespace

void CommandEngine::SetGrid(double value) {
  Workspace& ws = ws_;
  const bool changed = ws.views.gridValue != value;
  ws.views.gridValue = value;
  ws.command.memory.grid = value;
  ws.menus.SetChecked("mnuMGridOff", value == 0);
  ws.menus.SetChecked("mnuMGridSnap", value > 0);
  ws.menus.SetChecked("mnuMGridGuide", value < 0);
  // The grid items end whatever command was in progress: the machine is left idle, not at a
  // step of a command it no longer knows.
  CommandState& s = ws.command;
  ReleasePick(1);
  ReleasePick(2);
  s.points.clear();
  s.CommandCode = 0;
  s.CommandStep = 0;
  ShowPrompt("");
  s.savedPrompt.clear();
  if (changed) RedrawAll(ws, surfaces_);
  if (ws.hooks.menusChanged) ws.hooks.menusChanged();
}

std::span<const CommandRow> GridCommands() { return kGridCommands; }

}  // namespace nvx
