// The analysis texts of each kind of element, of backplot moves and of measured distances.
#include "core/ElementAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr int kZItem = 1006;          // "  Z:"
constexpr int kZLabel = 1184;         // "Z"
constexpr int kRadiusLabel = 1135;    // "Rad:"
constexpr int kStartAngleLabel = 1151;  // "Sa:"
constexpr int kEndAngleLabel = 1079;  // "Ea:"
constexpr int kStartSuffix = 1150;    // "s:"
constexpr int kEndSuffix = 1078;      // "e:"
constexpr int kLengthLabel = 1098;    // "L:"
constexpr int kTaperLabel = 1163;     // "T:"
constexpr int kLineWord = 1106;       // "Line"
constexpr int kArcWord = 1041;        // "Arc"
constexpr int kDistanceLabel = 1002;  // "Distance:"
// Labels that have no numbered text of their own.
constexpr char kPointWord[] = "Point";
constexpr char kHatchWord[] = "Hatch";
constexpr char kTextWord[] = "Text";
constexpr char kDimensionWord[] = "Dimension";
constexpr char kAngleLabel[] = "Ang:";
constexpr char kWidthLabel[] = "W:";
constexpr char kHeightLabel[] = "H:";

// Items stay short: a number shows at most this many characters.
constexpr std::size_t kAnalysisWidth = 8;
// Decimals the analysis shows; a value that rounds to 0 there is shown as 0, not "-0.0".
constexpr int kShownPlaces = 4;
// A dimension's colour field of this or more marks the radius and length leaders.
constexpr int kLeaderColour = 1000;
constexpr double kFullTurn = 360;
constexpr char kItemGap[] = "  ";
constexpr char kLayerGap[] = "    ";

// The three texts of one analysis and its values in the order shown.
struct Analysis {
  std::string text1, text2, text3;
  std::vector<double> values;

  // Appends "label" directly followed by the value to `text`, after `gap` when `text` holds
  // items already. One call per item, so that the values keep the order shown.
  void Add(std::string& text, const std::string& label, double value, const char* gap = kItemGap) {
    if (!text.empty()) text += gap;
    text += label + FormatAnalysisValue(value);
    values.push_back(value);
  }
};

double Degrees360(double degrees) {
  const double reduced = std::fmod(degrees, kFullTurn);
  return reduced < 0 ? reduced + kFullTurn : reduced;
}

const std::string& LayerName(const Workspace& ws, int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return ws.layers.LayerName[static_cast<std::size_t>(layer)];
}

// All three texts, and the values into the value memory.
void Publish(Workspace& ws, Analysis&& a) {
  ws.analysis.AnalysisText1 = std::move(a.text1);
  ws.analysis.AnalysisText2 = std::move(a.text2);
  ws.analysis.AnalysisText3 = std::move(a.text3);
  // V0 stays pi; the values of the last analysis follow, the rest of the memory emptied.
  for (std::size_t i = 1; i < ws.valueMemory.size(); ++i)
    ws.valueMemory[i] = i - 1 < a.values.size() ? a.values[i - 1] : 0.0;
}

Analysis PointTexts(const Workspace& ws, double x, double y, double z, int layer, AnalysisScope scope) {
  Analysis a;
  a.Add(a.text2, "X:", x);
  a.Add(a.text2, "Y:", y);
  if (scope == AnalysisScope::Element) {
    a.Add(a.text2, ws.Text(kZItem), z, "");  // the label brings its own gap
    a.text2 += kItemGap + LayerName(ws, layer);
  }
  return a;
}

