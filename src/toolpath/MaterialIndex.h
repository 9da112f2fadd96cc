// The outlines of every closed chain of a run, indexed for what a lead asks: how near the nearest
// outline comes, and whether a point lies in the material of a part.
#pragma once

#include <array>
#include <vector>

#include "chains/Profile.h"
#include "chains/ProfileMeasure.h"
#include "geometry/PlaneShapes.h"
#include "toolpath/CurveDistance.h"

namespace nvx {

class MaterialIndex {
 public:
  // A closed outline, as its chain file gives it (any direction, any depth). The index keeps a
  // reference to it: it must outlive the index and stay where it is.
  void Add(const Profile& outline);
  // The lines and arcs of a chain that encloses nothing (an open chain): kept clear of like an
  // outline, as they may be the edge of a part the chaining could not close, but no side of
  // them is material.
  void AddLines(const Profile& chain);
  // Makes the index ready for queries; call after the last Add.
  void Build();

  // Whether no outline comes nearer to `p` than `clearance`.
  bool Clear(Point2 p, double clearance) const;
  // The distance from `p` to the nearest outline, or `within` when none comes nearer than that.
  double Nearest(Point2 p, double within) const;
  // Whether `p` lies inside an odd number of outlines: in a part, or a piece inside its hole.
  bool InMaterial(Point2 p) const;
  // The least distance from `curve` to an outline, or `within` when none comes nearer than
  // that; `at` gets the point of the curve where it is reached.
  double NearestTo(const Curve& curve, double within, Point2* at) const;
  // The side of a grid cell: a curve much longer than this is best measured in parts.
  double CellSize() const { return pieceCells_.size; }

 private:
  // One line or arc of an outline.
  using Piece = Curve;
  // A grid of boxes, each item listed in every cell its box covers; the lists lie end to end.
  struct Cells {
    Point2 origin;
    double size = 1;
    int across = 0, up = 0;
    std::vector<int> first;  // per cell, where its list starts in `items`; one more at the end
    std::vector<int> items;
    void Fill(const std::vector<ProfileExtents>& boxes, Point2 from, double cellSize, int cellsAcross, int cellsUp);
    // The cells a box covers, clamped to the grid: x0, y0, x1, y1 (empty when x0 > x1).
    std::array<int, 4> Range(const ProfileExtents& box) const;
    template <typename Visit>
    void ForEach(int x, int y, Visit visit) const {
      const int cell = y * across + x;
      for (int k = first[static_cast<std::size_t>(cell)]; k < first[static_cast<std::size_t>(cell) + 1]; ++k)
        visit(items[static_cast<std::size_t>(k)]);
    }
  };

  // Starts a query: every piece is measured once in it.
  void NextQuery() const;
  // Calls `visit(piece)` once for every piece listed in the cells `box` covers, until it
  // returns false.
  template <typename Visit>
  void VisitPieces(const ProfileExtents& box, Visit visit) const {
    if (pieces_.empty()) return;
    NextQuery();
    const auto [x0, y0, x1, y1] = pieceCells_.Range(box);
    bool going = true;
    for (int y = y0; y <= y1 && going; ++y) {
      for (int x = x0; x <= x1 && going; ++x) {
        pieceCells_.ForEach(x, y, [&](int i) {
          if (!going || seen_[static_cast<std::size_t>(i)] == query_) return;
          seen_[static_cast<std::size_t>(i)] = query_;
          going = visit(i);
        });
      }
    }
  }

  std::vector<Piece> pieces_;
  std::vector<ProfileExtents> pieceBoxes_;
  std::vector<const Profile*> outlines_;
  std::vector<ProfileExtents> outlineBoxes_;
  Cells pieceCells_, outlineCells_;
  mutable std::vector<unsigned> seen_;  // per piece: the query that last measured it
  mutable unsigned query_ = 0;
};

}  // namespace nvx
