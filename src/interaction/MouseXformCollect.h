// Gathering the chains and groups that By Mouse carries into carried records.
#pragma once

#include <vector>

namespace nvx {

struct Workspace;
struct CarriedElement;

// The most records the carried geometry holds when it starts with room for `initialCapacity`:
// room grows by 100 records at a time while it is 7999 or less.
int CarriedRecordLimit(int initialCapacity);

struct CarryCollection {
  bool overflow = false;    // more records than the limit: the rest were left out
  bool dimensions = false;  // a dimension was collected
  int chainsTurned = 0;     // chains whose members became a group
};

// Every chain file of the temporary folder read into `carried` (a start record and the records
// of each chain, one chain after another) and deleted; then every live tagged element in slot
// order but hatch lines: a group member appended as a record (the first appended after no
// chain gets a start record at its first point before it), a chain member turned into a member
// of the group of the same number and drawn in the group colour. Reading any chain file disables
// Calculate Area and Write Chain; turning a chain enables Group to Chain.
CarryCollection CollectCarried(Workspace& ws, std::vector<CarriedElement>& carried);

// The answer Yes to the dimension question: every chained or grouped element of type 3 or more
// (but hatch lines) loses its tag and is deleted with the mark that Undelete brings it back by.
// Returns how many were deleted.
int DeleteCarriedAnnotation(Workspace& ws);

}  // namespace nvx