Analysis ArcTexts(const Workspace& ws, const ArcFigures& arc, int layer, AnalysisScope scope) {
  Analysis a;
  a.Add(a.text2, "X:", arc.centreX);
  a.Add(a.text2, "Y:", arc.centreY);
  if (scope == AnalysisScope::Element) a.Add(a.text2, ws.Text(kZLabel) + ":", arc.z);
  a.Add(a.text2, ws.Text(kRadiusLabel), arc.radius);
  a.Add(a.text2, ws.Text(kStartAngleLabel), Degrees360(arc.startAngle));
  a.Add(a.text2, ws.Text(kEndAngleLabel), Degrees360(arc.endAngle));
  const std::string s = ws.Text(kStartSuffix), e = ws.Text(kEndSuffix);
  a.Add(a.text3, "X" + s, arc.startX);
  a.Add(a.text3, "Y" + s, arc.startY);
  a.Add(a.text3, "X" + e, arc.endX);
  a.Add(a.text3, "Y" + e, arc.endY);
  if (arc.taper) {
    a.Add(a.text3, ws.Text(kTaperLabel), *arc.taper);
  } else {
    const double length = 2 * std::numbers::pi * arc.radius * (arc.endAngle - arc.startAngle) / kFullTurn;
    a.Add(a.text3, ws.Text(kLengthLabel), length);
  }
  if (scope == AnalysisScope::Element) a.text3 += kLayerGap + LayerName(ws, layer);
  return a;
}

// ---- One function per kind of element, each reading CurrentElement ----

Analysis PointElement(const Workspace& ws) {
  const ElementBuffer& c = ws.CurrentElement;
  Analysis a = PointTexts(ws, c.P[1], c.P[2], c.P[3], c.layer, AnalysisScope::Element);
  a.text1 = std::string(kPointWord) + " ";
  return a;
}

Analysis ArcElement(const Workspace& ws) {
  const ElementBuffer& c = ws.CurrentElement;
  const double radius = std::fabs(c.P[4]);
  ArcFigures arc;
  arc.centreX = c.P[1];
  arc.centreY = c.P[2];
  arc.z = c.P[3];
  arc.radius = radius;
  arc.startAngle = c.P[5];
  arc.endAngle = c.P[6];
  arc.startX = c.P[1] + radius * std::cos(PBDEGTORAD(c.P[5]));
  arc.startY = c.P[2] + radius * std::sin(PBDEGTORAD(c.P[5]));
  arc.endX = c.P[1] + radius * std::cos(PBDEGTORAD(c.P[6]));
  arc.endY = c.P[2] + radius * std::sin(PBDEGTORAD(c.P[6]));
  if (c.colour == kTaperColour) arc.taper = c.taperValue;
  Analysis a = ArcTexts(ws, arc, c.layer, AnalysisScope::Element);
  a.text1 = ws.Text(kArcWord) + " ";
  return a;
}

// Lines, hand-rough lines and hatch lines: ends, then length, direction (and width) and layer.
Analysis LineLike(const Workspace& ws, const std::string& word, double endZ, std::optional<double> width) {
  const ElementBuffer& c = ws.CurrentElement;
  const auto& P = c.P;
  Analysis a;
  a.text1 = word + " ";
  const std::string s = ws.Text(kStartSuffix), e = ws.Text(kEndSuffix);
  a.Add(a.text2, "X" + s, P[1]);
  a.Add(a.text2, "Y" + s, P[2]);
  a.Add(a.text2, "X" + e, P[4]);
  a.Add(a.text2, "Y" + e, P[5]);
  a.Add(a.text3, ws.Text(kLengthLabel), std::hypot(P[4] - P[1], P[5] - P[2], endZ - P[3]));
  a.Add(a.text3, kAngleLabel, PBRADTODEG(PBANG(P[4] - P[1], P[5] - P[2])));
  if (width) a.Add(a.text3, kWidthLabel, *width);
  a.text3 += kLayerGap + LayerName(ws, c.layer);
  return a;
}

Analysis LineElement(const Workspace& ws) { return LineLike(ws, ws.Text(kLineWord), ws.CurrentElement.P[6], {}); }

// A hand-rough line lies at its start's z; P6 is half its width.
Analysis HandLineElement(const Workspace& ws) {
  const auto& P = ws.CurrentElement.P;
  return LineLike(ws, ws.Text(kLineWord), P[3], 2 * P[6]);
}

Analysis HatchElement(const Workspace& ws) { return LineLike(ws, kHatchWord, ws.CurrentElement.P[6], {}); }

// A text without a height of its own is drawn at the dimension height.
Analysis TextElement(const Workspace& ws) {
  const ElementBuffer& c = ws.CurrentElement;
  const double height = PBROUND(c.P[3], kShownPlaces) == 0 ? ws.user.annotation.DimHeight : c.P[3];
  Analysis a;
  a.text1 = std::string(kTextWord) + " ";
  a.Add(a.text2, "X:", c.P[1]);
  a.Add(a.text2, "Y:", c.P[2]);
  a.Add(a.text2, kHeightLabel, height);
  a.text3 = c.text + kLayerGap + LayerName(ws, c.layer);
  return a;
}

