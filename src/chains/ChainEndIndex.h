// The grid of element ends that lets Group to Chain follow chains without scanning the store.
#pragma once

#include <vector>

#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

// Indexes the ends of every chainable element; following uses the index until it is dropped.
// The elements must not move or be added while it is built.
void BuildChainEndIndex(Workspace& ws);
void DropChainEndIndex(Workspace& ws);

// Every indexed slot with an end that may lie within the chaining tolerance of `p`, ascending
// and each once. The caller tests the ends themselves.
std::vector<int> SlotsNear(const Workspace& ws, Point3 p);

}  // namespace nvx
