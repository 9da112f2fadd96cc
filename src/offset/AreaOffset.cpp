#include "offset/AreaOffset.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chains/ChainFile.h"
#include "chains/ProfileMeasure.h"

namespace nvx {

namespace {

// Drawing units to the integer grid the polygon arithmetic works on: a millionth of a unit (a
// nanometre in a millimetre drawing); a drawing a million units across stays far inside its range.
constexpr double kScale = 1e6;

ClipperLib::IntPoint OnGrid(double x, double y) {
  return {static_cast<ClipperLib::cInt>(std::llround(x * kScale)), static_cast<ClipperLib::cInt>(std::llround(y * kScale))};
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The outline as a polygon, arcs as chords no further than `tolerance` from them.
ClipperLib::Path PolygonOf(const Profile& profile, double tolerance) {
  ClipperLib::Path path;
  path.push_back(OnGrid(profile[1].values[1], profile[1].values[2]));
  for (int i = 2; i <= profile.count; ++i) {
    const ProfileSegment& s = profile[i];
    if (s.kind == chain_record::kArc) {
      const double radius = std::fabs(s.values[6]);
      const double sweep = Radians(ArcSweepDegrees(s));
      const double most = radius > tolerance ? 2 * std::acos(1 - tolerance / radius) : std::numbers::pi;
      const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / std::max(most, 1e-4))));
      for (int k = 1; k < pieces; ++k) {
        const double a = Radians(s.values[7]) + sweep * k / pieces;
        path.push_back(OnGrid(s.values[3] + radius * std::cos(a), s.values[4] + radius * std::sin(a)));
      }
    }
    const Point3 end = SegmentEnd(s);
    path.push_back(OnGrid(end.x, end.y));
  }
  if (path.size() > 1 && path.front() == path.back()) path.pop_back();
  return path;
}

Profile ProfileOf(const ClipperLib::Path& ring, const ProfileSegment& style, double z) {
  Profile cut;
  cut.Reset(static_cast<int>(ring.size()) + 1);
  const auto point = [](const ClipperLib::IntPoint& p) {
    return Point2{static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale};
  };
  const Point2 first = point(ring.front());
  ProfileSegment& start = cut.Append();
  start.kind = chain_record::kStart;
  start.colour = style.colour;
  start.layer = style.layer;
  start.values = {0, first.x, first.y, z, first.x, first.y, z, 0, 0};
  Point2 from = first;
  for (std::size_t k = 1; k <= ring.size(); ++k) {
    const Point2 to = point(ring[k % ring.size()]);
    ProfileSegment& line = cut.Append();
    line.kind = chain_record::kLine;
    line.colour = style.colour;
    line.layer = style.layer;
    line.values = {0, from.x, from.y, z, to.x, to.y, z, 0, 0};
    from = to;
  }
  return cut;
}

// Whether the polygon crosses or touches itself: it then bounds more than one area.
bool CrossesItself(const ClipperLib::Path& outline) {
  ClipperLib::Paths parts;
  ClipperLib::SimplifyPolygon(outline, parts, ClipperLib::pftNonZero);
  return parts.size() != 1;
}

}  // namespace

bool OutlineCrossesItself(const Profile& profile, double tolerance) {
  if (profile.count < 2) return false;
  const ClipperLib::Path outline = PolygonOf(profile, tolerance);
  return outline.size() >= 3 && CrossesItself(outline);
}

std::vector<Profile> OffsetByArea(const Profile& profile, double distance, const AreaOffsetOptions& options) {
  std::vector<Profile> cuts;
  if (profile.count < 2) return cuts;
  ClipperLib::Path outline = PolygonOf(profile, options.tolerance);
  if (outline.size() < 3 || CrossesItself(outline)) return cuts;
  // Anticlockwise, the left of travel is the inside: a distance to the left shrinks the area.
  const bool anticlockwise = ClipperLib::Orientation(outline);
  const double grow = anticlockwise ? -distance : distance;
  const ClipperLib::Paths area{outline};
  const bool sharp = options.mitreLimit > 0;
  ClipperLib::ClipperOffset offset(sharp ? std::max(options.mitreLimit, 2.0) : 2.0, options.tolerance * kScale);
  offset.AddPaths(area, sharp ? ClipperLib::jtMiter : ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::PolyTree tree;
  offset.Execute(tree, grow * kScale);
  // Only the outer rings are cuts: a hole in a grown area is scrap the torch cannot reach.
  const ProfileSegment& style = profile[std::min(2, profile.count)];
  const double z = profile[1].values[3];
  for (const ClipperLib::PolyNode* node : tree.Childs) {
    ClipperLib::Path ring = node->Contour;
    if (ring.size() < 3) continue;
    if (ClipperLib::Orientation(ring) != anticlockwise) ClipperLib::ReversePath(ring);
    cuts.push_back(ProfileOf(ring, style, z));
  }
  return cuts;
}

}  // namespace nvx
