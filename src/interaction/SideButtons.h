// The side toolbar's toggles and small buttons, and the command column's buttons, by name.
#pragma once

#include <span>
#include <string>

namespace nvx {

struct Workspace;
struct CommandToggles;

struct SideButton {
  const char* id;
  const char* tip;  // the tool tip (these controls have no caption of their own)
  bool toggle;
};

// "barToggle1".."barToggle6" and "barFour1".."barFour4" in toolbar order.
std::span<const SideButton> SideButtons();

// Whether toggle button `id` ("barToggle1".."barToggle6") is on.
bool ToggleOn(const CommandToggles& toggles, const std::string& id);

// The tool tip of a command column button ("cmdChain" ... "cmdLayer"); empty for other ids.
std::string CommandButtonTip(const Workspace& ws, const std::string& id);

// The id of the side button, toggle or command column button whose caption or tool tip is
// `name` (compared without regard to case and access-key marks); empty when none.
std::string FindSideButton(const Workspace& ws, const std::string& name);

// A caption or name as menus and buttons are matched: without access-key marks ("&&" stays
// one "&"), a trailing "...", surrounding blanks and case.
std::string MatchKey(const std::string& text);

}  // namespace nvx
