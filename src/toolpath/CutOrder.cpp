#include "toolpath/CutOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace nvx {

namespace {

// Pierces looked at as the first cut of a reversed run, for each cut's end: more finds a little
// more, at a cost that grows with it.
constexpr std::size_t kNeighbours = 10;
// Passes of 2-opt over the whole tour at most; most of the gain comes in the first.
constexpr int kMostPasses = 6;
// A reversal must shorten the rapids by more than this to count, so that rounding cannot cycle.
constexpr double kGain = 1e-9;

double Between(Point2 a, Point2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The pierces in a grid of about one per cell.
class PierceGrid {
 public:
  explicit PierceGrid(const std::vector<CutStop>& cuts) : cuts_(cuts) {
    if (cuts.empty()) return;
    double xmin = cuts[0].pierce.x, xmax = xmin, ymin = cuts[0].pierce.y, ymax = ymin;
    for (const CutStop& c : cuts) {
      xmin = std::min(xmin, c.pierce.x);
      xmax = std::max(xmax, c.pierce.x);
      ymin = std::min(ymin, c.pierce.y);
      ymax = std::max(ymax, c.pierce.y);
    }
    origin_ = {xmin, ymin};
    const double span = std::max({xmax - xmin, ymax - ymin, 1e-9});
    across_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(cuts.size()))), 1, 4096);
    size_ = span / across_ * (1 + 1e-12);
    for (int i = 0; i < static_cast<int>(cuts.size()); ++i) {
      const auto [x, y] = CellOf(cuts[static_cast<std::size_t>(i)].pierce);
      Cell(x, y).push_back(i);
    }
  }

  // Calls `visit(i)` for every cut in the cells `ring` cells away from (cx, cy), the square's
  // border only.
  template <typename Visit>
  void ForRing(int cx, int cy, int ring, Visit visit) const {
    const auto cell = [&](int x, int y) {
      const auto found = cells_.find(Key(x, y));
      if (found != cells_.end())
        for (const int i : found->second) visit(i);
    };
    if (ring == 0) {
      cell(cx, cy);
      return;
    }
    for (int x = cx - ring; x <= cx + ring; ++x) {
      cell(x, cy - ring);
      cell(x, cy + ring);
    }
    for (int y = cy - ring + 1; y <= cy + ring - 1; ++y) {
      cell(cx - ring, y);
      cell(cx + ring, y);
    }
  }

  // The nearest cut to `p` for which `wanted` holds; -1 when none does.
  template <typename Wanted>
  int Nearest(Point2 p, Wanted wanted) const {
    const auto [cx, cy] = CellOf(p);
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int ring = 0; ring <= across_ + 1; ++ring) {
      // Every cell of this ring lies at least this far from p.
      if (best >= 0 && (ring - 1) * size_ > bestDistance) break;
      ForRing(cx, cy, ring, [&](int i) {
        if (!wanted(i)) return;
        const double d = Between(p, cuts_[static_cast<std::size_t>(i)].pierce);
        if (d < bestDistance || (d == bestDistance && i < best)) {
          bestDistance = d;
          best = i;
        }
      });
    }
    return best;
  }

  // The `k` cuts whose pierces lie nearest to `p`, nearest first.
  std::vector<int> NearestOnes(Point2 p, std::size_t k) const {
    const auto [cx, cy] = CellOf(p);
    std::vector<std::pair<double, int>> found;
    for (int ring = 0; ring <= across_ + 1; ++ring) {
      if (found.size() >= k) {
        std::nth_element(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(k - 1), found.end());
        if ((ring - 1) * size_ > found[k - 1].first) break;
      }
      ForRing(cx, cy, ring, [&](int i) { found.emplace_back(Between(p, cuts_[static_cast<std::size_t>(i)].pierce), i); });
    }
    std::sort(found.begin(), found.end());
    if (found.size() > k) found.resize(k);
    std::vector<int> nearest;
    for (const auto& [distance, i] : found) nearest.push_back(i);
    return nearest;
  }

  void Remove(int i) {
    const auto [x, y] = CellOf(cuts_[static_cast<std::size_t>(i)].pierce);
    std::vector<int>& cell = Cell(x, y);
    cell.erase(std::find(cell.begin(), cell.end(), i));
  }

 private:
  std::pair<int, int> CellOf(Point2 p) const {
    const auto clampCell = [this](double offset) {
      return static_cast<int>(std::clamp(std::floor(offset / size_), -1.0, static_cast<double>(across_)));
    };
    return {clampCell(p.x - origin_.x), clampCell(p.y - origin_.y)};
  }
  static long long Key(int x, int y) { return static_cast<long long>(x) * 8209 + y; }
  std::vector<int>& Cell(int x, int y) { return cells_[Key(x, y)]; }

  const std::vector<CutStop>& cuts_;
  Point2 origin_;
  double size_ = 1;
  int across_ = 1;
  std::unordered_map<long long, std::vector<int>> cells_;
};

// From `home`, always the nearest cut whose insides are all cut.
std::vector<int> NearestNeighbourTour(const std::vector<CutStop>& cuts, Point2 home) {
  const std::size_t n = cuts.size();
  std::vector<int> waitingFor(n, 0);
  for (const CutStop& c : cuts)
    if (c.after >= 0) ++waitingFor[static_cast<std::size_t>(c.after)];
  PierceGrid grid(cuts);
  std::vector<int> tour;
  tour.reserve(n);
  Point2 at = home;
  while (tour.size() < n) {
    const int next = grid.Nearest(at, [&waitingFor](int i) { return waitingFor[static_cast<std::size_t>(i)] == 0; });
    if (next < 0) break;  // only a loop of cuts each inside the next could leave nothing ready
    tour.push_back(next);
    grid.Remove(next);
    const CutStop& c = cuts[static_cast<std::size_t>(next)];
    if (c.after >= 0) --waitingFor[static_cast<std::size_t>(c.after)];
    at = c.end;
  }
  return tour;
}

