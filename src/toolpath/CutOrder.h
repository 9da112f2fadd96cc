// The order a run's cuts are made in: everything inside a cut before it, and short rapids between.
#pragma once

#include <vector>

#include "geometry/PlaneShapes.h"

namespace nvx {

// One cut as the ordering sees it.
struct CutStop {
  Point2 pierce;    // where the torch comes down
  Point2 end;       // where it leaves the cut
  int after = -1;   // the cut that must come after this one (the closed chain round it); -1 none
};

// The rapid distance of cutting `cuts` in `order` from `home`.
double RapidLength(const std::vector<CutStop>& cuts, const std::vector<int>& order, Point2 home);

// The plain nearest-neighbour tour from `home`: always the nearest cut whose insides are all cut.
std::vector<int> NearestNeighbourOrder(const std::vector<CutStop>& cuts, Point2 home);

// An order of every cut (indices into `cuts`) from `home` in which each cut comes before its
// `after`: a nearest-neighbour tour (the nearest cut whose insides are all cut, found through a
// grid of pierce points), then improved by reversing runs of it (2-opt over each cut's nearest
// pierces) where no run holds a cut and the one it must come before. The rapids never add up to
// more than the nearest-neighbour tour's.
std::vector<int> OrderCuts(const std::vector<CutStop>& cuts, Point2 home);

}  // namespace nvx
