// The machine profiles a user can post for: the files of the posts/ folder beside the executables.
#pragma once

#include <string>
#include <vector>

namespace nvx {

struct Workspace;

// The file extension of a machine profile.
inline constexpr char kMachineProfileExtension[] = ".post";

struct MachineEntry {
  std::string name;  // the file name without its extension
  std::string path;  // the full path of the profile file
};

// Every profile file in the posts/ folder of the program folder, sorted by name; empty when the
// folder is missing.
std::vector<MachineEntry> ListMachines(const Workspace& ws);

// The profile file a machine argument means: a name from ListMachines (without regard to case),
// else the argument taken as a path to a profile file. Empty when neither exists.
std::string ResolveMachine(const Workspace& ws, const std::string& machine);

}  // namespace nvx
