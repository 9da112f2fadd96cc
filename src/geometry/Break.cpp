#include "geometry/Break.h"

#include <cmath>
#include <functional>
#include <optional>

#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Layers.h"
#include "core/MessageNumbers.h"
#include "core/NumericLibrary.h"
#include "core/Platform.h"
#include "core/Workspace.h"
#include "geometry/ArcAngles.h"
#include "geometry/ArcPoints.h"
#include "geometry/Tolerance.h"

namespace nvx {

namespace {

// A break point this close to a line's end (in x and in y) would leave a piece the store
// refuses as a zero-length line.
constexpr int kEndPlaces = 4;
// Places to which a break point must differ from an arc's centre to give it a direction.
constexpr int kCentrePlaces = 3;
// Places of the direction (radians) at which a break point counts as lying on its line.
constexpr int kDirectionPlaces = 3;
// Decimal places of an angle taken from a computed point: a point on the +X axis then gives 0,
// not 359.99999999999997, which would normalise to a hair below 0.
constexpr int kAngleNoisePlaces = 10;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

bool IsLine(int type) { return type == element_type::kLine || type == element_type::kHandLine; }

// New elements take the current layer and colour; while an element is broken they are its own.
class CurrentLayerOf {
 public:
  CurrentLayerOf(LayerTable& layers, const ElementBuffer& element)
      : layers_(layers), layer_(layers.CurrentLayer), colour_(layers.CurrentColour) {
    layers_.CurrentLayer = element.layer;
    layers_.CurrentColour = element.colour;
  }
  ~CurrentLayerOf() {
    layers_.CurrentLayer = layer_;
    layers_.CurrentColour = colour_;
  }
  CurrentLayerOf(const CurrentLayerOf&) = delete;
  CurrentLayerOf& operator=(const CurrentLayerOf&) = delete;

