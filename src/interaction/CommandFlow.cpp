// Starting, completing and cancelling commands; picks, candidates and geometry errors.
#include <cmath>

#include "chains/ChainBuilder.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/LineNormalForm.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandHelpers.h"
#include "interaction/MouseXform.h"
#include "interaction/Picking.h"
#include "interaction/Prompts.h"

namespace nvx {

namespace {

// Runs a hook only when one is set, so an unset hook does nothing.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// True only for a slot past the scratch slots that hold candidates, no higher than the last slot,
// whose code decodes to a non-negative type; a negative decode marks a deleted or empty slot.
bool LiveElement(const Workspace& ws, int index) {
  return index > kScratchSlots && index <= ws.store.LastSlot() && DecodeType(ws.store[index].code) >= 0;
}

// The element drawn in its own colour again, which takes off a highlight.
void RedrawNormally(Workspace& ws, int index) {
  // Index 0 means no pick, and a deleted element must not be drawn again, so both return here
  // without touching CurrentElement.
  if (!LiveElement(ws, index)) return;
  LoadElem(ws, index);
  Call(ws.hooks.drawCurrentElement);
}

// LineOrArc takes every type code from kLine to kHandLine, so it depends on arcs lying between
// those two in the type numbering; AnyButPoint takes every type above kPoint.
bool Accepts(PickKind kind, int type) {
  switch (kind) {
    case PickKind::Line: return type == element_type::kLine || type == element_type::kHandLine;
    case PickKind::Arc: return type == element_type::kArc;
    case PickKind::LineOrArc: return type >= element_type::kLine && type <= element_type::kHandLine;
    case PickKind::AnyButPoint: return type > element_type::kPoint;
  }
  // Reached only with a value outside the enumerators, which is refused.
  return false;
}

}  // namespace

// The command state lives in the workspace, so helpers such as RestartIfPickGone read and change
// the same state through ws.command.
CommandState& CommandEngine::state() { return ws_.command; }

bool CommandEngine::RepeatLast() const { return ws_.menus.Checked("mnuWRepeatLast"); }

void CommandEngine::ShowPrompt(const std::string& text) { nvx::ShowPrompt(ws_, text); }

// Prompt number 0 clears the prompt instead of looking up text 0.
void CommandEngine::ShowPromptText(int number) { ShowPrompt(number == 0 ? std::string() : ws_.Text(number)); }

void CommandEngine::Beep() { WarningBeep(ws_); }

// An open dialog is closed first, and both picks are redrawn unhighlighted before the new command
// takes step 1.
void CommandEngine::StartCommand(int code, int promptNumber) {
  CommandState& s = state();
  if (s.dialog) CloseDialog();
  ReleasePick(1);
  ReleasePick(2);
  s.points.clear();
  // Candidates of the command before stay on the screen until Escape, but picks go to the
  // drawing again.
  s.candidatesShown = false;
  s.CommandCode = code;
  s.CommandStep = 1;
  ShowPromptText(promptNumber);
  // The prompt of step 1 is kept so that ReportGeometryError and RestartIfPickGone can show it
  // again when they restart the round.
  s.savedPrompt = s.prompt;
}

// The prompt is shown before the step is counted up, so a caller at step 1 leaves step 2 showing
// `promptNumber`.
void CommandEngine::Advance(int promptNumber) {
  ShowPromptText(promptNumber);
  ++state().CommandStep;
}

// With Repeat Last checked the command goes back to step 1 showing `restartPrompt`; for example,
// restartPrompt 70 shows text 70 at step 1. Unchecked, the prompt is cleared and the step becomes
// 0.
void CommandEngine::CompleteCommand(int restartPrompt) {
  CommandState& s = state();
  ReleasePick(1);
  ReleasePick(2);
  if (s.candidatesShown) DeleteCandidates();
  s.points.clear();
  const bool again = RepeatLast();
  ShowPromptText(again ? restartPrompt : 0);
  s.savedPrompt = s.prompt;
  s.CommandStep = again ? 1 : 0;
}

// The open dialog is dropped without running its accept, typed input and window-corner or
// group-window waits are withdrawn, the chain is ended, then code and step become 0 and the picks,
// points and candidates go.
void CommandEngine::CancelCommand() {
  CommandState& s = state();
  DropMouseXform(*this);
  if (s.dialog) {
    s.dialog.reset();
    Call(ws_.hooks.dialogChanged);
  }
  s.input.label.clear();
  s.input.partialCircle.clear();
  typedFields_.clear();
  s.InputKind = input_kind::kNone;
  Call(ws_.hooks.inputChanged);
  ws_.views.pendingPick = ViewPick::None;
  hasWindowCorner_ = false;
  groupWindow_.reset();
  s.yesNoAnswer = 0;
  ws_.views.ViewBusy = false;
  // A pending branch choice stops and the chain in progress ends where it is.
  EndChain(ws_);
  EraseGroupToChainLabel(ws_);
  s.CommandStep = 0;
  s.CommandCode = 0;
  ShowPrompt("");
  // Runs whether or not candidates are shown; slots that are already deleted are skipped inside
  // it.
  DeleteCandidates();
  ReleasePick(1);
  ReleasePick(2);
  s.points.clear();
  RestoreCount(ws_);
  ws_.platform.HideProgress();
  ws_.AbortFlag = -1;
  if (ws_.views.hooks.focus) ws_.views.hooks.focus(0);
  ws_.platform.ProcessEvents();
}

// The step is 0 while the error is shown. After the cleanup the same command is back at step 1
// with the prompt saved at its start, so the user retries the round.
void CommandEngine::ReportGeometryError(GeometryError error) {
  CommandState& s = state();
  ShowPrompt("");
  s.CommandStep = 0;
  ShowGeometryError(ws_, error);
  DeleteCandidates();
  ReleasePick(1);
  ReleasePick(2);
  s.points.clear();
  RestoreCount(ws_);
  s.CommandStep = 1;
  ShowPrompt(s.savedPrompt);
}

// A pick whose element was deleted restarts the round first. A hit of the wrong kind beeps and
// keeps the earlier picks. firstPick/secondPick hold the element index that ReleasePick and the
// restart check use; pick1/pick2 hold the whole result.
bool CommandEngine::PickElementInto(int which, PickKind kind) {
  if (RestartIfPickGone(*this)) return false;
  const PickResult result = PickElement(ws_, PickScope());
  if (!result.Found() || !Accepts(kind, result.type)) {
    Beep();
    return false;
  }
  CommandState& s = state();
  s.lastPick = result;
  (which == 1 ? s.firstPick : s.secondPick) = result.element;
  (which == 1 ? s.pick1 : s.pick2) = result;
  LoadElem(ws_, result.element);
  auto& operands = which == 1 ? s.operandA : s.operandB;
  const auto& P = ws_.CurrentElement.P;
  // Arcs give centre x, centre y and radius as operands; lines give their normal form s, c, k.
  if (result.type == element_type::kArc) {
    operands = {P[1], P[2], P[4]};
  } else {
    const LineNormalForm line = LineNormalFormOf(P);
    operands = {line.s, line.c, line.k};
  }
  // LoadElem made the picked element current, so this hook highlights that element.
  Call(ws_.hooks.highlightCurrentElement);
  return true;
}

// The picker is given the chain state, including the element of each offered branch, together with
// the surfaces that measure texts.
PickContext CommandEngine::PickScope() const {
  PickContext context;
  context.surfaces = &surfaces_;
  const ChainState& chains = ws_.chains;
  context.chain.building = chains.building.active;
  context.chain.offeringBranches = chains.follow.waiting;
  context.chain.groupToChain = chains.follow.groupToChain;
  for (const ChainBranch& branch : chains.follow.branches) context.chain.branches.push_back(branch.element);
  return context;
}

// Unlike PickElementInto, this does not check for deleted picks and does not store or highlight
// anything.
std::optional<PickResult> CommandEngine::PickOfKind(PickKind kind) {
  const PickResult result = PickElement(ws_, PickScope());
  if (!result.Found() || !Accepts(kind, result.type)) {
    Beep();
    return std::nullopt;
  }
  state().lastPick = result;
  return result;
}

// A point pick is never refused. Only pick1/pick2 are set, not firstPick/secondPick, so
// ReleasePick has nothing to redraw for it.
PickPoint3 CommandEngine::PickPointInto(int which) {
  const PickResult result = PickPoint(ws_, PickScope());
  CommandState& s = state();
  s.lastPick = result;
  (which == 1 ? s.pick1 : s.pick2) = result;
  s.points.push_back(result.snap);
  return result.snap;
}

// The slot is zeroed before the redraw; a slot that was already 0 leaves RedrawNormally with
// nothing to do.
void CommandEngine::ReleasePick(int which) {
  CommandState& s = state();
  int& pick = which == 1 ? s.firstPick : s.secondPick;
  const int element = pick;
  pick = 0;
  RedrawNormally(ws_, element);
}

// Each scratch slot holding a live candidate is erased from the screen and saved back with its
// type marked deleted. CurrentElement and the modified flag are then put back as they were before
// the loop.
void CommandEngine::DeleteCandidates() {
  CommandState& s = state();
  // Candidates are scratch work: taking them away does not change the drawing.
  const bool modified = ws_.DrawingModified;
  const ElementBuffer kept = ws_.CurrentElement;
  for (int slot = 1; slot <= kScratchSlots; ++slot) {
    const int type = DecodeType(ws_.store[slot].code);
    // Empty or already deleted slots are skipped, so a second call does nothing.
    if (type < 0) continue;
    LoadElem(ws_, slot);
    Call(ws_.hooks.eraseCurrentElement);
    ws_.CurrentElement.type = DeletedType(type);
    SaveElem(ws_, slot);
  }
  ws_.CurrentElement = kept;
  ws_.DrawingModified = modified;
  s.candidatesShown = false;
  s.CandidateCount = 0;
  s.candidateKind = CandidateKind::None;
}

void CommandEngine::OfferCandidates(const CandidateResult& result, CandidateKind kind, int promptNumber) {
  // No candidates means the construction failed: its error is reported, which puts the command
  // back at step 1.
  if (result.count == 0) {
    ReportGeometryError(result.error);
    return;
  }
  CommandState& s = state();
  s.candidatesShown = true;
  s.CandidateCount = result.count;
  s.candidateKind = kind;
  s.CommandStep = 3;
  ShowPromptText(promptNumber);
}

}  // namespace nvx
