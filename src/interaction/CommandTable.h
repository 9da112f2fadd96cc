// The command table: what starts each command, its first prompt, and what its steps do.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace nvx {

class CommandEngine;

// The evaluated fields of an accepted value dialog and its chosen option.
struct DialogValues {
  std::vector<double> values;
  int option = 0;
  std::vector<bool> checks;  // the dialog's check boxes, in order
  std::vector<std::string> texts;  // every field as typed, evaluated or not
  int secondOption = 0;
  int listChoice = 0;

  double operator[](std::size_t index) const { return index < values.size() ? values[index] : 0; }
};

struct CommandRow {
  int code = 0;
  const char* item = nullptr;  // the menu item or button that starts it; nullptr when none
  int firstPrompt = 0;         // message number of the prompt of step 1; 0 none
  // Runs instead of the plain start (code, step 1, first prompt) when set: dialog commands.
  void (*start)(CommandEngine&) = nullptr;
  // A left click at steps 1 to 3 (the step is in the command state).
  void (*click)(CommandEngine&) = nullptr;
  // The command's value dialog was accepted.
  void (*accept)(CommandEngine&, const DialogValues&) = nullptr;
};

// The rows of each menu's commands, one list per file that builds them.
std::span<const CommandRow> PointCommands();
std::span<const CommandRow> LineCommands();
std::span<const CommandRow> CircleCommands();
std::span<const CommandRow> ModifyCommands();
std::span<const CommandRow> DeleteCommands();
std::span<const CommandRow> GridCommands();
std::span<const CommandRow> ChainCommands();
std::span<const CommandRow> BackplotCommands();
std::span<const CommandRow> GroupCommands();
std::span<const CommandRow> HatchCommands();
std::span<const CommandRow> AreaCommands();
std::span<const CommandRow> MachiningFontCommands();
std::span<const CommandRow> TransformCommands();
std::span<const CommandRow> AnalysisCommands();
std::span<const CommandRow> MouseXformCommands();
std::span<const CommandRow> DimensionCommands();
std::span<const CommandRow> AnnotateCommands();
std::span<const CommandRow> FontStyleCommands();

// The row of `code`, or nothing when no built command has that code.
const CommandRow* FindCommand(int code);
// The row started by the menu item or button `item`, or nothing.
const CommandRow* FindCommandByItem(const char* item);

}  // namespace nvx
