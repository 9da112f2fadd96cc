// The analysis texts of an element, a toolpath move or a measured distance.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace nvx {

struct Workspace;

// A backplot move leaves out what only a drawing element has: its z and its layer.
enum class AnalysisScope {
  Element,       // an element of the drawing
  BackplotMove,  // a move of the toolpath being backplotted
};

// A value of an analysis item: "#######0.0###", cut to its first 8 characters.
std::string FormatAnalysisValue(double value);

// AnalysisText2 of a point at (x, y, z): "X:", "Y:", "  Z:" and the layer's name; the z and
// the layer are left out for a backplot move. AnalysisText3 is emptied; AnalysisText1, the
// caller's title, is left as it is (so for AnalyseArc).
void AnalysePoint(Workspace& ws, double x, double y, double z, int layer, AnalysisScope scope);

// What the analysis of an arc shows. Angles in degrees, anticlockwise from `startAngle` to
// `endAngle`; the start and end points are where the arc begins and ends for the reader
// (for a clockwise move that is the other way round).
struct ArcFigures {
  double centreX = 0, centreY = 0, z = 0;
  double radius = 0;
  double startAngle = 0, endAngle = 0;
  double startX = 0, startY = 0, endX = 0, endY = 0;
  std::optional<double> taper;  // shown instead of the length when the arc carries one
};

// AnalysisText2 (centre, z, radius, angles) and AnalysisText3 (ends, length or taper, layer).
void AnalyseArc(Workspace& ws, const ArcFigures& arc, int layer, AnalysisScope scope);

// All three texts for CurrentElement, whatever its kind, and its values into the value
// memory (V1, V2, ... in the order shown); false for a kind that has nothing to show.
bool AnalyseElement(Workspace& ws);

// The texts of the way from `from` to `to`: distance, dx, dy (dz when not 0) and direction;
// the values go to the value memory as well.
void AnalyseDistance(Workspace& ws, const std::array<double, 3>& from, const std::array<double, 3>& to);

}  // namespace nvx
