// What lies inside what among chains: each closed chain's depth (the closed chains round it) and
// the smallest closed chain round any chain, exact on arcs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chains/Profile.h"
#include "chains/ProfileMeasure.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

struct NestedChain {
  int number = 0;
  Profile profile;
  bool closed = false;
  double area = 0;  // signed: anticlockwise positive
  ProfileExtents box;
  Point2 probe;     // a point on the chain away from its joints
  int depth = 0;    // closed chains round it
  int parent = -1;  // index of the smallest closed chain round it; -1 for none
};

// Reads a chain file's text into `chain` and measures it (taper start records read at z 0).
// False, with the chain left open and empty, when the reading was stopped.
bool LoadNestedChain(Workspace& ws, NestedChain& chain, std::string_view text, const std::string& name);

// Sets every chain's depth and parent. Chains are taken not to cross; a point of a chain inside
// a closed chain puts it inside. The chains that can hold a point are found through a grid of
// their boxes, so many parts nest in n log n time, not by testing every pair.
void NestChains(std::vector<NestedChain>& chains);

}  // namespace nvx
