/*
 * Sorts the chains so that each is cut before any closed chain that holds it, turns each closed
 * chain to suit how deep it sits, and gives the chains new numbers in that cutting order.
 * OrderByContainment loads every chain's text and measures it, FindContainers uses a BoxGrid to
 * find the closed chains around each chain's probe point, and CutOrder walks the resulting tree.
 * Renumber then moves the texts, the chain table starts and the drawing elements' tags together.
 * The texts map is both read and rewritten, so a chain's text changes when it is reversed or
 * renumbered.
 */
#include "toolpath/ChainOrder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

#include "core/Workspace.h"
#include "toolpath/ChainFile.h"
#include "toolpath/Profile.h"
#include "toolpath/ProfileFiles.h"
#include "toolpath/ProfileMeasure.h"
#include "toolpath/ProfileReverse.h"

namespace nvx {

namespace {

struct ChainShape {
  int number = 0;
  Profile profile;
  bool closed = false;
  double area = 0;  // signed
  ProfileExtents box;
  Point2 probe;     // a point on the chain
  int depth = 0;    // closed chains round it
  int parent = -1;  // the smallest closed chain round it
  std::vector<int> children;
};

// A uniform grid over the closed chains' boxes, so that a point meets only the chains whose
// box covers its cell.
class BoxGrid {
 public:
  // The grid has about one cell per closed chain along each side: 10 closed chains over a 100-unit
  // span give 3 cells of about 33.3.
  BoxGrid(const std::vector<ChainShape>& shapes) {
    ProfileExtents all;
    int closed = 0;
    for (const ChainShape& s : shapes) {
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
    // The slight stretch makes the far edge of the span fall inside the last cell instead of one
    // past it.
    cell_ = side / cells_ * (1 + 1e-9);
    for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
      const ChainShape& s = shapes[static_cast<std::size_t>(i)];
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
  // A NaN or negative offset goes to cell 0, since !(cell > 0) is true for both.
  int Cell(double offset) const {
    const double cell = std::floor(offset / cell_);
    // Clamped before the conversion: a point far outside every box still has a cell.
    return !(cell > 0) ? 0 : cell >= cells_ - 1 ? cells_ - 1 : static_cast<int>(cell);
  }
  // Cells never exceed 1024 on a side, so x * 4096 + y cannot make the same key twice.
  static long long Key(int x, int y) { return static_cast<long long>(x) * 4096 + y; }

  Point2 origin_;
  int cells_ = 0;
  double cell_ = 1;
  std::unordered_map<long long, std::vector<int>> grid_;
};

bool BoxHolds(const ProfileExtents& box, Point2 p) {
  return !box.empty && box.xmin <= p.x && p.x <= box.xmax && box.ymin <= p.y && p.y <= box.ymax;
}

// Depth counts every closed chain around the probe, and parent is the one with the smallest area.
// Parents are always closed, because the grid holds only closed chains.
void FindContainers(std::vector<ChainShape>& shapes) {
  const BoxGrid grid(shapes);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    ChainShape& a = shapes[i];
    double smallest = std::numeric_limits<double>::infinity();
    for (const int j : grid.At(a.probe)) {
      const ChainShape& b = shapes[static_cast<std::size_t>(j)];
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

// Children before the chain round them, each level in its first order.
void CutOrder(const std::vector<ChainShape>& shapes, int index, std::vector<int>& order) {
  // Every chain appears exactly once, because each chain is either a root or the child of exactly
  // one chain.
  for (const int child : shapes[static_cast<std::size_t>(index)].children) CutOrder(shapes, child, order);
  order.push_back(index);
}

void Renumber(Workspace& ws, const std::vector<ChainShape>& shapes, const std::vector<int>& order,
              std::map<int, std::string>& texts) {
  std::vector<int> numbers;
  for (const ChainShape& s : shapes) numbers.push_back(s.number);
  std::sort(numbers.begin(), numbers.end());
  std::map<int, int> renamed;  // old number -> new number
  // Chains take the sorted old numbers in cutting order. For old chains 3, 5 and 7 cut as 7, 3, 5,
  // the mapping is 7 to 3, 3 to 5 and 5 to 7.
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int old = shapes[static_cast<std::size_t>(order[k])].number;
    if (old != numbers[k]) renamed[old] = numbers[k];
  }
  if (renamed.empty()) return;
  // The texts move all at once, as the new numbers are taken by other chains.
  std::map<int, std::string> moved;
  for (const auto& [old, now] : renamed) moved[now] = std::move(texts[old]);
  for (auto& [now, text] : moved) texts[now] = std::move(text);
  ChainTable& table = ws.chains.table;
  // The table is copied first because a start may be overwritten before it is read.
  const std::vector<std::array<double, 3>> starts = table.start;
  for (const auto& [old, now] : renamed)
    table.start[static_cast<std::size_t>(now)] = starts[static_cast<std::size_t>(old)];
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    ElementRecord& r = ws.store[slot];
    // Untagged records and hatch records keep their tags.
    if (r.tag <= 0 || DecodeType(r.code) == element_type::kHatch) continue;
    if (const auto found = renamed.find(r.tag); found != renamed.end()) r.tag = static_cast<std::int16_t>(found->second);
  }
}

}  // namespace

void OrderByContainment(Workspace& ws, const std::vector<int>& chains, std::map<int, std::string>& texts) {
  std::vector<ChainShape> shapes(chains.size());
  ProfileLoadOptions options;
  options.taperStartAtZero = true;
  for (std::size_t i = 0; i < chains.size(); ++i) {
    ChainShape& s = shapes[i];
    s.number = chains[i];
    const auto text = texts.find(s.number);
    if (text == texts.end()) continue;
    // A chain that fails to load keeps an empty profile and stays open, but it is still ordered
    // and renumbered.
    if (LoadProfileText(ws, s.profile, text->second, ChainFileName(s.number), options) != ProfileLoadEnd::Complete)
      continue;
    // Trims the segment storage to count + 1 entries, because every chain's profile is held in
    // memory at once.
    s.profile.segments.resize(static_cast<std::size_t>(s.profile.count) + 1);
    s.profile.segments.shrink_to_fit();
    s.closed = IsClosedProfile(s.profile);
    s.area = SignedArea(s.profile);
    s.box = ExtentsOf(s.profile);
    s.probe = PointOnProfile(s.profile);
  }
  FindContainers(shapes);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    ChainShape& s = shapes[i];
    if (s.parent >= 0) shapes[static_cast<std::size_t>(s.parent)].children.push_back(static_cast<int>(i));
    // Open chains and chains with zero area keep their direction.
    if (!s.closed || s.area == 0) continue;
    const bool hole = s.depth % 2 == 1;
    const bool anticlockwise = s.area > 0;
    // After this step, holes (odd depth) run anticlockwise and chains at even depth run clockwise.
    if (hole == anticlockwise) continue;
    ReverseProfile(s.profile);
    s.area = -s.area;
    // The text is rewritten so the reversal persists.
    texts[s.number] = ProfileText(s.profile);
  }
  std::vector<int> order;
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].parent < 0) CutOrder(shapes, static_cast<int>(i), order);
  Renumber(ws, shapes, order, texts);
  ws.platform.SetStatusText("");
}

}  // namespace nvx
