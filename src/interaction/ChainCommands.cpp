// Start or Close Chain (the Chain button, the C key and the picks that build a chain), and
// the commands on a picked chain: Undo, Delete, Offset, Fillet and Reverse.
#include <algorithm>
#include <cmath>

#include "chains/ChainBuilder.h"
#include "chains/ChainDissolve.h"
#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "chains/ProfileReverse.h"
#include "core/Workspace.h"
#include "files/ReadOnlyCheck.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/DialogBuilders.h"
#include "interaction/Picking.h"
#include "offset/OffsetChain.h"

namespace nvx {

namespace {

constexpr int kPickStartOfChain = 86;  // "Pick Start of Chain"
constexpr int kChainNumberText = 1054;  // "Chain ["
constexpr int kPickChainToDelete = 50;  // "Pick Chain to Delete"
constexpr int kPickChainToUndo = 53;    // "Pick Chain to Undo"
constexpr int kPickChainToReverse = 52;  // "Pick Chain to Reverse"
constexpr int kPickChainToOffset = 51;   // "Pick Chain to Offset"
constexpr int kPickChainToFillet = 346;  // "Pick Chain to Fillet"
constexpr int kFilletChainCode = command::kFilletChain;
constexpr int kOffsetChainCaption = 1124;  // "Offset Chain"
constexpr int kDistanceText = 255;         // "Distance"
constexpr int kRepetitionsText = 256;      // "Repetitions"
constexpr int kRollCornersText = 257;      // "Roll Corners"
constexpr int kFilletChainText = 258;      // "Fillet Chain"
constexpr int kLeftText = 321;             // "Left"
constexpr int kRightText = 322;            // "Right"

// The button and the prompt name the chain being built: "Chain [3]".
void ShowChainInProgress(CommandEngine& e) {
  const std::string name = e.ws().Text(kChainNumberText) + std::to_string(e.ws().chains.building.number) + "]";
  e.ws().menus.SetCaption("cmdChain", name);
  e.ShowPrompt(name);
  if (e.ws().hooks.menusChanged) e.ws().hooks.menusChanged();
}

// After a follow: a finished chain leaves the command waiting for the next start pick, with
// the message bar as following left it ("Chain Not Closed!" or nothing).
void AfterFollow(CommandEngine& e, FollowEnd end) {
  CommandState& s = e.state();
  if (end == FollowEnd::Waiting) return;
  if (end == FollowEnd::Aborted) {
    e.CancelCommand();
    return;
  }
  EndChain(e.ws());
  s.CommandCode = command::kChain;
  s.CommandStep = 1;
  s.prompt.clear();
  s.savedPrompt = e.ws().Text(kPickStartOfChain);
  e.EnableMenus();
}

// The Chain button: with no chain in progress it asks for the start; with one it follows the
// chain round to its first element.
void ChainButton(CommandEngine& e) {
  Workspace& ws = e.ws();
  if (!ws.chains.building.active) {
    e.StartCommand(command::kChain, kPickStartOfChain);
    return;
  }
  FollowRequest request;
  request.close = true;
  AfterFollow(e, FollowChain(ws, request));
}

void ChainClick(CommandEngine& e) {
  Workspace& ws = e.ws();
  const PickResult pick = PickElement(ws, e.PickScope());
  if (ws.chains.follow.waiting) {
    if (!pick.Found()) {
      e.Beep();
      return;
    }
    AfterFollow(e, TakeBranch(ws, pick.element));
    return;
  }
  if (!pick.Found() || pick.element == ws.store.LastSlot() + 1) {
    e.Beep();
    return;
  }
  if (!ws.chains.building.active) {
    if (!StartChain(ws, pick)) return;
    e.state().CommandStep = 2;
    ShowChainInProgress(e);
    e.EnableMenus();
    return;
  }
  FollowRequest request;
  request.target = pick.element;
  AfterFollow(e, FollowChain(ws, request));
}

// The commands that pick a whole chain or group start only when there is one to pick.
void StartWholeChainCommand(CommandEngine& e, int code, int prompt) {
  Workspace& ws = e.ws();
  EndChain(ws);
  e.EnableMenus();
  if (ws.chains.building.file || ws.chains.table.inUse == 0) return;
  e.StartCommand(code, prompt);
}

void DissolvePicked(CommandEngine& e, bool deleteMembers, int prompt) {
  const auto pick = e.PickOfKind(PickKind::AnyButPoint);
  if (!pick) return;
  DissolveChain(e.ws(), e.ws().store[pick->element].tag, deleteMembers);
  e.EnableMenus();
  e.CompleteCommand(prompt);
}

// The picked element's chain file loaded, turned round and written back under its name.
void ReversePicked(CommandEngine& e) {
  Workspace& ws = e.ws();
  const auto pick = e.PickOfKind(PickKind::AnyButPoint);
  if (!pick) return;
  const int chain = ws.store[pick->element].tag;
  const std::string file = ChainFilePath(ws, chain > 0 ? chain : -chain);
  Profile profile;
  if (chain <= 0 || LoadProfile(ws, profile, file) != ProfileLoadEnd::Complete) {
    // A group has no file to turn round.
    e.Beep();
    return;
  }
  if (ReverseProfileWithinLimit(ws, profile) && PassReadOnlyCheck(ws, file)) SaveProfile(profile, file);
  ws.platform.SetStatusText("");
  e.CompleteCommand(kPickChainToReverse);
}

// The Offset Chain dialog: the side shown, "Fillet Chain" hidden and "Roll Corners" clear,
// unless Fillet Chain asked for it, which comes with both checked.
ValueDialog OffsetChainDialog(const Workspace& ws, int command, bool fillet) {
  ValueDialog dialog = MakeDialog(ws, DialogKind::OffsetChain, kOffsetChainCaption,
                                  {{kDistanceText, 0}, {kRepetitionsText, 0}}, {kLeftText, kRightText}, 0);
  dialog.command = command;
  dialog.checks = {{ws.Text(kRollCornersText), fillet, true}, {ws.Text(kFilletChainText), fillet, fillet}};
  dialog.optionsVisible = !fillet;
  return dialog;
}

// The picked chain is offset through the dialog.
template <bool Fillet>
void OffsetPicked(CommandEngine& e) {
  Workspace& ws = e.ws();
  const auto pick = e.PickOfKind(PickKind::AnyButPoint);
  if (!pick) return;
  const int chain = ws.store[pick->element].tag;
  if (chain <= 0) {
    e.Beep();  // a group has no chain file to offset
    return;
  }
  e.state().firstPick = pick->element;
  e.OpenDialog(OffsetChainDialog(ws, Fillet ? kFilletChainCode : command::kOffsetChain, Fillet));
}

void AcceptOffset(CommandEngine& e, const DialogValues& values) {
  Workspace& ws = e.ws();
  const int picked = e.state().firstPick;
  if (picked < kFirstDrawingSlot || picked > ws.store.LastSlot()) return;
  OffsetChainRequest request;
  request.chain = ws.store[picked].tag;
  const bool rolled = values.checks.size() > 0 && values.checks[0];
  request.fillet = values.checks.size() > 1 && values.checks[1];
  request.rolled = rolled;
  request.distance = std::fabs(values[0]) * (values.option == 1 && !request.fillet ? -1 : 1);
  request.repetitions = static_cast<int>(std::min(std::fabs(values[1]), 10000.0));
  e.state().firstPick = 0;
  OffsetChainToGroup(ws, request);
  ws.platform.SetStatusText("");
  e.EnableMenus();
  e.CompleteCommand(request.fillet ? kPickChainToFillet : kPickChainToOffset);
}

const CommandRow kChainCommands[] = {
    {command::kChain, "cmdChain", kPickStartOfChain, ChainButton, ChainClick, nullptr},
    {command::kUndoChain, "mnuMUndoChain", kPickChainToUndo,
     [](CommandEngine& e) { StartWholeChainCommand(e, command::kUndoChain, kPickChainToUndo); },
     [](CommandEngine& e) { DissolvePicked(e, false, kPickChainToUndo); }, nullptr},
    {command::kDeleteChain, "mnuMDeleteChain", kPickChainToDelete,
     [](CommandEngine& e) { StartWholeChainCommand(e, command::kDeleteChain, kPickChainToDelete); },
     [](CommandEngine& e) { DissolvePicked(e, true, kPickChainToDelete); }, nullptr},
    {command::kOffsetChain, "mnuMOffsetChain", kPickChainToOffset,
     [](CommandEngine& e) { StartWholeChainCommand(e, command::kOffsetChain, kPickChainToOffset); },
     OffsetPicked<false>, AcceptOffset},
    {kFilletChainCode, "mnuMFilletChain", kPickChainToFillet,
     [](CommandEngine& e) { StartWholeChainCommand(e, kFilletChainCode, kPickChainToFillet); }, OffsetPicked<true>,
     AcceptOffset},
    {command::kReverseChain, "mnuMReverseChain", kPickChainToReverse,
     [](CommandEngine& e) { StartWholeChainCommand(e, command::kReverseChain, kPickChainToReverse); },
     ReversePicked, nullptr},
};

}  // namespace

std::span<const CommandRow> ChainCommands() { return kChainCommands; }

}  // namespace nvx
