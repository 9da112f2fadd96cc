// The Lines menu: lines by points, angles and tangents, rectangles, offsets, chamfers, polylines.
#include <cmath>
#include <numbers>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/DeleteElements.h"
#include "geometry/ElementCreators.h"
#include "geometry/Intersections.h"
#include "geometry/Offsets.h"
#include "geometry/TangentLines.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandHelpers.h"
#include "interaction/DialogBuilders.h"

namespace nvx {

namespace {

// Text numbers for prompts, warnings and dialog labels; each is passed to Advance,
// CompleteCommand, WarnValue or a dialog field, which show the matching text.
constexpr int kZeroLength = 8;             // "Zero Length not allowed"
constexpr int kIndicateSide = 39;          // "Indicate Offset Side"
constexpr int kPickArc = 47;               // "Pick Arc"
constexpr int kPickFirstArc = 61;          // "Pick First Arc"
constexpr int kPickFirstLine = 63;         // "Pick First Line"
constexpr int kPickFirstPoint = 64;        // "Pick First Point"
constexpr int kLineRequired = 69;          // "Pick Line Required"
constexpr int kPickLineToOffset = 71;      // "Pick Line to Offset"
constexpr int kPickLine = 72;              // "Pick Line"
constexpr int kPickPoint = 78;             // "Pick Point"
constexpr int kPickSecondArc = 80;         // "Pick Second Arc"
constexpr int kPickSecondLine = 82;        // "Pick Second Line"
constexpr int kPickSecondPoint = 83;       // "Pick Second Point"
constexpr int kLengthLabel = 126;          // "Length"
constexpr int kAngleLabel = 1036;          // "Angle"
constexpr int kXPosition = 265;            // "X Position"
constexpr int kYPosition = 266;            // "Y Position"
constexpr int kOffsetDistance = 1125;      // "Offset Distance"
constexpr int kRadiusBelowLength = 292;    // "Radius must be less than Length"

// Degrees to radians, for example 90 gives pi / 2.
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The marker hook is optional, so a picked point is only marked when a host has set it.
void MarkPicked(Workspace& ws, const PickPoint3& p) {
  if (ws.hooks.markPoint) ws.hooks.markPoint(p.x, p.y, p.z);
}

// Step 1 takes the first point; the second point then calls `done`.
template <void (*Done)(CommandEngine&)>
void TwoPoints(CommandEngine& e) {
  Workspace& ws = e.ws();
  if (ws.command.CommandStep == 1) {
    // Step 1 drops any points left by an earlier run, so `Done` reads `points[0]` and `points[1]`
    // as this run's two picks.
    ws.command.points.clear();
    MarkPicked(ws, e.PickPointInto(1));
    e.Advance(kPickSecondPoint);
    return;
  }
  // The second step never advances by itself: `Done` must complete the command or open a dialog
  // whose accept function completes it.
  e.PickPointInto(2);
  Done(e);
}

void LinePointPoint(CommandEngine& e) {
  const std::vector<PickPoint3>& p = e.state().points;
  // Each end keeps its own picked z, and equal picks are not rejected here.
  AddLine(e.ws(), p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z);
  e.CompleteCommand(kPickFirstPoint);
}

void RectangleByPoints(CommandEngine& e) {
  Workspace& ws = e.ws();
  const PickPoint3 a = e.state().points[0], b = e.state().points[1];
  // Corners sharing an x or a y give a rectangle with no width or height, for example (0, 0) and
  // (5, 0).
  if (a.x == b.x || a.y == b.y) {
    WarnValue(ws, kZeroLength);
  } else {
    // Anticlockwise from the first corner whatever the corners' order, so the outline chains.
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const double z = a.z;
    // For picks (4, 3) and (1, 1): x0 = 1, x1 = 4, y0 = 1, y1 = 3, so the edges run
    // (1,1)-(4,1)-(4,3)-(1,3)-(1,1), all at the first pick's z.
    AddLine(ws, x0, y0, z, x1, y0, z);
    AddLine(ws, x1, y0, z, x1, y1, z);
    AddLine(ws, x1, y1, z, x0, y1, z);
    AddLine(ws, x0, y1, z, x0, y0, z);
  }
  // Both branches restart at the first-point prompt, so a warning does not end the command.
  e.CompleteCommand(kPickFirstPoint);
}

void AskHorizontal(CommandEngine& e) {
  // The two picks only give the x extent; the y is asked for, prefilled with the last one typed.
  e.OpenDialog(MakeDialog(e.ws(), DialogKind::OneValue, 1102, {{kYPosition, e.state().memory.horizontalY}}));
}

void AskVertical(CommandEngine& e) {
  e.OpenDialog(MakeDialog(e.ws(), DialogKind::OneValue, 1105, {{kXPosition, e.state().memory.verticalX}}));
}

void AcceptHorizontal(CommandEngine& e, const DialogValues& v) {
  CommandState& s = e.state();
  s.memory.horizontalY = v[0];
  // The line runs from the first pick's x to the second's at the typed y and the first pick's z;
  // without two points the value is still remembered but nothing is drawn.
  if (s.points.size() >= 2) AddLine(e.ws(), s.points[0].x, v[0], s.points[0].z, s.points[1].x, v[0], s.points[0].z);
  e.CompleteCommand(kPickFirstPoint);
}

void AcceptVertical(CommandEngine& e, const DialogValues& v) {
  CommandState& s = e.state();
  s.memory.verticalX = v[0];
  // As for horizontal lines, with x typed and y taken from the two picks.
  if (s.points.size() >= 2) AddLine(e.ws(), v[0], s.points[0].y, s.points[0].z, v[0], s.points[1].y, s.points[0].z);
  e.CompleteCommand(kPickFirstPoint);
}

void PointAngle(CommandEngine& e) {
  // Only one point is picked before the dialog opens with the last length and angle.
  e.state().points.clear();
  e.PickPointInto(1);
  const DialogMemory& m = e.state().memory;
  e.OpenDialog(MakeDialog(e.ws(), DialogKind::TwoValues, 1104,
                          {{kLengthLabel, m.lineLength}, {kAngleLabel, m.lineAngle}}));
}

void AcceptPointAngle(CommandEngine& e, const DialogValues& v) {
  CommandState& s = e.state();
  s.memory.lineLength = v[0];
  s.memory.lineAngle = v[1];
  // `v[0] > 0` also turns away negative and NaN lengths. Length 10 at 30 degrees from (0, 0) ends
  // at (8.66, 5), and the line is always drawn at z 0.
  if (v[0] > 0 && !s.points.empty()) {
    const PickPoint3 p = s.points.front();
    AddLine(e.ws(), p.x, p.y, 0, p.x + v[0] * std::cos(Radians(v[1])), p.y + v[0] * std::sin(Radians(v[1])), 0);
  } else {
    WarnValue(e.ws(), kZeroLength);
  }
  e.CompleteCommand(kPickPoint);
}

void PointArc(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  // Step 1 takes the point, step 2 the arc, and any later step chooses among the offered tangent
  // lines.
  if (s.CommandStep == 1) {
    s.points.clear();
    MarkPicked(ws, e.PickPointInto(1));
    e.Advance(kPickArc);
  } else if (s.CommandStep == 2) {
    if (!e.PickElementInto(2, PickKind::Arc)) return;
    const PickPoint3 p = s.points.front();
    const Circle arc = CircleOfElement(ws, s.secondPick);
    // From a point on the circle both tangents shrink to that point: there is no line to offer.
    if (std::fabs(std::hypot(p.x - arc.x, p.y - arc.y) - std::fabs(arc.r)) <= Tolerance(ws)) {
      e.ReportGeometryError(GeometryError::TangencyImpossible);
      return;
    }
    // The point is passed as a circle of radius 0, so one tangent routine serves point-to-arc and
    // arc-to-arc.
    const CandidateResult result = TangentLineCandidates(ws, Circle{p.x, p.y, 0}, p.z, arc, CentreZ(ws, s.secondPick));
    e.OfferCandidates(result, CandidateKind::Line, kLineRequired);
  } else {
    e.ChooseCandidate(kPickPoint);
  }
}

void ArcArc(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (s.CommandStep == 1) {
    // A missed or wrong-kind pick leaves step 1 in place for another try.
    if (e.PickElementInto(1, PickKind::Arc)) e.Advance(kPickSecondArc);
  } else if (s.CommandStep == 2) {
    if (!e.PickElementInto(2, PickKind::Arc)) return;
    const CandidateResult result = TangentLineCandidates(ws, CircleOfElement(ws, s.firstPick), CentreZ(ws, s.firstPick),
                                                         CircleOfElement(ws, s.secondPick), CentreZ(ws, s.secondPick));
    e.OfferCandidates(result, CandidateKind::Line, kLineRequired);
  } else {
    e.ChooseCandidate(kPickFirstArc);
  }
}

void ArcAngle(CommandEngine& e) {
  CommandState& s = e.state();
  // Step 3 is reached only through the candidates offered in AcceptArcAngle.
  if (s.CommandStep == 3) {
    e.ChooseCandidate(kPickArc);
    return;
  }
  // A failed pick returns with the step unchanged, so the arc can be picked again.
  if (!e.PickElementInto(1, PickKind::Arc)) return;
  e.OpenDialog(MakeDialog(e.ws(), DialogKind::TwoValues, 1100,
                          {{kLengthLabel, s.memory.arcLineLength}, {kAngleLabel, s.memory.arcLineAngle}}));
}

void AcceptArcAngle(CommandEngine& e, const DialogValues& v) {
  // If the picked arc has gone meanwhile, the command restarts and no value is stored.
  if (RestartIfPickGone(e)) return;
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  s.memory.arcLineLength = v[0];
  s.memory.arcLineAngle = v[1];
  // The negated test also catches a NaN length.
  if (!(v[0] > 0) || s.firstPick == 0) {
    WarnValue(ws, kZeroLength);
    e.CompleteCommand(kPickArc);
    return;
  }
  const Circle c = CircleOfElement(ws, s.firstPick);
  const double z = CentreZ(ws, s.firstPick);
  const double a = Radians(v[1]);
  // The tangent points sit a quarter turn either side of the line's direction. For centre (0, 0),
  // radius 2 and angle 0: t1 = (0, 2), t2 = (0, -2); with length 5 the lines end at (5, 2) and (5,
  // -2).
  const Point3 t1{c.x + c.r * std::cos(a + std::numbers::pi / 2), c.y + c.r * std::sin(a + std::numbers::pi / 2), z};
  const Point3 t2{c.x + c.r * std::cos(a + 3 * std::numbers::pi / 2), c.y + c.r * std::sin(a + 3 * std::numbers::pi / 2), z};
  const double dx = v[0] * std::cos(a), dy = v[0] * std::sin(a);
  // With the option set, both tangent lines are offered to choose from; otherwise the one nearer
  // the arc's pick is drawn directly.
  if (ws.options.SelectArcAngle > 0) {
    CandidateResult result;
    {
      CandidateWriter writer(ws);
      for (const Point3& t : {t1, t2}) writer.AddLineCandidate(t, {t.x + dx, t.y + dy, z});
      result = writer.Result();
    }
    // The dialog closed the picks' highlight with the step; the candidates take step 3.
    e.OfferCandidates(result, CandidateKind::Line, kLineRequired);
    return;
  }
  const double qx = s.pick1.projectionX, qy = s.pick1.projectionY;
  // The pick's projection onto the arc decides which tangent point wins, and an exact tie takes
  // t1.
  const bool firstNearer = std::hypot(t1.x - qx, t1.y - qy) <= std::hypot(t2.x - qx, t2.y - qy);
  const Point3 t = firstNearer ? t1 : t2;
  AddLine(ws, t.x, t.y, z, t.x + dx, t.y + dy, z);
  e.CompleteCommand(kPickArc);
}

void Perpendicular(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (s.CommandStep == 1) {
    // Step 1 takes the line; step 2 takes the point.
    if (e.PickElementInto(1, PickKind::Line)) e.Advance(kPickPoint);
    return;
  }
  if (RestartIfPickGone(e)) return;
  s.points.clear();
  const PickPoint3 p = e.PickPointInto(2);
  const LineNormalForm line = LineOfElement(ws, s.firstPick);
  // The foot of the perpendicular: the point moved along the normal onto the line.
  const double d = p.x * line.s - p.y * line.c - line.k;
  const double fx = p.x - d * line.s, fy = p.y + d * line.c;
  // A point already on the line has no perpendicular to draw.
  if (std::hypot(fx - p.x, fy - p.y) == 0) {
    WarnValue(ws, kZeroLength);
  } else {
    // The line is drawn at the picked point's z.
    AddLine(ws, p.x, p.y, p.z, fx, fy, p.z);
  }
  e.CompleteCommand(kPickLine);
}

void Offset(CommandEngine& e) {
  CommandState& s = e.state();
  if (s.CommandStep == 1) {
    if (e.PickElementInto(1, PickKind::Line)) e.Advance(kIndicateSide);
    return;
  }
  if (RestartIfPickGone(e)) return;
  // The raw cursor position, not a snapped point, gives the side to offset towards.
  s.points = {{s.cursorX, s.cursorY, 0}};
  e.OpenDialog(MakeDialog(e.ws(), DialogKind::OneValue, 1103, {{kOffsetDistance, s.memory.lineOffset}}));
}

void AcceptOffset(CommandEngine& e, const DialogValues& v) {
  if (RestartIfPickGone(e)) return;
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  // The sign is dropped because the side comes from the indicated point, not from the distance.
  const double distance = std::fabs(v[0]);
  s.memory.lineOffset = distance;
  const int line = s.firstPick;
  if (distance == 0 || line == 0 || s.points.empty()) {
    WarnValue(ws, kZeroLength);
    e.CompleteCommand(kPickLineToOffset);
    return;
  }
  // P[1..3] are the line's start and P[4..6] its end.
  const auto P = ws.store[line].P;
  const LineOffset moved =
      OffsetLineTowards({P[1], P[2], P[3]}, {P[4], P[5], P[6]}, {s.points[0].x, s.points[0].y}, distance);
  if (!moved.Found()) {
    e.ReportGeometryError(moved.error);
    return;
  }
  if (s.toggles.CopyMode) {
    // A hand-rough line keeps its half width where a line keeps its end z: the copy is level.
    const bool handLine = DecodeType(ws.store[line].code) == element_type::kHandLine;
    AddLine(ws, moved.start.x, moved.start.y, moved.start.z, moved.end.x, moved.end.y,
            handLine ? moved.start.z : moved.end.z);
  } else {
    s.firstPick = 0;  // it moves: nothing to un-highlight where it was
    // The erase must come before the coordinates change, or it would clear the image at the new
    // place and leave the old one on screen.
    LoadElem(ws, line);
    if (ws.hooks.eraseCurrentElement) ws.hooks.eraseCurrentElement();
    // P[0] is set to 0 and the moved ends overwrite the old ones; SaveElem writes them back into
    // the same slot.
    ws.CurrentElement.P = {0, moved.start.x, moved.start.y, moved.start.z, moved.end.x, moved.end.y, moved.end.z};
    SaveElem(ws, line);
    if (ws.hooks.drawCurrentElement) ws.hooks.drawCurrentElement();
  }
  e.CompleteCommand(kPickLineToOffset);
}

void Chamfer(CommandEngine& e) {
  CommandState& s = e.state();
  if (s.CommandStep == 1) {
    if (e.PickElementInto(1, PickKind::Line)) e.Advance(kPickSecondLine);
    return;
  }
  // Picking the first line again only beeps, leaving the step unchanged.
  if (PickElement(e.ws(), e.PickScope()).element == s.firstPick) {
    e.Beep();
    return;
  }
  if (!e.PickElementInto(2, PickKind::Line)) return;
  // The two chamfer distances are prefilled with the values last used.
  e.OpenDialog(MakeDialog(e.ws(), DialogKind::TwoValues, 1056, {{1088, s.memory.chamfer1}, {1155, s.memory.chamfer2}}));
}

// The chamfer's end on one line: the line is cut back from the corner X by `distance` on the
// side it was picked, and the cut end returned.
Point3 CutBack(Workspace& ws, int line, double qx, double qy, const Point2& x, double distance) {
  LoadElem(ws, line);
  auto& P = ws.CurrentElement.P;
  // `toStart` points from the pick to the start, `fromCorner` from the corner to the pick.
  // Rounding to a tenth of a degree hides floating noise. For corner (0, 0), pick (2, 0) and start
  // (5, 0), both are 0, so the end is moved.
  const double toStart = std::atan2(P[2] - qy, P[1] - qx);
  const double fromCorner = std::atan2(qy - x.y, qx - x.x);
  const double difference = std::round((fromCorner - toStart) * 180 / std::numbers::pi * 10) / 10;
  Point3 cut;
  if (difference == 0 || std::fabs(difference) == 360) {
    // The start lies on the picked side: the end moves to the cut.
    cut = {x.x + distance * std::cos(toStart), x.y + distance * std::sin(toStart), P[6]};
    P[4] = cut.x;
    P[5] = cut.y;
  } else {
    const double toEnd = std::atan2(P[5] - qy, P[4] - qx);
    // Otherwise the start lies on the corner side of the pick and is moved, keeping the start's z.
    cut = {x.x + distance * std::cos(toEnd), x.y + distance * std::sin(toEnd), P[3]};
    P[1] = cut.x;
    P[2] = cut.y;
  }
  SaveElem(ws, line);
  return cut;
}

void AcceptChamfer(CommandEngine& e, const DialogValues& v) {
  if (RestartIfPickGone(e)) return;
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  s.memory.chamfer1 = v[0];
  s.memory.chamfer2 = v[1];
  const int first = s.firstPick, second = s.secondPick;
  // A zero distance would leave a line with no cut, so it only beeps.
  if (v[0] == 0 || v[1] == 0 || first == 0 || second == 0) {
    e.Beep();
    e.CompleteCommand(kPickFirstLine);
    return;
  }
  const PointResult corner =
      IntersectLines(LineOfElement(ws, first).Equation(), LineOfElement(ws, second).Equation(), Tolerance(ws));
  if (!corner.Found()) {
    e.ReportGeometryError(corner.error);
    return;
  }
  // Both picks are cleared before the lines change, so nothing is un-highlighted at the old
  // positions.
  s.firstPick = s.secondPick = 0;
  for (const int line : {first, second}) {
    LoadElem(ws, line);
    if (ws.hooks.eraseCurrentElement) ws.hooks.eraseCurrentElement();
  }
  // The undo snapshot is taken after the erase and before CutBack rewrites either line.
  TakeUndoSnapshot(ws, first, second);
  // The chamfer is drawn level at the first line's start z, read before CutBack changes anything.
  const double z = ws.store[first].P[3];
  const Point3 c1 = CutBack(ws, first, s.pick1.projectionX, s.pick1.projectionY, corner.point, std::fabs(v[0]));
  const Point3 c2 = CutBack(ws, second, s.pick2.projectionX, s.pick2.projectionY, corner.point, std::fabs(v[1]));
  for (const int line : {first, second}) {
    LoadElem(ws, line);
    if (ws.hooks.drawCurrentElement) ws.hooks.drawCurrentElement();
  }
  // The chamfer joins the two cut ends.
  const int chamfer = AddLine(ws, c1.x, c1.y, z, c2.x, c2.y, z);
  RememberCreated(ws, chamfer);
  e.CompleteCommand(kPickFirstLine);
}

void LineValues(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  // The picked point is both the dialog's default and the start of the first segment.
  s.currentPoint = e.PickPointInto(1);
  ValueDialog dialog = MakeDialog(ws, DialogKind::EndpointValues, 293, {{1180, s.currentPoint.x}, {1182, s.currentPoint.y}},
                                  {295, 296}, s.memory.endpointOption);  // "Absolute", "Incremental"
  dialog.optionTitle = ws.Text(294);  // "Position"
  // In incremental mode the fields show the last offsets rather than the picked position.
  if (s.memory.endpointOption == 1) {
    dialog.fields[0].text = CommandEngine::FieldText(s.memory.endpointX);
    dialog.fields[1].text = CommandEngine::FieldText(s.memory.endpointY);
  }
  // The dialog stays open, so each accept adds one more segment from where the last one ended.
  dialog.staysOpen = true;
  e.OpenDialog(std::move(dialog));
}

void AcceptLineValues(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  s.memory.endpointX = v[0];
  s.memory.endpointY = v[1];
  s.memory.endpointOption = v.option;
  const PickPoint3 from = s.currentPoint;
  // In incremental mode (option 1), from (1, 1) with values (3, 0) the line ends at (4, 1); in
  // absolute mode the values are the end itself. z is always 0.
  const PickPoint3 to = v.option == 1 ? PickPoint3{from.x + v[0], from.y + v[1], 0} : PickPoint3{v[0], v[1], 0};
  // An entry that lands on the current point draws nothing and keeps the point.
  if (to.x != from.x || to.y != from.y) {
    AddLine(ws, from.x, from.y, 0, to.x, to.y, 0);
    s.currentPoint = to;
  }
  // The command only completes once the dialog has closed.
  if (!s.dialog) e.CompleteCommand(kPickPoint);
}

// The five datum locations, each as the lower-left corner's offset in widths and heights.
struct Datum {
  const char* caption;
  double widths, heights;
};
const Datum kDatums[] = {
    {"Lower Left", 0, 0}, {"Upper Left", 0, -1}, {"Upper Right", -1, -1}, {"Lower Right", -1, 0}, {"Centre", -0.5, -0.5},
};

void StartRectangleValues(CommandEngine& e) {
  Workspace& ws = e.ws();
  // The command starts with no prompt because all its input comes from the dialog.
  e.StartCommand(command::kRectangleValues, 0);
  const DialogMemory& m = ws.command.memory;
  ValueDialog dialog = MakeDialog(ws, DialogKind::RectangleValues, 285,
                                  {{287, m.rectangleX}, {288, m.rectangleY}, {289, m.rectangleA},
                                   {290, m.rectangleB}, {291, m.rectangleRadius}});
  dialog.optionTitle = ws.Text(286);  // "Datum Location"
  for (const Datum& datum : kDatums) dialog.options.push_back(datum.caption);
  dialog.option = m.rectangleDatum;
  // The datum and the two lengths share their labels: say which way each one goes.
  dialog.fields[0].label += " " + ws.Text(1180);  // "X"
  dialog.fields[1].label += " " + ws.Text(1182);  // "Y"
  dialog.fields[2].label += " " + ws.Text(1180);
  dialog.fields[3].label += " " + ws.Text(1182);
  // Repeat Last opens it again for the next rectangle, except in Dos-style input.
  dialog.staysOpen = !ws.menus.Checked("mnuHDosStyle");
  e.OpenDialog(std::move(dialog));
}

void AcceptRectangleValues(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  DialogMemory& m = ws.command.memory;
  // Negative sizes and radius are taken as positive.
  const double a = std::fabs(v[2]), b = std::fabs(v[3]), r = std::fabs(v[4]);
  m.rectangleX = v[0];
  m.rectangleY = v[1];
  m.rectangleA = a;
  m.rectangleB = b;
  m.rectangleRadius = r;
  // Clamping keeps the option a valid index into the five kDatums entries.
  m.rectangleDatum = std::clamp(v.option, 0, 4);
  // Each side must hold two corner arcs: sizes 10 by 4 with radius 3 fail because 4 < 6. The
  // dialog's values are kept, but nothing is drawn.
  if (a < 2 * r || b < 2 * r || a == 0 || b == 0) {
    WarnValue(ws, a == 0 || b == 0 ? kZeroLength : kRadiusBelowLength);
    return;
  }
  const Datum& datum = kDatums[static_cast<std::size_t>(m.rectangleDatum)];
  const double x0 = v[0] + datum.widths * a, y0 = v[1] + datum.heights * b, x1 = x0 + a, y1 = y0 + b;
  WithOneFit(ws, [&] {
    // Going anticlockwise from the bottom edge, a straight edge is skipped when its side is
    // exactly 2r so that the two arcs meet, and each arc is skipped when r is 0, leaving square
    // corners.
    if (a > 2 * r) AddLine(ws, x0 + r, y0, 0, x1 - r, y0, 0);
    if (r != 0) AddArc(ws, x1 - r, y0 + r, 0, r, 270, 360);
    if (b > 2 * r) AddLine(ws, x1, y0 + r, 0, x1, y1 - r, 0);
    if (r != 0) AddArc(ws, x1 - r, y1 - r, 0, r, 0, 90);
    if (a > 2 * r) AddLine(ws, x1 - r, y1, 0, x0 + r, y1, 0);
    if (r != 0) AddArc(ws, x0 + r, y1 - r, 0, r, 90, 180);
    if (b > 2 * r) AddLine(ws, x0, y1 - r, 0, x0, y0 + r, 0);
    if (r != 0) AddArc(ws, x0 + r, y0 + r, 0, r, 180, 270);
  });
}

// Each row ties a command code and menu item to its first prompt, a start function, a pick-step
// function and a dialog accept function; a null slot is a stage that command does not use.
const CommandRow kLineCommands[] = {
    {command::kLinePointPoint, "mnuLPointPoint", kPickFirstPoint, nullptr, TwoPoints<LinePointPoint>, nullptr},
    {command::kLinePointAngle, "mnuLPointAngle", kPickPoint, nullptr, PointAngle, AcceptPointAngle},
    {command::kLinePointArc, "mnuLPointArc", kPickPoint, nullptr, PointArc, nullptr},
    {command::kLineArcAngle, "mnuLArcAngle", kPickArc, nullptr, ArcAngle, AcceptArcAngle},
    {command::kRectanglePoints, "mnuLRectanglePoints", kPickFirstPoint, nullptr, TwoPoints<RectangleByPoints>, nullptr},
    {command::kLineHorizontal, "mnuLHorizontal", kPickFirstPoint, nullptr, TwoPoints<AskHorizontal>, AcceptHorizontal},
    {command::kLineVertical, "mnuLVertical", kPickFirstPoint, nullptr, TwoPoints<AskVertical>, AcceptVertical},
    {command::kLineOffset, "mnuLOffset", kPickLineToOffset, nullptr, Offset, AcceptOffset},
    {command::kChamfer, "mnuLChamfer", kPickFirstLine, nullptr, Chamfer, AcceptChamfer},
    {command::kLineArcArc, "mnuLArcArc", kPickFirstArc, nullptr, ArcArc, nullptr},
    {command::kLineValues, "mnuLValues", kPickPoint, nullptr, LineValues, AcceptLineValues},
    {command::kPerpendicular, "mnuLPerpendicular", kPickLine, nullptr, Perpendicular, nullptr},
    {command::kRectangleValues, "mnuLRectangleValues", 0, StartRectangleValues, nullptr, AcceptRectangleValues},
};

}  // namespace

// Hands the table out as a span over the static array.
std::span<const CommandRow> LineCommands() { return kLineCommands; }

}  // namespace nvx
