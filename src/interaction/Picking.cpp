// The element and point pickers: skip rules, hit tests per element type, snaps; the snap grid.
#include "interaction/Picking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/ElementStore.h"
#include "core/Layers.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/AnnotationMeasure.h"
#include "display/SurfaceSet.h"
#include "geometry/ArcPoints.h"
#include "geometry/Intersections.h"
#include "geometry/LineNormalForm.h"
#include "geometry/Tolerance.h"
#include "interaction/CommandCodes.h"

namespace nvx {

namespace {

// Farther than any candidate can be: the distance of "nothing found yet".
constexpr double kNoDistance = 9999999;
// A rotated view foreshortens what the user aims at, so the pick reaches further there.
constexpr double kRotatedReach = 1.4;
// Candidate distances are compared at a thousandth of a unit, so that two elements the
// user cannot tell apart tie and the later one wins.
constexpr int kDistancePlaces = 3;
// Plate outlines are drawn in this colour; this build never picks them.
constexpr int kAlternateColour = 22;
// Dimension colour fields of this or more mark the radius and length leaders.
constexpr int kLeaderColour = 1000;
// An arc ending at a full turn or beyond is tried a second time, with the cursor angle a
// turn higher when the arc passes 0 degrees, so that it is found on both sides of 0.
constexpr double kFullTurn = 360;
// Room for the five-place rounding of the line test (half a unit of the fifth place, with
// a margin), when the cheap box test decides which lines get the exact one.
constexpr double kRoundingRoom = 1e-4;
// Every endpoint inside the per-axis square lies within this many tolerances of the cursor
// (the square's half diagonal is sqrt 2, with room for rounding).
constexpr double kSquareReach = 1.5;
// With no surface to measure a TEXT, its box is estimated: each character this share of the
// text height wide, the box as high as the text, both in pixels like a measured size.
constexpr double kEstimatedCharacterWidth = 0.6;
// A text height that rounds to 0 here stands for the DimHeight setting.
constexpr int kTextHeightPlaces = 4;

struct Candidate {
  PickResult result;
  double distance = kNoDistance;
};

// The nearest candidate offered so far; on a tie the later one replaces it.
struct Best {
  Candidate best;

  void Offer(const std::optional<Candidate>& candidate) {
    if (candidate && candidate->distance <= best.distance) best = *candidate;
  }
  bool Found() const { return best.result.Found(); }
};

// The store's decoding of a record's code (DecodeType, DecodeLayer), here where the compiler
// can inline it: the scans decode every record of the drawing on every click.
int TypeOf(const ElementRecord& e) { return e.code / 512; }
int LayerOf(const ElementRecord& e) { return std::abs(e.code % 512); }

double RoundedDistance(double dx, double dy) { return PBROUND(PBRAD(dx, dy), kDistancePlaces); }

bool LayerShown(const Workspace& ws, int layer) {
  return layer >= 0 && layer < static_cast<int>(ws.layers.LayerVisible.size()) &&
         ws.layers.LayerVisible[static_cast<std::size_t>(layer)];
}

// The active viewport as the pickers see it: where the elements fall in its plane, and how
// far a pick reaches.
class PickView {
 public:
  explicit PickView(const Workspace& ws) {
    const ViewState& view = ws.views.Active();
    rotated_ = view.Xangle != 0 || view.Yangle != 0;
    cosX_ = std::cos(view.Xangle);
    sinX_ = std::sin(view.Xangle);
    cosY_ = std::cos(view.Yangle);
    sinY_ = std::sin(view.Yangle);
    pickRadius = view.pickRadius;
    tolerance = rotated_ ? pickRadius * kRotatedReach : pickRadius;
  }

  bool Rotated() const { return rotated_; }

  // The projection of the view transform, with the angles' sines and cosines taken once per
  // pick instead of once per point.
  Point2 Place(double x, double y, double z) const {
    if (!rotated_) return {x, y};
    const double across = x * cosX_ - y * sinX_;
    const double up = x * sinX_ + y * cosX_;
    return {across, up * cosY_ + z * sinY_};
  }

  double pickRadius = 0;  // the viewport's own, for the angular margin of arcs
  double tolerance = 0;   // how far a pick reaches, widened in a rotated view

