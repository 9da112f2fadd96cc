// Closed chains sorted into outlines and holes by what lies inside what.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace nvx {

struct Workspace;

// Among `chains` (chain numbers whose chain file texts `texts` holds): a closed chain inside an
// odd number of the other closed chains is a hole and is made to run anticlockwise, any other
// closed chain clockwise. Then the chains are renumbered (texts, tags and start points together,
// keeping the same set of numbers) so that the chain files, taken in name order, cut every chain
// inside another before the one round it; outlines keep their order among themselves. Returns
// the numbers that changed, old to new.
std::map<int, int> OrderByContainment(Workspace& ws, const std::vector<int>& chains, std::map<int, std::string>& texts);

}  // namespace nvx
