#include "geometry/DeleteOverlaps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "core/ElementStore.h"
#include "core/Layers.h"
#include "core/Workspace.h"
#include "geometry/DeleteElements.h"

namespace nvx {

namespace {

// Directions agreeing to this (radians) are one direction: a line of a thousand units turns by
// less than the overlap tolerance over its length.
constexpr double kAngleStep = 1e-7;

// Intervals along one line (or round one circle), kept joined where they meet.
class Covered {
 public:
  // The parts of [from, to] not yet covered, each longer than `slack`.
  std::vector<std::pair<double, double>> Uncovered(double from, double to, double slack) const {
    std::vector<std::pair<double, double>> left;
    double at = from;
    for (const auto& [a, b] : spans_) {
      if (b < at) continue;
      if (a > to) break;
      if (a - at > slack) left.emplace_back(at, a);
      at = std::max(at, b);
      if (at >= to) break;
    }
    if (to - at > slack) left.emplace_back(at, to);
    return left;
  }
  void Add(double from, double to, double slack) {
    spans_.emplace_back(from, to);
    std::sort(spans_.begin(), spans_.end());
    std::vector<std::pair<double, double>> joined;
    for (const auto& span : spans_) {
      if (!joined.empty() && span.first <= joined.back().second + slack) {
        joined.back().second = std::max(joined.back().second, span.second);
      } else {
        joined.push_back(span);
      }
    }
    spans_ = std::move(joined);
  }

 private:
  std::vector<std::pair<double, double>> spans_;
};

// A solid line or arc of type `type` on a shown layer. Lines drawn dotted or dash-dot take no
// part: a construction line over an outline must not take the outline's place.
bool Shown(const Workspace& ws, int slot, int type) {
  const ElementRecord& r = ws.store[slot];
  const int layer = DecodeLayer(r.code);
  return DecodeType(r.code) == type && layer >= 0 && layer <= kHighlightLayer &&
         ws.layers.LayerVisible[static_cast<std::size_t>(layer)] && !DrawnBroken(type, r.extraValue);
}

void Delete(Workspace& ws, int slot) {
  LoadElem(ws, slot);
  DeleteLoadedElement(ws, slot, true);
}

// A line seen along its infinite line: direction `angle` in [0, pi), the line at `offset` from
// the origin along its normal, its ends at `from` and `to` along the direction.
struct LineItem {
  int slot = 0;
  double angle = 0, offset = 0, from = 0, to = 0;
  double Length() const { return std::fabs(to - from); }
};

LineItem AlongItsLine(const ElementRecord& r, int slot) {
  const double dx = r.P[4] - r.P[1], dy = r.P[5] - r.P[2];
  double angle = std::atan2(dy, dx);
  if (angle < 0) angle += std::numbers::pi;
  if (angle >= std::numbers::pi) angle -= std::numbers::pi;
  const double ux = std::cos(angle), uy = std::sin(angle);
  return {slot, angle, -uy * r.P[1] + ux * r.P[2], ux * r.P[1] + uy * r.P[2], ux * r.P[4] + uy * r.P[5]};
}

void OverlapLines(Workspace& ws, OverlapResult& result) {
  std::map<std::pair<long long, long long>, std::vector<LineItem>> lines;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    if (!Shown(ws, slot, element_type::kLine)) continue;
    const LineItem item = AlongItsLine(ws.store[slot], slot);
    if (!std::isfinite(item.offset) || item.Length() <= kOverlapTolerance) continue;
    lines[{std::llround(item.angle / kAngleStep), std::llround(item.offset / kOverlapTolerance)}].push_back(item);
  }
  for (auto& [key, items] : lines) {
    if (items.size() < 2) continue;
    std::stable_sort(items.begin(), items.end(), [](const LineItem& a, const LineItem& b) { return a.Length() > b.Length(); });
    Covered covered;
    for (const LineItem& item : items) {
      const double lo = std::min(item.from, item.to), hi = std::max(item.from, item.to);
      const auto left = covered.Uncovered(lo, hi, kOverlapTolerance);
      if (left.empty()) {
        Delete(ws, item.slot);
        ++result.deleted;
        continue;
      }
      if (left.size() == 1 && (left[0].first > lo || left[0].second < hi)) {
        // Only the part beyond the others is kept, running the way the line ran.
        const double ux = std::cos(item.angle), uy = std::sin(item.angle);
        const auto at = [&](double t) { return std::make_pair(-uy * item.offset + ux * t, ux * item.offset + uy * t); };
        const bool forward = item.from <= item.to;
        const auto [sx, sy] = at(forward ? left[0].first : left[0].second);
        const auto [ex, ey] = at(forward ? left[0].second : left[0].first);
        LoadElem(ws, item.slot);
        ws.CurrentElement.P[1] = sx;
        ws.CurrentElement.P[2] = sy;
        ws.CurrentElement.P[4] = ex;
        ws.CurrentElement.P[5] = ey;
        SaveElem(ws, item.slot);
        ++result.shortened;
        covered.Add(left[0].first, left[0].second, kOverlapTolerance);
        continue;
      }
      covered.Add(lo, hi, kOverlapTolerance);
    }
  }
}

// An arc's span in degrees from its start, anticlockwise, split where it passes 360.
std::vector<std::pair<double, double>> Spans(double start, double end) {
  double from = std::fmod(start, 360.0);
  if (from < 0) from += 360;
  double sweep = end - start;
  while (sweep <= 0) sweep += 360;
  while (sweep > 360) sweep -= 360;
  if (from + sweep <= 360) return {{from, from + sweep}};
  return {{from, 360}, {0, from + sweep - 360}};
}

void OverlapArcs(Workspace& ws, OverlapResult& result) {
  struct ArcItem {
    int slot;
    double sweep;
    std::vector<std::pair<double, double>> spans;
  };
  std::map<std::tuple<long long, long long, long long>, std::vector<ArcItem>> circles;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    if (!Shown(ws, slot, element_type::kArc)) continue;
    const ElementRecord& r = ws.store[slot];
    if (!(r.P[4] > kOverlapTolerance) || !std::isfinite(r.P[1]) || !std::isfinite(r.P[2])) continue;
    std::vector<std::pair<double, double>> spans = Spans(r.P[5], r.P[6]);
    double sweep = 0;
    for (const auto& [a, b] : spans) sweep += b - a;
    circles[{std::llround(r.P[1] / kOverlapTolerance), std::llround(r.P[2] / kOverlapTolerance),
             std::llround(r.P[4] / kOverlapTolerance)}]
        .push_back({slot, sweep, std::move(spans)});
  }
  for (auto& [key, items] : circles) {
    if (items.size() < 2) continue;
    std::stable_sort(items.begin(), items.end(), [](const ArcItem& a, const ArcItem& b) { return a.sweep > b.sweep; });
    const double slack = kOverlapTolerance / std::max(ws.store[items[0].slot].P[4], kOverlapTolerance) * 180 /
                         std::numbers::pi;
    Covered covered;
    for (const ArcItem& item : items) {
      bool whole = true;
      for (const auto& [a, b] : item.spans) whole = whole && covered.Uncovered(a, b, slack).empty();
      if (whole) {
        Delete(ws, item.slot);
        ++result.deleted;
        continue;
      }
      for (const auto& [a, b] : item.spans) covered.Add(a, b, slack);
    }
  }
}

}  // namespace

OverlapResult DeleteOverlaps(Workspace& ws) {
  OverlapResult result;
  OverlapLines(ws, result);
  OverlapArcs(ws, result);
  return result;
}

}  // namespace nvx