 private:
  bool rotated_ = false;
  double cosX_ = 1, sinX_ = 0, cosY_ = 1, sinY_ = 0;
};

bool ChainCommand(int code) {
  return (code >= command::kUndoChain && code <= command::kReverseChain) || code == command::kFilletChain;
}

// Commands that work on whole chains, groups or hatch sets may pick any kind of element.
bool AnyTypePickable(int code) {
  switch (code) {
    case command::kUndoChain:
    case command::kDeleteChain:
    case command::kChangeColour:
    case command::kModifyGroup:
    case command::kChangeLayer:
    case command::kHatchToLines:
      return true;
    default:
      return false;
  }
}

// Which elements the element pick passes over, settled once per pick from the command and
// the chaining state.
struct SkipRules {
  SkipRules(int code, const ChainPickScope& chain)
      : membersOnly(ChainCommand(code)),
        freeOnly(chain.offeringBranches && !chain.groupToChain),
        anyType(AnyTypePickable(code)),
        plainOnly(chain.building),
        annotations(code == command::kDeleteElements || code == command::kAnalyse),
        texts(code != command::kChain) {}

  bool membersOnly;  // only members of a chain or group
  bool freeOnly;     // nothing that belongs to a chain already
  bool anyType;      // the type rules below are lifted
  bool plainOnly;    // nothing of a type above 4
  bool annotations;  // types above 4 besides text
  bool texts;
};

// Everything one pick keeps fixed while it scans the store.
struct Scan {
  Scan(Workspace& ws, const PickContext& context)
      : ws(ws),
        context(context),
        view(ws),
        cursor{ws.command.cursorX, ws.command.cursorY},
        code(ws.command.CommandCode),
        geomTolerance(GeomTolerance(ws.options.ChainingTolerance)),
        lineReach(view.tolerance + geomTolerance + kRoundingRoom),
        rules(code, context.chain) {}

