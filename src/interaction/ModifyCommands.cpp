// The Modify menu's edits: trim or extend, break at a point or the middle, delete duplicates.
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/Break.h"
#include "geometry/DeleteDuplicate.h"
#include "geometry/DeleteElements.h"
#include "geometry/Trim.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandHelpers.h"
#include "interaction/Picking.h"

namespace nvx {

namespace {

constexpr int kPickBreakPoint = 48;       // "Pick Break Point"
constexpr int kBreakAtMiddle = 57;        // "Pick Element to Break at Mid Point"
constexpr int kBreakAtPoint = 58;         // "Pick Element to Break at Point"
constexpr int kPickTrimming = 88;         // "Pick Trimming Element"
constexpr int kTrimDoublePrompt = 102;    // "[Double] Pick First element to Trim"
constexpr int kTrimSinglePrompt = 103;    // "[Single] Pick Element to Trim"
constexpr int kDeleteDuplicateCode = 5490;  // runs at once; no step of its own

int TrimPrompt(const CommandState& s) { return s.toggles.TrimDouble ? kTrimDoublePrompt : kTrimSinglePrompt; }

void StartTrim(CommandEngine& e) { e.StartCommand(command::kTrim, TrimPrompt(e.state())); }

void Trim(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (s.CommandStep == 1) {
    if (e.PickElementInto(1, PickKind::AnyButPoint)) e.Advance(kPickTrimming);
    return;
  }
  // The trimming element must be another one.
  if (PickElement(ws, e.PickScope()).element == s.firstPick) {
    e.Beep();
    return;
  }
  if (!e.PickElementInto(2, PickKind::AnyButPoint)) return;
  TakeUndoSnapshot(ws, s.firstPick, s.secondPick);
  TrimRequest request;
  request.first = s.firstPick;
  request.firstPick = s.pick1;
  request.second = s.secondPick;
  request.secondPick = s.pick2;
  request.lastProjection = {s.lastPick.projectionX, s.lastPick.projectionY};
  request.trimBoth = s.toggles.TrimDouble;
  request.arcOver180 = s.toggles.ArcOver180;
  // The trim draws both elements itself: nothing is left highlighted to take off.
  s.firstPick = s.secondPick = 0;
  const GeometryError error = TrimToElement(ws, request);
  if (error != GeometryError::None) {
    // Nothing was drawn anew: the error report takes the highlight off both picks.
    s.firstPick = request.first;
    s.secondPick = request.second;
    e.ReportGeometryError(error);
    return;
  }
  e.CompleteCommand(TrimPrompt(s));
}

void BreakPoint(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (s.CommandStep == 1) {
    if (e.PickElementInto(1, PickKind::LineOrArc)) e.Advance(kPickBreakPoint);
    return;
  }
  const PickPoint3 point = e.PickPointInto(2);
  const int element = s.firstPick;
  s.firstPick = 0;  // the break draws the element anew
  BreakElement(ws, element, ToPoint3(point));
  e.CompleteCommand(kBreakAtPoint);
}

void BreakMiddle(CommandEngine& e) {
  const auto pick = e.PickOfKind(PickKind::LineOrArc);
  if (!pick) return;
  BreakAtMiddle(e.ws(), pick->element);
  e.CompleteCommand(kBreakAtMiddle);
}

// Runs at once, whatever command is in progress, and leaves that command as it was.
void StartDeleteDuplicate(CommandEngine& e) {
  e.state().longOperation = true;
  DeleteDuplicates(e.ws());
  e.state().longOperation = false;
  e.EnableMenus();
}

const CommandRow kModifyCommands[] = {
    {command::kTrim, "mnuMTrim", kTrimSinglePrompt, StartTrim, Trim, nullptr},
    {command::kBreakPoint, "mnuMBreakPoint", kBreakAtPoint, nullptr, BreakPoint, nullptr},
    {command::kBreakMiddle, "mnuMBreakMiddle", kBreakAtMiddle, nullptr, BreakMiddle, nullptr},
    {kDeleteDuplicateCode, "mnuMDeleteDuplicate", 0, StartDeleteDuplicate, nullptr, nullptr},
};

}  // namespace

void CommandEngine::TrimToNewArc(int arc) {
  CommandState& s = state();
  // An accepted fillet arc trims each picked line or arc to itself, one after the other.
  for (const int which : {1, 2}) {
    const int element = which == 1 ? s.firstPick : s.secondPick;
    if (element <= kScratchSlots) continue;
    TrimRequest request;
    request.first = element;
    request.firstPick = which == 1 ? s.pick1 : s.pick2;
    request.second = arc;
    request.lastProjection = {s.lastPick.projectionX, s.lastPick.projectionY};
    request.arcOver180 = s.toggles.ArcOver180;
    const GeometryError error = TrimToElement(ws_, request);
    if (error != GeometryError::None) ShowGeometryError(ws_, error);
  }
  // A trimmed element was drawn anew; one that could not be trimmed loses its highlight here.
  ReleasePick(1);
  ReleasePick(2);
}

std::span<const CommandRow> ModifyCommands() { return kModifyCommands; }

}  // namespace nvx
