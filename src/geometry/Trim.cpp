#include "geometry/Trim.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "geometry/ArcAngles.h"
#include "geometry/Candidates.h"
#include "geometry/DeleteElements.h"
#include "geometry/Intersections.h"
#include "geometry/LineNormalForm.h"
#include "geometry/Tolerance.h"

namespace nvx {

namespace {

// Decimal places of an angle taken from a computed point: a point on the +X axis then gives 0,
// not 359.99999999999997, which would normalise to a hair below 0.
constexpr int kAngleNoisePlaces = 10;

// Places at which the store takes two line ends for one point and refuses the line.
constexpr int kStoreEndPlaces = 4;

// The shorter way round is at most half a turn.
constexpr double kHalfTurn = 180;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

bool IsLine(const ElementBuffer& e) {
  return e.type == element_type::kLine || e.type == element_type::kHandLine;
}

bool IsArc(const ElementBuffer& e) { return e.type == element_type::kArc; }

// A live element of the drawing, or nothing for a deleted or empty slot or a bad index.
std::optional<ElementBuffer> Load(Workspace& ws, int index) {
  if (index < 1 || index > ws.store.LastSlot()) return std::nullopt;
  LoadElem(ws, index);
  if (ws.CurrentElement.type < 0) return std::nullopt;
  return ws.CurrentElement;
}

Circle CircleOf(const ElementBuffer& arc) { return {arc.P[1], arc.P[2], std::fabs(arc.P[4])}; }

Point2 CentreOf(const ElementBuffer& arc) { return {arc.P[1], arc.P[2]}; }

double DistanceSquared(const Point2& a, const Point2& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Of two crossings the one nearer `to`; the first on a tie.
Point2 Nearer(const Point2& first, const Point2& second, const Point2& to) {
  return DistanceSquared(second, to) < DistanceSquared(first, to) ? second : first;
}

// Degrees, in [0, 360), of the direction from `centre` to `p`.
double DegreesFrom(const Point2& centre, const Point2& p) {
  const double degrees = PBROUND(PBRADTODEG(PBANG(p.x - centre.x, p.y - centre.y)), kAngleNoisePlaces);
  return degrees >= 360 ? degrees - 360 : degrees;
}

// `degrees` moved by whole turns into [from, from + 360).
double TurnFrom(double degrees, double from) { return degrees - 360 * std::floor((degrees - from) / 360); }

bool SameAngle(double a, double b) { return PBROUND(a - b, kAnglePlaces) == 0; }

// The part of a line on the picked side of `crossing`: it runs from the crossing to the end
// that lies beyond the pick, so a crossing inside the line cuts it and one beyond an end moves
// the end nearer the pick out to it. The new start takes the z of the pick's snap point.
void TrimLine(ElementBuffer& line, const PickResult& pick, const Point2& crossing) {
  auto& P = line.P;
  const double dx = P[4] - P[1];
  const double dy = P[5] - P[2];
  // Positions along the line from its start (scaled by its squared length).
  const double atPick = (pick.projectionX - P[1]) * dx + (pick.projectionY - P[2]) * dy;
  const double atCrossing = (crossing.x - P[1]) * dx + (crossing.y - P[2]) * dy;
  const bool keepStart = atCrossing > atPick;
  const double keptX = keepStart ? P[1] : P[4];
  const double keptY = keepStart ? P[2] : P[5];
  const double keptZ = keepStart ? P[3] : P[6];
  P[1] = crossing.x;
  P[2] = crossing.y;
  P[3] = pick.snap.z;
  P[4] = keptX;
  P[5] = keptY;
  // P6 of a hand-rough line is its half width, not a z.
  if (line.type == element_type::kLine) P[6] = keptZ;
}

// The part of an arc on the picked side of the crossing seen at `crossingDegrees` from its
// centre, before normalisation. A crossing inside the arc cuts it; one beyond it is reached by
// extending the arc the shorter way round from the pick.
ArcSpan TrimArc(const ElementBuffer& arc, const PickResult& pick, double crossingDegrees) {
  ArcSpan span{arc.P[5], arc.P[6]};
  const Point2 centre = CentreOf(arc);
  double atPick = TurnFrom(DegreesFrom(centre, {pick.projectionX, pick.projectionY}), span.start);
  // A pick just off an end (within the pick tolerance) counts as at that end.
  if (atPick > span.end) atPick = atPick - span.end <= span.start + 360 - atPick ? span.end : span.start;
  double atCrossing = TurnFrom(crossingDegrees, span.start);
  if (atCrossing > span.end && atCrossing - atPick > kHalfTurn) atCrossing -= 360;
  if (atCrossing < atPick) {
    span.start = atCrossing;
  } else {
    span.end = atCrossing;
  }
  return span;
}

// The first arc grown to take in the second arc of the same circle. Arcs that overlap or touch
// become their union; of arcs apart the smaller gap between them is filled.
ArcSpan MergedArc(const ArcSpan& first, const ArcSpan& second) {
  const double sweep = second.end - second.start;
  double from = TurnFrom(second.start, first.start);
  if (SameAngle(from, first.start + 360)) from -= 360;
  const double to = from + sweep;
  const bool reachesEnd = PBROUND(from - first.end, kAnglePlaces) <= 0;
  const bool reachesStart = PBROUND(to - (first.start + 360), kAnglePlaces) >= 0;
  if (reachesEnd && reachesStart) return {first.start, first.start + 360};
  if (reachesEnd) return {first.start, std::max(first.end, to)};
  if (reachesStart) return {from - 360, first.end};
  if (from - first.end <= first.start + 360 - to) return {first.start, to};
  return {from - 360, first.end};
}

// A line whose ends the store would take as one point (it would refuse the line).
bool ZeroLengthLine(const ElementBuffer& line) {
  const auto& P = line.P;
  auto same = [](double a, double b) { return PBROUND(a - b, kStoreEndPlaces) == 0; };
  const bool sameZ = line.type == element_type::kHandLine || same(P[3], P[6]);
  return same(P[1], P[4]) && same(P[2], P[5]) && sameZ;
}

bool BeyondCoordinateLimit(const ElementBuffer& e) {
  return std::any_of(e.P.begin() + 1, e.P.end(), [](double v) { return !(std::fabs(v) <= kCoordinateLimit); });
}

void DrawPlain(Workspace& ws, int index) {
  if (!Load(ws, index)) return;
  Call(ws.hooks.drawCurrentElement);
}

// Erases the element at `index`, stores `changed` in its place and draws it.
void Replace(Workspace& ws, int index, const ElementBuffer& changed) {
  LoadElem(ws, index);
  Call(ws.hooks.eraseCurrentElement);
  ws.CurrentElement = changed;
  SaveElem(ws, index);
  Call(ws.hooks.drawCurrentElement);
}

void DeleteArc(Workspace& ws, int index) {
  LoadElem(ws, index);
  DeleteLoadedElement(ws, index, false);
  Call(ws.hooks.enableMenus);
}

// One trim of `target` to `tool`, with the parameters of both as loaded.
class TrimStep {
 public:
  TrimStep(Workspace& ws, int target, const PickResult& pick, int tool, const TrimRequest& request)
      : ws_(ws), target_(target), pick_(pick), tool_(tool), request_(request),
        tolerance_(GeomTolerance(ws.options.ChainingTolerance)) {}

  GeometryError Run(const ElementBuffer& target, const ElementBuffer& tool) {
    if (IsLine(target) && IsLine(tool)) return LineToLine(target, tool);
    if (IsArc(target) && IsArc(tool)) return ArcToArc(target, tool);
    if (IsLine(target) && IsArc(tool)) return LineAndArc(target, tool, target);
    if (IsArc(target) && IsLine(tool)) return LineAndArc(tool, target, target);
    return GeometryError::None;
  }

  bool ToolDeleted() const { return toolDeleted_; }

 private:
  GeometryError LineToLine(const ElementBuffer& target, const ElementBuffer& tool) {
    const PointResult crossing = IntersectLines(LineNormalFormOf(target.P).Equation(),
                                                LineNormalFormOf(tool.P).Equation(), tolerance_);
    if (!crossing.Found()) return crossing.error;
    return TrimTo(target, crossing.point);
  }

  GeometryError ArcToArc(const ElementBuffer& target, const ElementBuffer& tool) {
    const Circle a = CircleOf(target);
    const Circle b = CircleOf(tool);
    if (!(CentreDistance(a, b) >= tolerance_)) return Merge(target, tool);
    const CircleCrossing one = IntersectCircles(a, b, CentreDistance(a, b), +1, tolerance_);
    if (!one.Found()) return one.error;
    const CircleCrossing other = IntersectCircles(a, b, CentreDistance(a, b), -1, tolerance_);
    if (!other.Found()) return other.error;
    return TrimTo(target, Nearer(one.point, other.point, request_.lastProjection));
  }

  GeometryError LineAndArc(const ElementBuffer& line, const ElementBuffer& arc, const ElementBuffer& target) {
    const LineEquation equation = LineNormalFormOf(line.P).Equation();
    const PointResult one = IntersectLineCircle(equation, CircleOf(arc), +1, tolerance_);
    if (!one.Found()) return one.error;
    const PointResult other = IntersectLineCircle(equation, CircleOf(arc), -1, tolerance_);
    if (!other.Found()) return other.error;
    return TrimTo(target, Nearer(one.point, other.point, request_.lastProjection));
  }

  // Concentric arcs of one radius become one arc; of different radii there is no crossing.
  GeometryError Merge(const ElementBuffer& target, const ElementBuffer& tool) {
    if (!(std::fabs(std::fabs(target.P[4]) - std::fabs(tool.P[4])) < tolerance_))
      return GeometryError::ConcentricCircles;
    const ArcSpan merged = MergedArc({target.P[5], target.P[6]}, {tool.P[5], tool.P[6]});
    ElementBuffer changed = target;
    changed.P[5] = merged.start;
    changed.P[6] = merged.end;
    NormaliseArcAngles(changed.P[5], changed.P[6]);
    Replace(ws_, target_, changed);
    DeleteArc(ws_, tool_);
    toolDeleted_ = true;
    return GeometryError::None;
  }

  GeometryError TrimTo(const ElementBuffer& target, const Point2& crossing) {
    ElementBuffer changed = target;
    if (IsLine(target)) {
      TrimLine(changed, pick_, crossing);
      if (ZeroLengthLine(changed)) return GeometryError::ZeroLength;
    } else {
      ArcSpan span = TrimArc(target, pick_, DegreesFrom(CentreOf(target), crossing));
      if (SameAngle(span.start, span.end)) return GeometryError::ZeroLength;
      if (request_.arcOver180) std::swap(span.start, span.end);
      changed.P[5] = span.start;
      changed.P[6] = span.end;
      NormaliseArcAngles(changed.P[5], changed.P[6]);
    }
    // The store would mark such an element invalid and keep only part of its coordinates.
    if (BeyondCoordinateLimit(changed)) return GeometryError::OperationImpossible;
    Replace(ws_, target_, changed);
    DrawPlain(ws_, tool_);
    return GeometryError::None;
  }

  Workspace& ws_;
  int target_;
  const PickResult& pick_;
  int tool_;
  const TrimRequest& request_;
  double tolerance_;
  bool toolDeleted_ = false;
};

// Trims `target` to `tool`; true in `toolDeleted` when the two arcs merged.
GeometryError TrimOnce(Workspace& ws, int target, const PickResult& pick, int tool, const TrimRequest& request,
                       bool& toolDeleted) {
  if (target == tool) return GeometryError::None;
  const std::optional<ElementBuffer> targetElement = Load(ws, target);
  const std::optional<ElementBuffer> toolElement = Load(ws, tool);
  if (!targetElement || !toolElement) return GeometryError::None;
  TrimStep step(ws, target, pick, tool, request);
  const GeometryError error = step.Run(*targetElement, *toolElement);
  toolDeleted = step.ToolDeleted();
  return error;
}

}  // namespace

GeometryError TrimToElement(Workspace& ws, const TrimRequest& request) {
  bool merged = false;
  const GeometryError error = TrimOnce(ws, request.first, request.firstPick, request.second, request, merged);
  if (error != GeometryError::None || !request.trimBoth || merged) return error;
  bool unused = false;
  return TrimOnce(ws, request.second, request.secondPick, request.first, request, unused);
}

}  // namespace nvx
