/*
 * Supplies the checks burning makes on chains and the findings it reports about them. OutlineKey
 * reduces a profile to sorted, rounded segment keys, so the same lines and arcs give the same key
 * whatever the start, direction or segment order. CutOutlines hashes that key into buckets and
 * compares whole keys, so an outline drawn twice is taken only once. Each finding function wraps
 * FindingAt with its kind, the chain number, a location and a sentence built from PointWords and
 * LengthWords.
 */
#include "toolpath/BurnChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "core/NumericLibrary.h"
#include "offset/OffsetProfile.h"

namespace nvx {

namespace {

// Units to which two outlines must agree to lie on top of each other: the drawing's own
// coincidence tests round to 4 or 5 decimals.
constexpr double kKeyScale = 1e4;

// Rounds to 1e-4 units, so 1.23456 becomes llround(12345.6) = 12346 and points closer than that
// share a key.
long long Rounded(double value) { return std::llround(value * kKeyScale); }

// Index 1 holds the start point in values[1] and values[2]; the segments run from index 2.
Point2 StartOf(const Profile& profile) { return {profile[1].values[1], profile[1].values[2]}; }

// A segment's key, the same whichever way it is travelled: its two ends in sorted order, and
// for an arc its centre and radius (a line's are 0, and its kind tells them apart).
std::array<long long, 8> SegmentKey(const ProfileSegment& s, Point2 from) {
  const Point3 to = SegmentEnd(s);
  std::array<long long, 2> a{Rounded(from.x), Rounded(from.y)}, b{Rounded(to.x), Rounded(to.y)};
  // Ordering the two ends makes direction irrelevant: (0,0) to (1,0) and (1,0) to (0,0) both give
  // a = (0,0) and b = (10000,0).
  if (b < a) std::swap(a, b);
  const bool arc = s.kind == chain_record::kArc;
  // The absolute value of values[6] drops the sign that the writer uses to choose between
  // clockwise and anticlockwise, so an arc travelled either way matches.
  return {arc ? 1 : 0, a[0], a[1], b[0], b[1], arc ? Rounded(s.values[3]) : 0, arc ? Rounded(s.values[4]) : 0,
          arc ? Rounded(std::fabs(s.values[6])) : 0};
}

}  // namespace

std::vector<long long> OutlineKey(const Profile& profile) {
  std::vector<std::array<long long, 8>> keys;
  // An empty profile gives an empty key, because the loop below never runs.
  Point2 from = profile.count >= 1 ? StartOf(profile) : Point2{};
  for (int i = 2; i <= profile.count; ++i) {
    keys.push_back(SegmentKey(profile[i], from));
    const Point3 end = SegmentEnd(profile[i]);
    // Each segment's start is the previous segment's end, because only ends are stored past index
    // 1.
    from = {end.x, end.y};
  }
  // Sorting removes the segment order and the start point, so a square started at another corner
  // gives the same list.
  std::sort(keys.begin(), keys.end());
  std::vector<long long> key;
  key.reserve(keys.size() * 8);
  for (const auto& k : keys) key.insert(key.end(), k.begin(), k.end());
  return key;
}

bool CutOutlines::Take(const Profile& profile) {
  std::vector<long long> key = OutlineKey(profile);
  std::uint64_t hash = 1469598103934665603ULL;
  // A 64-bit xor-then-multiply mix over every number picks the bucket; two different keys may
  // share a hash.
  for (const long long v : key) hash = (hash ^ static_cast<std::uint64_t>(v)) * 1099511628211ULL;
  std::vector<std::vector<long long>>& same = keys_[hash];
  // A full comparison within the bucket means a hash collision never counts as a duplicate.
  if (std::find(same.begin(), same.end(), key) != same.end()) return false;
  same.push_back(std::move(key));
  return true;
}

JobFinding OpenOnLineFinding(int chain, const Profile& profile) {
  const Point2 start = StartOf(profile);
  return FindingAt(finding_kind::kOpenOnLine, chain, start.x, start.y,
                   "chain " + std::to_string(chain) + " is open: cut on its line from " + PointWords(start.x, start.y));
}

JobFinding DuplicateChainFinding(int chain, const Profile& profile) {
  const Point2 start = StartOf(profile);
  return FindingAt(finding_kind::kDuplicateChain, chain, start.x, start.y,
                   "chain " + std::to_string(chain) + " at " + PointWords(start.x, start.y) +
                       " lies on an outline already cut: not cut again");
}

JobFinding CollapsedFinding(int chain, Point2 start, double kerf) {
  return FindingAt(finding_kind::kCollapsed, chain, start.x, start.y,
                   "chain " + std::to_string(chain) + " at " + PointWords(start.x, start.y) +
                       " is too narrow for a kerf of " + LengthWords(kerf) + ": left uncut");
}

JobFinding NarrowFeatureFinding(int chain, const OffsetOutcome& outcome, double kerf) {
  return FindingAt(finding_kind::kNarrowFeature, chain, outcome.lossX, outcome.lossY,
                   "chain " + std::to_string(chain) + ": a feature at " + PointWords(outcome.lossX, outcome.lossY) +
                       " is narrower than a kerf of " + LengthWords(kerf) + " and stays uncut (" +
                       std::to_string(outcome.lostSegments) + " segment(s) left out)");
}

JobFinding CrossesItselfFinding(int chain, Point2 at) {
  return FindingAt(finding_kind::kCrossesItself, chain, at.x, at.y,
                   "chain " + std::to_string(chain) + " crosses itself near " + PointWords(at.x, at.y) +
                       ": which side is the part cannot be told, and it is left uncut");
}

JobFinding NarrowFeatureAtFinding(int chain, Point2 at, double kerf) {
  return FindingAt(finding_kind::kNarrowFeature, chain, at.x, at.y,
                   "chain " + std::to_string(chain) + ": a feature at " + PointWords(at.x, at.y) +
                       " is narrower than a kerf of " + LengthWords(kerf) + " and stays uncut; the cut goes round it");
}

// When inMaterial is set, distance is not used and the text says the cut runs into the part.
JobFinding CutsPartFinding(int chain, Point2 at, double distance, bool inMaterial, double kerf) {
  const std::string where = "chain " + std::to_string(chain) + ": its cut would ";
  const std::string what = inMaterial ? "run into a part at " + PointWords(at.x, at.y)
                                      : "pass " + LengthWords(distance) + " from a part at " + PointWords(at.x, at.y) +
                                            ", nearer than half a kerf of " + LengthWords(kerf);
  return FindingAt(finding_kind::kCutsPart, chain, at.x, at.y, where + what + ": left uncut");
}

// lineToArc only picks the wording; both cases share the offset-join kind.
JobFinding OffsetJoinFinding(int chain, Point2 start, bool lineToArc) {
  return FindingAt(finding_kind::kOffsetJoin, chain, start.x, start.y,
                   "chain " + std::to_string(chain) + " at " + PointWords(start.x, start.y) + ": " +
                       (lineToArc ? "a line did not meet an arc" : "two arcs did not meet") +
                       " once moved by the kerf, and the cut was joined another way");
}

}  // namespace nvx
