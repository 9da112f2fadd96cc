#include "toolpath/BackplotTexts.h"

#include <cmath>
#include <numbers>

#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "toolpath/ToolpathArc.h"

namespace nvx {

namespace {

constexpr int kLineText = 1106;           // "Line"
constexpr int kArcText = 1041;            // "Arc"
constexpr int kToolText = 180;            // "  T"
constexpr int kRapidDistance = 1137;      // "Rapid distance:"
constexpr int kFeedDistance = 1026;       // "Feed distance:"
constexpr int kMinimumZ = 1034;           // "Min Z:"
constexpr int kBackplotComplete = 1043;   // "Backplot Complete"
constexpr int kRadiusLabel = 1135;        // "Rad:"
constexpr int kStartAngleLabel = 1151;    // "Sa:"
constexpr int kEndAngleLabel = 1079;      // "Ea:"
constexpr int kStartSuffix = 1150;        // "s:"
constexpr int kEndSuffix = 1078;          // "e:"
constexpr int kLengthLabel = 1098;        // "L:"
// The analysis shows at most this many characters of a number, so that items stay short.
constexpr std::size_t kAnalysisWidth = 8;

std::string Item(const std::string& label, double value) { return label + FormatAnalysisValue(value); }

std::string Degrees360(double degrees) {
  const double reduced = std::fmod(degrees, 360.0);
  return FormatAnalysisValue(reduced < 0 ? reduced + 360.0 : reduced);
}

}  // namespace

std::string FormatDistance(double value) { return FormatDecimals(value, 1, 2); }

std::string FormatAnalysisValue(double value) {
  std::string text = FormatDecimals(value, 1, 4);
  if (text.size() > kAnalysisWidth) text.resize(kAnalysisWidth);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string MoveTitle(const Workspace& ws, bool arc, int nozzle) {
  return ws.Text(arc ? kArcText : kLineText) + ws.Text(kToolText) + std::to_string(nozzle) + " ";
}

void AnalyseStraightMove(Workspace& ws, Point3 to) {
  ws.analysis.AnalysisText2 = Item("X:", to.x) + "  " + Item("Y:", to.y);
  ws.analysis.AnalysisText3.clear();
}

void AnalyseArcMove(Workspace& ws, const ToolpathArc& arc) {
  const double from = arc.ElementFrom(), to = arc.ElementTo();
  ws.analysis.AnalysisText2 = Item("X:", arc.centre.x) + "  " + Item("Y:", arc.centre.y) + "  " +
                              Item(ws.Text(kRadiusLabel), arc.radius) + "  " + ws.Text(kStartAngleLabel) +
                              Degrees360(from) + "  " + ws.Text(kEndAngleLabel) + Degrees360(to);
  const double length = 2 * std::numbers::pi * arc.radius * (to - from) / 360;
  const std::string s = ws.Text(kStartSuffix), e = ws.Text(kEndSuffix);
  ws.analysis.AnalysisText3 = Item("X" + s, arc.start.x) + "  " + Item("Y" + s, arc.start.y) + "  " +
                              Item("X" + e, arc.end.x) + "  " + Item("Y" + e, arc.end.y) + "  " +
                              Item(ws.Text(kLengthLabel), length);
}

void WriteSummaryTexts(Workspace& ws) {
  const BackplotReading& r = ws.backplot.reading;
  const ToolpathExtents& x = ws.backplot.extents;
  AnalysisTexts& texts = ws.analysis;
  const std::string rapid = ws.Text(kRapidDistance) + FormatDistance(r.rapidDistance);
  const std::string feed = ws.Text(kFeedDistance) + FormatDistance(r.feedDistance);
  const std::string xRange = FormatDistance(x.xmin) + ":" + FormatDistance(x.xmax);
  const std::string yRange = FormatDistance(x.ymin) + ":" + FormatDistance(x.ymax);
  const std::string zRange = FormatDistance(x.zmin) + ":" + FormatDistance(x.zmax);
  const std::string previous = texts.AnalysisText2;
  if (ws.options.AnalyseTall != 0) {
    texts.AnalysisText1.clear();
    if (ws.options.ShowMinimumZ)
      texts.AnalysisText1 = "(" + previous + ")\n<X" + xRange + "  Y" + yRange + ">\n<Z" + zRange + ">\n";
    texts.AnalysisText2 = rapid + "\n" + feed + "\n";
    texts.caption = ws.Text(kBackplotComplete);
  } else {
    texts.AnalysisText1.clear();
    if (ws.options.ShowMinimumZ)
      texts.AnalysisText1 = previous + " " + ws.Text(kMinimumZ) + FormatDistance(r.lowestZ) + "        < X" + xRange +
                            "  Y" + yRange + "  Z" + zRange + " >\n";
    texts.AnalysisText1 += ws.Text(kBackplotComplete) + " - ";
    texts.AnalysisText2 = rapid + ",  " + feed;
  }
  // The feed time and the number of tools are kept in the totals but not shown in this build.
  texts.AnalysisText3.clear();
}

}  // namespace nvx
