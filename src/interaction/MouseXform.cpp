// By Mouse: the mode in which the collected chains and groups follow the cursor until put down.
#include "interaction/MouseXform.h"

#include <cmath>
#include <map>

#include "chains/ChainBuilder.h"
#include "chains/ChainColours.h"
#include "core/ElementCounts.h"
#include "core/Workspace.h"
#include "display/CarriedDrawing.h"
#include "geometry/CarriedGeometry.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/DialogBuilders.h"
#include "interaction/EvaluateValue.h"
#include "interaction/MouseXformCollect.h"

namespace nvx {

namespace {

constexpr int kPromptStart = 41;        // "Mouse Xform "
constexpr int kAngleText = 14;          // " Rotation Angle:"
constexpr int kCopyText = 1186;         // "[Copy] "
constexpr int kMoveText = 1187;         // "[Move] "
constexpr int kChainErrorTitle = 1053;  // "Chain Error"
constexpr int kTooManyText = 1115;      // "Maximum number of elements exceeded"
constexpr int kDimensionQuestion = 1120;  // "Mouse Xform of dimensions not supported!, DELETE Dimensions"
constexpr int kStepCaption = 1121;      // "Mouse Xform"
constexpr int kStepLabel = 1036;        // "Angle"

// The command buttons the mode borrows: its caption and tip, and the caption it gives back
// (the tips of the buttons' own are the command column's).
struct BorrowedButton {
  const char* id;
  int caption;
  int tip;
  int ownCaption;
};
const BorrowedButton kBorrowed[] = {
    {"cmdToolpath", 1036, 784, 1172},  // "Angle", "Change Angular Step"; "Toolpath"
    {"cmdBackplot", 1052, 785, 1045},  // "CCW", "Rotate Counter Clockwise"; "Backplot"
    {"cmdDelete", 1067, 786, 1071},    // "CW", "Rotate Clockwise"; "Delete"
    {"cmdUndelete", 1118, 787, 1175},  // "Mirror", "Mirror about the X Rotation Centre"; "Undelete"
};

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

MouseXformState& Mouse(CommandEngine& e) { return e.ws().transform.mouse; }

void BorrowButtons(Workspace& ws) {
  for (const BorrowedButton& button : kBorrowed) {
    ws.menus.SetCaption(button.id, ws.Text(button.caption));
    ws.menus.SetAvailable(button.id, true);
  }
  Call(ws.hooks.menusChanged);
}

void GiveButtonsBack(Workspace& ws) {
  for (const BorrowedButton& button : kBorrowed) ws.menus.SetCaption(button.id, ws.Text(button.ownCaption));
  Call(ws.hooks.menusChanged);
}

// Takes the carried geometry off the screen when it shows.
void Erase(CommandEngine& e) {
  MouseXformState& mouse = Mouse(e);
  if (!mouse.drawn) return;
  DrawCarried(e.ws(), e.surfaces());
  mouse.drawn = false;
}

// Shows the carried geometry with its start point at (x, y), where the whole-number cell of
// (x, y) is remembered so that moves within it draw nothing.
void ShowAt(CommandEngine& e, double x, double y) {
  MouseXformState& mouse = Mouse(e);
  Erase(e);
  mouse.handleX = x;
  mouse.handleY = y;
  mouse.drawnCellX = static_cast<long>(std::trunc(x));
  mouse.drawnCellY = static_cast<long>(std::trunc(y));
  DrawCarried(e.ws(), e.surfaces());
  mouse.drawn = true;
}

void Turn(CommandEngine& e, double degrees) {
  Erase(e);
  RotateCarried(Mouse(e).carried, degrees);
  ShowAt(e, Mouse(e).handleX, Mouse(e).handleY);
}

void Mirror(CommandEngine& e) {
  Erase(e);
  MirrorCarried(Mouse(e).carried);
  ShowAt(e, Mouse(e).handleX, Mouse(e).handleY);
}

void ShowModePrompt(CommandEngine& e) { e.ShowPrompt(MouseXformPrompt(e.ws())); }

// Where a left click anchors: on the snap grid while it is on, else on the point the click
// snaps to, else at the cursor.
Point2 AnchorPoint(CommandEngine& e) {
  Workspace& ws = e.ws();
  const double x = ws.command.cursorX;
  const double y = ws.command.cursorY;
  if (ws.views.gridValue > 0) return SnapToGrid(ws, x, y);
  const ElementBuffer kept = ws.CurrentElement;
  const PickResult pick = PickPoint(ws, e.PickScope());
  ws.CurrentElement = kept;
  return pick.Found() ? Point2{pick.snap.x, pick.snap.y} : Point2{x, y};
}

// The record as an element placed at the handle, with its text when it is one.
ElementBuffer Placed(const Workspace& ws, const CarriedElement& record, const std::map<int, std::string>& texts) {
  const MouseXformState& mouse = ws.transform.mouse;
  const Point2 start = CarriedHandle(mouse.carried);
  ElementBuffer e = CarriedAsElement(record, mouse.handleX - start.x, mouse.handleY - start.y);
  if (const auto text = texts.find(record.slot); e.type == element_type::kText && text != texts.end())
    e.text = text->second;
  return e;
}

// Appends CurrentElement as a new element, counted; false when the store refused it.
bool Append(Workspace& ws) {
  NewSlot(ws);
  const int index = ws.store.ElementCount;
  SaveElem(ws, index);
  if (ws.store.ElementCount != index) return false;
  CountElement(ws.counts, ws.CurrentElement.type, +1);
  return true;
}

// The first live slot from `from` on that is chained or grouped (hatch lines aside); 0 none.
int NextCarriedSlot(const Workspace& ws, int from) {
  for (int slot = from; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& record = ws.store[slot];
    const int type = DecodeType(record.code);
    if (type >= 0 && record.tag != 0 && type != element_type::kHatch) return slot;
  }
  return 0;
}

// Copy: every record but the starts becomes a new free element in its own colour.
void PutDownCopies(Workspace& ws, const std::map<int, std::string>& texts) {
  for (const CarriedElement& record : ws.transform.mouse.carried) {
    if (record.start) continue;
    ws.CurrentElement = Placed(ws, record, texts);
    if (Append(ws)) Call(ws.hooks.drawCurrentElement);
  }
}

// Move: the records overwrite the chained and grouped slots in slot order, each keeping the
// slot's group tag. Records left over when the slots run out join the last group as new ones.
void PutDownInPlace(Workspace& ws, const std::map<int, std::string>& texts) {
  int slot = kFirstDrawingSlot - 1;
  bool slotsLeft = true;  // once they ran out, the elements appended meanwhile are no slots to fill
  int lastTag = 0;
  for (const CarriedElement& record : ws.transform.mouse.carried) {
    if (record.start) continue;
    ElementBuffer placed = Placed(ws, record, texts);
    if (slotsLeft) slot = NextCarriedSlot(ws, slot + 1);
    slotsLeft = slotsLeft && slot != 0;
    if (!slotsLeft) {
      placed.tag = lastTag;
      ws.CurrentElement = placed;
      if (Append(ws) && ws.hooks.drawCurrentElementAs) ws.hooks.drawCurrentElementAs(kGroupColourSlot);
      continue;
    }
    LoadElem(ws, slot);
    Call(ws.hooks.eraseCurrentElement);
    CountElement(ws.counts, ws.CurrentElement.type, -1);
    placed.tag = ws.CurrentElement.tag;
    lastTag = placed.tag;
    ws.CurrentElement = placed;
    SaveElem(ws, slot);
    CountElement(ws.counts, ws.CurrentElement.type, +1);
    if (ws.hooks.drawCurrentElementAs) ws.hooks.drawCurrentElementAs(kGroupColourSlot);
  }
}

// Leaves the mode (or a start that never reached it): the buttons, the endpoint marks and an
// idle command machine back as they were.
void Finish(CommandEngine& e, bool modeWasOn) {
  Workspace& ws = e.ws();
  MouseXformState& mouse = ws.transform.mouse;
  mouse.active = false;
  mouse.anchored = false;
  mouse.drawn = false;
  mouse.carried.clear();
  const bool marksBack = ws.views.endpointsVisible != mouse.endMarksWere;
  ws.views.endpointsVisible = mouse.endMarksWere;
  if (modeWasOn) GiveButtonsBack(ws);
  e.state().CommandCode = 0;
  e.state().CommandStep = 0;
  e.ShowPrompt("");
  e.EnableMenus();
  if (marksBack) Call(ws.hooks.redrawAll);
}

// Puts the carried geometry down where it shows.
void Commit(CommandEngine& e) {
  Workspace& ws = e.ws();
  Erase(e);
  std::map<int, std::string> texts;
  for (const CarriedElement& record : ws.transform.mouse.carried)
    if (record.type == element_type::kText && ws.store.Valid(record.slot)) texts[record.slot] = ws.store[record.slot].text;
  if (ws.command.toggles.CopyMode) {
    PutDownCopies(ws, texts);
  } else {
    PutDownInPlace(ws, texts);
  }
  Finish(e, true);
  e.Beep();
}

// Collects until nothing stands in the way; false when the command ends there.
bool Collect(CommandEngine& e) {
  Workspace& ws = e.ws();
  for (;;) {
    const CarryCollection collected = CollectCarried(ws, ws.transform.mouse.carried);
    e.EnableMenus();
    if (collected.overflow) {
      e.Beep();
      ws.platform.Tell(ws.Text(kChainErrorTitle), ws.Text(kTooManyText), Icon::Warning);
      return false;
    }
    if (!collected.dimensions) return !ws.transform.mouse.carried.empty();
    e.Beep();
    const Answer answer =
        ws.platform.Ask(ws.Text(kChainErrorTitle), ws.Text(kDimensionQuestion), Buttons::YesNo, Icon::Question);
    if (answer != Answer::Yes) return false;
    DeleteCarriedAnnotation(ws);
  }
}

void StartMouseXform(CommandEngine& e) {
  Workspace& ws = e.ws();
  MouseXformState& mouse = ws.transform.mouse;
  if (mouse.active) return;
  EndChain(ws);
  e.StartCommand(command::kMouseXform, 0);
  mouse.endMarksWere = ws.views.endpointsVisible;
  ws.views.endpointsVisible = false;
  if (!Collect(e)) {
    Finish(e, false);
    return;
  }
  mouse.active = true;
  mouse.anchored = false;
  mouse.drawn = false;
  const Point2 start = CarriedHandle(mouse.carried);
  BorrowButtons(ws);
  ShowModePrompt(e);
  // Shown at once where it lies; the first move takes it to the cursor.
  ShowAt(e, start.x, start.y);
}

void AskAngularStep(CommandEngine& e) {
  Workspace& ws = e.ws();
  ValueDialog dialog = MakeDialog(ws, DialogKind::OneValue, kStepCaption, {{kStepLabel, ws.transform.AngularStep}});
  dialog.command = command::kMouseXform;
  e.OpenDialog(std::move(dialog));
}

void AcceptAngularStep(CommandEngine& e, const DialogValues& values) {
  e.ws().transform.AngularStep = values[0];
  // A command of its own: no click reaches a step while the geometry is carried.
  e.state().CommandStep = 1;
  if (Mouse(e).active) ShowModePrompt(e);
}

const CommandRow kMouseXformCommands[] = {
    {command::kMouseXform, "mnuTByMouse", 0, StartMouseXform, nullptr, AcceptAngularStep},
};

}  // namespace

std::span<const CommandRow> MouseXformCommands() { return kMouseXformCommands; }

std::string MouseXformPrompt(const Workspace& ws) {
  return ws.Text(kPromptStart) + ws.Text(ws.command.toggles.CopyMode ? kCopyText : kMoveText) + ws.Text(kAngleText) +
         FormatValue(ws.transform.AngularStep);
}

bool MouseXformTakesMove(CommandEngine& e) {
  Workspace& ws = e.ws();
  MouseXformState& mouse = ws.transform.mouse;
  if (!mouse.active) return false;
  // A dialog cancelled or another text in the message bar: the mode's prompt comes back.
  if (ws.command.prompt.empty() && !ws.command.dialog) ShowModePrompt(e);
  if (mouse.anchored) return true;
  const Point2 at = SnapToGrid(ws, ws.command.cursorX, ws.command.cursorY);
  const bool sameCell = static_cast<long>(std::trunc(at.x)) == mouse.drawnCellX &&
                        static_cast<long>(std::trunc(at.y)) == mouse.drawnCellY;
  if (mouse.drawn && sameCell) return true;
  ShowAt(e, at.x, at.y);
  return true;
}

bool MouseXformTakesClick(CommandEngine& e, int viewport, MouseButton button, double px, double py) {
  Workspace& ws = e.ws();
  MouseXformState& mouse = ws.transform.mouse;
  if (!mouse.active) return false;
  if (button == MouseButton::Right) {
    Commit(e);
    return true;
  }
  if (button != MouseButton::Left || ws.views.ViewBusy) return true;
  ws.views.ActiveViewport = viewport;
  e.MouseMove(viewport, px, py);
  if (mouse.anchored) {
    // Anchored geometry follows the cursor again from the click on.
    mouse.anchored = false;
    const Point2 at = SnapToGrid(ws, ws.command.cursorX, ws.command.cursorY);
    ShowAt(e, at.x, at.y);
    return true;
  }
  const Point2 at = AnchorPoint(e);
  ShowAt(e, at.x, at.y);
  mouse.anchored = true;
  return true;
}

void DropMouseXform(CommandEngine& e) {
  if (!e.ws().transform.mouse.active) return;
  Erase(e);
  Finish(e, true);
}

bool MouseXformTakesKey(CommandEngine& e, int keyCode) {
  Workspace& ws = e.ws();
  if (!ws.transform.mouse.active) return false;
  switch (keyCode) {
    case '+': Turn(e, ws.transform.AngularStep); return true;
    case '-': Turn(e, -ws.transform.AngularStep); return true;
    case key::kEnter: Mirror(e); return true;
    case key::kEscape: Commit(e); return true;
    default: return false;
  }
}

bool MouseXformTakesItem(CommandEngine& e, const std::string& id) {
  Workspace& ws = e.ws();
  if (!ws.transform.mouse.active) return false;
  if (id == "cmdToolpath") {
    AskAngularStep(e);
  } else if (id == "cmdBackplot") {
    Turn(e, ws.transform.AngularStep);
  } else if (id == "cmdDelete") {
    Turn(e, -ws.transform.AngularStep);
  } else if (id == "cmdUndelete") {
    Mirror(e);
  } else if (id == "barToggle5") {
    ws.command.toggles.CopyMode = !ws.command.toggles.CopyMode;
    Call(ws.hooks.togglesChanged);
    ShowModePrompt(e);
  } else {
    return false;
  }
  return true;
}

std::string MouseXformButtonTip(const Workspace& ws, const std::string& id) {
  if (!ws.transform.mouse.active) return {};
  for (const BorrowedButton& button : kBorrowed)
    if (id == button.id) return ws.Text(button.tip);
  return {};
}

}  // namespace nvx
