// The analysis log "ANALYSE.TXT": switched on and off, and each shown analysis appended.
#pragma once

#include <filesystem>

namespace nvx {

struct Workspace;

// "ANALYSE.TXT" in the current folder; when none is known yet, in the drawing's folder, else
// in the geometry folder of the settings, else in the program folder.
std::filesystem::path AnalysisLogPath(const Workspace& ws);

// Ctrl+O: the log on (emptied) or off, told in the message bar, with a beep. A log that cannot
// be created stays off and the user is told why.
void SwitchAnalysisLog(Workspace& ws);

// The three analysis texts appended, one per line, and an empty line when the third is not
// empty; nothing while the log is off. A failed write switches the log off with one message,
// so that a folder that cannot be written does not complain at every analysis.
void AppendToAnalysisLog(Workspace& ws);

}  // namespace nvx
