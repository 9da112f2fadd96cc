// What burning checks of each chain before and after its offset, and the findings it reports.
#pragma once

#include <string>
#include <unordered_set>

#include "chains/ChainFindings.h"
#include "core/JobReport.h"

namespace nvx {

struct Profile;
struct OffsetOutcome;

// The same text for two profiles that run over the same lines and arcs, whatever their start,
// direction or the order of their segments (to 4 decimals): a chain drawn twice.
std::string OutlineKey(const Profile& profile);

// The closed outlines already cut in a run, so that one drawn twice is cut once.
class CutOutlines {
 public:
  // False when an outline on top of `profile` was cut already; else it is remembered.
  bool Take(const Profile& profile) { return keys_.insert(OutlineKey(profile)).second; }

 private:
  std::unordered_set<std::string> keys_;
};

// The findings of one chain, at its start point unless said otherwise.
JobFinding OpenOnLineFinding(int chain, const Profile& profile);
JobFinding DuplicateChainFinding(int chain, const Profile& profile);
JobFinding CollapsedFinding(int chain, const Profile& before, double kerf);
JobFinding NarrowFeatureFinding(int chain, const OffsetOutcome& outcome, double kerf);
JobFinding OffsetJoinFinding(int chain, const Profile& before, bool lineToArc);

}  // namespace nvx
