// Dimension > Points, Element and Angle: the picks that make the four kinds of dimension.
#include <cmath>
#include <span>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/DimensionGeometry.h"
#include "geometry/ArcAngles.h"
#include "geometry/Intersections.h"
#include "interaction/AnnotationElements.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandHelpers.h"
#include "interaction/CommandTable.h"
#include "interaction/Picking.h"

namespace nvx {

namespace {

constexpr int kPointsCode = 5601;
constexpr int kElementCode = 5602;
constexpr int kAngleCode = 5603;

constexpr int kPickLabelLine = 54;      // "Pick Dimension Line location"
constexpr int kPickLabel = 55;          // "Pick Dimension location"
constexpr int kPickToDimension = 59;    // "Pick Element to Dimension"
constexpr int kPickFirstPoint = 62;     // "Pick First Dimension Point"
constexpr int kPickFirstLine = 63;      // "Pick First Line"
constexpr int kPickSecondLine = 82;     // "Pick Second Line"
constexpr int kPickSecondPoint = 83;    // "Pick Second Point"
constexpr int kPositionNotValid = 89;   // "Please re-try, position not valid!"

constexpr double kHalfTurn = 180;

// Dimensions measure in the plane of the main viewport's XY view only.
bool InPlanView(const Workspace& ws) { return ws.views[0].Xangle == 0 && ws.views[0].Yangle == 0; }

void StartInPlanView(CommandEngine& e, int code, int prompt) {
  if (!InPlanView(e.ws())) {
    e.Beep();
    return;
  }
  e.StartCommand(code, prompt);
}

void StartPoints(CommandEngine& e) { StartInPlanView(e, kPointsCode, kPickFirstPoint); }
void StartElement(CommandEngine& e) { StartInPlanView(e, kElementCode, kPickToDimension); }
void StartAngle(CommandEngine& e) { StartInPlanView(e, kAngleCode, kPickFirstLine); }

// The label position: the cursor, on the snap grid when one is on.
Point2 LabelClick(const Workspace& ws) { return SnapToGrid(ws, ws.command.cursorX, ws.command.cursorY); }

void MarkPicked(Workspace& ws, const PickPoint3& p) {
  if (ws.hooks.markPoint) ws.hooks.markPoint(p.x, p.y, p.z);
}

// Two points, then the label; a label inside both spans or outside both is refused and asked
// again.
void PointsClick(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (s.CommandStep == 1) {
    s.points.clear();
    MarkPicked(ws, e.PickPointInto(1));
    e.Advance(kPickSecondPoint);
    return;
  }
  if (s.CommandStep == 2) {
    MarkPicked(ws, e.PickPointInto(2));
    e.Advance(kPickLabel);
    return;
  }
  const Point2 click = LabelClick(ws);
  const PickPoint3 a = s.points[0], b = s.points[1];
  const DimensionValues P = {0, a.x, a.y, b.x, b.y, click.x, click.y};
  const LinearPlacement placement = PlaceLinearDimension(P);
  if (!placement.valid) {
    e.ShowPromptText(kPositionNotValid);
    e.Beep();
    return;
  }
  AddAnnotation(ws, element_type::kDimension, {0, a.x, a.y, b.x, b.y, placement.labelX, placement.labelY});
  e.CompleteCommand(kPickFirstPoint);
}

// A line gets a length leader, an arc a radius leader (on the far side of the circle while
// "Arc less than or greater than 180 degrees" is on).
void ElementClick(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (s.CommandStep == 1) {
    if (e.PickElementInto(1, PickKind::LineOrArc)) e.Advance(kPickLabelLine);
    return;
  }
  if (RestartIfPickGone(e)) return;
  const int picked = s.firstPick;
  const ElementRecord element = ws.store[picked];
  e.ReleasePick(1);
  const Point2 click = LabelClick(ws);
  const auto& Q = element.P;
  if (DecodeType(element.code) == element_type::kArc) {
    const double radius = s.toggles.ArcOver180 ? -Q[4] : Q[4];
    AddAnnotation(ws, element_type::kDimension, {0, Q[1], Q[2], 0, radius, click.x, click.y}, kLeaderColourFlag);
  } else {
    const LineNormalForm line = LineNormalFormOf(Q);
    const double direction = PBANG(line.x2 - line.x1, line.y2 - line.y1);
    const double length = PBRAD(line.x2 - line.x1, line.y2 - line.y1);
    AddAnnotation(ws, element_type::kDimension2, {0, line.x1, line.y1, direction, length, click.x, click.y},
                  kLeaderColourFlag);
  }
  e.CompleteCommand(kPickToDimension);
}

// The direction (degrees) from the vertex along a picked line: towards where it was picked, or
// towards its far end when it was picked at the vertex itself.
double DirectionFromVertex(const Workspace& ws, const Point2& vertex, const PickResult& pick, int element) {
  double x = pick.projectionX, y = pick.projectionY;
  if (PBRAD(x - vertex.x, y - vertex.y) <= Tolerance(ws)) {
    const LineNormalForm line = LineOfElement(ws, element);
    const bool startFarther =
        PBRAD(line.x1 - vertex.x, line.y1 - vertex.y) > PBRAD(line.x2 - vertex.x, line.y2 - vertex.y);
    x = startFarther ? line.x1 : line.x2;
    y = startFarther ? line.y1 : line.y2;
  }
  return PBRADTODEG(PBANG(x - vertex.x, y - vertex.y));
}

// Two lines, then the label whose distance from their crossing is the arc's radius. The
// radius is negative when the dimension shows the sweep from the first line to the second
// clockwise: the sweep below 180 degrees unless "Arc less than or greater than 180 degrees" is on.
void AngleClick(CommandEngine& e) {
  Workspace& ws = e.ws();
  CommandState& s = ws.command;
  if (s.CommandStep == 1) {
    if (e.PickElementInto(1, PickKind::Line)) e.Advance(kPickSecondLine);
    return;
  }
  if (s.CommandStep == 2) {
    if (!e.PickElementInto(2, PickKind::Line)) return;
    const PointResult crossing = IntersectLines(LineOfElement(ws, s.firstPick).Equation(),
                                                LineOfElement(ws, s.secondPick).Equation(), Tolerance(ws));
    if (!crossing.Found()) {
      e.ReportGeometryError(crossing.error);
      return;
    }
    s.points = {ToPick(crossing.point)};
    e.Advance(kPickLabel);
    return;
  }
  if (RestartIfPickGone(e)) return;
  const Point2 vertex{s.points[0].x, s.points[0].y};
  const Point2 click = LabelClick(ws);
  double radius = PBRAD(click.x - vertex.x, click.y - vertex.y);
  if (radius <= Tolerance(ws)) {
    e.Beep();
    return;
  }
  double a1 = DirectionFromVertex(ws, vertex, s.pick1, s.firstPick);
  double a2 = DirectionFromVertex(ws, vertex, s.pick2, s.secondPick);
  NormaliseArcAngles(a1, a2);
  const double sweep = a2 - a1;
  if ((sweep > kHalfTurn && !s.toggles.ArcOver180) || (sweep < kHalfTurn && s.toggles.ArcOver180)) radius = -radius;
  AddAnnotation(ws, element_type::kDimension2, {0, vertex.x, vertex.y, a1, a2, radius, kAngleDimensionMarker});
  e.CompleteCommand(kPickFirstLine);
}

const CommandRow kDimensionCommands[] = {
    {kPointsCode, "mnuDPoints", kPickFirstPoint, StartPoints, PointsClick, nullptr},
    {kElementCode, "mnuDElement", kPickToDimension, StartElement, ElementClick, nullptr},
    {kAngleCode, "mnuDAngle", kPickFirstLine, StartAngle, AngleClick, nullptr},
};

}  // namespace

std::span<const CommandRow> DimensionCommands() { return kDimensionCommands; }

}  // namespace nvx