 private:
  LayerTable& layers_;
  int layer_;
  int colour_;
};

// The element cut short at the break, the new piece from the break on, and where the break is.
struct Pieces {
  ElementBuffer kept;
  ElementBuffer added;
  Point3 mark;
};

bool SamePlace(double a, double b, int places) { return PBROUND(a - b, places) == 0; }

bool AtPoint(const Point3& p, double x, double y) {
  return SamePlace(p.x, x, kEndPlaces) && SamePlace(p.y, y, kEndPlaces);
}

// Two angles in degrees that are one direction, to 3 places and whole turns apart.
bool SameDirection(double a, double b) {
  const double apart = std::fmod(std::fabs(a - b), 360);
  return PBROUND(apart, kAnglePlaces) == 0 || PBROUND(360 - apart, kAnglePlaces) == 0;
}

// The foot of the perpendicular from `p` onto the line, with the line's z there (a hand-rough
// line is flat at its start z).
Point3 Foot(const ElementBuffer& line, const Point3& p) {
  const auto& P = line.P;
  const double dx = P[4] - P[1];
  const double dy = P[5] - P[2];
  const double lengthSquared = dx * dx + dy * dy;
  // Only a line standing on one point in x and y has none; its start is the nearest point.
  const double t = lengthSquared > 0 ? ((p.x - P[1]) * dx + (p.y - P[2]) * dy) / lengthSquared : 0;
  const double z = line.type == element_type::kLine ? P[3] + t * (P[6] - P[3]) : P[3];
  return {P[1] + t * dx, P[2] + t * dy, z};
}

std::optional<Pieces> SplitLine(const ElementBuffer& line, Point3 at) {
  const auto& P = line.P;
  auto atAnEnd = [&P](const Point3& p) { return AtPoint(p, P[1], P[2]) || AtPoint(p, P[4], P[5]); };
  if (atAnEnd(at)) return std::nullopt;
  const double direction = PBROUND(PBANG(P[4] - P[1], P[5] - P[2]), kDirectionPlaces);
  if (PBROUND(PBANG(P[4] - at.x, P[5] - at.y), kDirectionPlaces) != direction) {
    at = Foot(line, at);
    // The foot of a point beside an end is that end again.
    if (atAnEnd(at)) return std::nullopt;
  }
  Pieces pieces{line, line, at};
  pieces.kept.P[4] = at.x;
  pieces.kept.P[5] = at.y;
  pieces.added.P[1] = at.x;
  pieces.added.P[2] = at.y;
  // P6 of a hand-rough line is its half width and P3 its only z.
  if (line.type == element_type::kLine) {
    pieces.kept.P[6] = at.z;
    pieces.added.P[3] = at.z;
  }
  return pieces;
}

std::optional<Pieces> SplitArc(const ElementBuffer& arc, const Point3& at) {
  const auto& P = arc.P;
  if (SamePlace(at.x, P[1], kCentrePlaces) && SamePlace(at.y, P[2], kCentrePlaces)) return std::nullopt;
  double degrees = PBROUND(PBRADTODEG(PBANG(at.x - P[1], at.y - P[2])), kAngleNoisePlaces);
  if (degrees >= 360) degrees -= 360;
  if (SameDirection(degrees, P[5]) || SameDirection(degrees, P[6])) return std::nullopt;
  if (degrees < P[5]) degrees += 360;
  Pieces pieces{arc, arc, {}};
  pieces.kept.P[6] = degrees;
  pieces.added.P[5] = degrees;
  NormaliseArcAngles(pieces.added.P[5], pieces.added.P[6]);
  const Point2 onArc = PointOnArc(P, degrees);
  pieces.mark = {onArc.x, onArc.y, P[3]};
  return pieces;
}

void RefuseZeroLength(Workspace& ws) {
  WarningBeep(ws);
  ws.platform.Tell(ws.Text(text::kGeometryError), ws.Text(text::kZeroLength), Icon::Information);
}

// Stores the new piece in a new slot on the current layer and colour; its index, or 0 when
// the store refused it.
int AddPiece(Workspace& ws, ElementBuffer piece) {
  piece.layer = ws.layers.CurrentLayer;
  piece.colour = ws.layers.CurrentColour;
  piece.tag = 0;  // a new element belongs to no chain yet
  NewSlot(ws);
  const int slot = ws.store.ElementCount;
  ws.CurrentElement = piece;
  SaveElem(ws, slot);
  if (ws.store.ElementCount != slot || ws.CurrentElement.type < 0) return 0;
  CountElement(ws.counts, piece.type, +1);
  return slot;
}

}  // namespace

int BreakElement(Workspace& ws, int element, const Point3& breakPoint) {
  if (element < kFirstDrawingSlot || element > ws.store.LastSlot()) return 0;
  LoadElem(ws, element);
  const ElementBuffer original = ws.CurrentElement;
  if (!IsLine(original.type) && original.type != element_type::kArc) return 0;
  const CurrentLayerOf currentLayer(ws.layers, original);
  Call(ws.hooks.eraseCurrentElement);

  const std::optional<Pieces> pieces =
      IsLine(original.type) ? SplitLine(original, breakPoint) : SplitArc(original, breakPoint);
  // The new piece is stored first, so that an element the store has no room for stays whole.
  const int added = pieces ? AddPiece(ws, pieces->added) : 0;
  if (added == 0) {
    ws.CurrentElement = original;
    Call(ws.hooks.drawCurrentElement);
    if (!pieces) RefuseZeroLength(ws);
    return 0;
  }
  ws.CurrentElement = pieces->kept;
  SaveElem(ws, element);
  Call(ws.hooks.drawCurrentElement);
  LoadElem(ws, added);
  Call(ws.hooks.drawCurrentElement);
  if (ws.hooks.markPoint) ws.hooks.markPoint(pieces->mark.x, pieces->mark.y, pieces->mark.z);
  Call(ws.hooks.enableMenus);
  return added;
}

int BreakAtMiddle(Workspace& ws, int element) {
  if (element < kFirstDrawingSlot || element > ws.store.LastSlot()) return 0;
  LoadElem(ws, element);
  if (ws.CurrentElement.type < 0) return 0;
  const std::optional<Point3> middle = ElementMidpoint(ws.CurrentElement);
  if (!middle) return 0;
  return BreakElement(ws, element, *middle);
}

}  // namespace nvx
