// Measures of a profile's outline, exact on arcs: extents, enclosed area, containment.
#pragma once

#include "geometry/PlaneShapes.h"

namespace nvx {

struct Profile;
struct ProfileSegment;

struct ProfileExtents {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  bool empty = true;
};

// An arc segment's sweep in degrees, signed by its direction of travel: positive anticlockwise.
double ArcSweepDegrees(const ProfileSegment& arc);

// Grows `all` to take in `box` (an empty box adds nothing).
void Include(ProfileExtents& all, const ProfileExtents& box);

// The box round every segment, arcs by their extreme points.
ProfileExtents ExtentsOf(const Profile& profile);

// Whether the last segment ends where the start record begins, to three decimals in x and y.
bool IsClosedProfile(const Profile& profile);

// The area the outline encloses, positive when it runs anticlockwise, negative clockwise (for
// an open profile, as if closed by a straight line back to its start).
double SignedArea(const Profile& profile);

// The length of its lines and arcs in the plane; point records add nothing.
double ProfileLength(const Profile& profile);

// Whether `p` lies inside the closed outline (even-odd rule; a point on the outline may count
// either way).
bool ProfileContains(const Profile& profile, Point2 p);

// A point on the outline away from its joints: the middle of its first cut segment.
Point2 PointOnProfile(const Profile& profile);

}  // namespace nvx
