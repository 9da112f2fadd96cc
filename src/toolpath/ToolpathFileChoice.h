// Choosing the toolpath file: the save dialog, the replace-or-continue question, the caption.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// The folder the toolpath dialog starts in before any choice: the [ToolPathBurn] setting
// "ToolPathDirectory", else the folder "nvx" of the program folder; with a trailing separator.
std::string ToolpathDirectory(const Workspace& ws);

// The save dialog "ToolPath Filename" over ws.toolpathFile: it starts in the last folder used
// (else ToolpathDirectory), with the last extension's filter and the drawing's base name (else
// "Untitled"). A name typed without an extension gets the extension of the filter it was typed
// under, or the last one for "All files". The choice replaces ws.toolpathFile, not continued;
// Cancel leaves no file chosen. True when a file was chosen.
bool ChooseToolpathFile(Workspace& ws);

// What the user decided about the file just chosen.
enum class ExistingFile {
  Absent,     // no such file yet: it will be written new
  Replace,    // "Destroy existing File" answered Yes
  Continue,   // answered No: the runs are appended to it
  Forgotten,  // answered Cancel, or write access refused: no file is chosen any more
};

// Asks "Destroy existing File" when the chosen file exists, and sets the continue flag from the
// answer. A file that is to be written passes the read-only check first.
ExistingFile SettleExistingFile(Workspace& ws);

// "ToolPath [Start part.cnk]" or "ToolPath [Continue part.cnk]"; "ToolPath" with no file chosen.
std::string ToolpathWindowCaption(const Workspace& ws);

}  // namespace nvx