// The kind of a dimension and the value it shows.
struct DimensionValue {
  const char* kind;
  const char* label;
  double value;
};

DimensionValue MeasuredValue(const ElementBuffer& c) {
  const auto& P = c.P;
  const bool leader = c.colour >= kLeaderColour;
  if (c.type == element_type::kDimension && leader) return {"Radius", "Rad:", std::fabs(P[4])};
  if (c.type == element_type::kDimension2 && leader) return {"Length", "L:", std::fabs(P[4])};
  if (c.type == element_type::kDimension2) return {"Angle", kAngleLabel, std::fabs(P[4] - P[3])};
  // A linear dimension measures across when its label stands between the two points in x
  // (the label's x was moved to their middle), else up.
  if (P[5] > std::min(P[1], P[3]) && P[5] < std::max(P[1], P[3])) return {"Horizontal", "L:", std::fabs(P[3] - P[1])};
  return {"Vertical", "L:", std::fabs(P[4] - P[2])};
}

Analysis DimensionElement(const Workspace& ws) {
  const ElementBuffer& c = ws.CurrentElement;
  const DimensionValue measured = MeasuredValue(c);
  Analysis a;
  a.text1 = std::string(kDimensionWord) + " ";
  a.text2 = measured.kind;
  a.Add(a.text2, measured.label, measured.value);
  a.text2 += kItemGap + LayerName(ws, c.layer);
  return a;
}

struct KindAnalysis {
  int type;
  Analysis (*analyse)(const Workspace&);
};

const KindAnalysis kKinds[] = {
    {element_type::kPoint, PointElement},         {element_type::kLine, LineElement},
    {element_type::kArc, ArcElement},             {element_type::kHandLine, HandLineElement},
    {element_type::kWideArc, ArcElement},         {element_type::kDimension, DimensionElement},
    {element_type::kDimension2, DimensionElement}, {element_type::kHatch, HatchElement},
    {element_type::kText, TextElement},
};

}  // namespace

std::string FormatAnalysisValue(double value) {
  if (PBROUND(value, kShownPlaces) == 0) value = 0;
  std::string text = FormatDecimals(value, 1, kShownPlaces);
  if (text.size() > kAnalysisWidth) text.resize(kAnalysisWidth);
  if (text.back() == '.') text.pop_back();
  return text;
}

void AnalysePoint(Workspace& ws, double x, double y, double z, int layer, AnalysisScope scope) {
  Analysis a = PointTexts(ws, x, y, z, layer, scope);
  ws.analysis.AnalysisText2 = std::move(a.text2);
  ws.analysis.AnalysisText3.clear();
}

void AnalyseArc(Workspace& ws, const ArcFigures& arc, int layer, AnalysisScope scope) {
  Analysis a = ArcTexts(ws, arc, layer, scope);
  ws.analysis.AnalysisText2 = std::move(a.text2);
  ws.analysis.AnalysisText3 = std::move(a.text3);
}

bool AnalyseElement(Workspace& ws) {
  for (const KindAnalysis& kind : kKinds) {
    if (kind.type != ws.CurrentElement.type) continue;
    Publish(ws, kind.analyse(ws));
    return true;
  }
  return false;
}

void AnalyseDistance(Workspace& ws, const std::array<double, 3>& from, const std::array<double, 3>& to) {
  const double dx = to[0] - from[0], dy = to[1] - from[1], dz = to[2] - from[2];
  Analysis a;
  a.Add(a.text2, ws.Text(kDistanceLabel), std::hypot(dx, dy, dz));
  a.Add(a.text3, "dX:", dx);
  a.Add(a.text3, "dY:", dy);
  if (PBROUND(dz, kShownPlaces) != 0) a.Add(a.text3, "dZ:", dz);
  a.Add(a.text3, kAngleLabel, PBRADTODEG(PBANG(dx, dy)));
  Publish(ws, std::move(a));
}

}  // namespace nvx
