// What the Toolpath button and the ToolPath window's "New Tool Path" do before the window shows.
#pragma once

#include <string>

namespace nvx {

struct Workspace;
struct ToolEntries;

struct ToolpathWindowOpening {
  bool show = false;           // false: the command ended without a file
  std::string caption;         // the window's caption when it shows
  bool firstUse = false;       // the button's first press since start-up
  bool editorPresent = false;  // on the first press: the toolpath editor is installed (launcher lookup)
};

// The Toolpath button: ends a chain in progress; asks "Preserve Existing Toolpath" when the
// setting "ContinueQuestion" asks for it and a file is chosen; chooses a file unless one is
// to be continued, with the replace-or-continue question; for a continued file, optionally
// backplots it (ws.hooks.backplotToolpath) and copies its tool values into `entries`.
ToolpathWindowOpening PressToolpathButton(Workspace& ws, ToolEntries& entries);

// "New Tool Path" in the window: a fresh choice as the button makes it; when no file is chosen
// in the end, the file chosen before stays. Gives the window's new caption.
std::string ChooseNewToolpath(Workspace& ws, ToolEntries& entries);

}  // namespace nvx
