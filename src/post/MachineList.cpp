/*
 * Lists the .post files of the posts folder under the program folder, sorted by name, and resolves
 * a machine argument to one of them by name, else to a file path.
 */
#include "post/MachineList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/Workspace.h"

namespace nvx {

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

std::vector<MachineEntry> ListMachines(const Workspace& ws) {
  std::vector<MachineEntry> machines;
  std::error_code error;
  // Iteration stops at the first error, so a missing folder gives an empty list; the extension is
  // compared lowercased, so ".POST" counts.
  for (std::filesystem::directory_iterator entry(ws.paths.programFolder / "posts", error), end;
       !error && entry != end; entry.increment(error)) {
    const std::filesystem::path& path = entry->path();
    if (Lower(path.extension().string()) != kMachineProfileExtension || !entry->is_regular_file(error)) continue;
    machines.push_back({path.stem().string(), path.string()});
  }
  std::sort(machines.begin(), machines.end(),
            [](const MachineEntry& a, const MachineEntry& b) { return a.name < b.name; });
  return machines;
}

std::string ResolveMachine(const Workspace& ws, const std::string& machine) {
  for (const MachineEntry& entry : ListMachines(ws))
    if (Lower(entry.name) == Lower(machine)) return entry.path;
  std::error_code error;
  // A listed name wins over a file of that name; an argument matching neither gives an empty
  // string.
  if (!machine.empty() && std::filesystem::is_regular_file(machine, error)) return machine;
  return {};
}

}  // namespace nvx
