// The main window's menus and captioned buttons as data: captions, visibility, checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nvx {

class MessageTable;

// Why an item is hidden; an item shows when no reason applies.
enum HiddenReason : std::uint8_t {
  kHiddenInBuild = 1,         // not offered by this burning build
  kHiddenShortMenu = 2,       // the short menu is on
  kHiddenMissingProgram = 4,  // the sibling program it starts is not installed
  kHiddenEmptyCaption = 8,    // HideMenus and an empty translated caption
  kHiddenBySetting = 16,      // a setting switches it off (AllowDosInput, LockMenu, recent files)
};

struct MenuItem {
  std::string id;              // "mnuFOpen", "cmdChain", ...
  std::string parent;          // id of the menu holding it; "" for a top-level menu
  int textNumber = 0;          // message number of its built-in caption; 0 none
  std::string builtinCaption;  // with "&" before the access key
  std::string caption;
  bool separator = false;
  bool available = false;      // its command exists in this program
  bool checkable = false;
  bool checked = false;
  bool shortMenu = false;      // hidden by the short menu
  std::uint8_t hidden = 0;     // HiddenReason bits

  bool Visible() const { return hidden == 0; }
  bool Enabled() const { return available; }
};

// Top-level parents of the captioned controls outside the menu bar.
inline constexpr char kCommandButtons[] = "buttons";      // Chain, Toolpath, ... Layer
inline constexpr char kMessageBarButtons[] = "messagebar";  // Yes and No

class MenuModel {
 public:
  // The main window's full item table with built-in captions.
  static MenuModel MainWindow();

  const std::vector<MenuItem>& items() const { return items_; }
  MenuItem* Find(const std::string& id);
  const MenuItem* Find(const std::string& id) const;
  // Items directly under `parent`, in order.
  std::vector<const MenuItem*> Children(const std::string& parent) const;

  void SetHidden(const std::string& id, HiddenReason reason, bool hidden);
  void SetAvailable(const std::string& id, bool available);
  void SetChecked(const std::string& id, bool checked);
  bool Checked(const std::string& id) const;
  void SetCaption(const std::string& id, std::string caption);

  // Every item that shows a built-in text takes the table's text of the same built-in
  // default; with `hideEmpty` an item left with an empty caption is hidden.
  void ReplaceCaptions(const MessageTable& table, bool hideEmpty);
  // HideMenus: hides every item whose caption is empty although it has a built-in one.
  void HideEmptyCaptions();
  // Hides or shows the items the short menu leaves out.
  void ApplyShortMenu(bool shortMenu);
  // Whether a separator shows: only between shown items of its menu, and not right after an
  // item hidden for its empty caption.
  bool SeparatorShows(const MenuItem& separator) const;

  // Bumped on every change, so a view can tell that it must refresh.
  int revision() const { return revision_; }

 private:
  std::vector<MenuItem> items_;
  int revision_ = 0;
};

}  // namespace nvx
