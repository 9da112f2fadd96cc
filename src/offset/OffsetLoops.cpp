// Loop removal: joined segments that have turned back are dropped and their neighbours joined again.
#include <cmath>

#include "core/NumericLibrary.h"
#include "offset/OffsetWork.h"

namespace nvx {

namespace {

constexpr double kLineTurnLimit = 0.1;  // degrees a joined line may differ from its input
constexpr double kArcTurnLimit = 180;   // degrees a joined arc's sweep may differ from its input
constexpr int kLengthPlaces = 2;        // an arc shorter than this rounds to nothing
// A joined line this short is the rounding noise between two joints that fall on one point
// (drawings of up to a million units carry about 1e-10 of it): its direction means nothing.
constexpr double kNoLength = 1e-9;

OffsetEntry& At(OffsetJob& job, int index) { return job.entries[static_cast<std::size_t>(index)]; }

bool LineTurnedBack(const OffsetEntry& line) {
  const Point2 from{line.joinedStart.x, line.joinedStart.y};
  const Point2 to{line.joinedEnd.x, line.joinedEnd.y};
  // Its neighbours met on the same spot: no direction is left to keep.
  if (std::hypot(to.x - from.x, to.y - from.y) < kNoLength) return true;
  double turn = std::fabs(RoundedLineDegrees(from, to) - line.input.lineDegrees);
  // Directions either side of 0 (359.99 and 0.01) are as close as any others.
  if (turn > 180) turn = 360 - turn;
  return PBROUND(turn, 3) > kLineTurnLimit;
}

bool ArcTurnedBack(const OffsetEntry& arc) {
  // The sweep is always positive here, so an arc that turned back shows up as one whose sweep
  // went round the other way: more than half a turn away from its input's.
  const double sweep = TravelSweep(arc.joinedStartAngle, arc.joinedEndAngle, arc.radius);
  if (std::fabs(sweep - arc.input.arcSweep) > kArcTurnLimit) return true;
  const double length = PBDEGTORAD(sweep) * std::fabs(arc.radius);
  return PBROUND(length, kLengthPlaces) == 0;
}

}  // namespace

bool TurnedBack(const OffsetJob& job, const OffsetEntry& entry) {
  if (job.closed && job.survivors == 1) {
    // Alone, only a full circle still closes on itself.
    return !(entry.IsArc() && PBROUND(TravelSweep(entry.startAngle, entry.endAngle, entry.radius), 3) >= 360);
  }
  return entry.IsLine() ? LineTurnedBack(entry) : ArcTurnedBack(entry);
}

// Done as written ("drop the first segment that turned back, join everything again from the
// first segment, look again from the first segment") this is quadratic. It is done locally with
// the same result:
//  - A joint depends only on the two segments it joins (JoinFrom reads their moved geometry,
//    which joining never changes, and writes only the joined fields), so joining everything
//    again changes nothing but the joints next to the dropped segment: JoinFrom(before) makes
//    those, and any drop, merge or corner arc they bring.
//  - Every survivor ahead of `before` was found not to have turned back, and its joints are
//    unchanged, so it still has not: the first that turned back lies at `before` or later,
//    and the search goes on from there. When the joints changed at the first segment (joining
//    went round a closed profile to it, as it does whenever the first itself was dropped), or
//    an open profile lost its first, the search starts from the first.
// Every segment is looked at once plus once per drop next to it: linear for local drops.
bool RemoveLoops(OffsetJob& job) {
  int current = job.head;
  while (current >= 0 && job.survivors > 0) {
    if (!TurnedBack(job, At(job, current))) {
      current = At(job, current).next;
      if (current == job.head) break;
      continue;
    }
    const int before = At(job, current).previous;
    if (job.outcome.lostSegments++ == 0) {
      job.outcome.lossX = At(job, current).input.end.x;
      job.outcome.lossY = At(job, current).input.end.y;
    }
    job.Drop(current);
    if (job.survivors == 0) break;
    bool reachedFirst = before < 0;  // an open profile's new first segment
    if (before >= 0) {
      const int last = JoinFrom(job, before);
      if (job.outcome.aborted) return false;
      // The last segment was joined to the first, whose start may have moved (or which may be
      // gone, as the second of that joint).
      reachedFirst = job.closed && last == job.tail;
    }
    current = reachedFirst ? job.head : before;
  }
  return true;
}

}  // namespace nvx
