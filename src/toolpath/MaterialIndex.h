// The outlines of every closed chain of a run, indexed for what a lead asks: how near the nearest
// outline comes, and whether a point lies in the material of a part.
#pragma once

#include <unordered_map>
#include <vector>

#include "chains/Profile.h"
#include "chains/ProfileMeasure.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

class MaterialIndex {
 public:
  // A closed outline, as its chain file gives it (any direction, any depth).
  void Add(const Profile& outline);
  // Makes the index ready for queries; call after the last Add.
  void Build();

  // Whether no outline comes nearer to `p` than `clearance`.
  bool Clear(Point2 p, double clearance) const;
  // Whether `p` lies inside an odd number of outlines: in a part, or a piece inside its hole.
  bool InMaterial(Point2 p) const;

 private:
  // One line or arc of an outline; an arc from `a` to `b` about `centre`, `startDegrees` plus
  // `sweepDegrees` (positive anticlockwise).
  struct Piece {
    bool arc = false;
    Point2 a, b, centre;
    double radius = 0, startDegrees = 0, sweepDegrees = 0;
  };
  struct Cells {
    Point2 origin;
    double size = 1;
    std::unordered_map<long long, std::vector<int>> cells;
    long long Key(int x, int y) const { return static_cast<long long>(x) * 2000003 + y; }
    int Cell(double offset) const;
    void Insert(int item, const ProfileExtents& box);
  };

  static double Distance(const Piece& piece, Point2 p);

  std::vector<Piece> pieces_;
  std::vector<ProfileExtents> pieceBoxes_;
  std::vector<Profile> outlines_;
  std::vector<ProfileExtents> outlineBoxes_;
  Cells pieceCells_, outlineCells_;
  mutable std::vector<unsigned> seen_;  // per piece: the query that last measured it
  mutable unsigned query_ = 0;
};

}  // namespace nvx
