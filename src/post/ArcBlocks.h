// How one toolpath arc is written for a controller: I/J or R blocks whose rounded numbers it accepts.
#pragma once

#include <array>

#include "geometry/PlaneShapes.h"
#include "post/MachineProfile.h"
#include "toolpath/ToolpathArc.h"

namespace nvx {

// An arc whose radius is below this many units of the last written place is written as a
// straight feed: rounded to so few units its centre is noise (controllers refuse radii of a
// unit or two as zero), and the chord strays from it by less than the radius.
inline constexpr double kTinyArcUnits = 10;

// R carries this many more places than the coordinates: a half circle's centre moves by the
// square root of R's rounding, so R needs its rounding far smaller than the coordinates'.
inline constexpr int kExtraRadiusPlaces = 4;
int RadiusDecimals(int decimals);

struct ArcBlock {
  bool straight = false;  // a straight feed in place of an arc too small to write as one
  bool clockwise = false;
  Point2 end;             // rounded to the profile's decimals
  Point2 centre;          // the centre the controller works out from the block (arcs only)
  double i = 0, j = 0;    // ij: the centre from the block's start, rounded
  double r = 0;           // r: the radius, rounded up at RadiusDecimals places
};

// At most two blocks: an R-format arc over 180 degrees or a full circle goes in two halves.
struct ArcBlocks {
  int count = 0;  // 0 when the arc rounds to nothing
  std::array<ArcBlock, 2> blocks{};
};

// The blocks of `arc` for a machine standing at `machineStart` (already rounded):
// - ends round to the profile's decimals; an arc whose ends round together is a full circle
//   when it turns more than 180 degrees and nothing otherwise (a controller would read a whole
//   circle into a sliver);
// - I/J put the centre within a few units of the last place of the true one with the start and
//   end radii agreeing to about a unit, so that a controller's radius check passes;
// - R is the distance from the point of the rounded chord's perpendicular bisector nearest the
//   true centre, rounded up so that it never falls short of half the rounded chord, which
//   controllers refuse.
ArcBlocks PlanArc(Point2 machineStart, const ToolpathArc& arc, ArcFormat format, int decimals);

}  // namespace nvx
