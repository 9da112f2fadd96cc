// Keeps the analysis log: where it lives, emptying it when switched on, appending analyses.
#include "core/AnalysisLog.h"

#include <fstream>
#include <string>

#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr char kLogName[] = "ANALYSE.TXT";
constexpr int kLogClosed = 178;  // "ANALYSE.TXT file CLOSED"
constexpr int kLogOpened = 179;  // "ANALYSE.TXT file OPENED"
constexpr int kErrorTitle = 1083;  // "Error"
// Files of the system end their lines so.
constexpr char kLineEnd[] = "\r\n";

// Serves both a failed switch-on and a failed append, and recomputes the path, so the message
// names the folder in use at that moment.
void TellCannotWrite(Workspace& ws) {
  ws.command.analysisLog = false;
  ws.platform.Tell(ws.Text(kErrorTitle),
                   "Cannot write " + AnalysisLogPath(ws).string() + "; the analysis log is switched off.",
                   Icon::Warning);
}

}  // namespace

// The first non-empty candidate wins: with no current folder but a drawing path set, the log goes
// beside the drawing. The folder is looked up on every call, so a change of current folder sends
// later appends to another file.
std::filesystem::path AnalysisLogPath(const Workspace& ws) {
  std::filesystem::path folder = ws.CurrentFolder;
  if (folder.empty()) folder = std::filesystem::path(ws.DrawingPath).parent_path();
  if (folder.empty()) folder = ws.options.NORVPathDirectory;
  if (folder.empty()) folder = ws.paths.programFolder;
  return folder / kLogName;
}

void SwitchAnalysisLog(Workspace& ws) {
  bool& on = ws.command.analysisLog;
  on = !on;
  // Opening with trunc empties any existing log, and the temporary stream closes at the end of the
  // expression. Only switching on touches the file.
  if (on && !std::ofstream(AnalysisLogPath(ws), std::ios::binary | std::ios::trunc)) {
    // Returning here skips the status text and the beep, so a failed switch-on shows only the
    // warning.
    TellCannotWrite(ws);
    return;
  }
  ws.platform.SetStatusText(ws.Text(on ? kLogOpened : kLogClosed));
  WarningBeep(ws);
}

void AppendToAnalysisLog(Workspace& ws) {
  if (!ws.command.analysisLog) return;
  const AnalysisTexts& t = ws.analysis;
  // Binary mode writes kLineEnd exactly as given, with no line-end translation by the stream.
  std::ofstream log(AnalysisLogPath(ws), std::ios::binary | std::ios::app);
  log << t.AnalysisText1 << kLineEnd << t.AnalysisText2 << kLineEnd << t.AnalysisText3 << kLineEnd;
  if (!t.AnalysisText3.empty()) log << kLineEnd;
  // Flushing first makes a failed write show in the stream's state before it is checked.
  log.flush();
  if (!log) TellCannotWrite(ws);
}

}  // namespace nvx
