// The chain commands' menu items follow the chain numbers in use and the chain files.
#pragma once

#include <functional>
#include <string>

namespace nvx {

struct Workspace;

// Enables or disables the chain commands after a change; only items for which `built` is true
// are touched, so commands not in this program stay disabled. With no number in use, stale
// counters are cleared and every element still tagged is set free and redrawn.
void UpdateChainMenus(Workspace& ws, const std::function<bool(const std::string& item)>& built);

}  // namespace nvx
