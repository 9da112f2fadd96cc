// Toolpath records to G-code blocks: the torch, pierces, heights and the moves of every record kind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "post/GcodeText.h"
#include "post/MachineProfile.h"
#include "post/PostJob.h"
#include "post/PostRecords.h"

namespace nvx {

// At most this many warnings are listed; one more line counts the rest.
inline constexpr std::size_t kMostWarnings = 100;

struct MappedProgram {
  bool ok = false;
  std::string error;  // names the toolpath line that stopped the post
  std::string gcode;
  PostSummary summary;
  std::vector<PostedMove> moves;  // filled only when asked for
};

// Maps `records` in order for `profile`:
// - a rapid turns the torch off first; the first feed or arc after it pierces (Z to the
//   pierce height, preheat, torch on, pierce delay, down to the cut height at the pierce feed,
//   as the profile has them);
// - lines and arcs go out at their feed rate (written when it changes), arcs as ArcBlocks
//   plans them; moves that round to no motion are left out;
// - stops, tool changes, comments, kerf and layout records become stop words and comments;
//   compensation, lead-in centre, last-feed, cut-mark and closing records need no block;
// - any other code is skipped with a warning that names its line.
// The toolpath's z is not posted: the profile's heights set Z.
MappedProgram MapRecords(const MachineProfile& profile, const std::vector<PostRecord>& records, bool collectMoves,
                         const std::function<bool()>& aborted = {});

}  // namespace nvx
