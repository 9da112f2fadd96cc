#include "toolpath/CutClearance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "chains/ProfileMeasure.h"
#include "toolpath/MaterialIndex.h"

namespace nvx {

namespace {

// How much nearer than the clearance a cut may pass: an offset keeps its distance to the
// rounding of its arithmetic, and a shop measures nothing finer.
constexpr double kSlack = 1e-3;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

// Each line and arc of the cut is measured exactly against the outlines near it; a long one
// in parts no longer than a few cells of the index, so that each part looks at few outlines.
CutFault FirstCutFault(const Profile& path, const MaterialIndex& material, double clearance) {
  CutFault fault;
  if (clearance <= kSlack || path.count < 2) return fault;
  const double least = clearance - kSlack;
  const double longest = std::max(4 * material.CellSize(), clearance);
  Point2 from{path[1].values[1], path[1].values[2]};
  for (int i = 2; i <= path.count; ++i) {
    const ProfileSegment& s = path[i];
    const Point3 end3 = SegmentEnd(s);
    const Point2 to{end3.x, end3.y};
    const bool arc = s.kind == chain_record::kArc;
    const double radius = std::fabs(s.values[6]);
    const double sweep = arc ? ArcSweepDegrees(s) : 0;
    const double length = arc ? radius * std::fabs(Radians(sweep)) : std::hypot(to.x - from.x, to.y - from.y);
    const int parts = std::max(1, static_cast<int>(std::ceil(length / longest)));
    for (int k = 0; k < parts; ++k) {
      Curve part;
      if (arc) {
        part.arc = true;
        part.centre = {s.values[3], s.values[4]};
        part.radius = radius;
        part.startDegrees = s.values[7] + sweep * k / parts;
        part.sweepDegrees = sweep / parts;
        const auto on = [&](double degrees) {
          return Point2{part.centre.x + radius * std::cos(Radians(degrees)), part.centre.y + radius * std::sin(Radians(degrees))};
        };
        part.a = k == 0 ? from : on(part.startDegrees);
        part.b = k + 1 == parts ? to : on(part.startDegrees + part.sweepDegrees);
      } else {
        const auto on = [&](int j) {
          return Point2{from.x + (to.x - from.x) * j / parts, from.y + (to.y - from.y) * j / parts};
        };
        part.a = on(k);
        part.b = k + 1 == parts ? to : on(k + 1);
      }
      Point2 at;
      const double nearest = material.NearestTo(part, least, &at);
      if (nearest < least) {
        fault = {true, at, nearest, material.InMaterial(at)};
        return fault;
      }
    }
    from = to;
  }
  return fault;
}

}  // namespace nvx
