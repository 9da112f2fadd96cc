// Rolled corners: the small arc put in at a corner so that moving it rounds the corner off.
#pragma once

#include <optional>

#include "geometry/PlaneShapes.h"

namespace nvx {

struct Profile;
struct ProfileSegment;

// The offset is too small for rolled corners at or below this.
inline constexpr double kMinimumRolledDistance = 1e-4;

// +1 or -1; zero counts as positive.
inline double SignOf(double value) { return value < 0 ? -1.0 : 1.0; }

// Direction of travel in degrees where a segment ends and where it starts. A line's is its
// direction; an arc's is the angle from its centre to the end (start) plus 90 * sign(radius).
// The start direction is brought to 360 or below. Any kind but an arc counts as a line.
double ExitDegrees(const ProfileSegment& segment);
double EntryDegrees(const ProfileSegment& segment);

// The turn at a corner, entry - exit brought into 0..360.
double CornerTurn(double exitDegrees, double entryDegrees);
// True when the turn makes no corner (it rounds to 0 or 360 at one decimal).
bool IsTangentTurn(double turn);

// A seed arc round a corner point before it is moved: signed radius and angles, in degrees.
struct SeedArc {
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
};

// What a corner needs in order to pick its seed radius.
struct CornerSides {
  double exitDegrees = 0;
  double entryDegrees = 0;
  bool firstIsArc = false;
  double firstRadius = 0;
  bool secondIsArc = false;
  double secondRadius = 0;
};

// The seed radius of a corner: -1e-5 when it turns right (more than 180 degrees to 3 places),
// else +1e-5; a turn of exactly 180 takes its sign from the arc (line and arc) or the distance
// (two arcs). Empty at a tangent joint, where no arc belongs.
std::optional<double> SeedRadius(const CornerSides& corner, double distance);

// The seed arc of `radius` at a corner: from exit + 90 * sign(d) to entry + 90 * sign(d), turned
// the way the radius's sign says, within one turn of each other.
SeedArc MakeSeedArc(double exitDegrees, double entryDegrees, double radius, double distance);

// The rolled-corner pass: between every two segments that meet at a corner (and at the closing
// corner of a closed profile) a seed arc that moving by `distance` turns into the rounding arc,
// wherever the corner lies on the outside of the offset. No arc once the profile holds
// `maximumSegments` segments.
void PutInCornerArcs(Profile& profile, double distance, bool closed, int maximumSegments);

}  // namespace nvx
