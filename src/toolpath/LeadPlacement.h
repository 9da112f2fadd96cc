// Where a closed cut starts and how it is led in and out, so that no pierce and no lead comes
// nearer to any part than half the kerf.
#pragma once

#include "geometry/PlaneShapes.h"
#include "toolpath/BurnLeads.h"

namespace nvx {

struct Profile;
class MaterialIndex;

struct LeadRules {
  double clearance = 0;    // the least distance a pierce or lead keeps from every outline
  double entryRadius = 0;  // signed like the side: positive on the left of the cut
  double exitRadius = 0;
  double approach = 0;     // the straight approach before the lead-in arc, and the run-off after the lead-out
  double entryAngle = 0;   // degrees the lead-in is turned about the start
  double exitAngle = 0;
};

enum class LeadShape {
  None,        // pierced on the cut itself (no lead asked for, or none fits)
  Arc,         // a quarter arc tangent to the cut, with its straight approach or run-off
  Straight,    // a straight line square to the cut, on its scrap side
  FromCentre,  // a straight lead-in from the centre of a round hole
};

struct LeadPlan {
  LeadShape in = LeadShape::None;
  double inRadius = 0;  // the lead-in arc's signed radius; 0 unless Arc
  LeadIn entry;         // pierce, start of the arc (or the pierce again), centre (or the start)
  LeadShape out = LeadShape::None;
  double outRadius = 0;
  LeadOut exit;         // centre, end of the arc, end of the run-off
  bool moved = false;   // the cut starts elsewhere than the chain did
  bool smaller = false; // a lead is smaller than asked, or straight where an arc was asked
  bool noRoom = false;  // a lead was asked for and none fits: pierced on the cut
};

// For the closed cut `path` (an offset profile, on the left of which lies scrap when
// rules.entryRadius is positive): with `movableStart` the cut starts where its lead-in fits
// best, in the middle of its longest straight run or arc; otherwise at its own start while the
// lead fits there. The lead-in tried in turn: the arc asked for, half of it, a quarter of it, a
// straight lead, a straight lead from the centre of a round hole; the first that keeps the
// clearance from every outline of `material` wins. `path` is turned in place to begin at the
// chosen start. The lead-out is tried likewise at the end, and is left off when none fits.
LeadPlan PlanLeads(Profile& path, const MaterialIndex& material, const LeadRules& rules, bool movableStart);

}  // namespace nvx
