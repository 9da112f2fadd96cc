// The two files of a layout: the defaults, the file dialogs, and the checks before a run.
#pragma once

#include <optional>
#include <string>

namespace nvx {

struct Workspace;

// The program folder's "Cnk" folder, with a trailing separator: where both dialogs start first.
std::string DefaultLayoutFolder(const Workspace& ws);

// The output when none was chosen: "Layout.cnk" in DefaultLayoutFolder.
std::string DefaultLayoutOutput(const Workspace& ws);

// The program number of an existing toolpath: the first value of its first tool record "10".
// Empty when the file cannot be read or has none.
std::optional<std::string> ProgramNumberOf(Workspace& ws, const std::string& toolpathFile);

// When the window is made: the output is the default unless one was chosen before; an output
// that exists already is continued, with its program number.
void PrepareLayoutFiles(Workspace& ws);

// The input toolpath: a file that does not exist is refused ("File [...] not Found") and the
// input cleared. True when `path` became the input.
bool SetLayoutInput(Workspace& ws, const std::string& path);

// The open dialog "ToolPath to Layout"; true when a new input was set.
bool ChooseLayoutInput(Workspace& ws);

// The save dialog "ToolPath Name to Receive Layout". An existing file is replaced when
// "Destroy Existing File" is answered Yes, else continued (with its program number). True when
// a new output was set.
bool ChooseLayoutOutput(Workspace& ws);

// Process may start: both files chosen, and different. Tells the user otherwise.
bool LayoutFilesReady(Workspace& ws);

}  // namespace nvx
