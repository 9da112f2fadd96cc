// The keys of the drawing viewports: shortcuts, Escape, Insert, Delete and the Yes/No letters.
#include <cctype>
#include <filesystem>

#include "chains/ChainDissolve.h"
#include "core/AnalysisLog.h"
#include "core/MessageTable.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "geometry/DeleteElements.h"
#include "interaction/BackplotCommand.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/MouseXform.h"

namespace nvx {

namespace {

constexpr int kShortcutLetters = 200;   // "VACDFHMRSTUWZPLBE", translated with the texts
constexpr int kYesLetter = 901;         // "Y"
constexpr int kYes = 6;
constexpr int kNo = 7;

// The function letter of a typed letter: a translated table maps its letters onto the
// functions of the built-in letters at the same positions.
int FunctionLetter(const Workspace& ws, int letter) {
  const std::string& builtin = MessageTable::BuiltinDefault(kShortcutLetters);
  const std::string& translated = ws.Text(kShortcutLetters);
  if (translated == builtin || letter > 255) return letter;
  const std::size_t at = translated.find(static_cast<char>(letter));
  return at == std::string::npos || at >= builtin.size() ? letter : builtin[at];
}

}  // namespace

void CommandEngine::KeyPress(int /*viewport*/, int keyCode, bool ctrl) {
  if (keyCode < 256) keyCode = std::toupper(keyCode);
  if (BackplotTakesKey(*this, keyCode)) return;
  if (MouseXformTakesKey(*this, keyCode)) return;
  if (keyCode == key::kEscape) {
    CancelCommand();
    return;
  }
  if (ws_.views.ViewBusy || ws_.menus.Checked("mnuWShortMenu")) return;
  if (ctrl) {
    ShortcutKey(keyCode, true);
    return;
  }
  ShortcutKey(FunctionLetter(ws_, keyCode), false);
}

void CommandEngine::ShortcutKey(int keyCode, bool ctrl) {
  CommandState& s = state();
  if (ctrl) {
    switch (keyCode) {
      case 'A':
        if (s.CommandCode == command::kUndoChain || s.CommandCode == command::kDeleteChain) {
          DissolveAllChains(ws_, s.CommandCode == command::kDeleteChain);
          EnableMenus();
          ShowPrompt("");
          s.CommandStep = 0;
          s.CommandCode = 0;
          break;
        }
        if (s.CommandCode == command::kPointDelete || s.CommandCode == command::kLineDelete) {
          // L-Delete deletes both kinds of line, and so does its Ctrl+A.
          DeleteAllOutcome outcome;
          if (s.CommandCode == command::kPointDelete) {
            outcome = DeleteAllOfType(ws_, element_type::kPoint);
          } else {
            const DeleteAllOutcome lines = DeleteAllOfType(ws_, element_type::kLine);
            outcome = DeleteAllOfType(ws_, element_type::kHandLine);
            outcome.deleted += lines.deleted;
          }
          // With none of the kind left there is nothing more to pick.
          if (outcome.deleted > 0 && !outcome.anyLeft) ShowPrompt("");
          EnableMenus();
        }
        break;
      case 'B': SaveViewportImage(); break;
      case 'O': ToggleAnalysisLog(); break;
      case 'S': RunItem("mnuFSave"); break;
      case 'E': RunItem("mnuWEndpointsVisible"); break;
      default: break;  // Ctrl+C and Ctrl+G make groups, which this program does not build yet
    }
    return;
  }
  switch (keyCode) {
    case key::kEnter:
      if (s.InputKind != input_kind::kNone && !ws_.views.BackplotMode && ws_.hooks.inputChanged) ws_.hooks.inputChanged();
      break;
    case 'A': RunItem("mnuWAxisVisible"); break;
    case 'C': RunItem("cmdChain"); break;
    case 'D': RunItem("mnuWZoomDouble"); break;
    case 'E': RunItem("mnuWEndpointsVisible"); break;
    case 'F': RunItem("mnuWZoomFit"); break;
    case 'H': RunItem("mnuWZoomHalf"); break;
    case 'L': RunItem("mnuWRepeatLast"); break;
    case 'M': RunItem("mnuMBreakMiddle"); break;
    case 'P': RunItem("mnuMBreakPoint"); break;
    case 'R': RunItem("mnuWRedraw"); break;
    case 'T': RunItem("mnuMTrim"); break;
    case 'W': RunItem("mnuWZoomLast"); break;
    case 'Z': RunItem("mnuWZoomWindow"); break;
    // U (undo chain) and V (viewports) have no command here yet.
    default: break;
  }
}

void CommandEngine::KeyUp(int /*viewport*/, int keyCode) {
  if (keyCode < 256) keyCode = std::toupper(keyCode);
  if (keyCode == key::kInsert) {
    UndoLast();
    return;
  }
  if (keyCode == key::kDelete) {
    RunItem("cmdDelete");
    return;
  }
  const std::string& yes = ws_.Text(kYesLetter);
  const bool yesLetter = keyCode == 'Y' || ((keyCode == 'J' || keyCode == 'O' || keyCode == 'S') && yes.size() == 1 &&
                                            std::toupper(static_cast<unsigned char>(yes[0])) == keyCode);
  if (yesLetter) state().yesNoAnswer = kYes;
  if (keyCode == 'N') state().yesNoAnswer = kNo;
}

void CommandEngine::ToggleAnalysisLog() { SwitchAnalysisLog(ws_); }

void CommandEngine::SaveViewportImage() {
  if (!ws_.hooks.saveViewportImage) return;
  std::error_code error;
  const std::filesystem::path folder = ws_.paths.programFolder / "Bitmaps";
  std::filesystem::create_directories(folder, error);
  const std::string name = std::filesystem::path(ws_.currentFileName).stem().string();
  const std::filesystem::path file = folder / (name.empty() ? "Untitled.bmp" : name + ".bmp");
  if (error || !ws_.hooks.saveViewportImage(file.string())) {
    ws_.platform.Tell(ws_.Text(1083), "Cannot write " + file.string(), Icon::Warning);  // "Error"
  }
}

}  // namespace nvx
