// The hatch engine: parallel scan lines across every chain file, as hatch lines or an area sum.
#pragma once

namespace nvx {

struct Workspace;

enum class HatchMode {
  Hatch,  // every hatch line is stored as a HATCH element of a new hatch set
  Area,   // nothing is stored; the lengths of the lines are added up
};

struct HatchRequest {
  HatchMode mode = HatchMode::Hatch;
  double spacing = 5;        // distance between scan lines; its size is taken
  double angleDegrees = 45;  // direction of the hatch lines, anticlockwise from +X
};

struct HatchOutcome {
  bool completed = false;  // the scan ran to its end (not stopped by a fault or Escape)
  bool aborted = false;    // Escape stopped it; the lines made so far stay
  int lines = 0;           // hatch lines made (hatch mode) or measured (area mode)
  double length = 0;       // area mode: their summed length
  int hatchSet = 0;        // hatch mode: the set the lines carry; 0 when none was made
};

// Scan lines further apart than this many per run are refused: a spacing far below the size
// of the drawing would otherwise run for hours (1,000,000 lines is a few seconds of scanning).
inline constexpr double kMostHatchScanLines = 1e6;

// Loads every chain file of the temporary folder in name order and hatches the inside of the
// closed chains at `spacing` and `angleDegrees`, from the start of the first chain outwards on
// both sides. Tells the user, and makes nothing, when a chain is not closed ("Chain [n] not
// closed" in the message bar), the spacing is 0 or would give more than kMostHatchScanLines
// lines, or there are more segments than MaximumElements. Escape (the abort flag) stops it at
// the next scan line. Nothing is done, without a message, when there is no chain file.
HatchOutcome HatchEngine(Workspace& ws, const HatchRequest& request);

// The highest hatch set of the store's hatch lines, deleted ones included (they may come back);
// 0 when there is none. A hatch run numbers its set one above it, so a run that made nothing
// leaves the next run the same number.
int HighestHatchSet(const Workspace& ws);

}  // namespace nvx
