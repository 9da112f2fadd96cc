// The command machine's connection to a workspace, and the menu items and buttons it runs.
#include "interaction/CommandEngine.h"

#include <array>

#include "chains/ChainBuilder.h"
#include "chains/ChainDissolve.h"
#include "chains/ChainExport.h"
#include "chains/ChainNumbers.h"
#include "chains/ChainSections.h"
#include "core/Startup.h"
#include "core/Workspace.h"
#include "display/AutoFit.h"
#include "display/ViewDirections.h"
#include "display/ZoomCommands.h"
#include "display/ZoomPicks.h"
#include "files/FileCommands.h"
#include "geometry/DeleteElements.h"
#include "interaction/BackplotCommand.h"
#include "interaction/CommandChannel.h"
#include "interaction/CommandHelpers.h"
#include "interaction/MouseXform.h"
#include "toolpath/BackplotImport.h"
#include "toolpath/BurnToolpath.h"

namespace nvx {

namespace {

// SetToggle shows these when button 3 flips TrimDouble while a trim waits at its first pick.
constexpr int kTrimDoublePrompt = 102;  // "[Double] Pick First element to Trim"
constexpr int kTrimSinglePrompt = 103;  // "[Single] Pick Element to Trim"

// The side toggles in button order.
constexpr std::array<bool CommandToggles::*, 6> kToggles = {
    &CommandToggles::ArcOver180, &CommandToggles::SnapToMidpoint, &CommandToggles::TrimDouble,
    &CommandToggles::AutoTrim,   &CommandToggles::CopyMode,       &CommandToggles::BranchMode,
};

// Runs a hook only when one is installed.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

// Hooks set here capture this. The destructor clears the five assigned directly; those set by
// InstallToolpathImport, InstallChainSections and ConnectBackplot are left as they are.
CommandEngine::CommandEngine(Workspace& ws, SurfaceSet& surfaces) : ws_(ws), surfaces_(surfaces) {
  ws_.hooks.cancelCommand = [this] { CancelCommand(); };
  ws_.hooks.enableMenus = [this] { EnableMenus(); };
  ws_.hooks.resetChains = [this] {
    ResetChains(ws_);
    EnableMenus();
  };
  ws_.hooks.restoreChain = [this](int chain) { RestoreDeletedChain(ws_, chain); };
  InstallToolpathImport(ws_);
  InstallChainSections(ws_);
  // The toolpath hook refreshes the menus after each run and reports only whether the toolpath was
  // accepted.
  ws_.hooks.generateToolpath = [this](const std::string& file, bool continued) {
    const bool accepted = GenerateBurnToolpath(ws_, file, continued).accepted;
    EnableMenus();
    return accepted;
  };
  // An empty chain table is set up; a table that already holds chains is left as it is.
  if (ws_.chains.table.Size() == 0) ClearChainTable(ws_);
  ConnectBackplot(ws_, surfaces_);
  // The File and Window items run here work whatever the drawing holds; Save and Write Dxf
  // follow whether it holds anything, Browse whether previews are written.
  for (const char* id : {"mnuFOpen", "mnuWZoomFit", "mnuWZoomHalf", "mnuWZoomDouble", "mnuWZoomLast",
                         "mnuWZoomWindow", "mnuWZoomSize", "mnuWScreenCentre", "mnuWRedraw", "mnuWAutoFit",
                         "mnuWViewXY", "mnuWViewISO", "mnuWAxisVisible", "mnuWEndpointsVisible"})
    ws_.menus.SetAvailable(id, true);
  // Browse is available only when the Browse option is non-zero.
  ws_.menus.SetAvailable("mnuFBrowse", ws_.options.Browse != 0);
  UpdateFileMenuItems(ws_);
  // This runs last, after every availability above is set.
  EnableMenus();
}

CommandEngine::~CommandEngine() {
  ws_.hooks.cancelCommand = nullptr;
  ws_.hooks.enableMenus = nullptr;
  ws_.hooks.resetChains = nullptr;
  ws_.hooks.restoreChain = nullptr;
  ws_.hooks.generateToolpath = nullptr;
}

// Returns true when the item was taken, even if that meant doing nothing (a disabled item or a
// busy view). It returns false only for an id nobody here knows. Backplot and By Mouse see items
// before the disabled check and the command table.
bool CommandEngine::RunItem(const std::string& id) {
  // A backplot run keeps the view busy and gives its buttons meanings of their own.
  if (BackplotTakesItem(*this, id)) return true;
  // So does geometry carried By Mouse, with four of the command buttons.
  if (MouseXformTakesItem(*this, id)) return true;
  const MenuItem* item = ws_.menus.Find(id);
  // A disabled item or button does nothing, as its control would not react.
  if (item != nullptr && !item->Enabled()) return true;
  // A busy view swallows every item that reaches this point.
  if (ws_.views.ViewBusy) return true;
  if (const CommandRow* row = FindCommandByItem(id.c_str())) {
    // A row with a start function, such as Circle Values, runs it in place of StartCommand.
    if (row->start) {
      row->start(*this);
    } else {
      StartCommand(row->code, row->firstPrompt);
    }
    return true;
  }
  // For "barToggle1" to "barToggle6", the single digit is the button number; "barToggle3" flips
  // TrimDouble.
  if (id.starts_with("barToggle") && id.size() == 10) {
    SetToggle(id.back() - '0');
    return true;
  }
  // This goes through RunItem again, so the trim item's enabled and busy checks apply.
  if (id == "barFour1") return RunItem("mnuMTrim");
  if (id == "cmdOops") {
    UndoLast();
  } else if (id == "cmdUndelete") {
    UndeleteLastDelete(ws_);
  } else if (id == "mnuPUnDelete") {
    UnDeleteType(ws_, element_type::kPoint);
  } else if (id == "mnuLUnDelete") {
    UnDeleteType(ws_, element_type::kLine);
    // Undelete on the Lines menu brings back both line types.
    UnDeleteType(ws_, element_type::kHandLine);
  } else if (id == "mnuCUnDelete") {
    UnDeleteType(ws_, element_type::kArc);
  } else if (id == "mnuWRepeatLast" || id == "mnuHDosStyle" || id == "mnuHToolTips") {
    ToggleItem(id);
  } else if (id == "mnuMGroupConstruction") {
    bool& leaveOut = ws_.command.toggles.LeaveOutConstruction;
    leaveOut = !leaveOut;
    ws_.menus.SetChecked(id, leaveOut);
    Call(ws_.hooks.togglesChanged);
    Call(ws_.hooks.menusChanged);
  } else if (id == "mnuMGridOff") {
    SetGrid(0);
  } else if (id == "mnuHCalculator") {
    Call(ws_.hooks.showCalculator);
  } else if (!RunFileOrViewItem(id)) {
    return false;
  }
  EnableMenus();
  return true;
}

void CommandEngine::ToggleItem(const std::string& id) {
  // Flips the check. Only DOS style and tool tips are saved to the user settings; Repeat Last just
  // toggles its check.
  const bool on = !ws_.menus.Checked(id);
  ws_.menus.SetChecked(id, on);
  if (id == "mnuHDosStyle") SaveUserSetting(ws_, "Display", "DosStyle", on ? "1" : "0");
  if (id == "mnuHToolTips") SaveUserSetting(ws_, "Display", "ToolTips", on ? "1" : "0");
  Call(ws_.hooks.togglesChanged);
  Call(ws_.hooks.menusChanged);
}

void CommandEngine::SetToggle(int button) {
  // Button numbers run from 1 to 6 in kToggles order. Other numbers, and any press while the view
  // is busy, do nothing.
  if (button < 1 || button > static_cast<int>(kToggles.size()) || ws_.views.ViewBusy) return;
  CommandState& s = state();
  bool& toggle = s.toggles.*kToggles[static_cast<std::size_t>(button - 1)];
  toggle = !toggle;
  // The trim prompt says at once whether the next trim is single or double.
  if (button == 3 && s.CommandCode == FindCommandByItem("mnuMTrim")->code && s.CommandStep == 1) {
    ShowPromptText(toggle ? kTrimDoublePrompt : kTrimSinglePrompt);
    s.savedPrompt = s.prompt;
  }
  Call(ws_.hooks.togglesChanged);
}

// Returns false for an id that is neither a File item nor a Window item handled here.
bool CommandEngine::RunFileOrViewItem(const std::string& id) {
  Workspace& ws = ws_;
  SurfaceSet& surfaces = surfaces_;
  if (id == "mnuFNew") {
    NewDrawing(ws);
  } else if (id == "mnuFOpen") {
    OpenFile(ws);
  } else if (id == "mnuFBrowse") {
    BrowseAndOpen(ws);
  } else if (id == "mnuFSave") {
    SaveFile(ws);
  } else if (id == "mnuFSaveAs") {
    SaveFileAs(ws);
  } else if (id == "mnuFWriteDxf") {
    WriteDxfCommand(ws);
  } else if (id == "mnuFWriteChain") {
    WriteChainCommand(ws);
  } else if (id.starts_with("mnuFRecent") && id.size() == 11) {
    OpenRecentFile(ws, id.back() - '0');
  } else if (id == "mnuWShortMenu") {
    ToggleShortMenu(ws);
  } else if (id == "mnuWZoomFit") {
    Fit(ws, surfaces);
  } else if (id == "mnuWZoomHalf") {
    Half(ws, surfaces);
  } else if (id == "mnuWZoomDouble") {
    Double(ws, surfaces);
  } else if (id == "mnuWZoomLast") {
    Last(ws, surfaces);
  } else if (id == "mnuWZoomSize") {
    Size(ws, surfaces);
  } else if (id == "mnuWZoomWindow") {
    // A new window zoom forgets any corner from an earlier one.
    hasWindowCorner_ = false;
    StartWindowZoom(ws);
  } else if (id == "mnuWScreenCentre") {
    StartScreenCentre(ws);
  } else if (id == "mnuWRedraw") {
    Redraw(ws, surfaces);
  } else if (id == "mnuWAutoFit") {
    ToggleAutoFit(ws);
  } else if (id == "mnuWViewXY") {
    ChooseViewDirection(ws, surfaces, ViewDirection::XY);
  } else if (id == "mnuWViewISO") {
    ChooseViewDirection(ws, surfaces, ViewDirection::ISO);
  } else if (id == "mnuWAxisVisible" || id == "mnuWEndpointsVisible") {
    const bool on = !ws.menus.Checked(id);
    ws.menus.SetChecked(id, on);
    (id == "mnuWAxisVisible" ? ws.views.axisVisible : ws.views.endpointsVisible) = on;
    Redraw(ws, surfaces);
  } else {
    return false;
  }
  return true;
}

void CommandEngine::UndoLast() {
  if (ws_.views.ViewBusy) return;
  UndoLastOperation(ws_);
  // A pick the undo took away cannot carry the command on: its round starts again.
  if (state().CommandStep > 0) RestartIfPickGone(*this);
  if (ws_.views.hooks.focus) ws_.views.hooks.focus(ws_.views.ActiveViewport);
}

void CommandEngine::MenuOpened() {
  CommandState& s = state();
  // A chain follow waiting at a branch is stopped and ended, and the command goes back to its
  // first step.
  if (ws_.chains.follow.waiting) {
    StopAtBranch(ws_);
    EndChain(ws_);
    s.CommandStep = 1;
  }
  // Without typed input there is nothing more to close.
  if (s.InputKind == input_kind::kNone) return;
  // Only a dialog that takes typed input is closed; other dialogs stay open.
  if (s.dialog && s.dialog->typedInput) {
    s.dialog.reset();
    Call(ws_.hooks.dialogChanged);
  }
  s.InputKind = input_kind::kNone;
  s.input.label.clear();
  typedFields_.clear();
  ShowPrompt("");
  Call(ws_.hooks.inputChanged);
}

bool CommandEngine::ChannelText(const std::string& text) {
  // No group source is passed, so a loaded shape joins the drawing free. The menus are refreshed
  // and viewport 0 is focused whatever the text was. True means the window should close.
  const bool close = RunChannelCommand(ws_, text) == ChannelOutcome::CloseWindow;
  EnableMenus();
  if (ws_.views.hooks.focus) ws_.views.hooks.focus(0);
  return close;
}

}  // namespace nvx
