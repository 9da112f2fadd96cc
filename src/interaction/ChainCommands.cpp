// Start or Close Chain (the Chain button, the C key and the picks that build a chain), and
// Undo and Delete Chain/Group.
#include "core/Workspace.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/Picking.h"
#include "toolpath/ChainBuilder.h"
#include "toolpath/ChainDissolve.h"

namespace nvx {

namespace {

constexpr int kPickStartOfChain = 86;  // "Pick Start of Chain"
constexpr int kChainNumberText = 1054;  // "Chain ["
constexpr int kPickChainToDelete = 50;  // "Pick Chain to Delete"
constexpr int kPickChainToUndo = 53;    // "Pick Chain to Undo"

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

const CommandRow kChainCommands[] = {
    {command::kChain, "cmdChain", kPickStartOfChain, ChainButton, ChainClick, nullptr},
    {command::kUndoChain, "mnuMUndoChain", kPickChainToUndo,
     [](CommandEngine& e) { StartWholeChainCommand(e, command::kUndoChain, kPickChainToUndo); },
     [](CommandEngine& e) { DissolvePicked(e, false, kPickChainToUndo); }, nullptr},
    {command::kDeleteChain, "mnuMDeleteChain", kPickChainToDelete,
     [](CommandEngine& e) { StartWholeChainCommand(e, command::kDeleteChain, kPickChainToDelete); },
     [](CommandEngine& e) { DissolvePicked(e, true, kPickChainToDelete); }, nullptr},
};

}  // namespace

std::span<const CommandRow> ChainCommands() { return kChainCommands; }

}  // namespace nvx
