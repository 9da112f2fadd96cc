#include "toolpath/LeadPlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "chains/ChainColours.h"
#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "chains/ProfileMeasure.h"
#include "core/NumericLibrary.h"
#include "toolpath/MaterialIndex.h"

namespace nvx {

namespace {

// Segments whose middles are tried as starts, longest first: enough to find room on any outline
// whose lead fits somewhere, few enough to stay cheap on a sheet of thousands of chains.
constexpr std::size_t kMostCandidates = 8;
// A lead is measured at points this far apart at most (drawing units), and at least 24 points.
constexpr double kLongestStep = 0.5;
constexpr double kShortestStep = 1e-3;
// What a lead may come nearer than the clearance where it meets the cut: the cut itself keeps
// the clearance only to the rounding of its offset.
constexpr double kMeetingSlack = 1e-7;

double Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }
double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
Point2 Along(Point2 from, double degrees, double length) {
  return {from.x + length * std::cos(Radians(degrees)), from.y + length * std::sin(Radians(degrees))};
}
double Between(Point2 a, Point2 b) { return std::hypot(b.x - a.x, b.y - a.y); }


bool IsArc(const ProfileSegment& s) { return s.kind == chain_record::kArc; }

Point2 SegmentStart(const Profile& path, int i) {
  if (i == 2) return {path[1].values[1], path[1].values[2]};
  const Point3 p = SegmentEnd(path[i - 1]);
  return {p.x, p.y};
}

Point2 EndOf(const ProfileSegment& s) {
  const Point3 p = SegmentEnd(s);
  return {p.x, p.y};
}

double SegmentLength(const Profile& path, int i) {
  const ProfileSegment& s = path[i];
  if (IsArc(s)) return std::fabs(s.values[6]) * std::fabs(Radians(ArcSweepDegrees(s)));
  return Between(SegmentStart(path, i), EndOf(s));
}

// The direction of travel (degrees) at a line, or at the angle `at` of an arc.
double HeadingOfLine(Point2 a, Point2 b) { return Degrees(std::atan2(b.y - a.y, b.x - a.x)); }
double HeadingOnArc(const ProfileSegment& s, double at) { return at + 90 * Sign(s.values[6]); }

double StartHeading(const Profile& path, int i) {
  const ProfileSegment& s = path[i];
  return IsArc(s) ? HeadingOnArc(s, s.values[7]) : HeadingOfLine(SegmentStart(path, i), EndOf(s));
}
double EndHeading(const Profile& path, int i) {
  const ProfileSegment& s = path[i];
  return IsArc(s) ? HeadingOnArc(s, s.values[8]) : HeadingOfLine(SegmentStart(path, i), EndOf(s));
}

// A place to start the cut: the middle of segment `segment`, or the path's own start (0).
struct Candidate {
  int segment = 0;
  Point2 point;
  double heading = 0;
};

Candidate MiddleOf(const Profile& path, int i) {
  const ProfileSegment& s = path[i];
  if (!IsArc(s)) {
    const Point2 a = SegmentStart(path, i), b = EndOf(s);
    return {i, {(a.x + b.x) / 2, (a.y + b.y) / 2}, HeadingOfLine(a, b)};
  }
  const double middle = s.values[7] + ArcSweepDegrees(s) / 2;
  return {i, Along({s.values[3], s.values[4]}, middle, std::fabs(s.values[6])), HeadingOnArc(s, middle)};
}

std::vector<Candidate> CandidatesOf(const Profile& path, bool movable) {
  std::vector<Candidate> candidates;
  const Candidate own{0, {path[1].values[1], path[1].values[2]}, StartHeading(path, 2)};
  if (!movable) candidates.push_back(own);
  std::vector<std::pair<double, int>> byLength;
  for (int i = 2; i <= path.count; ++i) {
    const ProfileSegment& s = path[i];
    // A stop or a forced rapid marks its own segment: it is not split in two.
    if (s.colour == kStopColour || s.colour == kRapidColour) continue;
    byLength.emplace_back(SegmentLength(path, i), i);
  }
  std::stable_sort(byLength.begin(), byLength.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t k = 0; k < byLength.size() && k < kMostCandidates; ++k)
    if (byLength[k].first > 0) candidates.push_back(MiddleOf(path, byLength[k].second));
  if (movable) candidates.push_back(own);
  return candidates;
}

// The centre of a cut that is one whole circle, as a round hole's cut is.
std::optional<Point2> RoundCentre(const Profile& path) {
  if (path.count < 2 || !IsArc(path[2])) return std::nullopt;
  const ProfileSegment& first = path[2];
  const double r = std::fabs(first.values[6]);
  double sweep = 0;
  for (int i = 2; i <= path.count; ++i) {
    const ProfileSegment& s = path[i];
    const double tolerance = 1e-9 * (1 + r + std::fabs(first.values[3]) + std::fabs(first.values[4]));
    if (!IsArc(s) || std::fabs(std::fabs(s.values[6]) - r) > tolerance || std::fabs(s.values[3] - first.values[3]) > tolerance ||
        std::fabs(s.values[4] - first.values[4]) > tolerance)
      return std::nullopt;
    sweep += ArcSweepDegrees(s);
  }
  if (std::fabs(std::fabs(sweep) - 360) > 1e-6) return std::nullopt;
  return Point2{first.values[3], first.values[4]};
}

// One piece of a lead, from `from` to `to`; an arc about `centre` turning by `sweepRadians`.
struct LeadPiece {
  Point2 from, to;
  bool arc = false;
  Point2 centre;
  double sweepRadians = 0;
  double Length() const {
    return arc ? Between(centre, from) * std::fabs(sweepRadians) : Between(from, to);
  }
  Point2 At(double fraction) const {
    if (!arc) return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
    const double r = Between(centre, from);
    const double a = std::atan2(from.y - centre.y, from.x - centre.x) + sweepRadians * fraction;
    return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
  }
};

// The quarter arc from `from` to `to` about `centre`, anticlockwise when `anticlockwise`.
LeadPiece ArcPiece(Point2 from, Point2 to, Point2 centre, bool anticlockwise) {
  double sweep = std::atan2(to.y - centre.y, to.x - centre.x) - std::atan2(from.y - centre.y, from.x - centre.x);
  const double turn = 2 * std::numbers::pi;
  if (anticlockwise) {
    while (sweep <= 0) sweep += turn;
  } else {
    while (sweep >= 0) sweep -= turn;
  }
  return {from, to, true, centre, sweep};
}

LeadPiece LinePiece(Point2 from, Point2 to) { return {from, to, false, {}, 0}; }

// How far from the meeting point a lead may stay within the measuring margin: a tangent arc of
// radius r draws away from a straight cut by t^2 / 2r after t, a square lead by t.
double MeetingLength(double radius, double step) { return radius > 0 ? std::sqrt(radius * step) * 2 : step * 2; }

// Whether every outline lies at least the clearance from `piece`, told at once from the disk
// round it: every point of an arc lies within its radius of its centre, of a line within half
// its length of its middle, so an outline as far from that point as the disk's radius plus the
// clearance keeps the clearance from the whole piece. Where the lead meets the cut the disk
// touches the cut, so the outline the cut follows lies just that far; anything nearer fails
// this quick test and the piece is walked instead.
bool DiskClear(const LeadPiece& piece, const MaterialIndex& material, double clearance, double step) {
  const Point2 middle{(piece.from.x + piece.to.x) / 2, (piece.from.y + piece.to.y) / 2};
  const Point2 centre = piece.arc ? piece.centre : middle;
  const double radius = piece.arc ? Between(piece.centre, piece.from) : Between(piece.from, piece.to) / 2;
  return material.Nearest(centre, radius + clearance + step) >= radius + clearance;
}

// Whether a lead keeps the clearance from every outline. `pieces` run away from the cut: the
// first starts where the lead meets it, tangent with `meetingRadius` (0 for a lead square to the
// cut), and there the lead keeps the clearance only as the cut does. The lead is walked from
// point to point: where the nearest outline lies d away, no point of the lead within d less the
// clearance of it comes nearer than the clearance (the distance to an outline changes by no
// more than the distance moved), so the walk jumps that far, and at least a step; where it
// moves only a step, the points it measures keep the clearance plus half a step, so the points
// between keep the clearance. The far end, the pierce for a lead-in, must lie in scrap.
bool Fits(const std::vector<LeadPiece>& pieces, double meetingRadius, const MaterialIndex& material, double clearance) {
  double total = 0;
  for (const LeadPiece& piece : pieces) total += piece.Length();
  if (total <= 0) return true;
  const double step = std::clamp(std::min(total / 24, clearance > 0 ? clearance / 2 : kLongestStep), kShortestStep, kLongestStep);
  const double meeting = MeetingLength(meetingRadius, step);
  const double slack = kMeetingSlack * (1 + std::fabs(pieces.front().from.x) + std::fabs(pieces.front().from.y));
  double travelled = 0;
  for (const LeadPiece& piece : pieces) {
    const double length = piece.Length();
    if (&piece == &pieces.front() && DiskClear(piece, material, clearance - slack, step)) {
      travelled += length;
      continue;
    }
    for (double along = 0;;) {
      const double here = travelled + along;
      const Point2 p = length > 0 ? piece.At(along / length) : piece.from;
      const double wanted = here < meeting ? clearance - slack : clearance + step / 2;
      // Looking further than a few steps costs more than the longer jumps save.
      const double nearest = material.Nearest(p, clearance + std::min(total - here, 4 * step) + step);
      if (nearest < wanted) return false;
      if (along >= length) break;
      along = std::min(length, along + std::max(step, here < meeting ? step : nearest - clearance));
    }
    travelled += length;
  }
  return !material.InMaterial(pieces.back().to);
}

// A lead-in of `shape` and `radius` (signed) at the candidate, with its pieces from the cut out.
struct LeadInTry {
  LeadIn geometry;
  std::vector<LeadPiece> pieces;
  double meetingRadius = 0;
};

LeadInTry ArcLeadIn(const Candidate& c, double radius, const LeadRules& rules) {
  LeadInTry t;
  t.geometry = MakeLeadIn(c.point, c.heading, radius, rules.approach, rules.entryAngle);
  // Travelled backwards: from the cut along the arc to its start, then the approach to the pierce.
  t.pieces.push_back(ArcPiece(c.point, t.geometry.arcStart, t.geometry.centre, radius < 0));
  if (Between(t.geometry.arcStart, t.geometry.pierce) > 0) t.pieces.push_back(LinePiece(t.geometry.arcStart, t.geometry.pierce));
  t.meetingRadius = std::fabs(radius);
  return t;
}

LeadInTry StraightLeadIn(const Candidate& c, Point2 pierce) {
  LeadInTry t;
  t.geometry = {pierce, pierce, c.point};
  t.pieces.push_back(LinePiece(c.point, pierce));
  return t;
}

struct LeadOutTry {
  LeadOut geometry;
  std::vector<LeadPiece> pieces;
  double meetingRadius = 0;
};

LeadOutTry ArcLeadOut(Point2 end, double back, double radius, const LeadRules& rules) {
  LeadOutTry t;
  t.geometry = MakeLeadOut(end, back, radius, rules.approach, rules.exitAngle);
  t.pieces.push_back(ArcPiece(end, t.geometry.arcEnd, t.geometry.centre, radius > 0));
  if (Between(t.geometry.arcEnd, t.geometry.runOffEnd) > 0) t.pieces.push_back(LinePiece(t.geometry.arcEnd, t.geometry.runOffEnd));
  t.meetingRadius = std::fabs(radius);
  return t;
}

LeadOutTry StraightLeadOut(Point2 end, double heading, double side, double length) {
  LeadOutTry t;
  const Point2 to = Along(end, heading + 90 * side, length);
  t.geometry = {end, to, to};
  t.pieces.push_back(LinePiece(end, to));
  return t;
}

// The path turned to begin in the middle of segment `i`: the start record there, the second
// half of `i`, the segments after it, those before it, and the first half of `i`.
void StartInMiddleOf(Profile& path, int i) {
  const ProfileSegment& s = path[i];
  ProfileSegment first = s, second = s;
  const Candidate middle = MiddleOf(path, i);
  const double z = s.kind == chain_record::kArc ? s.values[5] : s.values[6];
  if (IsArc(s)) {
    const double mid = s.values[7] + ArcSweepDegrees(s) / 2;
    first.values[1] = middle.point.x;
    first.values[2] = middle.point.y;
    first.values[8] = mid;
    second.values[7] = mid;
  } else {
    first.values[4] = middle.point.x;
    first.values[5] = middle.point.y;
    second.values[1] = middle.point.x;
    second.values[2] = middle.point.y;
  }
  ProfileSegment start = path[1];
  start.values = {0, middle.point.x, middle.point.y, z, middle.point.x, middle.point.y, z, 0, 0};
  std::vector<ProfileSegment> turned;
  turned.reserve(static_cast<std::size_t>(path.count) + 3);
  turned.push_back(ProfileSegment{});
  turned.push_back(start);
  turned.push_back(second);
  for (int k = i + 1; k <= path.count; ++k) turned.push_back(path[k]);
  for (int k = 2; k < i; ++k) turned.push_back(path[k]);
  turned.push_back(first);
  path.segments = std::move(turned);
  path.count = static_cast<int>(path.segments.size()) - 1;
}

// The lead-ins tried in turn at every candidate, best first.
bool PlanLeadIn(const Profile& path, const std::vector<Candidate>& candidates, const MaterialIndex& material,
                const LeadRules& rules, LeadPlan& plan, Candidate& chosen) {
  const double side = Sign(rules.entryRadius);
  const double asked = std::fabs(rules.entryRadius);
  const auto take = [&](const Candidate& c, const LeadInTry& t, LeadShape shape, double radius) {
    if (!Fits(t.pieces, t.meetingRadius, material, rules.clearance)) return false;
    plan.in = shape;
    plan.inRadius = radius;
    plan.entry = t.geometry;
    chosen = c;
    return true;
  };
  for (const double share : {1.0, 0.5, 0.25})
    for (const Candidate& c : candidates)
      if (take(c, ArcLeadIn(c, rules.entryRadius * share, rules), LeadShape::Arc, rules.entryRadius * share)) {
        plan.smaller = share < 1;
        return true;
      }
  plan.smaller = true;
  const double straight = asked + rules.approach;
  for (const double share : {1.0, 0.5})
    for (const Candidate& c : candidates)
      if (take(c, StraightLeadIn(c, Along(c.point, c.heading + 90 * side, straight * share)), LeadShape::Straight, 0))
        return true;
  if (const std::optional<Point2> centre = RoundCentre(path))
    for (const Candidate& c : candidates)
      if (take(c, StraightLeadIn(c, *centre), LeadShape::FromCentre, 0)) return true;
  return false;
}

// The lead-out at the end of the turned path, the arc asked for first and nothing at last.
void PlanLeadOut(const Profile& path, const MaterialIndex& material, const LeadRules& rules, LeadPlan& plan) {
  if (rules.exitRadius == 0) return;
  const Point2 end = EndOf(path[path.count]);
  const double heading = EndHeading(path, path.count);
  for (const double share : {1.0, 0.5, 0.25}) {
    const LeadOutTry t = ArcLeadOut(end, heading + 180, rules.exitRadius * share, rules);
    if (!Fits(t.pieces, t.meetingRadius, material, rules.clearance)) continue;
    plan.out = LeadShape::Arc;
    plan.outRadius = rules.exitRadius * share;
    plan.exit = t.geometry;
    plan.smaller = plan.smaller || share < 1;
    return;
  }
  plan.smaller = true;
  const double length = std::fabs(rules.exitRadius) + rules.approach;
  for (const double share : {1.0, 0.5}) {
    const LeadOutTry t = StraightLeadOut(end, heading, Sign(rules.exitRadius), length * share);
    if (!Fits(t.pieces, t.meetingRadius, material, rules.clearance)) continue;
    plan.out = LeadShape::Straight;
    plan.exit = t.geometry;
    return;
  }
  plan.exit = {end, end, end};  // left off: the torch goes out on the cut
}

}  // namespace

LeadPlan PlanLeads(Profile& path, const MaterialIndex& material, const LeadRules& rules, bool movableStart) {
  LeadPlan plan;
  if (path.count < 2) return plan;
  const Point2 own{path[1].values[1], path[1].values[2]};
  plan.entry = {own, own, own};
  plan.exit = {own, own, own};
  if (rules.entryRadius != 0) {
    Candidate chosen;
    const std::vector<Candidate> candidates = CandidatesOf(path, movableStart);
    if (PlanLeadIn(path, candidates, material, rules, plan, chosen)) {
      plan.moved = chosen.segment != 0;
      if (plan.moved) StartInMiddleOf(path, chosen.segment);
    } else {
      plan.noRoom = true;
      plan.in = LeadShape::None;
    }
  }
  PlanLeadOut(path, material, rules, plan);
  if (rules.exitRadius == 0) {
    const Point2 end = EndOf(path[path.count]);
    plan.exit = {end, end, end};
  }
  return plan;
}

}  // namespace nvx
