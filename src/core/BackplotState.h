// What the backplot keeps between records and runs: reader state, totals, extents, header texts.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace nvx {

// The box the toolpath's moves cover, widened by the kerf; single precision as it always was.
struct ToolpathExtents {
  static constexpr float kEmptyMinimum = 9999999;
  static constexpr float kEmptyMaximum = -9999999;
  float xmin = kEmptyMinimum, xmax = kEmptyMaximum;
  float ymin = kEmptyMinimum, ymax = kEmptyMaximum;
  float zmin = kEmptyMinimum, zmax = kEmptyMaximum;

  bool Empty() const { return xmax < xmin; }
  void Clear() { *this = ToolpathExtents{}; }
  // (x, y) widened by `widen` in x and y; z as it is.
  void Add(double x, double y, double z, double widen) {
    const auto low = [](float& v, double a) { v = a < v ? static_cast<float>(a) : v; };
    const auto high = [](float& v, double a) { v = a > v ? static_cast<float>(a) : v; };
    low(xmin, x - widen);
    high(xmax, x + widen);
    low(ymin, y - widen);
    high(ymax, y + widen);
    low(zmin, z);
    high(zmax, z);
  }
};

// The three texts of the analysis window and its caption (the tall window's title).
struct AnalysisTexts {
  std::string AnalysisText1, AnalysisText2, AnalysisText3;
  std::string caption;
  bool shown = false;
};

class BackplotRun;

// Reader state of the run in progress or the last one, reset at the start of every run.
struct BackplotReading {
  double x = 0, y = 0, z = 0;              // current position
  double homeX = 0, homeY = 0, homeZ = 0;  // home position
  double kerf = 0, clearance = 0;
  double feedrate = 1, zFeed = 1;  // a zero value counts as 1
  int nozzle = 0;                  // 0: no tool record read yet
  bool outputKindSet = false;
  bool thinOnly = false;  // the output kind draws every move thin
  bool pendingStop = false;
  bool hiddenNozzle = false;  // a move was left out because its layer is no tool layer

  double rapidDistance = 0, feedDistance = 0, feedTime = 0;
  int toolCount = 0;
  double lowestZ = 999999;
  // Per kind of move, for summaries outside the window.
  int rapidMoves = 0, feedMoves = 0, arcMoves = 0;
};

struct BackplotState {
  BackplotReading reading;
  ToolpathExtents extents;
  // Slot 0 the kerf, 1..18 the values of the last tool record, 19 the program comment.
  std::array<std::string, 20> header;

  bool BackplotRunning = false;
  bool wideDrawing = false;  // feed moves drawn as wide as the kerf; on from the first Backplot

  // The interactive run waiting between moves; empty when none.
  std::shared_ptr<BackplotRun> active;
  unsigned waitToken = 0;  // counts inputs, so that a timer started before one does nothing

  // Button captions and tool tips the run puts in place of the usual ones, by button id.
  std::map<std::string, std::string> buttonTips;

  // What the display and the window plug in; each may stay empty (headless).
  // Draws CurrentElement in colour number `colourIndex` where toolpath moves show.
  std::function<void(int colourIndex)> drawElement;
  // Calls `then` once after `seconds`, from the event loop; without it delays are skipped.
  std::function<void(double seconds, std::function<void()> then)> startTimer;
  // The analysis texts changed and should be shown.
  std::function<void()> analysisChanged;
};

}  // namespace nvx