// 2-opt over a tour whose rapids run from each cut's end to the next one's pierce: a run of the
// tour reversed when that shortens the rapids and puts no cut after the one it must precede.
class TwoOpt {
 public:
  TwoOpt(const std::vector<CutStop>& cuts, Point2 home, std::vector<int>& tour)
      : cuts_(cuts), home_(home), tour_(tour), position_(cuts.size()) {
    PierceGrid grid(cuts);
    homeNear_ = grid.NearestOnes(home, kNeighbours);
    near_.resize(cuts.size());
    for (std::size_t c = 0; c < cuts.size(); ++c) near_[c] = grid.NearestOnes(cuts[c].end, kNeighbours);
    Refresh();
  }

  void Run() {
    for (int pass = 0; pass < kMostPasses; ++pass) {
      bool improved = false;
      for (int i = 0; i < static_cast<int>(tour_.size()); ++i) improved = TryFrom(i) || improved;
      if (!improved) break;
    }
  }

 private:
  const CutStop& Cut(int position) const { return cuts_[static_cast<std::size_t>(tour_[static_cast<std::size_t>(position)])]; }
  Point2 EndBefore(int position) const { return position == 0 ? home_ : Cut(position - 1).end; }

  // Positions, running sums of the rapids forwards and backwards, and the earliest position that
  // some cut from each position on must stay before.
  void Refresh() {
    const std::size_t n = tour_.size();
    for (std::size_t k = 0; k < n; ++k) position_[static_cast<std::size_t>(tour_[k])] = static_cast<int>(k);
    forward_.assign(n, 0);
    backward_.assign(n, 0);
    for (std::size_t k = 1; k < n; ++k) {
      forward_[k] = forward_[k - 1] + Between(Cut(static_cast<int>(k - 1)).end, Cut(static_cast<int>(k)).pierce);
      backward_[k] = backward_[k - 1] + Between(Cut(static_cast<int>(k)).end, Cut(static_cast<int>(k - 1)).pierce);
    }
    firstBound_.assign(n + 1, std::numeric_limits<int>::max());
    for (std::size_t k = n; k-- > 0;) {
      const int after = Cut(static_cast<int>(k)).after;
      const int bound = after >= 0 ? position_[static_cast<std::size_t>(after)] : std::numeric_limits<int>::max();
      firstBound_[k] = std::min(firstBound_[k + 1], bound);
    }
  }

  // Reversing positions i..j: the change in rapids (negative shortens them).
  double Change(int i, int j) const {
    const int n = static_cast<int>(tour_.size());
    const Point2 before = EndBefore(i);
    double change = Between(before, Cut(j).pierce) - Between(before, Cut(i).pierce);
    change += (backward_[static_cast<std::size_t>(j)] - backward_[static_cast<std::size_t>(i)]) -
              (forward_[static_cast<std::size_t>(j)] - forward_[static_cast<std::size_t>(i)]);
    if (j + 1 < n) change += Between(Cut(i).end, Cut(j + 1).pierce) - Between(Cut(j).end, Cut(j + 1).pierce);
    return change;
  }

  // Tries to start a reversed run at position i with each of the cuts nearest to what comes
  // before it; takes the first that shortens the rapids.
  bool TryFrom(int i) {
    const std::vector<int>& candidates = i == 0 ? homeNear_ : near_[static_cast<std::size_t>(tour_[static_cast<std::size_t>(i - 1)])];
    for (const int c : candidates) {
      const int j = position_[static_cast<std::size_t>(c)];
      if (j <= i || firstBound_[static_cast<std::size_t>(i)] <= j) continue;
      if (Change(i, j) >= -kGain) continue;
      std::reverse(tour_.begin() + i, tour_.begin() + j + 1);
      Refresh();
      return true;
    }
    return false;
  }

  const std::vector<CutStop>& cuts_;
  Point2 home_;
  std::vector<int>& tour_;
  std::vector<int> position_;
  std::vector<double> forward_, backward_;
  std::vector<int> firstBound_;
  std::vector<int> homeNear_;
  std::vector<std::vector<int>> near_;
};

}  // namespace

std::vector<int> NearestNeighbourOrder(const std::vector<CutStop>& cuts, Point2 home) {
  return NearestNeighbourTour(cuts, home);
}

double RapidLength(const std::vector<CutStop>& cuts, const std::vector<int>& order, Point2 home) {
  double length = 0;
  Point2 at = home;
  for (const int i : order) {
    const CutStop& c = cuts[static_cast<std::size_t>(i)];
    length += Between(at, c.pierce);
    at = c.end;
  }
  return length;
}

std::vector<int> OrderCuts(const std::vector<CutStop>& cuts, Point2 home) {
  std::vector<int> tour = NearestNeighbourTour(cuts, home);
  if (tour.size() < cuts.size()) {
    // A loop of cuts each inside the next cannot be: the rest follow in their own order.
    std::vector<char> placed(cuts.size(), 0);
    for (const int i : tour) placed[static_cast<std::size_t>(i)] = 1;
    for (int i = 0; i < static_cast<int>(cuts.size()); ++i)
      if (!placed[static_cast<std::size_t>(i)]) tour.push_back(i);
    return tour;
  }
  if (tour.size() > 2) TwoOpt(cuts, home, tour).Run();
  return tour;
}

}  // namespace nvx
