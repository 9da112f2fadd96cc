// One pass of the backplot over a toolpath file, paused between moves as the user chooses.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/BackplotState.h"
#include "geometry/PlaneShapes.h"
#include "toolpath/ToolpathArc.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {

struct Workspace;
class ToolpathReader;

enum class BackplotKind {
  Interactive,  // the Backplot command: starts in single step, ends with the summary
  AtOnce,       // as Interactive without pauses, prompt or progress, and without telling the
                // post processor (the command-line tool)
  Replot,       // a view change while the toolpath is shown: continuous and silent
  Import,       // Open of a toolpath file: moves become drawing elements
};

enum class BackplotPace {
  Single,      // waits for the user after every move
  Automatic,   // waits the automatic delay after every move
  Run,         // no pauses until the next tool record
  Continuous,  // no pauses at all
};

enum class BackplotStatus {
  WaitingForUser,   // a move was shown in single step
  WaitingForDelay,  // a move was drawn in automatic mode; read on after Delay() seconds
  Finished,         // the file was read to its end and the run is over
  Stopped,          // the user stopped the run, or the file was missing
};

// What the user can do while a run waits (keys, clicks and the run's buttons).
enum class BackplotInput {
  NextMove,            // Space, the left button, "S" in single step
  StepButton,          // the Step button: back to single step and the next move
  SingleStep,          // "S" in automatic mode, the Single button
  Automatic,           // "A", the Auto button
  AllAtOnce,           // "+"
  RunToNextOperation,  // the Run button
  Stop,                // Esc, the right button, the close button
};

class BackplotRun {
 public:
  // Pauses shorter than this skip the per-move texts: they could not be read anyway.
  static constexpr double kShortestTextDelay = 0.3;

  BackplotRun(Workspace& ws, std::string path, BackplotKind kind);
  ~BackplotRun();
  BackplotRun(const BackplotRun&) = delete;
  BackplotRun& operator=(const BackplotRun&) = delete;

  // Resets the reader state and opens the file; false (with the message, and the run over)
  // when it is missing or cannot be read.
  bool Start();
  // Reads on up to the next pause or the end of the file. Every run ends in Finished or Stopped.
  BackplotStatus Advance();
  // Something the user did. While the run waits, true means "read on now" (call Advance); while
  // Advance itself lets events in, the choice takes effect at the next pause.
  bool Take(BackplotInput input);

  BackplotPace Pace() const { return pace_; }
  double Delay() const { return delay_; }
  const std::string& Path() const { return path_; }
  bool Over() const { return over_; }

 private:
  // One record; true when it was a move that may pause the run.
  bool Interpret(const ToolpathRecord& record);
  void ToolRecord(const ToolpathRecord& record);
  void Move(const ToolpathRecord& record);
  void RapidMove(Point3 target);
  void LineMove(Point3 target);
  void ArcMove(const ToolpathArc& arc);
  void ToolChangeRapid(Point3 from, Point3 to);
  // The pause after a move, or nothing when the run reads on.
  std::optional<BackplotStatus> PauseAfterMove();
  int DrawingLayer() const;
  // Draws ws.CurrentElement in `colourIndex` when its layer shows toolpaths.
  void Show(int colourIndex);
  void ShowMoveTexts();
  void Progress();
  void EndOfFile();
  BackplotStatus Finish(BackplotStatus status);

  Workspace& ws_;
  std::string path_;
  BackplotKind kind_;
  std::unique_ptr<ToolpathReader> reader_;
  BackplotPace pace_ = BackplotPace::Single;
  double delay_ = 0;
  bool over_ = false;
  bool advancing_ = false;
  bool stopRequested_ = false;
  bool progressShown_ = false;
  int lastCode_ = 0;          // code of the last record read
  bool silent_ = false;       // a replot: no prompt, no pauses, no summary
  // The last move, for the per-move texts.
  std::optional<ToolpathArc> lastArc_;
  Point3 lastTarget_;
  std::uintmax_t progressScale_ = 1;  // bytes per progress unit, so that the maximum fits an int
  std::uintmax_t progressStep_ = 1;
  std::uintmax_t lastProgress_ = 0;
};

// A whole run at once: a replot or an import (an interactive run with every pause skipped
// otherwise). True when the file was read to its end.
bool BackplotToolpath(Workspace& ws, const std::string& path, BackplotKind kind);

// A path without "." gets ".cnk".
std::string WithToolpathExtension(const std::string& path);

// ToolpathExtents emptied, and the views told (they fit to them while a backplot is shown).
void EmptyToolpathExtents(Workspace& ws);
void ShareToolpathExtents(Workspace& ws);

}  // namespace nvx