  Workspace& ws;
  const PickContext& context;
  PickView view;
  Point2 cursor;
  int code;
  double geomTolerance;
  // How far outside a line's box the cursor may lie and the line still be picked: its
  // crossing lies on the tolerance circle (a touching line up to the geometric tolerance
  // beyond it), and the five-place rounding of the between test adds a little.
  double lineReach;
  SkipRules rules;
};

bool SkippedByElementPick(const Scan& s, const ElementRecord& e, int type) {
  if (!LayerShown(s.ws, LayerOf(e))) return true;
  // Points are found by the point pick only; negative types are deleted or empty.
  if (type <= element_type::kPoint) return true;
  if (e.colour == kAlternateColour) return true;
  const SkipRules& rules = s.rules;
  if (rules.membersOnly && e.tag == 0) return true;
  if (rules.freeOnly && e.tag > 0) return true;
  if (rules.anyType) return false;
  if (rules.plainOnly && type > element_type::kWideArc) return true;
  if (type > element_type::kWideArc && type != element_type::kText && !rules.annotations) return true;
  return type == element_type::kText && !rules.texts;
}

struct LineEnds {
  PickPoint3 start, end;
};

// The two ends an element is picked by as a line; none for a type that is no line. A linear
// dimension stands for the line between its two measured points.
std::optional<LineEnds> LineEndsOf(int type, const ElementRecord& e) {
  const auto& P = e.P;
  switch (type) {
    case element_type::kLine:
    case element_type::kHatch:
      return LineEnds{{P[1], P[2], P[3]}, {P[4], P[5], P[6]}};
    case element_type::kHandLine:  // P6 is its half width; the whole line lies at the start's z
      return LineEnds{{P[1], P[2], P[3]}, {P[4], P[5], P[3]}};
    case element_type::kDimension:
      // Leaders (radius, length) and the second dimension kind wait for the dimension
      // geometry, which reduces every kind to its own line or arc.
      if (e.colour >= kLeaderColour) return std::nullopt;
      return LineEnds{{P[1], P[2], 0}, {P[3], P[4], 0}};
    default:
      return std::nullopt;
  }
}

// The cheap look at a record before its exact test: false when the cursor lies too far
// outside the element's box for the exact test to accept it, which is so for nearly all.
bool MayBeNear(const Scan& s, const ElementRecord& e, int type) {
  const auto& P = e.P;
  if (type == element_type::kArc) {
    // An arc's candidates lie within a tolerance of its circle.
    const Point2 centre = s.view.Place(P[1], P[2], P[3]);
    const double reach = std::fabs(P[4]) + s.view.tolerance;
    return std::fabs(s.cursor.x - centre.x) <= reach && std::fabs(s.cursor.y - centre.y) <= reach;
  }
  if (type == element_type::kText) {  // a text's box lies up and right of its anchor
    const Point2 anchor = s.view.Place(P[1], P[2], 0);
    return s.cursor.x >= anchor.x && s.cursor.y >= anchor.y;
  }
  const std::optional<LineEnds> ends = LineEndsOf(type, e);
  if (!ends) return false;
  const Point2 a = s.view.Place(ends->start.x, ends->start.y, ends->start.z);
  const Point2 b = s.view.Place(ends->end.x, ends->end.y, ends->end.z);
  const double reach = s.lineReach;
  return s.cursor.x >= std::min(a.x, b.x) - reach && s.cursor.x <= std::max(a.x, b.x) + reach &&
         s.cursor.y >= std::min(a.y, b.y) - reach && s.cursor.y <= std::max(a.y, b.y) + reach;
}

std::optional<Candidate> ArcCandidate(const Scan& s, int index, int type, const ElementRecord& e, double raise) {
  const double R = std::fabs(e.P[4]);
  const double t = s.view.tolerance;
  const Point2 centre = s.view.Place(e.P[1], e.P[2], e.P[3]);
  const double dx = s.cursor.x - centre.x;
  const double dy = s.cursor.y - centre.y;
  const double d = PBRAD(dx, dy);
  if (d < R - t || d > R + t) return std::nullopt;
  const double alpha = PBRADTODEG(PBANG(dx, dy)) + raise;
  // The angle the tolerance subtends at the radius widens the arc at both ends.
  const double margin = R > 0 ? PBRADTODEG(std::atan(s.view.pickRadius / R)) : 90;
  const double start = e.P[5], end = e.P[6];
  if (alpha < start - margin || alpha > end + margin) return std::nullopt;

  Candidate c;
  PickResult& r = c.result;
  r.element = index;
  r.type = type;
  const Circle stored{e.P[1], e.P[2], R};
  const Point2 first = PointOnArc(stored, start), last = PointOnArc(stored, end);
  r.snap = {first.x, first.y, e.P[3]};
  r.other = {last.x, last.y, e.P[3]};
  const Point2 projection = PointOnArc(Circle{centre.x, centre.y, R}, alpha);
  r.projectionX = projection.x;
  r.projectionY = projection.y;
  r.radius = R;
  r.start = start;
  r.end = end;
  if (alpha - start > end - alpha) {
    std::swap(r.snap, r.other);
    std::swap(r.start, r.end);
    r.radius = -R;
  }
  c.distance = RoundedDistance(s.cursor.x - projection.x, s.cursor.y - projection.y);
  return c;
}

// `v` between `a` and `b` (either order, ends included) at the comparison precision.
bool BetweenRounded(double v, double a, double b) {
  const double rv = PBROUND(v, kComparisonPlaces);
  const double ra = PBROUND(a, kComparisonPlaces);
  const double rb = PBROUND(b, kComparisonPlaces);
  return rv >= std::min(ra, rb) && rv <= std::max(ra, rb);
}

// The crossing of the line with the tolerance circle that lies nearer the line's middle;
// none when the circle misses the line.
std::optional<Point2> ToleranceCrossing(const Scan& s, const LineNormalForm& line) {
  const Circle around{s.cursor.x, s.cursor.y, s.view.tolerance};
  const PointResult first = IntersectLineCircle(line.Equation(), around, +1, s.geomTolerance);
  if (!first.Found()) return std::nullopt;
  const PointResult second = IntersectLineCircle(line.Equation(), around, -1, s.geomTolerance);
  if (!second.Found()) return first.point;
  const double midX = (line.x1 + line.x2) / 2, midY = (line.y1 + line.y2) / 2;
  const double firstGap = PBRAD(first.point.x - midX, first.point.y - midY);
  const double secondGap = PBRAD(second.point.x - midX, second.point.y - midY);
  return secondGap < firstGap ? second.point : first.point;
}

std::optional<Candidate> LineCandidate(const Scan& s, int index, int type, const LineEnds& ends) {
  const Point2 a = s.view.Place(ends.start.x, ends.start.y, ends.start.z);
  const Point2 b = s.view.Place(ends.end.x, ends.end.y, ends.end.z);
  const LineNormalForm line = MakeLineNormalForm(a.x, a.y, b.x, b.y);
  const std::optional<Point2> crossing = ToleranceCrossing(s, line);
  if (!crossing || !BetweenRounded(crossing->x, a.x, b.x) || !BetweenRounded(crossing->y, a.y, b.y))
    return std::nullopt;

  const double d1 = PBRAD(s.cursor.x - a.x, s.cursor.y - a.y);
  const double d2 = PBRAD(s.cursor.x - b.x, s.cursor.y - b.y);
  const bool startNearer = d1 <= d2;
  const Point2 near = startNearer ? a : b, far = startNearer ? b : a;
  // The projection lies as far from the snap end as the cursor does, along the line.
  const double length = PBRAD(b.x - a.x, b.y - a.y);
  const double share = length > 0 ? std::min(d1, d2) / length : 0;
  const Point2 projection{near.x + (far.x - near.x) * share, near.y + (far.y - near.y) * share};

  Candidate c;
  PickResult& r = c.result;
  r.element = index;
  r.type = type;
  r.snap = startNearer ? ends.start : ends.end;
  r.other = startNearer ? ends.end : ends.start;
  r.projectionX = projection.x;
  r.projectionY = projection.y;
  r.crossingX = crossing->x;
  r.crossingY = crossing->y;
  c.distance = RoundedDistance(s.cursor.x - projection.x, s.cursor.y - projection.y);
  return c;
}

struct BoxSize {
  double width = 0, height = 0;  // pixels
};

// The size the text is drawn at: measured on viewport 0's surface when there is one; else
// estimated from its height and length, since nothing can measure it.
BoxSize TextPixels(const Scan& s, const ElementRecord& e) {
  const SurfaceSet* surfaces = s.context.surfaces;
  if (surfaces != nullptr && (*surfaces)[0] != nullptr) {
    const TextSize size = MeasureText(s.ws, *surfaces, e.text, e.P[3]);
    return {static_cast<double>(size.width), static_cast<double>(size.height)};
  }
  const double height = PBROUND(e.P[3], kTextHeightPlaces) == 0 ? s.ws.user.annotation.DimHeight : e.P[3];
  return {kEstimatedCharacterWidth * height * static_cast<double>(e.text.size()), height};
}

// A TEXT stands on its insertion point; its box is as large as the text at viewport 0's scale.
std::optional<Candidate> TextCandidate(const Scan& s, int index, const ElementRecord& e) {
  const Point2 anchor = s.view.Place(e.P[1], e.P[2], 0);
  const double scale = s.ws.views[0].scale == 0 ? kSmallestScale : s.ws.views[0].scale;
  const BoxSize size = TextPixels(s, e);
  if (s.cursor.x < anchor.x || s.cursor.y < anchor.y || s.cursor.x > anchor.x + size.width / scale ||
      s.cursor.y > anchor.y + size.height / scale) {
    return std::nullopt;
  }
  Candidate c;
  PickResult& r = c.result;
  r.element = index;
  r.type = element_type::kText;
  r.snap = r.other = {e.P[1], e.P[2], 0};
  r.projectionX = s.cursor.x;
  r.projectionY = s.cursor.y;
  c.distance = 0;
  return c;
}

std::optional<Candidate> ElementCandidate(const Scan& s, int index, int type, const ElementRecord& e) {
  if (type == element_type::kArc) return ArcCandidate(s, index, type, e, 0);
  if (type == element_type::kText) return TextCandidate(s, index, e);
  if (const std::optional<LineEnds> ends = LineEndsOf(type, e)) return LineCandidate(s, index, type, *ends);
  return std::nullopt;
}

// Visits the slots an element pick may find: the drawing, or the shown candidates, or the
// branches chaining offers.
template <typename Visit>
void ForEachPickableSlot(const Workspace& ws, const PickContext& context, Visit visit) {
  const ElementStore& store = ws.store;
  if (ws.command.candidatesShown) {
    const int last = std::min({ws.command.CandidateCount + 1, kScratchSlots, store.Capacity()});
    for (int index = 1; index <= last; ++index) visit(index);
    return;
  }
  if (context.chain.offeringBranches) {
    for (int index : context.chain.branches)
      if (index >= 1 && index <= store.Capacity()) visit(index);
    return;
  }
  const int last = std::min(store.LastSlot(), store.Capacity());
  for (int index = kFirstDrawingSlot; index <= last; ++index) visit(index);
}

// The element pick's candidates, offered one slot at a time in store order. Arcs that reach
// a full turn are tried once more after every element; keeping that second pass in its own
// best and letting it win ties with the first gives the same answer in one walk.
class ElementSearch {
 public:
  explicit ElementSearch(const Scan& scan) : s_(scan) {}

