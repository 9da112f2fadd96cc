// Offset Chain and Fillet Chain: offset copies of a chain drawn as a new group.
#pragma once

namespace nvx {

struct Workspace;

struct OffsetChainRequest {
  int chain = 0;          // the chain whose file is offset
  double distance = 0;    // positive to the left of the direction of travel
  int repetitions = 1;    // offsets at distance, twice the distance, ...
  bool rolled = false;    // rolled corners instead of sharp
  bool fillet = false;    // round every corner of the chain by the distance, replacing it
};

// Draws the offsets as new elements of one new group and returns its number; 0 when the
// distance is 0, no number is free, the chain has no file, or nothing survived the offset.
// Fillet mode takes the picked chain away (Undelete Last Delete brings it back).
int OffsetChainToGroup(Workspace& ws, const OffsetChainRequest& request);

}  // namespace nvx
