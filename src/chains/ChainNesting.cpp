#include "chains/ChainNesting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "chains/ProfileFiles.h"

namespace nvx {

namespace {

// A uniform grid over the closed chains' boxes, so that a point meets only the chains whose
// box covers its cell.
class BoxGrid {
 public:
  BoxGrid(const std::vector<NestedChain>& shapes) {
    ProfileExtents all;
    int closed = 0;
    for (const NestedChain& s : shapes) {
      if (!s.closed || s.box.empty) continue;
      ++closed;
      if (all.empty) {
        all = s.box;
      } else {
        all.xmin = std::min(all.xmin, s.box.xmin);
        all.ymin = std::min(all.ymin, s.box.ymin);
        all.xmax = std::max(all.xmax, s.box.xmax);
        all.ymax = std::max(all.ymax, s.box.ymax);
      }
    }
    if (closed == 0) return;
    origin_ = {all.xmin, all.ymin};
    const double side = std::max({all.xmax - all.xmin, all.ymax - all.ymin, 1e-9});
    cells_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(closed))), 1, 1024);
    cell_ = side / cells_ * (1 + 1e-9);
    for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
      const NestedChain& s = shapes[static_cast<std::size_t>(i)];
      if (!s.closed || s.box.empty) continue;
      const int x0 = Cell(s.box.xmin - origin_.x), x1 = Cell(s.box.xmax - origin_.x);
      const int y0 = Cell(s.box.ymin - origin_.y), y1 = Cell(s.box.ymax - origin_.y);
      for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) grid_[Key(x, y)].push_back(i);
    }
  }

  const std::vector<int>& At(Point2 p) const {
    static const std::vector<int> kNone;
    if (cells_ == 0) return kNone;
    const auto found = grid_.find(Key(Cell(p.x - origin_.x), Cell(p.y - origin_.y)));
    return found == grid_.end() ? kNone : found->second;
  }

 private:
  int Cell(double offset) const {
    const double cell = std::floor(offset / cell_);
    // Clamped before the conversion: a point far outside every box still has a cell.
    return !(cell > 0) ? 0 : cell >= cells_ - 1 ? cells_ - 1 : static_cast<int>(cell);
  }
  static long long Key(int x, int y) { return static_cast<long long>(x) * 4096 + y; }

  Point2 origin_;
  int cells_ = 0;
  double cell_ = 1;
  std::unordered_map<long long, std::vector<int>> grid_;
};

bool BoxHolds(const ProfileExtents& box, Point2 p) {
  return !box.empty && box.xmin <= p.x && p.x <= box.xmax && box.ymin <= p.y && p.y <= box.ymax;
}

void FindContainers(std::vector<NestedChain>& shapes) {
  const BoxGrid grid(shapes);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    NestedChain& a = shapes[i];
    double smallest = std::numeric_limits<double>::infinity();
    for (const int j : grid.At(a.probe)) {
      const NestedChain& b = shapes[static_cast<std::size_t>(j)];
      if (static_cast<std::size_t>(j) == i || !BoxHolds(b.box, a.probe)) continue;
      // Chains do not cross: a container is larger than what it holds.
      if (a.closed && std::fabs(b.area) <= std::fabs(a.area)) continue;
      if (!ProfileContains(b.profile, a.probe)) continue;
      ++a.depth;
      if (std::fabs(b.area) < smallest) {
        smallest = std::fabs(b.area);
        a.parent = j;
      }
    }
  }
}

}  // namespace

bool LoadNestedChain(Workspace& ws, NestedChain& chain, std::string_view text, const std::string& name) {
  ProfileLoadOptions options;
  options.taperStartAtZero = true;
  // Appended to an empty profile, which grows as the records come: a fresh load would first make
  // room for the largest profile there may be, thousands of times over for a sheet of parts.
  options.append = true;
  chain.profile.segments.assign(1, ProfileSegment{});
  chain.profile.count = 0;
  if (LoadProfileText(ws, chain.profile, text, name, options) != ProfileLoadEnd::Complete) {
    chain.profile.count = 0;
    return false;
  }
  chain.profile.segments.resize(static_cast<std::size_t>(chain.profile.count) + 1);
  chain.profile.segments.shrink_to_fit();
  chain.closed = IsClosedProfile(chain.profile);
  chain.area = SignedArea(chain.profile);
  chain.box = ExtentsOf(chain.profile);
  chain.probe = PointOnProfile(chain.profile);
  return true;
}

void NestChains(std::vector<NestedChain>& chains) { FindContainers(chains); }

}  // namespace nvx