  // Kept small so that it inlines into the walks; the exact tests run for the few records
  // that pass the cheap ones.
  void Visit(int index, const ElementRecord& e, int type) {
    if (!SkippedByElementPick(s_, e, type) && MayBeNear(s_, e, type)) Test(index, e, type);
  }

  // The nearest candidate loaded and snapped as the command asks, or the cursor; the
  // projection kept for the command either way.
  PickResult Finish(Workspace& ws) const;

 private:
  void Test(int index, const ElementRecord& e, int type) {
    first_.Offer(ElementCandidate(s_, index, type, e));
    if (type == element_type::kArc && e.P[6] >= kFullTurn)
      second_.Offer(ArcCandidate(s_, index, type, e, e.P[6] > kFullTurn ? kFullTurn : 0));
  }

  const Scan& s_;
  Best first_, second_;
};

bool MidpointSnapKept(int code) {
  return code != command::kLineOffset && code != command::kTrim && code != command::kChain &&
         code != command::kAnalyse;
}

PickResult NothingFound(const Point2& cursor) {
  PickResult r;
  r.snap = r.other = {cursor.x, cursor.y, 0};
  r.projectionX = cursor.x;
  r.projectionY = cursor.y;
  return r;
}

void KeepProjection(Workspace& ws, const PickResult& result) {
  ws.command.lastProjectionX = result.projectionX;
  ws.command.lastProjectionY = result.projectionY;
}

PickResult ElementSearch::Finish(Workspace& ws) const {
  const Best& best = second_.Found() && second_.best.distance <= first_.best.distance ? second_ : first_;
  if (!best.Found()) {
    const PickResult none = NothingFound(s_.cursor);
    KeepProjection(ws, none);
    return none;
  }
  PickResult result = best.best.result;
  LoadElem(ws, result.element);
  if (ws.command.toggles.SnapToMidpoint && MidpointSnapKept(s_.code)) {
    if (const std::optional<Point3> middle = ElementMidpoint(ws.CurrentElement))
      result.snap = {middle->x, middle->y, middle->z};
  }
  KeepProjection(ws, result);
  return result;
}

// What the point pick found before it falls back on the element pick.
struct PointSearch {
  Candidate point;     // the nearest point element, over every slot
  Candidate endpoint;  // the nearest end of a line or arc on a shown layer
};

// Within the per-axis square of half-width `t` around the cursor.
bool InSquare(const Point2& cursor, const Point2& p, double t) {
  return std::fabs(p.x - cursor.x) <= t && std::fabs(p.y - cursor.y) <= t;
}

// Keeps `p` when it lies in the square and strictly nearer than what `best` holds, so that
// on a tie the first found stays.
void OfferInSquare(const Point2& cursor, double t, const Point2& p, const PickPoint3& stored, int index, int type,
                   Candidate& best) {
  if (!InSquare(cursor, p, t)) return;
  const double distance = PBRAD(p.x - cursor.x, p.y - cursor.y);
  if (!(distance < best.distance)) return;
  best.distance = distance;
  PickResult& r = best.result;
  r = PickResult{};
  r.element = index;
  r.type = type;
  r.snap = r.other = stored;
  r.projectionX = p.x;
  r.projectionY = p.y;
}

void OfferEndpoints(const Scan& s, int index, int type, const ElementRecord& e, Candidate& best) {
  const double t = s.view.tolerance;
  const auto& P = e.P;
  if (type == element_type::kArc) {
    const double R = std::fabs(P[4]);
    const double dx = s.cursor.x - P[1], dy = s.cursor.y - P[2];
    // Both ends lie on the circle: a cursor off its ring cannot have them in its square.
    const double reach = kSquareReach * t;
    if (std::fabs(dx) > R + reach || std::fabs(dy) > R + reach) return;
    if (std::fabs(PBRAD(dx, dy) - R) > reach) return;
    const Circle circle{P[1], P[2], R};
    for (const double angle : {P[5], P[6]}) {
      const Point2 end = PointOnArc(circle, angle);
      OfferInSquare(s.cursor, t, end, {end.x, end.y, P[3]}, index, type, best);
    }
    return;
  }
  const double endZ = type == element_type::kHandLine ? P[3] : P[6];
  OfferInSquare(s.cursor, t, {P[1], P[2]}, {P[1], P[2], P[3]}, index, type, best);
  OfferInSquare(s.cursor, t, {P[4], P[5]}, {P[4], P[5], endZ}, index, type, best);
}

// One pass over the store for both point searches; endpoints only when they may be used.
PointSearch SearchPoints(const Scan& s, bool withEndpoints) {
  PointSearch found;
  const ElementStore& store = s.ws.store;
  const int last = std::min(store.LastSlot(), store.Capacity());
  for (int index = 1; index <= last; ++index) {
    const ElementRecord& e = store[index];
    const int type = TypeOf(e);
    if (type == element_type::kPoint) {
      const Point2 p = s.view.Place(e.P[1], e.P[2], e.P[3]);
      OfferInSquare(s.cursor, s.view.tolerance, p, {e.P[1], e.P[2], e.P[3]}, index, type, found.point);
    } else if (withEndpoints && index >= kFirstDrawingSlot && type >= element_type::kLine &&
               type <= element_type::kHandLine && LayerShown(s.ws, LayerOf(e))) {
      OfferEndpoints(s, index, type, e, found.endpoint);
    }
  }
  return found;
}

// Commands that want an element itself, never a snapped position.
bool PositionSnapsOff(int code) {
  return ChainCommand(code) || code == command::kAnalyse || code == command::kChain;
}

// The origin answers as the element one past the last.
PickResult OriginSnap(const Workspace& ws) {
  PickResult r;
  r.element = ws.store.LastSlot() + 1;
  return r;
}

bool OnHiddenLayer(const Workspace& ws, int element) {
  if (element < 1 || element > std::min(ws.store.LastSlot(), ws.store.Capacity())) return false;
  return !LayerShown(ws, LayerOf(ws.store[element]));
}

}  // namespace

PickResult PickElement(Workspace& ws, const PickContext& context) {
  const Scan scan(ws, context);
  ElementSearch search(scan);
  ForEachPickableSlot(ws, context, [&](int index) {
    const ElementRecord& e = ws.store[index];
    search.Visit(index, e, TypeOf(e));
  });
  return search.Finish(ws);
}

PickResult PickPoint(Workspace& ws, const PickContext& context) {
  const Scan scan(ws, context);
  const bool snapsAllowed = !scan.view.Rotated() && !PositionSnapsOff(scan.code);
  const bool midpoints = ws.command.toggles.SnapToMidpoint;
  const PointSearch found = SearchPoints(scan, snapsAllowed && !midpoints);

  PickResult result = found.point.result;
  if (!result.Found() && snapsAllowed) {
    const double t = scan.view.tolerance;
    if (std::fabs(scan.cursor.x) < t && std::fabs(scan.cursor.y) < t) result = OriginSnap(ws);
    if (!midpoints && found.endpoint.result.Found()) result = found.endpoint.result;
  }
  if (!result.Found() || OnHiddenLayer(ws, result.element)) return PickElement(ws, context);
  if (result.element <= ws.store.LastSlot()) LoadElem(ws, result.element);
  KeepProjection(ws, result);
  return result;
}

Point2 SnapToGrid(const Workspace& ws, double x, double y) {
  const double g = ws.views.gridValue;
  if (!(g > 0)) return {x, y};
  return {std::floor((x + g / 2) / g) * g, std::floor((y + g / 2) / g) * g};
}

}  // namespace nvx
