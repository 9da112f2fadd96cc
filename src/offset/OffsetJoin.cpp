// Joining the moved segments: each meets the next at the crossing of their lines and circles.
#include <cmath>
#include <string>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "geometry/Intersections.h"
#include "geometry/LineNormalForm.h"
#include "offset/OffsetCorners.h"
#include "offset/OffsetWork.h"

namespace nvx {

namespace {

constexpr int kProcessingDataText = 1133;  // "Processing Data"
constexpr int kJointsPerBlock = 20;        // joints between two block numbers in the message bar
constexpr double kZeroLineLength = 1e-6;   // stands in for a zero length when z is interpolated
constexpr double kRadiusNudge = 1e-5;      // the retry steps of two circles that just miss
constexpr double kMitreLimit = 4;          // offset distances a sharp corner may reach beyond its corner

enum class JoinStep {
  Joined,       // the joint is made
  DropSecond,   // the second is gone (merged into the first, or out of reach): join to the next
  CornerPutIn,  // an arc now lies between the two: join to it
};

OffsetEntry& At(OffsetJob& job, int index) { return job.entries[static_cast<std::size_t>(index)]; }

double Distance(Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Counts a joint, shows the block number every 20 joints and lets Escape in. False on Escape.
bool CountJoint(OffsetJob& job) {
  if (job.joints % kJointsPerBlock == 0) {
    job.ws.platform.SetStatusText(job.ws.Text(kProcessingDataText) + " " +
                                  std::to_string(job.joints / kJointsPerBlock + 1));
  }
  ++job.joints;
  KeepResponsive(job.ws);
  if (job.ws.AbortFlag == 0) return true;
  job.outcome.aborted = true;
  return false;
}

LineEquation EquationOf(const OffsetEntry& line) {
  return MakeLineNormalForm(line.start.x, line.start.y, line.end.x, line.end.y).Equation();
}

Circle CircleOf(const OffsetEntry& arc, double radius) { return {arc.centre.x, arc.centre.y, std::fabs(radius)}; }

// The z of `point` on a line, in proportion to its distance from the line's start.
Point3 OnLine(const OffsetEntry& line, Point2 point) {
  double length = Distance({line.start.x, line.start.y}, {line.end.x, line.end.y});
  if (length == 0) length = kZeroLineLength;
  const double along = Distance({line.start.x, line.start.y}, point) / length;
  return {point.x, point.y, line.start.z + (line.end.z - line.start.z) * along};
}

// Of the two crossings, the one nearer `reference` (the first on a tie).
Point2 Nearer(Point2 first, Point2 second, Point2 reference) {
  return Distance(second, reference) < Distance(first, reference) ? second : first;
}

void SetJoint(OffsetEntry& first, OffsetEntry& second, Point3 joint) {
  if (first.IsLine()) {
    first.joinedEnd = joint;
  } else {
    first.joinedEndAngle = AngleFrom(first.centre, {joint.x, joint.y});
  }
  if (second.IsLine()) {
    second.joinedStart = joint;
  } else {
    second.joinedStartAngle = AngleFrom(second.centre, {joint.x, joint.y});
  }
}

// A line that misses an arc: the arc of a rolled corner between them, put in round the corner
// they came from. The seed is turned to the outside of the offset, because a moved line and a
// moved circle that part lie on that side of it. False when no arc belongs there or may be put in.
bool PutInCorner(OffsetJob& job, int first, int second) {
  const OffsetEntry& a = At(job, first);
  const OffsetEntry& b = At(job, second);
  // One try per corner: an arc that cannot be joined either must not be put in again and again.
  if (a.joinCorner || b.joinCorner || b.cornerTriedBefore || !job.RoomForOneMore()) return false;
  const double turn = CornerTurn(a.input.exitDegrees, b.input.entryDegrees);
  if (!std::isfinite(turn) || IsTangentTurn(turn)) return false;
  const double seedRadius = -kSeedRadius * SignOf(job.distance);
  const SeedArc seed = MakeSeedArc(a.input.exitDegrees, b.input.entryDegrees, seedRadius, job.distance);
  OffsetEntry corner;
  corner.kind = offset_kind::kArc;
  corner.colour = b.colour;
  corner.layer = b.layer;
  corner.centre = a.input.end;
  corner.radius = seed.radius - job.distance;
  corner.startAngle = seed.startAngle;
  corner.endAngle = seed.endAngle;
  corner.UnjoinStart();
  corner.UnjoinEnd();
  corner.input.end = a.input.end;
  corner.input.entryDegrees = a.input.exitDegrees;
  corner.input.exitDegrees = b.input.entryDegrees;
  corner.input.arcSweep = TravelSweep(seed.startAngle, seed.endAngle, seed.radius);
  corner.joinCorner = true;
  corner.freshCorner = true;
  At(job, second).cornerTriedBefore = true;
  job.InsertAfter(first, corner);
  return true;
}

// Whether two segments meet at an outside corner of the offset, where the moved segments part.
bool OutsideCorner(const OffsetJob& job, const OffsetEntry& a, const OffsetEntry& b) {
  const double turn = CornerTurn(a.input.exitDegrees, b.input.entryDegrees);
  if (!std::isfinite(turn) || IsTangentTurn(turn)) return false;
  return SignOf(PBROUND(turn, 3) > 180 ? -1.0 : 1.0) != SignOf(job.distance);
}

JoinStep JoinLines(OffsetJob& job, int first, int second) {
  OffsetEntry& a = At(job, first);
  OffsetEntry& b = At(job, second);
  const PointResult crossing = IntersectLines(EquationOf(a), EquationOf(b), job.tolerance);
  // A sharp outside corner reaches 1 / sin(half its angle) distances beyond the corner: a spike
  // of 2 degrees nearly 60. Beyond the mitre limit the corner is rolled round instead.
  const Point2 corner{a.input.end.x, a.input.end.y};
  if (crossing.Found() && Distance(crossing.point, corner) > kMitreLimit * std::fabs(job.distance) &&
      OutsideCorner(job, a, b) && PutInCorner(job, first, second))
    return JoinStep::CornerPutIn;
  // Parallel lines meet where the first one ends.
  SetJoint(At(job, first), At(job, second), crossing.Found() ? OnLine(At(job, first), crossing.point) : At(job, first).end);
  return JoinStep::Joined;
}

JoinStep JoinLineAndArc(OffsetJob& job, int first, int second) {
  OffsetEntry& a = At(job, first);
  OffsetEntry& b = At(job, second);
  const OffsetEntry& line = a.IsLine() ? a : b;
  const OffsetEntry& arc = a.IsLine() ? b : a;
  const LineEquation equation = EquationOf(line);
  const Circle circle = CircleOf(arc, arc.radius);
  const PointResult one = IntersectLineCircle(equation, circle, 1, job.tolerance);
  // Line to arc: the crossing nearer the line's moved end; arc to line: nearer the line's moved start.
  const Point2 reference = a.IsLine() ? a.MovedEnd() : b.MovedStart();
  if (!one.Found()) {
    job.outcome.failure = OffsetJoinFailure::LineArc;
    if (PutInCorner(job, first, second)) return JoinStep::CornerPutIn;
    // No arc may go in: the joint stays where the line was moved to.
    const Point3 kept = a.IsLine() ? a.end : b.start;
    SetJoint(At(job, first), At(job, second), kept);
    return JoinStep::Joined;
  }
  const PointResult other = IntersectLineCircle(equation, circle, -1, job.tolerance);
  const Point2 joint = Nearer(one.point, other.point, reference);
  SetJoint(a, b, a.IsLine() ? OnLine(a, joint) : Point3{joint.x, joint.y, b.start.z});
  return JoinStep::Joined;
}

// The crossing of two moved circles, with the smaller one's radius nudged up and then down
// when the first try only just fails.
CircleCrossing CrossCircles(const OffsetEntry& a, const OffsetEntry& b, double distance, int selector,
                            double tolerance) {
  double ra = std::fabs(a.radius);
  double rb = std::fabs(b.radius);
  CircleCrossing crossing = IntersectCircles(CircleOf(a, ra), CircleOf(b, rb), distance, selector, tolerance);
  double& smaller = ra < rb ? ra : rb;
  for (const double nudge : {kRadiusNudge, -2 * kRadiusNudge}) {
    if (crossing.error != GeometryError::TangencyImpossible) break;
    smaller += nudge;
    crossing = IntersectCircles(CircleOf(a, ra), CircleOf(b, rb), distance, selector, tolerance);
  }
  return crossing;
}

JoinStep JoinArcs(OffsetJob& job, OffsetEntry& a, OffsetEntry& b) {
  const double apart = CentreDistance(CircleOf(a, a.radius), CircleOf(b, b.radius));
  const CircleCrossing one = CrossCircles(a, b, apart, 1, job.tolerance);
  if (one.error == GeometryError::ConcentricCircles) {
    if (b.colour == kStopColour) {
      // Both stay: they meet where the first one ends.
      const Point2 end = a.MovedEnd();
      SetJoint(a, b, {end.x, end.y, a.centre.z});
      return JoinStep::Joined;
    }
    // One circle: the first arc runs on to the second one's end.
    a.endAngle = b.endAngle;
    a.joinedEndAngle = b.endAngle;
    a.input.end = b.input.end;
    a.input.exitDegrees = b.input.exitDegrees;
    a.input.arcSweep += b.input.arcSweep;
    return JoinStep::DropSecond;
  }
  if (!one.Found()) {
    job.outcome.failure = OffsetJoinFailure::ArcArc;
    return JoinStep::DropSecond;
  }
  const CircleCrossing other = CrossCircles(a, b, apart, -1, job.tolerance);
  const Point2 joint = Nearer(one.point, other.point, a.MovedEnd());
  SetJoint(a, b, {joint.x, joint.y, a.centre.z});
  return JoinStep::Joined;
}

JoinStep JoinTwo(OffsetJob& job, int first, int second) {
  OffsetEntry& a = At(job, first);
  OffsetEntry& b = At(job, second);
  if (a.IsLine() && b.IsLine()) return JoinLines(job, first, second);
  if (a.IsArc() && b.IsArc()) return JoinArcs(job, a, b);
  return JoinLineAndArc(job, first, second);
}

}  // namespace

int JoinFrom(OffsetJob& job, int first) {
  int current = first;
  for (;;) {
    const int second = At(job, current).next;
    if (second < 0 || second == current) return current;
    if (!CountJoint(job)) return current;
    const JoinStep step = JoinTwo(job, current, second);
    if (step == JoinStep::DropSecond) {
      job.Drop(second);
      continue;
    }
    if (step == JoinStep::CornerPutIn) continue;
    // A corner arc just put in after this one is joined to what follows it as well.
    const int after = At(job, current).next;
    if (after < 0 || !At(job, after).freshCorner) return current;
    At(job, after).freshCorner = false;
    current = after;
  }
}

bool JoinAll(OffsetJob& job) {
  int current = job.head;
  while (current >= 0 && job.survivors > 1) {
    if (!job.closed && current == job.tail) break;
    const int last = JoinFrom(job, current);
    if (job.outcome.aborted) return false;
    // The last one joined to the first closes a closed profile; an open one ends unjoined.
    if (last == job.tail) break;
    current = At(job, last).next;
  }
  return true;
}

}  // namespace nvx
