/*
 * Builds the texts the backplot shows: a title for each move, the figures of each straight or arc
 * move handed to the element analysis under the backplot scope, and the summary once the backplot
 * ends. The summary reads the totals and extents kept in ws.backplot and rewrites AnalysisText1 to
 * AnalysisText3 in ws.analysis. It reuses the AnalysisText2 the last move left behind, so it must
 * run after the moves.
 */
#include "toolpath/BackplotTexts.h"

#include "core/ElementAnalysis.h"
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

}  // namespace

std::string FormatDistance(double value) { return FormatDecimals(value, 1, 2); }

std::string MoveTitle(const Workspace& ws, bool arc, int nozzle) {
  // For an arc on nozzle 3 this gives the arc text, then the tool text, then "3 ".
  return ws.Text(arc ? kArcText : kLineText) + ws.Text(kToolText) + std::to_string(nozzle) + " ";
}

void AnalyseStraightMove(Workspace& ws, Point3 to) {
  // Only the end point is passed, so the analysis shows where the move arrives and not where it
  // came from.
  AnalysePoint(ws, to.x, to.y, to.z, 0, AnalysisScope::BackplotMove);
}

void AnalyseArcMove(Workspace& ws, const ToolpathArc& arc) {
  // The arc is flat at one z, and its angles come from ElementFrom and ElementTo rather than from
  // the start and end points, which are copied as well.
  ArcFigures figures;
  figures.centreX = arc.centre.x;
  figures.centreY = arc.centre.y;
  figures.z = arc.z;
  figures.radius = arc.radius;
  figures.startAngle = arc.ElementFrom();
  figures.endAngle = arc.ElementTo();
  figures.startX = arc.start.x;
  figures.startY = arc.start.y;
  figures.endX = arc.end.x;
  figures.endY = arc.end.y;
  AnalyseArc(ws, figures, 0, AnalysisScope::BackplotMove);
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
  // Copied before AnalysisText2 is overwritten below, so the summary can still show what the last
  // move left there.
  const std::string previous = texts.AnalysisText2;
  // A nonzero AnalyseTall picks the layout on several lines, with the completion text as the
  // caption; otherwise everything goes on one line and the completion text is appended to
  // AnalysisText1.
  if (ws.options.AnalyseTall != 0) {
    texts.AnalysisText1.clear();
    // Without ShowMinimumZ the extents and the previous text are dropped, and AnalysisText1 stays
    // empty in this layout.
    if (ws.options.ShowMinimumZ)
      texts.AnalysisText1 = "(" + previous + ")\n<X" + xRange + "  Y" + yRange + ">\n<Z" + zRange + ">\n";
    texts.AnalysisText2 = rapid + "\n" + feed + "\n";
    texts.caption = ws.Text(kBackplotComplete);
  } else {
    texts.AnalysisText1.clear();
    if (ws.options.ShowMinimumZ)
      texts.AnalysisText1 = previous + " " + ws.Text(kMinimumZ) + FormatDistance(r.lowestZ) + "        < X" + xRange +
                            "  Y" + yRange + "  Z" + zRange + " >\n";
    // Appended with +=, so it follows the extents when they are shown and stands alone when they
    // are not.
    texts.AnalysisText1 += ws.Text(kBackplotComplete) + " - ";
    texts.AnalysisText2 = rapid + ",  " + feed;
  }
  // The feed time and the number of tools are kept in the totals but not shown in this build.
  texts.AnalysisText3.clear();
}

}  // namespace nvx
