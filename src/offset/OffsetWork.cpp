// The offset engine's working copy: the list of survivors and the measures its steps share.
#include "offset/OffsetWork.h"

#include <cmath>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "geometry/ArcAngles.h"
#include "geometry/ArcPoints.h"
#include "geometry/Tolerance.h"

namespace nvx {

// A line's moved ends are its stored points. An arc's ends are found on the circle of |radius| at
// the stored angles. The radius's sign only chooses the travel direction, which TravelSweep reads.
Point2 OffsetEntry::MovedStart() const {
  if (IsLine()) return {start.x, start.y};
  return PointOnArc(Circle{centre.x, centre.y, std::fabs(radius)}, startAngle);
}

Point2 OffsetEntry::MovedEnd() const {
  if (IsLine()) return {end.x, end.y};
  return PointOnArc(Circle{centre.x, centre.y, std::fabs(radius)}, endAngle);
}

// Both the point and the angle fields are reset whatever the kind, so after this a line or an arc
// reads its own moved geometry back from the joined fields.
void OffsetEntry::UnjoinStart() {
  joinedStart = start;
  joinedStartAngle = startAngle;
}

void OffsetEntry::UnjoinEnd() {
  joinedEnd = end;
  joinedEndAngle = endAngle;
}

OffsetJob::OffsetJob(Workspace& workspace, double d, bool sharp, bool isClosed)
    : ws(workspace),
      distance(d),
      sharpCorners(sharp),
      closed(isClosed),
      tolerance(GeomTolerance(workspace.options.ChainingTolerance)),
      maximumSegments(workspace.options.MaximumElements) {}

// Example: entries line, dropped arc, arc give head 0 and tail 2, with 0 and 2 linked both ways. A
// closed profile then also links 2 back to 0, and a lone survivor becomes its own previous and
// next.
void OffsetJob::LinkSurvivors() {
  head = tail = -1;
  survivors = 0;
  for (int n = 0; n < static_cast<int>(entries.size()); ++n) {
    OffsetEntry& entry = entries[static_cast<std::size_t>(n)];
    if (!entry.IsLine() && !entry.IsArc()) continue;
    entry.previous = tail;
    entry.next = -1;
    if (tail >= 0) entries[static_cast<std::size_t>(tail)].next = n;
    if (head < 0) head = n;
    tail = n;
    ++survivors;
  }
  if (closed && head >= 0) {
    entries[static_cast<std::size_t>(head)].previous = tail;
    entries[static_cast<std::size_t>(tail)].next = head;
  }
}

// In a closed ring of one, the entry is its own neighbour: survivors reaches 0, and the early
// return keeps the relinking below from touching it.
void OffsetJob::Drop(int index) {
  OffsetEntry& entry = entries[static_cast<std::size_t>(index)];
  entry.kind = entry.IsArc() ? offset_kind::kDroppedArc : offset_kind::kDroppedLine;
  const int before = entry.previous;
  const int after = entry.next;
  entry.previous = entry.next = -1;
  --survivors;
  if (survivors == 0) {
    head = tail = -1;
    return;
  }
  if (before >= 0) entries[static_cast<std::size_t>(before)].next = after;
  if (after >= 0) entries[static_cast<std::size_t>(after)].previous = before;
  const bool wasHead = index == head;
  const bool wasTail = index == tail;
  if (wasHead) head = after;
  if (wasTail) tail = before;
  if (!closed) {
    // An open profile's ends meet nothing: the new first starts, the new last ends, where moved.
    if (wasHead) entries[static_cast<std::size_t>(head)].UnjoinStart();
    if (wasTail) entries[static_cast<std::size_t>(tail)].UnjoinEnd();
  } else if (survivors == 1) {
    // Its joints were made with segments that are gone.
    entries[static_cast<std::size_t>(head)].UnjoinStart();
    entries[static_cast<std::size_t>(head)].UnjoinEnd();
  }
}

// `after` must index a linked survivor. push_back can move the vector's storage, so `before` is
// fetched only after it, and any OffsetEntry reference a caller holds across this call must be
// fetched again.
int OffsetJob::InsertAfter(int after, const OffsetEntry& entry) {
  const int index = static_cast<int>(entries.size());
  entries.push_back(entry);
  OffsetEntry& added = entries.back();
  OffsetEntry& before = entries[static_cast<std::size_t>(after)];
  added.previous = after;
  added.next = before.next;
  if (added.next >= 0) entries[static_cast<std::size_t>(added.next)].previous = index;
  before.next = index;
  // A closed ring needs no head change: the new last's next is the old head, whose previous now
  // points at it.
  if (after == tail) tail = index;
  ++survivors;
  return index;
}

// A negative radius swaps the ends, so a clockwise arc from 90 to 0 degrees is measured from 0 to
// 90.
double TravelSweep(double startAngle, double endAngle, double radius) {
  double from = radius < 0 ? endAngle : startAngle;
  double to = radius < 0 ? startAngle : endAngle;
  NormaliseArcAngles(from, to);
  return to - from;
}

// Rounding can give 360: 359.9996 becomes 360.000, which is counted as 0 so that it matches a line
// going the same way.
double RoundedLineDegrees(Point2 from, Point2 to) {
  const double degrees = PBROUND(PBRADTODEG(PBANG(to.x - from.x, to.y - from.y)), 3);
  return degrees == 360 ? 0 : degrees;
}

// Only the centre's x and y are used; its z plays no part.
double AngleFrom(Point3 centre, Point2 point) { return PBRADTODEG(PBANG(point.x - centre.x, point.y - centre.y)); }

}  // namespace nvx
