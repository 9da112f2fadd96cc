// What burning checks of each chain before and after its offset, and the findings it reports.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "chains/ChainFindings.h"
#include "core/JobReport.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

struct Profile;
struct OffsetOutcome;

// The same numbers for two profiles that run over the same lines and arcs, whatever their
// start, direction or the order of their segments (to 4 decimals): a chain drawn twice.
std::vector<long long> OutlineKey(const Profile& profile);

// The closed outlines already cut in a run, so that one drawn twice is cut once.
class CutOutlines {
 public:
  // False when an outline on top of `profile` was cut already; else it is remembered.
  bool Take(const Profile& profile);

 private:
  std::unordered_map<std::uint64_t, std::vector<std::vector<long long>>> keys_;  // by a hash of the key
};

// The findings of one chain, at its start point unless said otherwise.
JobFinding OpenOnLineFinding(int chain, const Profile& profile);
JobFinding DuplicateChainFinding(int chain, const Profile& profile);
JobFinding CollapsedFinding(int chain, Point2 start, double kerf);
JobFinding NarrowFeatureFinding(int chain, const OffsetOutcome& outcome, double kerf);
// An outline crossing itself, found near `at`: not cut.
JobFinding CrossesItselfFinding(int chain, Point2 at);
// A feature found narrower than the kerf at `at` and gone round by the cut.
JobFinding NarrowFeatureAtFinding(int chain, Point2 at, double kerf);
JobFinding OffsetJoinFinding(int chain, Point2 start, bool lineToArc);
// The cut of a chain would run into a part, or pass `distance` from one, at `at`.
JobFinding CutsPartFinding(int chain, Point2 at, double distance, bool inMaterial, double kerf);

}  // namespace nvx
