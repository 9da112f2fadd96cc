// The sibling programs the launcher starts, by slot, and where each one is installed.
#pragma once

#include <filesystem>
#include <string>

namespace nvx {

struct Workspace;

// Slots of the task table (SiblingTasks); slot 4 has no program in this build.
namespace sibling_slot {
inline constexpr int kPostProcessor = 0;
inline constexpr int kStandardShapes = 1;
inline constexpr int kShapeWizard = 2;
inline constexpr int kHpglConverter = 3;
inline constexpr int kToolpathEditor = 5;
inline constexpr int kCommunications = 6;
inline constexpr int kNcEditor = 7;
inline constexpr int kGCodeImport = 8;
inline constexpr int kGerberImport = 9;
}  // namespace sibling_slot

// What follows the program name on its command line.
enum class SiblingArgument {
  None,
  MachineKind,   // "Burn": the kind of machine this build serves
  ToolpathFile,  // the chosen toolpath file's path; nothing while none is chosen
};

struct SiblingProgram {
  int slot;
  const char* fileName;     // as installed beside this program, and its key in [Programs]
  SiblingArgument argument;
  const char* windowTitle;  // the running program is found by this title; "" by its task id
};

// The program of `slot`; nullptr for a slot without one.
const SiblingProgram* SiblingOfSlot(int slot);

// Where the sibling program `fileName` ("TPEDIT32.EXE") is installed. A [Programs] entry keyed
// by that name decides alone: its value is the program (backslashes read as separators, a
// relative path taken from the program folder). Without one, the program folder is searched
// for the name in any letter case, first without its ".EXE", then with it.
struct SiblingLocation {
  std::filesystem::path file;  // the program; where it was looked for when it is missing
  bool found = false;          // the file exists
};
SiblingLocation LocateSiblingProgram(const Workspace& ws, const std::string& fileName);

// Whether the program of `slot` is installed.
bool SiblingProgramFound(const Workspace& ws, int slot);

}  // namespace nvx
