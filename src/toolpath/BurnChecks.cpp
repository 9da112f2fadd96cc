#include "toolpath/BurnChecks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "core/NumericLibrary.h"
#include "core/TextNumbers.h"
#include "offset/OffsetProfile.h"

namespace nvx {

namespace {

// Places to which two outlines must agree to lie on top of each other: the drawing's own
// coincidence test rounds to 4 or 5.
constexpr int kKeyPlaces = 4;

std::string Rounded(double value) {
  const double r = PBROUND(value, kKeyPlaces);
  return FormatDecimals(r == 0 ? 0.0 : r, 0, kKeyPlaces);  // no "-0"
}

std::string PointKey(double x, double y) { return Rounded(x) + "," + Rounded(y); }

Point2 StartOf(const Profile& profile) { return {profile[1].values[1], profile[1].values[2]}; }

// A segment's key, the same whichever way it is travelled: its two ends in sorted order, and
// for an arc its centre and radius.
std::string SegmentKey(const ProfileSegment& s, Point2 from) {
  const Point3 to = SegmentEnd(s);
  std::string a = PointKey(from.x, from.y), b = PointKey(to.x, to.y);
  if (b < a) std::swap(a, b);
  if (s.kind != chain_record::kArc) return "L" + a + ";" + b;
  return "A" + a + ";" + b + ";" + PointKey(s.values[3], s.values[4]) + ";" + Rounded(std::fabs(s.values[6]));
}

}  // namespace

std::string OutlineKey(const Profile& profile) {
  std::vector<std::string> keys;
  Point2 from = profile.count >= 1 ? StartOf(profile) : Point2{};
  for (int i = 2; i <= profile.count; ++i) {
    keys.push_back(SegmentKey(profile[i], from));
    const Point3 end = SegmentEnd(profile[i]);
    from = {end.x, end.y};
  }
  std::sort(keys.begin(), keys.end());
  std::string key;
  for (const std::string& k : keys) key += k + "|";
  return key;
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

JobFinding CollapsedFinding(int chain, const Profile& before, double kerf) {
  const Point2 start = StartOf(before);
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

JobFinding OffsetJoinFinding(int chain, const Profile& before, bool lineToArc) {
  const Point2 start = StartOf(before);
  return FindingAt(finding_kind::kOffsetJoin, chain, start.x, start.y,
                   "chain " + std::to_string(chain) + " at " + PointWords(start.x, start.y) + ": " +
                       (lineToArc ? "a line did not meet an arc" : "two arcs did not meet") +
                       " once moved by the kerf, and the cut was joined another way");
}

}  // namespace nvx
