/*
 * Builds a spatial index of the outlines on a sheet, for distance and inside tests. Add or
 * AddLines breaks each outline into line and arc pieces, each with its own box; Add also keeps the
 * whole outline and its box. Build then lays two uniform grids over everything added: one of
 * pieces, for Clear, Nearest and NearestTo, and one of whole outlines, for InMaterial. Build must
 * run after the last Add and before any query. The seen_ stamps from NextQuery are state shared
 * between queries.
 */
#include "toolpath/MaterialIndex.h"

#include <algorithm>
#include <cmath>

#include "chains/ChainFile.h"

namespace nvx {

namespace {

// Coarser than this a grid gains nothing; finer, the cells outnumber what they hold.
constexpr double kCellsAcross = 2048;

ProfileExtents BoxOf(Point2 a, Point2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), false}; }

}  // namespace

// Returns {x0, y0, x1, y1} cell bounds, clamped to the grid; a box wholly off the grid, or a grid
// never filled, gives x1 < x0, so loops over the range do nothing.
std::array<int, 4> MaterialIndex::Cells::Range(const ProfileExtents& box) const {
  const auto cell = [this](double offset, int count) {
    return static_cast<int>(std::clamp(std::floor(offset / size), 0.0, static_cast<double>(count - 1)));
  };
  if (across == 0 || box.xmax < origin.x || box.ymax < origin.y || box.xmin > origin.x + across * size ||
      box.ymin > origin.y + up * size)
    return {0, 0, -1, -1};
  return {cell(box.xmin - origin.x, across), cell(box.ymin - origin.y, up), cell(box.xmax - origin.x, across),
          cell(box.ymax - origin.y, up)};
}

void MaterialIndex::Cells::Fill(const std::vector<ProfileExtents>& boxes, Point2 from, double cellSize, int cellsAcross,
                                int cellsUp) {
  origin = from;
  size = cellSize;
  across = cellsAcross;
  up = cellsUp;
  // first becomes a compressed-row table. After counting and the prefix sum, cell c's entries are
  // items[first[c]] up to items[first[c+1]]; the extra slot holds the total.
  first.assign(static_cast<std::size_t>(across) * static_cast<std::size_t>(up) + 1, 0);
  // Both passes must visit the same cells in the same order: the first counts each cell's entries,
  // and the second writes them using next as a cursor that starts at each cell's first slot. A box
  // spanning several cells is listed in each of them.
  const auto each = [this, &boxes](auto visit) {
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
      const auto [x0, y0, x1, y1] = Range(boxes[static_cast<std::size_t>(i)]);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) visit(y * across + x, i);
    }
  };
  each([this](int cell, int) { ++first[static_cast<std::size_t>(cell) + 1]; });
  for (std::size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
  items.assign(static_cast<std::size_t>(first.back()), 0);
  std::vector<int> next(first.begin(), first.end() - 1);
  each([this, &next](int cell, int i) { items[static_cast<std::size_t>(next[static_cast<std::size_t>(cell)]++)] = i; });
}

void MaterialIndex::Add(const Profile& outline) {
  if (outline.count < 2) return;
  AddLines(outline);
  // Only outlines added here take part in InMaterial; AddLines alone affects distances only.
  outlines_.push_back(&outline);
  outlineBoxes_.push_back(ExtentsOf(outline));
}

void MaterialIndex::AddLines(const Profile& outline) {
  if (outline.count < 2) return;
  Point2 from{outline[1].values[1], outline[1].values[2]};
  for (int i = 2; i <= outline.count; ++i) {
    const ProfileSegment& s = outline[i];
    const Point3 end3 = SegmentEnd(s);
    const Point2 to{end3.x, end3.y};
    Piece piece;
    piece.a = from;
    piece.b = to;
    ProfileExtents box = BoxOf(from, to);
    if (s.kind == chain_record::kArc) {
      piece.arc = true;
      piece.centre = {s.values[3], s.values[4]};
      piece.radius = std::fabs(s.values[6]);
      piece.startDegrees = s.values[7];
      piece.sweepDegrees = ArcSweepDegrees(s);
      // The whole circle's box: larger than the arc's at most, never smaller.
      box = {piece.centre.x - piece.radius, piece.centre.y - piece.radius, piece.centre.x + piece.radius,
             piece.centre.y + piece.radius, false};
    }
    pieces_.push_back(piece);
    pieceBoxes_.push_back(box);
    from = to;
  }
}

