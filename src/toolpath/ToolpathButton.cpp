// What the Toolpath button and the ToolPath window's "New Tool Path" do before the window shows.
#include "toolpath/ToolpathButton.h"

#include "core/LauncherPrograms.h"

#include "chains/ChainBuilder.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "toolpath/ToolSettings.h"
#include "toolpath/ToolpathFileChoice.h"
#include "toolpath/ToolpathHeader.h"

namespace nvx {

namespace {

constexpr int kPreserveQuestion = 176;  // "Preserve Existing Toolpath"
constexpr int kToolpathTitle = 1172;    // "Toolpath"
constexpr int kBackplotQuestion = 1286; // "Backplot Existing Tool Path"
constexpr int kMachining = 1111;        // "Machining"

// Burning moves the torch down at the full feedrate.
constexpr double kBurnZFeedPercentage = 1;

// The file dialog and what follows it; false when no file is chosen in the end.
bool ChooseAndSettle(Workspace& ws, ToolEntries& entries) {
  if (!ChooseToolpathFile(ws)) return false;
  const ExistingFile existing = SettleExistingFile(ws);
  if (existing == ExistingFile::Forgotten) return false;
  if (existing != ExistingFile::Continue) return true;
  const std::string path = ws.toolpathFile.Path();
  if (ws.platform.Ask(ws.Text(kMachining), ws.Text(kBackplotQuestion), Buttons::YesNo, Icon::Question) == Answer::Yes) {
    if (ws.hooks.backplotToolpath) ws.hooks.backplotToolpath(path);
    CopyHeaderIntoEntries(ReadToolpathHeader(ws, path), entries);
  }
  return true;
}

}  // namespace

ToolpathWindowOpening PressToolpathButton(Workspace& ws, ToolEntries& entries) {
  ToolpathWindowOpening opening;
  EndChain(ws);
  ToolpathChoice& choice = ws.toolpathFile;
  if (!choice.buttonUsed) {
    choice.buttonUsed = true;
    opening.firstUse = true;
    opening.editorPresent = SiblingProgramFound(ws, sibling_slot::kToolpathEditor);
    ws.options.ZFeedPercentage = kBurnZFeedPercentage;
  }

  const double continueQuestion = NumericPrefix(ReadSetting(ws, "ToolPathBurn", "ContinueQuestion")).value_or(0.0);
  if (continueQuestion != 0 && choice.Chosen()) {
    if (ws.platform.Ask(ws.Text(kToolpathTitle), ws.Text(kPreserveQuestion), Buttons::YesNo, Icon::Question) != Answer::Yes)
      choice.Forget();
  }
  if (!(choice.Chosen() && choice.continued) && !ChooseAndSettle(ws, entries)) return opening;
  opening.show = true;
  opening.caption = ToolpathWindowCaption(ws);
  return opening;
}

std::string ChooseNewToolpath(Workspace& ws, ToolEntries& entries) {
  const ToolpathChoice before = ws.toolpathFile;
  if (!ChooseAndSettle(ws, entries)) ws.toolpathFile = before;
  return ToolpathWindowCaption(ws);
}

}  // namespace nvx
