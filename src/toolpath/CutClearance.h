// Whether a cut keeps its distance from every part: the last guard before a cut is written, for
// what the offset cannot see (a neck of a part narrower than the kerf, two far ends of one
// outline that come within the kerf of each other, a part drawn too near another).
#pragma once

#include "geometry/PlaneShapes.h"

namespace nvx {

struct Profile;
class MaterialIndex;

struct CutFault {
  bool found = false;
  Point2 at;              // the point of the cut found nearest the material
  double distance = 0;    // how far from the material it passes (0 when it runs in it)
  bool inMaterial = false;
};

// Walks the cut `path` (a profile of lines and arcs) and returns the first place where it comes
// nearer than `clearance` to a line or arc of `material` (crossing one on the way into a part).
// A cut that keeps the clearance only to a thousandth of a unit (the rounding of its offset, the
// lines an area's offset puts for arcs) passes. Which side of an outline the cut runs on is the
// offset's business: the window's layer rule may make a hole of what the nesting calls a part.
CutFault FirstCutFault(const Profile& path, const MaterialIndex& material, double clearance);

}  // namespace nvx
