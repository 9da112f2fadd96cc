#include "chains/ProfileMeasure.h"

#include <algorithm>
#include <cmath>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "core/NumericLibrary.h"

namespace nvx {

namespace {

Point2 Start(const Profile& profile, int index) {
  const Point3 p = index == 2 ? Point3{profile[1].values[1], profile[1].values[2], 0} : SegmentEnd(profile[index - 1]);
  return {p.x, p.y};
}

Point2 End(const ProfileSegment& s) {
  const Point3 p = SegmentEnd(s);
  return {p.x, p.y};
}

bool IsArc(const ProfileSegment& s) { return s.kind == chain_record::kArc; }


Point2 OnCircle(double cx, double cy, double r, double degrees) {
  const double a = PBDEGTORAD(degrees);
  return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

// Calls `piece(a, b, cx, cy, r, side)` for the parts of a segment between which it is monotone
// in y, each as its two ends and the circle it lies on (radius 0 for a straight piece). An arc
// is cut at the top and bottom of its circle, so each of its pieces lies wholly on one side of
// the vertical through the centre: `side` is +1 for the right, -1 for the left. The side is
// told by the piece's middle, not by its ends: a half circle from top to bottom has both ends
// on that vertical. `last` is where the segment ends: its own end, or the start of the profile
// for the segment that closes it, so that the two meet on the same point.
template <typename Piece>
void MonotonePieces(const Profile& profile, int index, Point2 last, Piece piece) {
  const ProfileSegment& s = profile[index];
  const Point2 from = Start(profile, index);
  if (!IsArc(s)) {
    piece(from, last, 0.0, 0.0, 0.0, 0);
    return;
  }
  const double cx = s.values[3], cy = s.values[4], r = std::fabs(s.values[6]);
  const double a1 = s.values[7];
  const double sweep = ArcSweepDegrees(s);
  const double step = sweep > 0 ? 1 : -1;
  const auto side = [](double from, double to) { return std::cos(PBDEGTORAD((from + to) / 2)) >= 0 ? 1 : -1; };
  // Cut at every multiple of 180 degrees less 90 (the top and bottom of the circle) that the
  // sweep passes.
  double at = a1;
  Point2 previous = from;
  const double end = a1 + sweep;
  for (;;) {
    double next = step > 0 ? std::floor((at - 90) / 180) * 180 + 90 + 180 : std::ceil((at - 90) / 180) * 180 + 90 - 180;
    if (step > 0 ? next > end - 1e-12 : next < end + 1e-12) break;
    const Point2 cut = OnCircle(cx, cy, r, next);
    piece(previous, cut, cx, cy, r, side(at, next));
    previous = cut;
    at = next;
  }
  piece(previous, last, cx, cy, r, side(at, end));
}

}  // namespace

double ArcSweepDegrees(const ProfileSegment& s) {
  double sweep = s.values[8] - s.values[7];
  if (s.values[6] >= 0) {
    while (sweep <= 0) sweep += 360;
    while (sweep > 360) sweep -= 360;
  } else {
    while (sweep >= 0) sweep -= 360;
    while (sweep < -360) sweep += 360;
  }
  return sweep;
}

void Include(ProfileExtents& all, const ProfileExtents& box) {
  if (box.empty) return;
  if (all.empty) {
    all = box;
    return;
  }
  all.xmin = std::min(all.xmin, box.xmin);
  all.ymin = std::min(all.ymin, box.ymin);
  all.xmax = std::max(all.xmax, box.xmax);
  all.ymax = std::max(all.ymax, box.ymax);
}

ProfileExtents ExtentsOf(const Profile& profile) {
  ProfileExtents box;
  const auto add = [&box](double x, double y) {
    if (box.empty) {
      box = {x, y, x, y, false};
      return;
    }
    box.xmin = std::min(box.xmin, x);
    box.xmax = std::max(box.xmax, x);
    box.ymin = std::min(box.ymin, y);
    box.ymax = std::max(box.ymax, y);
  };
  if (profile.count < 1) return box;
  add(profile[1].values[1], profile[1].values[2]);
  for (int i = 2; i <= profile.count; ++i) {
    const ProfileSegment& s = profile[i];
    const Point2 end = End(s);
    add(end.x, end.y);
    if (!IsArc(s)) continue;
    const double cx = s.values[3], cy = s.values[4], r = std::fabs(s.values[6]);
    const double a1 = s.values[7], sweep = ArcSweepDegrees(s);
    const double lo = std::min(a1, a1 + sweep), hi = std::max(a1, a1 + sweep);
    for (double q = std::ceil(lo / 90) * 90; q <= hi; q += 90) {
      const Point2 p = OnCircle(cx, cy, r, q);
      add(p.x, p.y);
    }
  }
  return box;
}

bool IsClosedProfile(const Profile& profile) {
  if (profile.count < 2) return false;
  const Point2 end = End(profile[profile.count]);
  return PBROUND(end.x, 3) == PBROUND(profile[1].values[1], 3) && PBROUND(end.y, 3) == PBROUND(profile[1].values[2], 3);
}

double SignedArea(const Profile& profile) {
  double twice = 0;
  for (int i = 2; i <= profile.count; ++i) {
    const ProfileSegment& s = profile[i];
    const Point2 a = Start(profile, i), b = End(s);
    twice += a.x * b.y - b.x * a.y;
    if (IsArc(s)) {
      // The circular segment between the chord and the arc, on the side the arc turns to.
      const double r = std::fabs(s.values[6]);
      const double sweep = PBDEGTORAD(ArcSweepDegrees(s));
      twice += r * r * (sweep - std::sin(sweep));
    }
  }
  if (profile.count >= 2) {
    const Point2 last = End(profile[profile.count]);
    const Point2 first{profile[1].values[1], profile[1].values[2]};
    twice += last.x * first.y - first.x * last.y;
  }
  return twice / 2;
}

double ProfileLength(const Profile& profile) {
  double length = 0;
  for (int i = 2; i <= profile.count; ++i) {
    const ProfileSegment& s = profile[i];
    if (IsArc(s)) {
      length += std::fabs(s.values[6]) * std::fabs(PBDEGTORAD(ArcSweepDegrees(s)));
    } else if (s.kind == chain_record::kLine) {
      const Point2 a = Start(profile, i), b = End(s);
      length += std::hypot(b.x - a.x, b.y - a.y);
    }
  }
  return length;
}

bool ProfileContains(const Profile& profile, Point2 p) {
  bool inside = false;
  // An arc's end is worked out from its angle, a few units in the last place off the start it
  // closes on: a ray passing between the two would count neither.
  const Point2 start = profile.count >= 1 ? Point2{profile[1].values[1], profile[1].values[2]} : Point2{};
  for (int i = 2; i <= profile.count; ++i) {
    Point2 last = End(profile[i]);
    if (i == profile.count && std::hypot(last.x - start.x, last.y - start.y) <= 1e-9 * (1 + std::fabs(start.x) + std::fabs(start.y)))
      last = start;
    MonotonePieces(profile, i, last, [&](Point2 a, Point2 b, double cx, double cy, double r, int side) {
      // Half-open in y, so that a ray through a joint counts it once.
      const bool spans = (a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y);
      if (!spans) return;
      double x;
      if (r == 0) {
        x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      } else {
        const double dy = p.y - cy;
        x = cx + side * std::sqrt(std::max(0.0, r * r - dy * dy));
      }
      if (x > p.x) inside = !inside;
    });
  }
  return inside;
}

Point2 PointOnProfile(const Profile& profile) {
  if (profile.count < 2) return profile.count == 1 ? Point2{profile[1].values[1], profile[1].values[2]} : Point2{};
  const ProfileSegment& s = profile[2];
  if (IsArc(s)) return OnCircle(s.values[3], s.values[4], std::fabs(s.values[6]), s.values[7] + ArcSweepDegrees(s) / 2);
  const Point2 a = Start(profile, 2), b = End(s);
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace nvx
