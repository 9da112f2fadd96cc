// The Circles menu: circles by centre, through points, tangent to two elements, offsets, values.
#include <cmath>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/CirclesThroughPoints.h"
#include "geometry/ElementCreators.h"
#include "geometry/Offsets.h"
#include "geometry/TangentCircles.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandHelpers.h"
#include "interaction/DialogBuilders.h"

namespace nvx {

namespace {

// Text numbers handed to Advance, CompleteCommand, ChooseCandidate, WarnValue and MakeDialog. Each
// accept function passes CompleteCommand the same first prompt that its row in kCircleCommands
// lists.
constexpr int kIndicateSide = 39;        // "Indicate Offset Side"
constexpr int kArcRequired = 44;         // "Pick Arc Required"
constexpr int kPickArcToOffset = 46;     // "Pick Arc to Offset"
constexpr int kPickArc = 47;             // "Pick Arc"
constexpr int kPickCentrePoint = 49;     // "Pick Centre Point"
constexpr int kPickFirstArc = 61;        // "Pick First Arc"
constexpr int kPickFirstLine = 63;       // "Pick First Line"
constexpr int kPickFirstPoint = 64;      // "Pick First Point"
constexpr int kPickLastPoint = 68;       // "Pick Last Point"
constexpr int kPickLine = 72;            // "Pick Line"
constexpr int kPickPoint = 78;           // "Pick Point"
constexpr int kPickSecondArc = 80;       // "Pick Second Arc"
constexpr int kPickSecondLine = 82;      // "Pick Second Line"
constexpr int kPickSecondPoint = 83;     // "Pick Second Point"
constexpr int kZeroRadius = 284;         // "Zero Radius not allowed"
constexpr int kArcCaption = 1041;        // "Arc"
constexpr int kRadiusLabel = 1136;       // "Radius"
constexpr int kCircleValuesCaption = 913;  // "Circle Values"
constexpr int kEnterValues = 909;        // "Enter Values >"

// Draws a marker at the pick only when the platform has installed the hook; without the hook the
// pick is still stored.
void MarkPicked(Workspace& ws, const PickPoint3& p) {
  if (ws.hooks.markPoint) ws.hooks.markPoint(p.x, p.y, p.z);
}

// The dialog opens with the last radius entered, so pressing OK repeats it. Its values go to the
// accept function that kCircleCommands pairs with the running command.
void AskRadius(CommandEngine& e) {
  e.OpenDialog(MakeDialog(e.ws(), DialogKind::OneValue, kArcCaption, {{kRadiusLabel, e.state().memory.LastRadius}}));
}

// The radius of the dialog, kept for the next time.
double TakeRadius(CommandEngine& e, const DialogValues& v) {
  // A negative entry counts by its size: -5 gives 5 and stores 5, which the next AskRadius shows.
  const double radius = std::fabs(v[0]);
  e.state().memory.LastRadius = radius;
  return radius;
}

// The ArcOver180 side toggle is read when the dialog is answered, not when the picks were made.
WantedCircle Wanted(CommandEngine& e, double radius, double z) {
  return {radius, z, e.state().toggles.ArcOver180};
}

// A whole circle made at once; an oversize radius is reported.
void MakeCircle(CommandEngine& e, double x, double y, double z, double r) {
  const AddArcResult added = AddArc(e.ws(), x, y, z, r, 0, 360);
  if (added.error != GeometryError::None) e.ReportGeometryError(added.error);
}

// The current element's z, which the constructions made at once from two picks carry.
double CurrentZ(CommandEngine& e) { return e.ws().CurrentElement.P[3]; }

// Clearing first makes this pick points[0], the one AcceptCentrePoint reads.
void CentrePoint(CommandEngine& e) {
  e.state().points.clear();
  e.PickPointInto(1);
  AskRadius(e);
}

void AcceptCentrePoint(CommandEngine& e, const DialogValues& v) {
  const double r = TakeRadius(e, v);
  const std::vector<PickPoint3>& points = e.state().points;
  // r > 0 is false for 0 and for NaN. Those values, and a missing centre pick, all end in the zero
  // radius warning.
  if (r > 0 && !points.empty()) {
    MakeCircle(e, points[0].x, points[0].y, points[0].z, r);
  } else {
    WarnValue(e.ws(), kZeroRadius);
  }
  // The command restarts at its first prompt whether or not a circle was made.
  e.CompleteCommand(kPickCentrePoint);
}

void TwoPoints(CommandEngine& e) {
  CommandState& s = e.state();
  // Step 3 means AcceptTwoPoints offered candidate circles, and this click chooses one of them.
  if (s.CommandStep == 3) {
    e.ChooseCandidate(kPickFirstPoint);
    return;
  }
  // Only the first pick clears the list, so the second pick keeps points[0]. Each pick goes into
  // the slot of its step.
  if (s.CommandStep == 1) s.points.clear();
  MarkPicked(e.ws(), e.PickPointInto(s.CommandStep));
  if (s.CommandStep == 1) {
    e.Advance(kPickSecondPoint);
  } else {
    AskRadius(e);
  }
}

void AcceptTwoPoints(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  const double r = TakeRadius(e, v);
  const std::vector<PickPoint3> p = e.state().points;
  // A copy of the picks. With fewer than two, the answer returns without CompleteCommand.
  if (p.size() < 2) return;
  if (r > 0) {
    // A given radius can give more than one centre, so the centres are offered as candidates for a
    // later click to choose.
    const CandidateResult result = CirclesThroughTwoPoints(ws, {p[0].x, p[0].y}, {p[1].x, p[1].y}, Wanted(e, r, p[0].z));
    e.OfferCandidates(result, CandidateKind::Arc, kArcRequired);
    return;
  }
  // A zero radius makes the two picks the ends of a diameter: (0,0) and (6,8) give radius 5 about
  // (3,4).
  const double radius = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y) / 2;
  if (radius > 0) {
    MakeCircle(e, (p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2, p[0].z, radius);
  } else {
    // Coincident picks (radius 0) reach here. The error is reported and the command is not
    // completed.
    e.ReportGeometryError(GeometryError::ConcentricCircles);
    return;
  }
  e.CompleteCommand(kPickFirstPoint);
}

// There is no dialog here: this row has no accept function, and the third pick builds the circle
// at once.
void ThreePoints(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (s.CommandStep == 1) s.points.clear();
  // The first pick goes in as 1 and every later one as 2. Progress is counted by the size of
  // s.points, not by the step.
  MarkPicked(ws, e.PickPointInto(s.CommandStep == 1 ? 1 : 2));
  if (s.points.size() < 3) {
    e.Advance(s.points.size() == 1 ? kPickSecondPoint : kPickLastPoint);
    return;
  }
  const std::vector<PickPoint3> p = s.points;
  // Only x and y of the picks are used. When no circle is found, the error is reported and
  // CompleteCommand is not called.
  const CircleResult circle = CircleThroughThreePoints({p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, Tolerance(ws));
  if (!circle.Found()) {
    e.ReportGeometryError(circle.error);
    return;
  }
  MakeCircle(e, circle.circle.x, circle.circle.y, p[0].z, circle.circle.r);
  e.CompleteCommand(kPickFirstPoint);
}

// Two picks of the given kinds (the first a point or an element), then the radius.
template <PickKind First, PickKind Second, int SecondPrompt, int FirstPrompt>
void TangentPicks(CommandEngine& e) {
  CommandState& s = e.state();
  if (s.CommandStep == 3) {
    e.ChooseCandidate(FirstPrompt);
  } else if (s.CommandStep == 1) {
    // The prompt advances only when the pick was of the wanted kind; otherwise no Advance follows.
    if (e.PickElementInto(1, First)) e.Advance(SecondPrompt);
  } else if (e.PickElementInto(2, Second)) {
    AskRadius(e);
  }
}

// A point first, then an element.
template <PickKind Second, int SecondPrompt, int FirstPrompt>
void PointThenElement(CommandEngine& e) {
  CommandState& s = e.state();
  if (s.CommandStep == 3) {
    e.ChooseCandidate(FirstPrompt);
  } else if (s.CommandStep == 1) {
    // This point is the only one, so the accept function finds it as points.front().
    s.points.clear();
    MarkPicked(e.ws(), e.PickPointInto(1));
    e.Advance(SecondPrompt);
  } else if (e.PickElementInto(2, Second)) {
    AskRadius(e);
  }
}

// An element first, then a point.
template <PickKind First, int SecondPrompt, int FirstPrompt>
void ElementThenPoint(CommandEngine& e) {
  CommandState& s = e.state();
  if (s.CommandStep == 3) {
    e.ChooseCandidate(FirstPrompt);
  } else if (s.CommandStep == 1) {
    if (e.PickElementInto(1, First)) e.Advance(SecondPrompt);
  } else {
    // The list is cleared at the second step, since the first pick here is an element read from
    // firstPick, not from s.points.
    s.points.clear();
    MarkPicked(e.ws(), e.PickPointInto(2));
    AskRadius(e);
  }
}

void AcceptPointArc(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  const double r = TakeRadius(e, v);
  CommandState& s = ws.command;
  // If either pick is missing, the answer is dropped without restarting.
  if (s.points.empty() || s.secondPick == 0) return;
  const PickPoint3 p = s.points.front();
  const Circle arc = CircleOfElement(ws, s.secondPick);
  if (r > 0) {
    e.OfferCandidates(TangentCirclesPointCircle(ws, {p.x, p.y}, arc, Wanted(e, r, p.z)), CandidateKind::Arc, kArcRequired);
    return;
  }
  // Zero radius gives a circle about the picked point that reaches the arc, with radius = distance
  // to the arc centre − arc radius. For example, point (10,0) and an arc about (0,0) of radius 4
  // give 6.
  MakeCircle(e, p.x, p.y, p.z, std::hypot(p.x - arc.x, p.y - arc.y) - arc.r);
  e.CompleteCommand(kPickPoint);
}

void AcceptArcArc(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  const double r = TakeRadius(e, v);
  CommandState& s = ws.command;
  if (s.firstPick == 0 || s.secondPick == 0) return;
  const Circle a = CircleOfElement(ws, s.firstPick), b = CircleOfElement(ws, s.secondPick);
  // Candidates take the first arc's centre z; the zero-radius circle below takes the current
  // element's z.
  const double z = CentreZ(ws, s.firstPick);
  if (r > 0) {
    e.OfferCandidates(TangentCirclesCircleCircle(ws, a, b, Wanted(e, r, z)), CandidateKind::Arc, kArcRequired);
    return;
  }
  // The circle that fills the gap between the two on the line of their centres.
  const double d = std::hypot(b.x - a.x, b.y - a.y);
  // Coincident centres give no direction to divide by d, so nothing is made.
  if (d < Tolerance(ws)) {
    e.ReportGeometryError(GeometryError::OperationImpossible);
    return;
  }
  // Arcs about (0,0) radius 2 and (10,0) radius 3 give d = 10, gap = 5 and along = 10 − 3 − 2.5 =
  // 4.5. The circle sits at (4.5,0) with radius 2.5, touching both.
  const double gap = d - b.r - a.r;
  const double along = d - b.r - gap / 2;
  MakeCircle(e, a.x + along * (b.x - a.x) / d, a.y + along * (b.y - a.y) / d, CurrentZ(e), gap / 2);
  e.CompleteCommand(kPickFirstArc);
}

void AcceptLineLine(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  const double r = TakeRadius(e, v);
  CommandState& s = ws.command;
  // Two lines need a radius. Zero, NaN or a missing pick beeps and restarts at the first line
  // prompt.
  if (!(r > 0) || s.firstPick == 0 || s.secondPick == 0) {
    e.Beep();
    e.CompleteCommand(kPickFirstLine);
    return;
  }
  const LineNormalForm first = LineOfElement(ws, s.firstPick), second = LineOfElement(ws, s.secondPick);
  // The candidates lie at the z of the first line's stored element.
  const double z = ws.store[s.firstPick].P[3];
  e.OfferCandidates(TangentCirclesLineLine(ws, first, second, Wanted(e, r, z)), CandidateKind::Arc, kArcRequired);
}

// Distance of (x, y) from the line, along its normal.
double DistanceFromLine(const LineNormalForm& line, double x, double y) {
  // A point on the line gives x·s − y·c = k, so the residual is zero there.
  return std::fabs(x * line.s - y * line.c - line.k);
}

void AcceptLineArc(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  const double r = TakeRadius(e, v);
  CommandState& s = ws.command;
  if (s.firstPick == 0 || s.secondPick == 0) return;
  const LineNormalForm line = LineOfElement(ws, s.firstPick);
  const Circle arc = CircleOfElement(ws, s.secondPick);
  if (r > 0) {
    const double z = CentreZ(ws, s.secondPick);
    e.OfferCandidates(TangentCirclesLineCircle(ws, line, arc, Wanted(e, r, z)), CandidateKind::Arc, kArcRequired);
    return;
  }
  // Zero radius gives a circle concentric with the arc that just reaches the line.
  MakeCircle(e, arc.x, arc.y, CurrentZ(e), DistanceFromLine(line, arc.x, arc.y));
  e.CompleteCommand(kPickLine);
}

void AcceptLinePoint(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  const double r = TakeRadius(e, v);
  CommandState& s = ws.command;
  if (s.firstPick == 0 || s.points.empty()) return;
  const LineNormalForm line = LineOfElement(ws, s.firstPick);
  const PickPoint3 p = s.points.front();
  if (r > 0) {
    e.OfferCandidates(TangentCirclesLinePoint(ws, line, {p.x, p.y}, Wanted(e, r, p.z)), CandidateKind::Arc,
                      kArcRequired);
    return;
  }
  // Zero radius gives a circle centred on the point that just reaches the line.
  MakeCircle(e, p.x, p.y, p.z, DistanceFromLine(line, p.x, p.y));
  e.CompleteCommand(kPickLine);
}

void Offset(CommandEngine& e) {
  CommandState& s = e.state();
  // Step 1 takes the arc; any later click is the side point.
  if (s.CommandStep == 1) {
    if (e.PickElementInto(1, PickKind::Arc)) e.Advance(kIndicateSide);
    return;
  }
  // The cursor position at the click becomes the side point; only its x and y are used later.
  s.points = {{s.cursorX, s.cursorY, 0}};
  e.OpenDialog(MakeDialog(e.ws(), DialogKind::OneValue, 1039, {{1125, s.memory.arcOffset}}));  // "Arc Offset"
}

void AcceptOffset(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  const double distance = std::fabs(v[0]);
  s.memory.arcOffset = distance;
  const int arc = s.firstPick;
  // A zero offset, a missing arc or a missing side point beeps and restarts. The entered distance
  // is kept in every case.
  if (distance == 0 || arc == 0 || s.points.empty()) {
    e.Beep();
    e.CompleteCommand(kPickArcToOffset);
    return;
  }
  // OffsetArcTowards gives the new radius from the arc, the side point's x and y, and the
  // distance. A failure is reported without completing.
  const RadiusOffset offset = OffsetArcTowards(CircleOfElement(ws, arc), {s.points[0].x, s.points[0].y}, distance);
  if (!offset.Found()) {
    e.ReportGeometryError(offset.error);
    return;
  }
  // These are the stored element's parameters, as AddArc's arguments show: centre in P[1..3],
  // radius in P[4], start and end angles in P[5] and P[6].
  const auto P = ws.store[arc].P;
  // Copy mode adds a concentric arc with the same angles and leaves the original arc as it was.
  if (s.toggles.CopyMode) {
    const AddArcResult added = AddArc(ws, P[1], P[2], P[3], offset.radius, P[5], P[6]);
    if (added.error != GeometryError::None) {
      e.ReportGeometryError(added.error);
      return;
    }
  } else {
    s.firstPick = 0;  // it changes in place: nothing to un-highlight where it was
    // The order is load, erase, change, save, draw. The erase must see the old radius so the old
    // image goes, and what is drawn is what was saved.
    LoadElem(ws, arc);
    if (ws.hooks.eraseCurrentElement) ws.hooks.eraseCurrentElement();
    ws.CurrentElement.P[4] = offset.radius;
    SaveElem(ws, arc);
    if (ws.hooks.drawCurrentElement) ws.hooks.drawCurrentElement();
  }
  e.CompleteCommand(kPickArcToOffset);
}

void StartCircleValues(CommandEngine& e) {
  Workspace& ws = e.ws();
  e.StartCommand(command::kCircleValues, 0);
  CommandState& s = ws.command;
  // In DOS style the values are typed on the input line, starting from the last entry, and no
  // dialog opens.
  if (ws.menus.Checked("mnuHDosStyle")) {
    s.CommandStep = 0;
    s.InputKind = input_kind::kCircleValues;
    e.ShowPromptText(kCircleValuesCaption);
    s.input.label = ws.Text(kEnterValues);
    s.input.line = s.input.lastEntry;
    if (ws.hooks.inputChanged) ws.hooks.inputChanged();
    return;
  }
  // Five values from memory.circle, in the order the accept function reads them: centre x, centre
  // y, radius, then the two given to AddArc as start and end angles.
  const auto& c = s.memory.circle;
  ValueDialog dialog = MakeDialog(ws, DialogKind::CircleValues, kCircleValuesCaption,
                                  {{265, c[0]}, {266, c[1]}, {271, c[2]}, {272, c[3]}, {273, c[4]}});
  dialog.fields[0].label = ws.Text(269) + " " + ws.Text(1180);  // "Centre X"
  dialog.fields[1].label = ws.Text(270) + " " + ws.Text(1182);  // "Centre Y"
  // The dialog is not closed after an answer, so AcceptCircleValues can be called again from the
  // same dialog.
  dialog.staysOpen = true;
  e.OpenDialog(std::move(dialog));
}

void AcceptCircleValues(CommandEngine& e, const DialogValues& v) {
  // The values are stored before any check, so a rejected entry comes back in the next dialog.
  e.state().memory.circle = {v[0], v[1], v[2], v[3], v[4]};
  // Only exactly 0 is refused here; the warning is given and nothing is added.
  if (v[2] == 0) {
    WarnValue(e.ws(), kZeroRadius);
    return;
  }
  // Circles made by values lie at z 0.
  const AddArcResult added = AddArc(e.ws(), v[0], v[1], 0, v[2], v[3], v[4]);
  // The dialog is still the one being answered: the error is only shown, and clicks in the
  // drawing stay idle (no step of picks to go back to).
  if (added.error != GeometryError::None) ShowGeometryError(e.ws(), added.error);
}

// Each row holds the command code, the menu item and the first prompt. It also holds a start
// function that RunItem calls in place of StartCommand when set, the function for each pick, and
// the function for the dialog answer.
const CommandRow kCircleCommands[] = {
    {command::kCircleCentrePoint, "mnuCCentrePoint", kPickCentrePoint, nullptr, CentrePoint, AcceptCentrePoint},
    {command::kCircleTwoPoints, "mnuCTwoPoints", kPickFirstPoint, nullptr, TwoPoints, AcceptTwoPoints},
    {command::kCircleThreePoints, "mnuCThreePoints", kPickFirstPoint, nullptr, ThreePoints, nullptr},
    {command::kCirclePointArc, "mnuCPointArc", kPickPoint, nullptr, PointThenElement<PickKind::Arc, kPickArc, kPickPoint>,
     AcceptPointArc},
    {command::kCircleArcArc, "mnuCArcArc", kPickFirstArc, nullptr,
     TangentPicks<PickKind::Arc, PickKind::Arc, kPickSecondArc, kPickFirstArc>, AcceptArcArc},
    {command::kCircleLineLine, "mnuCLineLine", kPickFirstLine, nullptr,
     TangentPicks<PickKind::Line, PickKind::Line, kPickSecondLine, kPickFirstLine>, AcceptLineLine},
    {command::kCircleLineArc, "mnuCLineArc", kPickLine, nullptr,
     TangentPicks<PickKind::Line, PickKind::Arc, kPickArc, kPickLine>, AcceptLineArc},
    {command::kCircleLinePoint, "mnuCLinePoint", kPickLine, nullptr,
     ElementThenPoint<PickKind::Line, kPickPoint, kPickLine>, AcceptLinePoint},
    {command::kCircleOffset, "mnuCOffset", kPickArcToOffset, nullptr, Offset, AcceptOffset},
    {command::kCircleValues, "mnuCValues", 0, StartCircleValues, nullptr, AcceptCircleValues},
};

}  // namespace

// The span views this static table, so it stays valid for the whole program.
std::span<const CommandRow> CircleCommands() { return kCircleCommands; }

}  // namespace nvx
