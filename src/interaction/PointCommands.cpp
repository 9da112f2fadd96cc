// The Points menu: points at the cursor, on elements, at intersections, on circles and lines.
#include <cmath>
#include <numbers>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/ArcPoints.h"
#include "geometry/ElementCreators.h"
#include "geometry/Intersections.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandHelpers.h"
#include "interaction/DialogBuilders.h"
#include "interaction/Picking.h"

namespace nvx {

namespace {

// Text numbers of prompts, captions and labels; the prompt numbers go to Advance, CompleteCommand,
// ChooseCandidate and the command table, and the others to dialogs, warnings and ws.Text.
constexpr int kSketchPoint = 97;        // "Sketch Point"
constexpr int kPickEndPoint = 60;       // "Pick End Point"
constexpr int kPickMidPoint = 73;       // "Pick Mid Point"
constexpr int kPickArc = 47;            // "Pick Arc"
constexpr int kPickFirstLine = 63;      // "Pick First Line"
constexpr int kPickSecondLine = 82;     // "Pick Second Line"
constexpr int kPickLine = 72;           // "Pick Line"
constexpr int kPickFirstArc = 61;       // "Pick First Arc"
constexpr int kPickSecondArc = 80;      // "Pick Second Arc"
constexpr int kPointRequired = 77;      // "Pick Point Required"
constexpr int kPickCentrePoint = 49;    // "Pick Centre Point"
constexpr int kPickPoint = 78;          // "Pick Point"
constexpr int kZeroRadius = 284;        // "Zero Radius not allowed"
constexpr int kPolarCaption = 1131;     // "Polar Point"
constexpr int kRadiusLabel = 1136;      // "Radius"
constexpr int kAngleLabel = 1036;       // "Angle"
constexpr int kPcdCaption = 274;        // "Pitch Circle Diameter"
constexpr int kPointsOnLineCaption = 279;  // "Points on Line"
constexpr int kChainOption = 281;       // "Chain"
constexpr int kPointsOption = 283;      // "Points"
constexpr int kPointValuesCaption = 914;   // "Point Values"
constexpr int kEnterValues = 909;       // "Enter Values >"

// Degrees to radians for std::cos and std::sin: 90 gives pi/2.
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The point goes at the cursor moved onto the snap grid, at z 0. With grid 10, a cursor at (14,
// 26) gives floor(19/10)*10 = 10 and floor(31/10)*10 = 30, so (10, 30); with no grid value above 0
// the cursor stays as it is.
void Sketch(CommandEngine& e) {
  Workspace& ws = e.ws();
  const Point2 snapped = SnapToGrid(ws, ws.command.cursorX, ws.command.cursorY);
  AddPoint(ws, snapped.x, snapped.y, 0);
}

// The pick's snap point, z included, becomes the point; when nothing of the kind is picked,
// nothing is added.
void EndPoint(CommandEngine& e) {
  if (const auto pick = e.PickOfKind(PickKind::LineOrArc)) AddPoint(e.ws(), pick->snap.x, pick->snap.y, pick->snap.z);
}

void MidPoint(CommandEngine& e) {
  const auto pick = e.PickOfKind(PickKind::LineOrArc);
  if (!pick) return;
  // ElementMidpoint reads CurrentElement, so the picked element has to be loaded into it first; a
  // pick with no midpoint adds nothing.
  LoadElem(e.ws(), pick->element);
  const std::optional<Point3> middle = ElementMidpoint(e.ws().CurrentElement);
  if (middle) AddPoint(e.ws(), middle->x, middle->y, middle->z);
}

void Centre(CommandEngine& e) {
  const auto pick = e.PickOfKind(PickKind::Arc);
  if (!pick) return;
  // An arc record keeps its centre in P1 and P2 and its z in P3, the same fields the arc hit test
  // places.
  const auto& P = e.ws().store[pick->element].P;
  AddPoint(e.ws(), P[1], P[2], P[3]);
}

void LineLine(CommandEngine& e) {
  Workspace& ws = e.ws();
  // Step 1 keeps the first line and asks for the second; a later step intersects the two.
  if (ws.command.CommandStep == 1) {
    if (e.PickElementInto(1, PickKind::Line)) e.Advance(kPickSecondLine);
    return;
  }
  if (!e.PickElementInto(2, PickKind::Line)) return;
  const PointResult crossing = IntersectLines(LineOfElement(ws, ws.command.firstPick).Equation(),
                                              LineOfElement(ws, ws.command.secondPick).Equation(), Tolerance(ws));
  // Parallel or failing lines report the geometry error and return without completing, so no point
  // is added.
  if (!crossing.Found()) {
    e.ReportGeometryError(crossing.error);
    return;
  }
  // The crossing is placed at z 0 whatever the lines' z; completing asks for a first line again.
  AddPoint(ws, crossing.point.x, crossing.point.y, 0);
  e.CompleteCommand(kPickFirstLine);
}

void LineArc(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (s.CommandStep == 1) {
    if (e.PickElementInto(1, PickKind::Line)) e.Advance(kPickArc);
    return;
  }
  // Step 3 is the choice among the two crossings offered below.
  if (s.CommandStep == 3) {
    e.ChooseCandidate(kPickLine);
    return;
  }
  if (!e.PickElementInto(2, PickKind::Arc)) return;
  const LineEquation line = LineOfElement(ws, s.firstPick).Equation();
  const Circle circle = CircleOfElement(ws, s.secondPick);
  std::vector<PickPoint3> points;
  // Selectors +1 and -1 give the two crossings of the line with the circle; if either is missing
  // the error is reported and nothing is offered.
  for (const int selector : {1, -1}) {
    const PointResult crossing = IntersectLineCircle(line, circle, selector, Tolerance(ws));
    if (!crossing.Found()) {
      e.ReportGeometryError(crossing.error);
      return;
    }
    points.push_back(ToPick(crossing.point));
  }
  // Both crossings are offered as candidates, and the command moves on to the choice that step 3
  // handles.
  e.OfferPoints(points, kPointRequired);
}

void ArcArc(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (s.CommandStep == 1) {
    if (e.PickElementInto(1, PickKind::Arc)) e.Advance(kPickSecondArc);
    return;
  }
  if (s.CommandStep == 3) {
    e.ChooseCandidate(kPickFirstArc);
    return;
  }
  // Same shape as LineArc: step 1 keeps the first arc, step 3 chooses a crossing, and this step
  // intersects the two full circles.
  if (!e.PickElementInto(2, PickKind::Arc)) return;
  const Circle a = CircleOfElement(ws, s.firstPick), b = CircleOfElement(ws, s.secondPick);
  std::vector<PickPoint3> points;
  for (const int selector : {1, -1}) {
    // The crossing overwrites the distance it is given, so each selector starts afresh.
    const CircleCrossing crossing = IntersectCircles(a, b, CentreDistance(a, b), selector, Tolerance(ws));
    if (!crossing.Found()) {
      e.ReportGeometryError(crossing.error);
      return;
    }
    points.push_back(ToPick(crossing.point));
  }
  e.OfferPoints(points, kPointRequired);
}

void StartPointValues(CommandEngine& e) {
  Workspace& ws = e.ws();
  e.StartCommand(command::kPointValues, 0);
  // With the mnuHDosStyle menu item checked, the values are typed on the input line, which starts
  // out holding the last entry, and the inputChanged hook is told of it; otherwise a dialog is
  // used.
  if (ws.menus.Checked("mnuHDosStyle")) {
    CommandState& s = ws.command;
    s.CommandStep = 0;
    s.InputKind = input_kind::kPointValues;
    e.ShowPromptText(kPointValuesCaption);
    s.input.label = ws.Text(kEnterValues);
    s.input.line = s.input.lastEntry;
    if (ws.hooks.inputChanged) ws.hooks.inputChanged();
    return;
  }
  const auto& p = ws.command.memory.point;
  // The dialog opens with the last accepted point; staysOpen lets several points be entered one
  // after another.
  ValueDialog dialog = MakeDialog(ws, DialogKind::PointValues, kPointValuesCaption,
                                  {{265, p[0]}, {266, p[1]}, {267, p[2]}});  // X, Y and Z Position
  dialog.staysOpen = true;
  e.OpenDialog(std::move(dialog));
}

void AcceptPointValues(CommandEngine& e, const DialogValues& v) {
  // Remembered first, so the next opening shows these values.
  e.ws().command.memory.point = {v[0], v[1], v[2]};
  AddPoint(e.ws(), v[0], v[1], v[2]);
}

void PolarPoint(CommandEngine& e) {
  Workspace& ws = e.ws();
  // The origin point is picked into slot 1 before the radius and angle dialog opens.
  e.PickPointInto(1);
  const DialogMemory& m = ws.command.memory;
  e.OpenDialog(MakeDialog(ws, DialogKind::TwoValues, kPolarCaption,
                          {{kRadiusLabel, m.polarRadius}, {kAngleLabel, m.polarAngle}}));
}

void AcceptPolarPoint(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  // Kept even when the values are refused below.
  s.memory.polarRadius = v[0];
  s.memory.polarAngle = v[1];
  // Without a picked origin nothing is added; a radius of 0 or below is refused with a warning.
  if (!s.points.empty()) {
    if (v[0] > 0) {
      const PickPoint3 origin = s.points.front();
      // The angle is in degrees counter-clockwise from +x: origin (5, 5), radius 10, angle 90
      // gives (5, 15). The point lies at z 0, not at the origin's z.
      AddPoint(ws, origin.x + v[0] * std::cos(Radians(v[1])), origin.y + v[0] * std::sin(Radians(v[1])), 0);
    } else {
      WarnValue(ws, kZeroRadius);
    }
  }
  e.CompleteCommand(kPickPoint);
}

void OnPcd(CommandEngine& e) {
  Workspace& ws = e.ws();
  e.PickPointInto(1);
  const DialogMemory& m = ws.command.memory;
  e.OpenDialog(MakeDialog(ws, DialogKind::PitchCircle, kPcdCaption,
                          {{275, m.pcdRadius}, {276, m.pcdCount}, {277, m.pcdStart}, {278, m.pcdIncrement}},
                          {kChainOption, kPointsOption}, m.pcdOption));
}

void AcceptOnPcd(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  s.memory.pcdRadius = v[0];
  s.memory.pcdCount = v[1];
  s.memory.pcdStart = v[2];
  s.memory.pcdIncrement = v[3];
  s.memory.pcdOption = v.option;
  const double radius = v[0];
  // The count is rounded to a whole number; a missing centre, a radius of exactly 0, or a count of
  // 0 or below or above kScratchSlots * 10000 beeps and ends the command.
  const long count = std::lround(v[1]);
  if (s.points.empty() || radius == 0 || count <= 0 || count > kScratchSlots * 10000) {
    e.Beep();
    e.CompleteCommand(kPickCentrePoint);
    return;
  }
  const PickPoint3 centre = s.points.front();
  // An increment of 0 spreads the points evenly over a full turn: count 4 gives 90 degrees, so
  // radius 10 from start 0 gives (10, 0), (0, 10), (-10, 0) and (0, -10) about the centre.
  const double step = v[3] == 0 ? 360.0 / static_cast<double>(count) : v[3];
  // All points are added inside one WithOneFit call; they lie at the centre's z.
  WithOneFit(ws, [&] {
    for (long i = 0; i < count; ++i) {
      const double angle = Radians(v[2] + static_cast<double>(i) * step);
      AddPoint(ws, centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z);
    }
  });
  e.CompleteCommand(kPickCentrePoint);
}

void OnLine(CommandEngine& e) {
  Workspace& ws = e.ws();
  if (!e.PickElementInto(1, PickKind::Line)) return;
  const DialogMemory& m = ws.command.memory;
  e.OpenDialog(MakeDialog(ws, DialogKind::PointsOnLine, kPointsOnLineCaption, {{280, m.lineCount}},
                          {kChainOption, kPointsOption}, m.lineOption));
}

// The end of a picked line nearer the pick. The pick's snap point is that end unless the
// midpoint toggle moved it to the middle; its other point is always the far end.
PickPoint3 NearerEnd(const Workspace& ws, const PickResult& pick) {
  const ElementRecord& line = ws.store[pick.element];
  const bool handLine = DecodeType(line.code) == element_type::kHandLine;  // its end lies at its start's z
  const PickPoint3 start{line.P[1], line.P[2], line.P[3]};
  const PickPoint3 end{line.P[4], line.P[5], handLine ? line.P[3] : line.P[6]};
  return pick.other.x == start.x && pick.other.y == start.y ? end : start;
}

void AcceptOnLine(CommandEngine& e, const DialogValues& v) {
  // The line picked before the dialog may be gone by the time the values are accepted.
  if (RestartIfPickGone(e)) return;
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  s.memory.lineCount = v[0];
  s.memory.lineOption = v.option;
  const long count = std::lround(v[0]);
  // At least 2 points, since the step divides by count - 1.
  if (count < 2 || count > kScratchSlots * 10000) {
    e.Beep();
    e.CompleteCommand(kPickLine);
    return;
  }
  // The points run from the nearer end to the far one; count 3 on (0, 0) to (10, 0) gives t = 0,
  // 0.5, 1 and x = 0, 5, 10, all at the nearer end's z.
  const PickPoint3 from = NearerEnd(ws, s.pick1), to = s.pick1.other;
  const double parts = static_cast<double>(count - 1);
  WithOneFit(ws, [&] {
    for (long i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / parts;
      AddPoint(ws, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z);
    }
  });
  e.CompleteCommand(kPickLine);
}

void OnCentres(CommandEngine& e) {
  Workspace& ws = e.ws();
  const auto pick = e.PickOfKind(PickKind::Arc);
  if (!pick) return;
  const double radius = ws.store[pick->element].P[4];
  // Gather first: the points made extend the store being walked.
  std::vector<Point3> centres;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& record = ws.store[slot];
    // The radius is compared exactly as stored, sign included; the picked arc matches itself, so
    // its own centre is always among them.
    if (DecodeType(record.code) == element_type::kArc && record.P[4] == radius)
      centres.push_back({record.P[1], record.P[2], record.P[3]});
  }
  WithOneFit(ws, [&] {
    for (const Point3& c : centres) AddPoint(ws, c.x, c.y, c.z);
  });
  e.CompleteCommand(kPickArc);
}

// Each row ties a command code and menu name to its first prompt and handlers: only Point Values
// has a start handler, and the last column takes accepted dialog values.
const CommandRow kPointCommands[] = {
    {command::kSketch, "mnuPSketch", kSketchPoint, nullptr, Sketch, nullptr},
    {command::kEndPoint, "mnuPEndPoint", kPickEndPoint, nullptr, EndPoint, nullptr},
    {command::kMidPoint, "mnuPMidPoint", kPickMidPoint, nullptr, MidPoint, nullptr},
    {command::kCentre, "mnuPCentre", kPickArc, nullptr, Centre, nullptr},
    {command::kPointLineLine, "mnuPLineLine", kPickFirstLine, nullptr, LineLine, nullptr},
    {command::kPointLineArc, "mnuPLineArc", kPickLine, nullptr, LineArc, nullptr},
    {command::kPointArcArc, "mnuPArcArc", kPickFirstArc, nullptr, ArcArc, nullptr},
    {command::kOnPcd, "mnuPOnPcd", kPickCentrePoint, nullptr, OnPcd, AcceptOnPcd},
    {command::kOnLine, "mnuPOnLine", kPickLine, nullptr, OnLine, AcceptOnLine},
    {command::kPolarPoint, "mnuPPolarPoint", kPickPoint, nullptr, PolarPoint, AcceptPolarPoint},
    {command::kOnCentres, "mnuPOnCentres", kPickArc, nullptr, OnCentres, nullptr},
    {command::kPointValues, "mnuPValues", 0, StartPointValues, nullptr, AcceptPointValues},
};

}  // namespace

// The table as a span, for the command engine to look commands up in.
std::span<const CommandRow> PointCommands() { return kPointCommands; }

}  // namespace nvx
