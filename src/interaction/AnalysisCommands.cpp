// Dimension > Analyse (the values of one picked element) and Distance (the way between two
// picked positions); both keep measuring, pick after pick, until closed or cancelled.
#include "interaction/AnalysisCommands.h"

#include <array>
#include <functional>
#include <span>

#include "core/AnalysisShow.h"
#include "core/ElementAnalysis.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandTable.h"
#include "interaction/Picking.h"
#include "toolpath/BackplotRun.h"

namespace nvx {

namespace {

constexpr int kAnalysePrompt = 56;         // "Pick Element to Analyse"
constexpr int kFirstPositionPrompt = 66;   // "Pick First position"
constexpr int kSecondPositionPrompt = 85;  // "Pick Second position"

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

std::array<double, 3> Position(const PickPoint3& p) { return {p.x, p.y, p.z}; }

void AnalyseStart(CommandEngine& e) {
  CloseAnalysis(e);
  e.StartCommand(command::kAnalyse, kAnalysePrompt);
}

// A point element is found first, as by a point pick (which snaps to nothing else while
// Analyse runs), then any other element under the cursor. The analysed element stays
// highlighted until the next pick or the end of the command.
void AnalyseClick(CommandEngine& e) {
  Workspace& ws = e.ws();
  const PickResult pick = PickPoint(ws, e.PickScope());
  if (!pick.Found() || pick.element > ws.store.LastSlot()) {
    e.Beep();
    return;
  }
  e.ReleasePick(1);
  LoadElem(ws, pick.element);
  if (!AnalyseElement(ws)) {
    e.Beep();
    return;
  }
  CommandState& s = e.state();
  s.lastPick = s.pick1 = pick;
  s.firstPick = pick.element;
  Call(ws.hooks.highlightCurrentElement);
  ShowAnalysisTexts(ws);
}

void DistanceStart(CommandEngine& e) {
  CloseAnalysis(e);
  e.StartCommand(command::kDistance, kFirstPositionPrompt);
}

void DistanceClick(CommandEngine& e) {
  CommandState& s = e.state();
  if (s.CommandStep == 1) {
    s.points.clear();
    e.PickPointInto(1);
    e.Advance(kSecondPositionPrompt);
    return;
  }
  e.PickPointInto(2);
  AnalyseDistance(e.ws(), Position(s.points.front()), Position(s.points.back()));
  ShowAnalysisTexts(e.ws());
  // Ready for the next pair.
  s.points.clear();
  s.CommandStep = 1;
  e.ShowPromptText(kFirstPositionPrompt);
}

const CommandRow kAnalysisCommands[] = {
    {command::kAnalyse, "mnuDAnalyse", kAnalysePrompt, AnalyseStart, AnalyseClick, nullptr},
    {command::kDistance, "mnuDDistance", kFirstPositionPrompt, DistanceStart, DistanceClick, nullptr},
};

}  // namespace

std::span<const CommandRow> AnalysisCommands() { return kAnalysisCommands; }

void HideAnalysis(Workspace& ws) {
  ws.analysis = AnalysisTexts{};
  Call(ws.backplot.analysisChanged);
  ws.views.BackplotMode = false;
  EmptyToolpathExtents(ws);
  ws.menus.SetAvailable("mnuDAnalyse", true);
  ws.menus.SetAvailable("mnuDDistance", true);
  // Where the drawing's counters rule them, they decide.
  Call(ws.hooks.enableMenus);
}

void CloseAnalysis(CommandEngine& e) {
  if (!e.ws().analysis.shown) return;
  HideAnalysis(e.ws());
  e.CancelCommand();
}

}  // namespace nvx
