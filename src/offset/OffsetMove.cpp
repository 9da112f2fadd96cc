// Moving every segment of a profile sideways: the working copy the joining starts from.
#include <cmath>
#include <cstdint>
#include <vector>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "core/NumericLibrary.h"
#include "geometry/ArcPoints.h"
#include "offset/OffsetCorners.h"
#include "offset/OffsetWork.h"

namespace nvx {

namespace {

// Places to which two line directions (radians) must agree for the lines to merge.
constexpr int kMergePlaces = 3;
// Places to which a moved radius must stay off zero for its arc to survive.
constexpr int kRadiusPlaces = 6;

class SegmentMover {
 public:
  explicit SegmentMover(OffsetJob& job) : job_(job) {}

  void Move(const ProfileSegment& segment) {
    if (segment.kind == chain_record::kArc) {
      MoveArc(segment);
    } else {
      // A point is moved as a line from the point before it.
      const auto& v = segment.values;
      const auto colour = segment.kind == chain_record::kPoint ? std::int16_t{kPointAsLineColour} : segment.colour;
      MoveLine({v[1], v[2], v[3]}, {v[4], v[5], v[6]}, colour, segment.layer, ExitDegrees(segment));
    }
  }

 private:
  void MoveLine(Point3 from, Point3 to, std::int16_t colour, std::int16_t layer, double degrees) {
    OffsetEntry entry;
    entry.kind = offset_kind::kLine;
    entry.colour = colour;
    entry.layer = layer;
    entry.input.end = to;
    entry.input.exitDegrees = entry.input.entryDegrees = degrees;
    entry.input.lineDegrees = RoundedLineDegrees({from.x, from.y}, {to.x, to.y});
    const double direction = PBANG(to.x - from.x, to.y - from.y);
    const double side = direction + (kPi / 2) * SignOf(job_.distance);
    const double dx = std::fabs(job_.distance) * std::cos(side);
    const double dy = std::fabs(job_.distance) * std::sin(side);
    entry.start = {from.x + dx, from.y + dy, from.z};
    entry.end = {to.x + dx, to.y + dy, to.z};
    if (!job_.entries.empty()) {
      OffsetEntry& previous = job_.entries.back();
      // Lines that run on in one direction become one, unless the first carries the stop colour.
      if (previous.IsLine() && previous.colour != kStopColour &&
          PBROUND(direction - previousDirection_, kMergePlaces) == 0) {
        entry.start = previous.start;
        previous.kind = offset_kind::kDroppedLine;
      }
    }
    previousDirection_ = direction;
    entry.UnjoinStart();
    entry.UnjoinEnd();
    job_.entries.push_back(entry);
  }

  void MoveArc(const ProfileSegment& segment) {
    const auto& v = segment.values;
    const Point3 centre{v[3], v[4], v[5]};
    const double radius = v[6];
    const double moved = radius - job_.distance;
    if ((moved < 0) != (radius < 0) || PBROUND(moved, kRadiusPlaces) == 0) {
      if (job_.sharpCorners && std::fabs(job_.distance) > std::fabs(radius)) {
        // The arc is gone, but with sharp corners its chord keeps the corner's shape.
        const Circle circle{centre.x, centre.y, std::fabs(radius)};
        const Point2 from = PointOnArc(circle, v[7]);
        const Point2 to = PointOnArc(circle, v[8]);
        MoveLine({from.x, from.y, centre.z}, {to.x, to.y, centre.z}, segment.colour, segment.layer,
                 PBRADTODEG(PBANG(to.x - from.x, to.y - from.y)));
        return;
      }
      OffsetEntry dropped;
      dropped.kind = offset_kind::kDroppedArc;
      job_.entries.push_back(dropped);
      return;
    }
    OffsetEntry entry;
    entry.kind = offset_kind::kArc;
    entry.colour = segment.colour;
    entry.layer = segment.layer;
    entry.input.end = SegmentEnd(segment);
    entry.input.exitDegrees = ExitDegrees(segment);
    entry.input.entryDegrees = EntryDegrees(segment);
    entry.input.arcSweep = TravelSweep(v[7], v[8], radius);
    entry.centre = centre;
    entry.radius = moved;
    entry.startAngle = v[7];
    entry.endAngle = v[8];
    entry.UnjoinStart();
    entry.UnjoinEnd();
    job_.entries.push_back(entry);
  }

  OffsetJob& job_;
  double previousDirection_ = 0;  // radians, of the last line moved
};

}  // namespace

void MoveSegments(OffsetJob& job, const std::vector<ProfileSegment>& segments, int count) {
  job.entries.clear();
  job.entries.reserve(static_cast<std::size_t>(count) + static_cast<std::size_t>(count) / 4 + 8);
  SegmentMover mover(job);
  for (int n = 2; n <= count; ++n) mover.Move(segments[static_cast<std::size_t>(n)]);
}

}  // namespace nvx
