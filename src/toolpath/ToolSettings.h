// The ToolPath window's entries: kept in the per-user store, and turned into ToolData.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/ToolData.h"

namespace nvx {

struct Workspace;

// The numbered entry boxes of the ToolPath window, in the order of their labels.
namespace tool_entry {
inline constexpr int kNozzle = 0;
inline constexpr int kKerf = 1;
inline constexpr int kFeedrate = 2;
inline constexpr int kHomeX = 3;
inline constexpr int kHomeY = 4;
inline constexpr int kClearance = 5;
inline constexpr int kEntryRadius = 6;
inline constexpr int kExitRadius = 7;
inline constexpr int kEntryAngle = 8;
inline constexpr int kExitAngle = 9;
inline constexpr int kEdgeAllowance = 10;
inline constexpr int kCount = 11;
inline constexpr int kFirstLabelText = 440;  // " Nozzle" ... " Edge Allowance" follow in order
}  // namespace tool_entry

// Option indices as the window numbers its option buttons and the store keeps them.
namespace tool_option {
inline constexpr int kCompensationOff = 0;
inline constexpr int kCompensationLeft = 1;
inline constexpr int kCompensationRight = 2;
inline constexpr int kCoolantOn = 5;
inline constexpr int kCoolantOff = 6;
}  // namespace tool_option

// Everything the window shows, as the user typed it.
struct ToolEntries {
  std::array<std::string, tool_entry::kCount> values;  // every box starts at "0"
  std::string program;                                 // "123 (12mm Slot Drill)"
  int compensation = tool_option::kCompensationLeft;
  int coolant = tool_option::kCoolantOn;
  int corner = 0;  // no corner options in this window; kept and written back unchanged

  ToolEntries() { values.fill("0"); }
};

// The program entry split into its number (the number it starts with, 0 when none) and its
// comment (everything from the first "(" with the brackets removed; empty without a "(").
struct ProgramEntry {
  double number = 0;
  std::string comment;
};
ProgramEntry SplitProgramEntry(const std::string& text);

// The entries as the per-user store holds them (section "ToolPathBurn"); a missing key leaves
// the box at its start value and an option index that is no option leaves the default option.
ToolEntries LoadToolEntries(const Workspace& ws);

// Writes every entry and option to the per-user store at once; false when it could not be written.
bool SaveToolEntries(Workspace& ws, const ToolEntries& entries);

// Reads an entry's text as a number (expressions included; unreadable text is 0).
using EntryEvaluator = std::function<double(const std::string& text)>;

// Fills `tool` from the entries for a fresh run from the window. A nozzle of 0 becomes 1, and
// its box shows "1" from then on. The retract switch of `tool` is left as it is.
void FillToolData(ToolData& tool, ToolEntries& entries, const EntryEvaluator& evaluate);

}  // namespace nvx
