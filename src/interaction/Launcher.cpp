// Starts the sibling programs, or brings one that runs already to the front.
#include "interaction/Launcher.h"

#include <cstddef>

#include "core/LauncherPrograms.h"
#include "core/MessageNumbers.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

// The kind of machine this build serves, as the shape programs expect it.
constexpr char kMachineKind[] = "Burn";

struct LauncherItem {
  const char* id;
  int slot;
};

// The post processor's item is StartPostProcessor's: it has a window of its own to fall back on.
const LauncherItem kLauncherItems[] = {
    {"mnuFShapeWizard", sibling_slot::kStandardShapes},
    {"mnuFShapeMacro", sibling_slot::kShapeWizard},
    {"mnuFHpgl", sibling_slot::kHpglConverter},
};

std::int64_t& TaskOf(Workspace& ws, int slot) { return ws.siblings.tasks[static_cast<std::size_t>(slot)]; }

bool IsSlot(int slot) { return slot >= 0 && slot < SiblingTasks::kSlots; }

void LeaveCommand(Workspace& ws) {
  ws.platform.SetStatusText("");
  if (ws.hooks.cancelCommand) ws.hooks.cancelCommand();
}

}  // namespace

SiblingCommand SiblingCommandFor(const Workspace& ws, int slot) {
  SiblingCommand command;
  const SiblingProgram* sibling = SiblingOfSlot(slot);
  if (sibling == nullptr) return command;
  const SiblingLocation location = LocateSiblingProgram(ws, sibling->fileName);
  command.program = location.file.string();
  command.found = location.found;
  switch (sibling->argument) {
    case SiblingArgument::None:
      break;
    case SiblingArgument::MachineKind:
      command.arguments.emplace_back(kMachineKind);
      break;
    case SiblingArgument::ToolpathFile:
      if (const std::string file = ws.toolpathFile.Path(); !file.empty()) command.arguments.push_back(file);
      break;
  }
  return command;
}

std::string CommandLineText(const SiblingCommand& command) {
  std::string text = command.program;
  for (const std::string& argument : command.arguments) text += " " + argument;
  return text;
}

bool LaunchSibling(Workspace& ws, const SiblingCommand& command, int slot) {
  LeaveCommand(ws);
  const SiblingProgram* sibling = SiblingOfSlot(slot);
  if (sibling == nullptr || !IsSlot(slot)) return false;

  // The titled programs are looked for by their window; the task stored in the slot is handed
  // on as well, for desktops that cannot look for another program's window.
  std::int64_t& task = TaskOf(ws, slot);
  const std::string title = sibling->windowTitle;
  if ((task != 0 || !title.empty()) && ws.platform.BringToFront(task, title)) {
    ws.platform.ProcessEvents();
    return true;
  }

  // Every program is started directly with its argument list, also those the desktop used to
  // open for us: opening a program file through the desktop loses the arguments, and a shell
  // would split a path that holds blanks or quotes.
  task = command.found ? ws.platform.StartProgram(command.program, command.arguments,
                                                  ws.paths.programFolder.string(), false)
                       : 0;
  if (task != 0) return true;
  ws.platform.Ask(kApplicationName, "[" + CommandLineText(command) + ws.Text(text::kNotFound), Buttons::Ok,
                  Icon::None);
  return false;
}

bool LaunchSiblingSlot(Workspace& ws, int slot) { return LaunchSibling(ws, SiblingCommandFor(ws, slot), slot); }

void StartPostProcessor(Workspace& ws, const std::function<void()>& builtIn) {
  if (SiblingProgramFound(ws, sibling_slot::kPostProcessor)) {
    LaunchSiblingSlot(ws, sibling_slot::kPostProcessor);
    return;
  }
  LeaveCommand(ws);
  if (builtIn) builtIn();
}

bool RunLauncherItem(Workspace& ws, const std::string& id, const std::function<void()>& openPostWindow) {
  if (id == "mnuFPostProcessor") {
    StartPostProcessor(ws, openPostWindow);
    return true;
  }
  for (const LauncherItem& item : kLauncherItems) {
    if (id != item.id) continue;
    LaunchSiblingSlot(ws, item.slot);
    return true;
  }
  return false;
}

void ForgetShapePrograms(Workspace& ws) {
  TaskOf(ws, sibling_slot::kStandardShapes) = 0;
  TaskOf(ws, sibling_slot::kShapeWizard) = 0;
}

}  // namespace nvx
