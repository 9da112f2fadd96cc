#include "toolpath/MaterialIndex.h"

#include <algorithm>
#include <cmath>

#include "chains/ChainFile.h"
#include "core/NumericLibrary.h"

namespace nvx {

namespace {

// Coarser than this a grid gains nothing; finer, the cells outnumber what they hold.
constexpr double kCellsAcross = 2048;
// Grid coordinates stay within int whatever point is asked about.
constexpr double kFarthestCell = 1e9;

ProfileExtents BoxOf(Point2 a, Point2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), false}; }

void Grow(ProfileExtents& all, const ProfileExtents& box) {
  if (box.empty) return;
  if (all.empty) {
    all = box;
    return;
  }
  all.xmin = std::min(all.xmin, box.xmin);
  all.ymin = std::min(all.ymin, box.ymin);
  all.xmax = std::max(all.xmax, box.xmax);
  all.ymax = std::max(all.ymax, box.ymax);
}

// An arc's sweep in degrees in its direction of travel, as chain files give its angles.
double TravelSweep(const ProfileSegment& s) {
  double sweep = s.values[8] - s.values[7];
  if (s.values[6] >= 0) {
    while (sweep <= 0) sweep += 360;
    while (sweep > 360) sweep -= 360;
  } else {
    while (sweep >= 0) sweep -= 360;
    while (sweep < -360) sweep += 360;
  }
  return sweep;
}

// Whether the direction `degrees` from an arc's centre falls within the arc.
bool WithinSweep(double degrees, double start, double sweep) {
  double along = sweep >= 0 ? degrees - start : start - degrees;
  along = std::fmod(along, 360.0);
  if (along < 0) along += 360;
  return along <= std::fabs(sweep);
}

}  // namespace

int MaterialIndex::Cells::Cell(double offset) const {
  return static_cast<int>(std::clamp(std::floor(offset / size), -kFarthestCell, kFarthestCell));
}

void MaterialIndex::Cells::Insert(int item, const ProfileExtents& box) {
  const int x0 = Cell(box.xmin - origin.x), x1 = Cell(box.xmax - origin.x);
  const int y0 = Cell(box.ymin - origin.y), y1 = Cell(box.ymax - origin.y);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) cells[Key(x, y)].push_back(item);
}

void MaterialIndex::Add(const Profile& outline) {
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
      piece.sweepDegrees = TravelSweep(s);
      // The whole circle's box: larger than the arc's at most, never smaller.
      box = {piece.centre.x - piece.radius, piece.centre.y - piece.radius, piece.centre.x + piece.radius,
             piece.centre.y + piece.radius, false};
    }
    pieces_.push_back(piece);
    pieceBoxes_.push_back(box);
    from = to;
  }
  outlines_.push_back(outline);
  outlineBoxes_.push_back(ExtentsOf(outline));
}

void MaterialIndex::Build() {
  ProfileExtents all;
  double sizes = 0;
  for (const ProfileExtents& box : pieceBoxes_) {
    Grow(all, box);
    sizes += std::max(box.xmax - box.xmin, box.ymax - box.ymin);
  }
  if (all.empty) return;
  const double span = std::max({all.xmax - all.xmin, all.ymax - all.ymin, 1e-9});
  pieceCells_.origin = outlineCells_.origin = {all.xmin, all.ymin};
  // About one piece across a cell: a query visits few cells and few pieces in each.
  pieceCells_.size = std::max(span / kCellsAcross, sizes / static_cast<double>(pieceBoxes_.size()));
  for (int i = 0; i < static_cast<int>(pieceBoxes_.size()); ++i) pieceCells_.Insert(i, pieceBoxes_[static_cast<std::size_t>(i)]);
  outlineCells_.size = span / std::clamp(std::sqrt(static_cast<double>(outlineBoxes_.size())), 1.0, kCellsAcross);
  for (int i = 0; i < static_cast<int>(outlineBoxes_.size()); ++i)
    outlineCells_.Insert(i, outlineBoxes_[static_cast<std::size_t>(i)]);
  seen_.assign(pieces_.size(), 0);
}

double MaterialIndex::Distance(const Piece& piece, Point2 p) {
  if (piece.arc) {
    const double dx = p.x - piece.centre.x, dy = p.y - piece.centre.y;
    const double fromCentre = std::hypot(dx, dy);
    if (fromCentre > 0 && WithinSweep(PBRADTODEG(std::atan2(dy, dx)), piece.startDegrees, piece.sweepDegrees))
      return std::fabs(fromCentre - piece.radius);
    return std::min(std::hypot(p.x - piece.a.x, p.y - piece.a.y), std::hypot(p.x - piece.b.x, p.y - piece.b.y));
  }
  const double ux = piece.b.x - piece.a.x, uy = piece.b.y - piece.a.y;
  const double length2 = ux * ux + uy * uy;
  double t = length2 > 0 ? ((p.x - piece.a.x) * ux + (p.y - piece.a.y) * uy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (piece.a.x + t * ux), p.y - (piece.a.y + t * uy));
}

bool MaterialIndex::Clear(Point2 p, double clearance) const {
  if (pieces_.empty()) return true;
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  const Cells& g = pieceCells_;
  const int x0 = g.Cell(p.x - clearance - g.origin.x), x1 = g.Cell(p.x + clearance - g.origin.x);
  const int y0 = g.Cell(p.y - clearance - g.origin.y), y1 = g.Cell(p.y + clearance - g.origin.y);
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) {
      const auto found = g.cells.find(g.Key(x, y));
      if (found == g.cells.end()) continue;
      for (const int i : found->second) {
        if (seen_[static_cast<std::size_t>(i)] == query_) continue;
        seen_[static_cast<std::size_t>(i)] = query_;
        if (Distance(pieces_[static_cast<std::size_t>(i)], p) < clearance) return false;
      }
    }
  }
  return true;
}

bool MaterialIndex::InMaterial(Point2 p) const {
  if (outlines_.empty()) return false;
  const Cells& g = outlineCells_;
  const auto found = g.cells.find(g.Key(g.Cell(p.x - g.origin.x), g.Cell(p.y - g.origin.y)));
  if (found == g.cells.end()) return false;
  bool inside = false;
  for (const int i : found->second) {
    const ProfileExtents& box = outlineBoxes_[static_cast<std::size_t>(i)];
    if (p.x < box.xmin || p.x > box.xmax || p.y < box.ymin || p.y > box.ymax) continue;
    if (ProfileContains(outlines_[static_cast<std::size_t>(i)], p)) inside = !inside;
  }
  return inside;
}

}  // namespace nvx
