// The Backplot button, the run it starts and the keys, clicks and buttons that pace the run.
#include "interaction/BackplotCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "core/Workspace.h"
#include "display/BackplotDrawing.h"
#include "interaction/AnalysisCommands.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "toolpath/BackplotRun.h"

namespace nvx {

namespace {

constexpr int kFileDialogTitle = 1044;  // "BackPlot Filename"
constexpr int kToolpathFilter = 1107;   // "Toolpath Files *.cnk|*.cnk|..."
constexpr char kBackplotButton[] = "cmdBackplot";
constexpr char kToolpathButton[] = "cmdToolpath";
constexpr char kDeleteButton[] = "cmdDelete";
constexpr char kCloseAnalysisItem[] = "cmdCloseAnalysis";

// Captions and tool tips of the command column's buttons.
struct ButtonLook {
  int caption;
  int tip;
};
constexpr ButtonLook kBackplotIdle = {1045, 781};   // "Backplot", "Backplot a Toolpath"
constexpr ButtonLook kBackplotCancel = {330, 801};  // "Cancel", "Cancel Backplot Redraw"
constexpr ButtonLook kRunLook = {1148, 788};        // "Run", "Backplot the toolpath up-to a change in operation"
constexpr ButtonLook kStepLook = {173, 789};        // "Step", "Backplot next move"
constexpr ButtonLook kAutoLook = {982, 749};        // "Auto", "Automatic (continuous) Mode"
constexpr ButtonLook kSingleLook = {981, 748};      // "Single", "Single Step (move by move) Mode"
constexpr ButtonLook kDeleteLook = {729, 780};      // "Delete", "Delete Elements"
constexpr int kToolpathCaption = 727;               // "Toolpath"

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

void SetLook(Workspace& ws, const char* id, ButtonLook look) {
  ws.menus.SetCaption(id, ws.Text(look.caption));
  ws.backplot.buttonTips[id] = ws.Text(look.tip);
}

// The Delete button offers the pace the run is not in.
void ShowPaceOnDeleteButton(Workspace& ws, BackplotPace pace) {
  SetLook(ws, kDeleteButton, pace == BackplotPace::Automatic ? kSingleLook : kAutoLook);
  Call(ws.hooks.menusChanged);
}

void RestoreButtons(Workspace& ws) {
  ws.menus.SetCaption(kToolpathButton, ws.Text(kToolpathCaption));
  ws.backplot.buttonTips.erase(kToolpathButton);
  ws.menus.SetCaption(kDeleteButton, ws.Text(kDeleteLook.caption));
  ws.backplot.buttonTips.erase(kDeleteButton);
  ws.menus.SetCaption(kBackplotButton, ws.Text((ws.views.BackplotMode ? kBackplotCancel : kBackplotIdle).caption));
  ws.backplot.buttonTips.erase(kBackplotButton);
  if (ws.views.BackplotMode) ws.backplot.buttonTips[kBackplotButton] = ws.Text(kBackplotCancel.tip);
  Call(ws.hooks.menusChanged);
}

void EndRun(Workspace& ws) {
  ws.backplot.active.reset();
  ws.backplot.BackplotRunning = false;
  ws.views.ViewBusy = false;
  RestoreButtons(ws);
  // The Delete and Toolpath buttons follow the drawing again.
  Call(ws.hooks.enableMenus);
}

// Carries the run on from `status` until it waits for the user or a timer, or ends. Without a
// timer (headless) an automatic pause is no pause.
void Drive(Workspace& ws, BackplotStatus status) {
  const std::shared_ptr<BackplotRun> run = ws.backplot.active;
  while (run) {
    if (status == BackplotStatus::WaitingForUser) return;
    if (status != BackplotStatus::WaitingForDelay) {
      EndRun(ws);
      return;
    }
    if (ws.backplot.startTimer) {
      const unsigned token = ++ws.backplot.waitToken;
      const std::weak_ptr<BackplotRun> waiting = run;
      ws.backplot.startTimer(run->Delay(), [&ws, token, waiting] {
        // An input since the timer started, or a run that is over, leaves the tick nothing to do.
        const std::shared_ptr<BackplotRun> current = waiting.lock();
        if (!current || current != ws.backplot.active || token != ws.backplot.waitToken) return;
        Drive(ws, current->Advance());
      });
      return;
    }
    status = run->Advance();
  }
}

// Hands `input` to the waiting run and carries it on when the input asks for that.
void Give(Workspace& ws, BackplotInput input) {
  const std::shared_ptr<BackplotRun> run = ws.backplot.active;
  if (!run) return;
  ++ws.backplot.waitToken;
  const bool readOn = run->Take(input);
  ShowPaceOnDeleteButton(ws, run->Pace());
  if (readOn) Drive(ws, run->Advance());
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The dialog starts in the folder of the last toolpath file when its path names a ".cnk" file
// folder (any case), else in the toolpath folder of the settings.
std::string InitialFolder(const Workspace& ws) {
  const std::string last = ws.toolpathFile.Path();
  if (Upper(last).find("CNK") != std::string::npos) return ws.toolpathFile.folder;
  const std::string setting = ReadSetting(ws, "ToolPathBurn", "ToolPathDirectory");
  if (!setting.empty()) return setting;
  return (ws.paths.programFolder / "nvx").string() + std::string(1, std::filesystem::path::preferred_separator);
}

// The chosen file becomes the current toolpath file; a name without extension gets ".cnk".
void ChooseAsToolpathFile(Workspace& ws, const std::string& chosen) {
  const std::filesystem::path path(WithToolpathExtension(chosen));
  std::string folder = path.parent_path().string();
  if (!folder.empty()) folder += std::filesystem::path::preferred_separator;
  ws.toolpathFile.folder = folder;
  ws.toolpathFile.baseName = path.stem().string();
  ws.toolpathFile.extension = path.extension().string();
}

void StartRun(CommandEngine& e, const std::string& path) {
  Workspace& ws = e.ws();
  EmptyToolpathExtents(ws);
  ws.views.BackplotMode = false;
  ws.menus.SetAvailable("mnuDAnalyse", false);
  ws.menus.SetAvailable("mnuDDistance", false);
  SetLook(ws, kBackplotButton, kRunLook);
  SetLook(ws, kToolpathButton, kStepLook);
  SetLook(ws, kDeleteButton, kAutoLook);
  for (const char* id : {kBackplotButton, kToolpathButton, kDeleteButton}) ws.menus.SetAvailable(id, true);
  Call(ws.hooks.menusChanged);
  ws.backplot.BackplotRunning = true;
  ws.views.ViewBusy = true;
  ws.backplot.wideDrawing = true;  // from the first backplot on, feed moves show the kerf
  const auto run = std::make_shared<BackplotRun>(ws, path, BackplotKind::Interactive);
  ws.backplot.active = run;
  if (!run->Start()) {
    EndRun(ws);
    return;
  }
  Drive(ws, run->Advance());
}

// The close button of the analysis strip, and the Backplot button's "Cancel": the analysis
// and a shown toolpath go away, a running backplot stops, the command ends.
void CloseAnalysisButton(CommandEngine& e) {
  Workspace& ws = e.ws();
  HideAnalysis(ws);
  if (ws.backplot.active) Give(ws, BackplotInput::Stop);
  e.CancelCommand();
  ws.platform.SetStatusText("");
  RestoreButtons(ws);
  if (ws.views.hooks.focus) ws.views.hooks.focus(ws.views.ActiveViewport);
}

void BackplotButton(CommandEngine& e) {
  Workspace& ws = e.ws();
  if (ws.views.BackplotMode) {
    CloseAnalysisButton(e);
    return;
  }
  FileDialogRequest request;
  request.title = ws.Text(kFileDialogTitle);
  request.filter = ws.Text(kToolpathFilter);
  request.initialFolder = InitialFolder(ws);
  const std::optional<FileDialogResult> chosen = ws.platform.OpenFileDialog(request);
  if (chosen && !chosen->path.empty()) {
    ChooseAsToolpathFile(ws, chosen->path);
  } else if (!ws.toolpathFile.Chosen()) {
    return;
  }
  StartRun(e, ws.toolpathFile.Path());
}

const CommandRow kBackplotCommands[] = {
    {command::kBackplot, kBackplotButton, 0, BackplotButton, nullptr, nullptr},
};

}  // namespace

std::span<const CommandRow> BackplotCommands() { return kBackplotCommands; }

void ConnectBackplot(Workspace& ws, SurfaceSet& surfaces) {
  ConnectBackplotDrawing(ws, surfaces);
  ws.menus.SetAvailable(kBackplotButton, true);
  ws.views.hooks.replot = [&ws] {
    if (ws.toolpathFile.Chosen() && !ws.backplot.BackplotRunning)
      BackplotToolpath(ws, ws.toolpathFile.Path(), BackplotKind::Replot);
  };
  // The ToolPath window shows an existing file before it continues it: drawn at once, silently.
  ws.hooks.backplotToolpath = [&ws](const std::string& path) {
    if (ws.backplot.BackplotRunning) return;
    EmptyToolpathExtents(ws);
    ws.views.BackplotMode = true;
    BackplotToolpath(ws, path, BackplotKind::Replot);
    ShareToolpathExtents(ws);
  };
}

bool BackplotTakesKey(CommandEngine& e, int keyCode) {
  Workspace& ws = e.ws();
  if (!ws.backplot.active) return false;
  switch (keyCode) {
    case key::kSpace: Give(ws, BackplotInput::NextMove); break;
    case 'S': Give(ws, BackplotInput::SingleStep); break;
    case 'A': Give(ws, BackplotInput::Automatic); break;
    case '+': Give(ws, BackplotInput::AllAtOnce); break;
    case key::kEscape: Give(ws, BackplotInput::Stop); break;
    default: break;  // the view keys and every other key leave the wait as it is
  }
  return true;
}

bool BackplotTakesClick(CommandEngine& e, MouseButton button) {
  Workspace& ws = e.ws();
  if (!ws.backplot.active) return false;
  if (button == MouseButton::Left) Give(ws, BackplotInput::NextMove);
  if (button == MouseButton::Right) Give(ws, BackplotInput::Stop);
  return true;
}

bool BackplotTakesItem(CommandEngine& e, const std::string& id) {
  Workspace& ws = e.ws();
  if (id == kCloseAnalysisItem) {
    CloseAnalysisButton(e);
    return true;
  }
  const std::shared_ptr<BackplotRun> run = ws.backplot.active;
  if (!run) return false;
  if (id == kBackplotButton) {
    Give(ws, BackplotInput::RunToNextOperation);
  } else if (id == kToolpathButton) {
    Give(ws, BackplotInput::StepButton);
  } else if (id == kDeleteButton) {
    Give(ws, run->Pace() == BackplotPace::Automatic ? BackplotInput::SingleStep : BackplotInput::Automatic);
  } else {
    return false;
  }
  return true;
}

}  // namespace nvx
