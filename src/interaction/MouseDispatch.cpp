// Mouse moves and clicks in a drawing viewport, the window picks and the right-button popup.
#include <cmath>

#include "chains/ChainBuilder.h"
#include "core/Workspace.h"
#include "display/DisplayHooks.h"
#include "display/ViewTransform.h"
#include "display/ZoomPicks.h"
#include "interaction/BackplotCommand.h"
#include "interaction/CommandEngine.h"
#include "interaction/MouseXform.h"

namespace nvx {

namespace {

constexpr int kSecondWindowCorner = 84;  // "Pick Second position for Window"

}  // namespace

const CommandRow* CommandEngine::Current() const { return FindCommand(ws_.command.CommandCode); }

void CommandEngine::MouseMove(int viewport, double px, double py) {
  if (viewport < 0 || viewport >= kViewportCount) return;
  const ViewPoint world = ToWorld(ws_.views[viewport], px, py);
  ws_.command.cursorX = world.u;
  ws_.command.cursorY = world.v;
  MouseXformTakesMove(*this);
}

void CommandEngine::MouseDown(int viewport, MouseButton button, bool shift, double px, double py) {
  if (viewport < 0 || viewport >= kViewportCount) return;
  const bool right = button == MouseButton::Right;
  if (BackplotTakesClick(*this, button)) return;
  // Carried geometry takes both buttons: the right one puts it down instead of the popup.
  if (MouseXformTakesClick(*this, viewport, button, px, py)) return;
  if (ws_.views.BackplotMode) {
    if (right) CancelCommand();
    return;
  }
  if (right && ws_.command.longOperation) {
    ws_.AbortFlag = -1;
    return;
  }
  if (right && ws_.chains.follow.waiting) {
    // At a branch the right button ends the chain where it is, without a message.
    StopAtBranch(ws_);
    EndChain(ws_);
    ShowPrompt("");
    ws_.command.CommandStep = 1;
    return;
  }
  if (right && groupWindow_) {
    CancelCommand();
    return;
  }
  if (right) {
    if (ws_.views.pendingPick == ViewPick::Window) {
      // A right click ends the zoom window, with or without its first corner.
      FinishWindowZoom(ws_, surfaces_, viewport, px, py, px, py, PickButton::Right);
      hasWindowCorner_ = false;
      ShowPrompt(ws_.command.prompt);
    } else if (ws_.options.NoEscMenu > 0 || !ws_.hooks.showPopup) {
      CancelCommand();
    } else {
      ws_.hooks.showPopup();
    }
    return;
  }
  if (ws_.views.ViewBusy || button == MouseButton::Middle) return;
  ws_.views.ActiveViewport = viewport;
  MouseMove(viewport, px, py);
  if (WindowClick(viewport, button, px, py)) return;
  if (ws_.views.pendingPick == ViewPick::ScreenCentre) {
    FinishScreenCentre(ws_, surfaces_, viewport, px, py);
    ShowPrompt(ws_.command.prompt);
    return;
  }
  if (ws_.command.CommandStep == 0) return;
  OnClick(shift);
}

bool CommandEngine::WindowClick(int viewport, MouseButton button, double px, double py) {
  if (ws_.views.pendingPick != ViewPick::Window) return false;
  if (groupWindow_ && hasWindowCorner_) {
    // A window smaller than two pixels either way is not taken: the second corner is asked again.
    constexpr double kSmallest = 2;
    if (std::fabs(px - windowCornerX_) < kSmallest || std::fabs(py - windowCornerY_) < kSmallest) return true;
    const ViewPoint a = ToWorld(ws_.views[viewport], windowCornerX_, windowCornerY_);
    const ViewPoint b = ToWorld(ws_.views[viewport], px, py);
    const GroupFilter filter = *groupWindow_;
    groupWindow_.reset();
    hasWindowCorner_ = false;
    ws_.views.pendingPick = ViewPick::None;
    MakeGroupFromWindow(ws_, {a.u, a.v, b.u, b.v}, filter);
    state().CommandCode = 0;
    state().CommandStep = 0;
    ShowPrompt("");
    EnableMenus();
    return true;
  }
  if (!hasWindowCorner_) {
    hasWindowCorner_ = true;
    windowCornerX_ = px;
    windowCornerY_ = py;
    ShowPromptText(kSecondWindowCorner);
    return true;
  }
  const PickButton pickButton = button == MouseButton::Right ? PickButton::Right : PickButton::Left;
  if (FinishWindowZoom(ws_, surfaces_, viewport, windowCornerX_, windowCornerY_, px, py, pickButton)) {
    hasWindowCorner_ = false;
    // The command that was running goes on with its own prompt.
    ShowPrompt(ws_.command.prompt);
  }
  return true;
}

void CommandEngine::StartGroupWindow(int code, const GroupFilter& filter, const std::string& prompt) {
  EndChain(ws_);
  StartCommand(code, 0);
  ShowPrompt(prompt);
  state().savedPrompt = prompt;
  groupWindow_ = filter;
  hasWindowCorner_ = false;
  ws_.views.pendingPick = ViewPick::Window;
}

bool CommandEngine::WindowCorner(double& px, double& py) const {
  px = windowCornerX_;
  py = windowCornerY_;
  return ws_.views.pendingPick == ViewPick::Window && hasWindowCorner_;
}

void CommandEngine::OnClick(bool /*shift*/) {
  const CommandRow* row = Current();
  if (row == nullptr || row->click == nullptr) {
    // A step the command does not define: say so and leave the command as it is.
    ws_.platform.SetStatusText("Command " + std::to_string(ws_.command.CommandCode) + " takes no click at step " +
                               std::to_string(ws_.command.CommandStep));
    return;
  }
  row->click(*this);
}

void CommandEngine::Popup(PopupChoice choice) {
  switch (choice) {
    case PopupChoice::Escape:
      CancelCommand();
      break;
    case PopupChoice::Continue:
      // Answers a loop that waits for the user; none runs in this program yet.
      ws_.command.yesNoAnswer = 0;
      break;
    case PopupChoice::Redraw:
      RedrawAll(ws_, surfaces_);
      break;
    case PopupChoice::Calculator:
      if (ws_.hooks.showCalculator) ws_.hooks.showCalculator();
      break;
  }
}

}  // namespace nvx
