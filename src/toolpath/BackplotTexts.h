// The analysis texts of the backplot: what each move shows and the summary at the end.
#pragma once

#include <string>

#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;
struct ToolpathArc;

// The number patterns of the summary: "#######0.0#" for distances, times and extents.
std::string FormatDistance(double value);

// AnalysisText1 of a move: "Line" or "Arc", "  T", the nozzle number and a blank.
std::string MoveTitle(const Workspace& ws, bool arc, int nozzle);

// AnalysisText2 and AnalysisText3 for a straight move to `to`: its end position.
void AnalyseStraightMove(Workspace& ws, Point3 to);
// AnalysisText2 and AnalysisText3 for an arc move: centre, radius, angles, ends and length.
void AnalyseArcMove(Workspace& ws, const ToolpathArc& arc);

// The texts of a completed backplot, from the totals and extents in ws.backplot.
void WriteSummaryTexts(Workspace& ws);

}  // namespace nvx
