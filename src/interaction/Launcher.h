// Starts the sibling programs, or brings one that runs already to the front.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nvx {

struct Workspace;

// A program with its arguments; each argument reaches the program whole, whatever it holds,
// as no shell ever reads it.
struct SiblingCommand {
  std::string program;                 // the program file; where it was looked for when missing
  std::vector<std::string> arguments;
  bool found = false;                  // the program file exists
};

// The command of `slot`'s program: "Burn" for the two shape programs, the chosen toolpath
// file for the toolpath editor (no argument while none is chosen), nothing for the others.
SiblingCommand SiblingCommandFor(const Workspace& ws, int slot);

// The command as the user reads it: the program, then a blank and each argument.
std::string CommandLineText(const SiblingCommand& command);

// Clears the message bar and cancels the command in progress. Brings the program of `slot` to
// the front when it runs (found by its window title or by the task stored in the slot);
// otherwise starts `command` and stores the task in the slot. A program that is missing or
// cannot be started is reported as "[command line] not found". True when the program runs.
bool LaunchSibling(Workspace& ws, const SiblingCommand& command, int slot);

// LaunchSibling with the slot's own command.
bool LaunchSiblingSlot(Workspace& ws, int slot);

// The post processor: the installed one when its program is found, else `builtIn` (this
// program's own post processor window; nothing happens when it is empty).
void StartPostProcessor(Workspace& ws, const std::function<void()>& builtIn);

// The File menu items that start a sibling program ("mnuFPostProcessor", "mnuFShapeMacro",
// "mnuFShapeWizard", "mnuFHpgl"); false when `id` is none of them.
bool RunLauncherItem(Workspace& ws, const std::string& id, const std::function<void()>& openPostWindow);

// A shape program handed its shape back and ended: the next request starts it anew.
void ForgetShapePrograms(Workspace& ws);

}  // namespace nvx
