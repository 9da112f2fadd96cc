/*
 * Makes a group from the free elements lying wholly inside a window. Each slot is filtered by free
 * tag, colour, layer visibility, kind and construction. Its defining points are then tested
 * against the box, and each element taken is tagged with the negative of a newly allocated chain
 * number. An empty result frees the number and returns 0. Otherwise the group count rises and
 * Group to Chain becomes available. MakeGroupOfEverything runs the same scan with an unbounded
 * window.
 */
#include "groups/Groups.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chains/ChainBuilder.h"
#include "chains/ChainColours.h"
#include "chains/ChainNumbers.h"
#include "core/Workspace.h"
#include "geometry/ArcPoints.h"

namespace nvx {

namespace {

// A colour and that colour plus this value both match the filter's colour.
constexpr int kAnnotationFlag = 1000;
// Progress and responsiveness are handled once per 17 slots, at slot offsets 16, 33, 50 and so on.
constexpr int kVisitStep = 17;

struct Box {
  double xmin, ymin, xmax, ymax;
  // The comparisons are strict, so a point exactly on the box edge counts as outside.
  bool Inside(double x, double y) const { return xmin < x && x < xmax && ymin < y && y < ymax; }
};

bool ColourPasses(const GroupFilter& filter, int colour) {
  // Colour 0 means no colour filter; notColour takes every colour except the matching ones.
  if (filter.colour == 0) return true;
  const bool same = colour == filter.colour || colour == filter.colour + kAnnotationFlag;
  return filter.notColour ? !same : same;
}

// Hatches, texts and dimensions pass only under All; any unlisted type never passes.
bool KindPasses(GroupFilter::Kind kind, int type) {
  using Kind = GroupFilter::Kind;
  switch (type) {
    case element_type::kPoint:
      return kind == Kind::All || kind == Kind::Points;
    case element_type::kLine:
    case element_type::kHandLine:
      return kind == Kind::All || kind == Kind::Lines || kind == Kind::LinesAndArcs;
    case element_type::kHatch:
    case element_type::kText:
      return kind == Kind::All;
    case element_type::kArc:
    case element_type::kWideArc:
      return kind == Kind::All || kind == Kind::Arcs || kind == Kind::LinesAndArcs;
    case element_type::kDimension:
    case element_type::kDimension2:
      return kind == Kind::All;
    default:
      return false;
  }
}

// The points that must lie inside for the element to be taken.
bool Inside(const Box& box, const ElementBuffer& e) {
  const auto& P = e.P;
  switch (e.type) {
    case element_type::kPoint:
      return box.Inside(P[1], P[2]);
    case element_type::kArc:
    case element_type::kWideArc: {
      const Circle circle{P[1], P[2], std::fabs(P[4])};
      const Point2 a = PointOnArc(circle, P[5]);
      const Point2 b = PointOnArc(circle, P[6]);
      // The middle is taken halfway between the stored angles, e.g. 45 for an arc from 0 to 90.
      const Point2 middle = PointOnArc(circle, P[5] + (P[6] - P[5]) / 2);
      return box.Inside(a.x, a.y) && box.Inside(b.x, b.y) && box.Inside(middle.x, middle.y);
    }
    case element_type::kText:
      // The insertion point; the text box's far corner is the picker's measure, which needs a
      // surface: a text is taken when its insertion point is.
      return box.Inside(P[1], P[2]);
    default:
      // For lines and the remaining types, both end points (P[1],P[2] and P[4],P[5]) must lie
      // inside.
      return box.Inside(P[1], P[2]) && box.Inside(P[4], P[5]);
  }
}

// The group's start point: a member's first point, an arc's start point.
std::array<double, 3> StartPoint(const ElementBuffer& e) {
  if (e.type == element_type::kArc || e.type == element_type::kWideArc) {
    const Point2 a = PointOnArc(Circle{e.P[1], e.P[2], std::fabs(e.P[4])}, e.P[5]);
    // Only a plain arc keeps its z from P[3]; a wide arc's start point gets z 0.
    return {a.x, a.y, e.type == element_type::kArc ? e.P[3] : 0.0};
  }
  return {e.P[1], e.P[2], e.P[3]};
}

}  // namespace

int MakeGroupFromWindow(Workspace& ws, GroupWindow window, const GroupFilter& filter) {
  EndChain(ws);
  ws.AbortFlag = 0;
  const int number = AllocateChainNumber(ws);
  // With no free number, nothing is tagged and 0 is returned.
  if (number == 0) return 0;
  // The window's corners may be given in either order.
  const Box box{std::min(window.xmin, window.xmax), std::min(window.ymin, window.ymax),
                std::max(window.xmin, window.xmax), std::max(window.ymin, window.ymax)};
  const int last = ws.store.LastSlot();
  ws.platform.ShowProgress(std::max(last - kScratchSlots, 1));
  int taken = 0;
  for (int slot = kFirstDrawingSlot; slot <= last; ++slot) {
    if ((slot - kFirstDrawingSlot) % kVisitStep == kVisitStep - 1) {
      KeepResponsive(ws);
      ws.platform.SetProgress(slot - kScratchSlots);
      // Escape stops the scan, but elements already tagged stay in the group.
      if (ws.AbortFlag == -1) break;
    }
    const ElementRecord& record = ws.store[slot];
    const int type = DecodeType(record.code);
    const int layer = DecodeLayer(record.code);
    // A hatch line's positive tag is its hatch set: it counts as free.
    const bool free = record.tag == 0 || (type == element_type::kHatch && record.tag > 0);
    if (type < 0 || !free || record.colour == kPlateOutlineColour || !ColourPasses(filter, record.colour)) continue;
    if (layer >= 0 && layer < kLayerCount && !ws.layers.LayerVisible[static_cast<std::size_t>(layer)]) continue;
    if (!KindPasses(filter.kind, type)) continue;
    if (filter.leaveOutConstruction && DrawnBroken(type, record.extraValue)) continue;
    LoadElem(ws, slot);
    if (!Inside(box, ws.CurrentElement)) continue;
    // Only the first element taken sets the group's start point.
    if (taken == 0) ws.chains.table.start[static_cast<std::size_t>(number)] = StartPoint(ws.CurrentElement);
    // The negative tag is how GroupToChain finds members (tag -number).
    ws.CurrentElement.tag = -number;
    SaveElem(ws, slot);
    if (ws.hooks.drawCurrentElementAs) ws.hooks.drawCurrentElementAs(kGroupColourSlot);
    ++taken;
  }
  ws.platform.HideProgress();
  if (taken == 0) {
    // An empty window leaves no group, so its number is released.
    FreeChainNumber(ws, number, false);
    return 0;
  }
  ++ws.chains.table.groupsInUse;
  ws.menus.SetAvailable("mnuMGroupToChain", true);
  return number;
}

int MakeGroupOfEverything(Workspace& ws, const GroupFilter& filter) {
  constexpr double kEverywhere = std::numeric_limits<double>::max();
  return MakeGroupFromWindow(ws, {-kEverywhere, -kEverywhere, kEverywhere, kEverywhere}, filter);
}

}  // namespace nvx
