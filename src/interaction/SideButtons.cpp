/*
 * Names the side toolbar's toggles and small buttons and the command column's buttons, and matches
 * names against them. MatchKey turns captions and names into one comparable form. FindSideButton
 * tries the fixed side-button tips first, then each command button's message-table tip or menu
 * caption. ToggleOn maps a toggle id to a CommandToggles field by its last digit. CommandButtonTip
 * takes the tip lent by a backplot run first, then MouseXformButtonTip's, then the message
 * table's.
 */
#include "interaction/SideButtons.h"

#include <array>
#include <cctype>
#include <map>

#include "core/Workspace.h"
#include "interaction/MouseXform.h"

namespace nvx {

namespace {

// Tips are compared in MatchKey form, so "Trim && Extend" is found as "trim & extend". Only the
// six barToggle entries are toggles.
const SideButton kSideButtons[] = {
    {"barToggle1", "Arc less than or greater than 180 degrees", true},
    {"barToggle2", "Pick snaps to endpoint or midpoint of element", true},
    {"barToggle3", "Trim single/double", true},
    {"barToggle4", "Automatic trimming on/off", true},
    {"barToggle5", "Copy/Move", true},
    {"barToggle6", "Branch on/off", true},
    {"barFour1", "Trim && Extend", false},
    {"barFour2", "Sliders on/off", false},
    {"barFour3", "Zoom window", false},
    {"barFour4", "Zoom last", false},
};

// Message numbers of the command buttons' tool tips.
const std::map<std::string, int> kCommandButtonTips = {
    {"cmdChain", 783},    {"cmdToolpath", 782}, {"cmdBackplot", 781}, {"cmdDelete", 780},
    {"cmdUndelete", 779}, {"cmdOops", 778},     {"cmdLayer", 777},
};

// The order follows barToggle1..barToggle6: a field's index is the id's digit minus one.
constexpr std::array<bool CommandToggles::*, 6> kToggleFields = {
    &CommandToggles::ArcOver180, &CommandToggles::SnapToMidpoint, &CommandToggles::TrimDouble,
    &CommandToggles::AutoTrim,   &CommandToggles::CopyMode,       &CommandToggles::BranchMode,
};

}  // namespace

std::span<const SideButton> SideButtons() { return kSideButtons; }

bool ToggleOn(const CommandToggles& toggles, const std::string& id) {
  // Example: "barToggle3" has 10 characters and its digit '3' gives index 2, TrimDouble.
  // "barToggle10" fails the length test, and "barToggle0" and "barToggle7" fall outside 0..5 and
  // read as off.
  if (!id.starts_with("barToggle") || id.size() != 10) return false;
  const int button = id.back() - '1';
  if (button < 0 || button >= static_cast<int>(kToggleFields.size())) return false;
  return toggles.*kToggleFields[static_cast<std::size_t>(button)];
}

std::string CommandButtonTip(const Workspace& ws, const std::string& id) {
  // A backplot run lends the buttons tips of its own.
  if (const auto lent = ws.backplot.buttonTips.find(id); lent != ws.backplot.buttonTips.end()) return lent->second;
  if (std::string carried = MouseXformButtonTip(ws, id); !carried.empty()) return carried;
  const auto it = kCommandButtonTips.find(id);
  return it == kCommandButtonTips.end() ? std::string() : ws.Text(it->second);
}

// Examples: "&File..." gives "file", and "Trim && Extend" gives "trim & extend". A '&' before a
// blank or at the end stays. Trailing blanks and dots are stripped together, so "Save . ." gives
// "save". Leading blanks are dropped last.
std::string MatchKey(const std::string& text) {
  std::string key;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&') {
      // "&&" is a plain "&"; a single "&" before a letter marks the access key and is dropped.
      if (i + 1 < text.size() && text[i + 1] == '&') {
        key += '&';
        ++i;
      } else if (i + 1 >= text.size() || text[i + 1] == ' ') {
        key += '&';
      }
      continue;
    }
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!key.empty() && (key.back() == ' ' || key.back() == '.')) key.pop_back();
  std::size_t first = key.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : key.substr(first);
}

std::string FindSideButton(const Workspace& ws, const std::string& name) {
  const std::string wanted = MatchKey(name);
  for (const SideButton& button : kSideButtons)
    if (MatchKey(button.tip) == wanted) return button.id;
  // std::map visits the ids in sorted order, and the first id whose tip or menu caption matches is
  // returned.
  for (const auto& [id, tip] : kCommandButtonTips) {
    const MenuItem* item = ws.menus.Find(id);
    if (MatchKey(ws.Text(tip)) == wanted || (item && MatchKey(item->caption) == wanted)) return id;
  }
  return {};
}

}  // namespace nvx