void MaterialIndex::Build() {
  ProfileExtents all;
  double sizes = 0;
  for (const ProfileExtents& box : pieceBoxes_) {
    Include(all, box);
    sizes += std::max(box.xmax - box.xmin, box.ymax - box.ymin);
  }
  // Nothing was added, so no grid is built and every query finds nothing.
  if (all.empty) return;
  const double width = std::max(all.xmax - all.xmin, 1e-9), height = std::max(all.ymax - all.ymin, 1e-9);
  const auto grid = [&](Cells& cells, const std::vector<ProfileExtents>& boxes, double size) {
    // The +1 keeps the far edge inside the grid. For example, a width of 1000 with a cell size of
    // 35.36 gives ceil(28.28) + 1 = 30 cells across.
    const int across = static_cast<int>(std::ceil(width / size)) + 1, up = static_cast<int>(std::ceil(height / size)) + 1;
    cells.Fill(boxes, {all.xmin, all.ymin}, size, across, up);
  };
  // About one piece across a cell, and no more cells than a few per piece: a query visits few
  // cells and few pieces in each.
  const double pieces = static_cast<double>(pieceBoxes_.size());
  // The largest of three sizes is used. For example, a 1000 by 500 sheet of 100 pieces whose sizes
  // sum to 500 gives max(0.49, 5, sqrt(500000 / 400) ≈ 35.36) = 35.36.
  grid(pieceCells_, pieceBoxes_,
       std::max({std::max(width, height) / kCellsAcross, sizes / pieces, std::sqrt(width * height / (4 * pieces))}));
  const double outlines = static_cast<double>(std::max<std::size_t>(outlineBoxes_.size(), 1));
  // Sized so that each cell's area is roughly one outline's share of the sheet.
  grid(outlineCells_, outlineBoxes_, std::max(std::max(width, height) / kCellsAcross, std::sqrt(width * height / outlines)));
  seen_.assign(pieces_.size(), 0);
}

void MaterialIndex::NextQuery() const {
  // Pieces added after Build would otherwise have no stamp.
  if (seen_.size() != pieces_.size()) seen_.assign(pieces_.size(), 0);
  // Once the counter comes round to zero, every stamp is cleared so that no old stamp can match a
  // new query.
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
}

bool MaterialIndex::Clear(Point2 p, double clearance) const {
  bool clear = true;
  // The callback returns false as soon as one piece lies nearer than the clearance.
  VisitPieces({p.x - clearance, p.y - clearance, p.x + clearance, p.y + clearance, false}, [&](int i) {
    if (PointDistance(pieces_[static_cast<std::size_t>(i)], p) < clearance) clear = false;
    return clear;
  });
  return clear;
}

double MaterialIndex::Nearest(Point2 p, double within) const {
  // Starting from `within` means a result equal to `within` says only that nothing is nearer, not
  // how far the nearest outline is.
  double nearest = within;
  VisitPieces({p.x - within, p.y - within, p.x + within, p.y + within, false}, [&](int i) {
    nearest = std::min(nearest, PointDistance(pieces_[static_cast<std::size_t>(i)], p));
    return true;
  });
  return nearest;
}

double MaterialIndex::NearestTo(const Curve& curve, double within, Point2* at) const {
  // When no piece is nearer than `within`, at is left at the curve's start.
  if (at != nullptr) *at = curve.a;
  ProfileExtents box = BoxOf(curve.a, curve.b);
  if (curve.arc)
    box = {curve.centre.x - curve.radius, curve.centre.y - curve.radius, curve.centre.x + curve.radius,
           curve.centre.y + curve.radius, false};
  double nearest = within;
  VisitPieces({box.xmin - within, box.ymin - within, box.xmax + within, box.ymax + within, false}, [&](int i) {
    const ProfileExtents& other = pieceBoxes_[static_cast<std::size_t>(i)];
    // Boxes further apart than the nearest so far hold nothing nearer.
    const double apartX = std::max({other.xmin - box.xmax, box.xmin - other.xmax, 0.0});
    const double apartY = std::max({other.ymin - box.ymax, box.ymin - other.ymax, 0.0});
    // The gap between two boxes can never exceed the true distance between what they hold, so such
    // pieces are skipped.
    if (std::max(apartX, apartY) >= nearest) return true;
    Point2 where;
    const double d = CurveDistance(curve, pieces_[static_cast<std::size_t>(i)], &where);
    if (d < nearest) {
      nearest = d;
      if (at != nullptr) *at = where;
    }
    return true;
  });
  return nearest;
}

bool MaterialIndex::InMaterial(Point2 p) const {
  if (outlines_.empty()) return false;
  // The point's box falls in one cell, and every outline whose box covers the point is listed in
  // that cell.
  const auto [x0, y0, x1, y1] = outlineCells_.Range({p.x, p.y, p.x, p.y, false});
  if (x0 > x1) return false;
  bool inside = false;
  outlineCells_.ForEach(x0, y0, [&](int i) {
    const ProfileExtents& box = outlineBoxes_[static_cast<std::size_t>(i)];
    if (p.x < box.xmin || p.x > box.xmax || p.y < box.ymin || p.y > box.ymax) return;
    // Even-odd rule: inside an odd number of outlines means in material, so a point inside a hole
    // of a part is outside it.
    if (ProfileContains(*outlines_[static_cast<std::size_t>(i)], p)) inside = !inside;
  });
  return inside;
}

}  // namespace nvx
