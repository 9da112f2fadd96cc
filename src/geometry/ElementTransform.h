// Where a move, scale, rotation or mirror puts each kind of element, and the lines that stand in
// for an arc when only one axis is scaled.
#pragma once

#include <array>
#include <vector>

namespace nvx {

// An element's parameters P1..P6 (index 0 unused), as the store keeps them.
using ElementValues = std::array<double, 7>;

// Which coordinates a scale and the offsets touch.
enum class ScaleAxisMode {
  Both = 0,   // x and y scaled, offset and rotated
  XOnly = 1,  // only x scaled and offset; no rotation, z untouched
  YOnly = 2,  // only y scaled and offset; no rotation, z untouched
};

// The dimension kinds, told apart by type, colour field and P6.
enum class DimensionKind {
  Linear,        // two points and a label position
  Angle,         // vertex, two angles in degrees, signed radius, the marker in P6
  RadiusLeader,  // centre, radius in P4, label position
  LengthLeader,  // start, direction in radians, length, label position
};

// P6 of an angle dimension.
inline constexpr double kAngleDimensionMarker = 98765.56789;
// A dimension's colour field from this on marks a leader.
inline constexpr int kLeaderColourFlag = 1000;

// The kind of a type 5 or 6 element. The marker wins over type and colour (older drawings hold
// angle dimensions of type 5); a type 6 without the marker and below the flag is an angle too.
DimensionKind DimensionKindOf(int type, int colour, double p6);

// A transform as entered: offsets, |scale|, angle per repetition, about a centre.
struct TransformStep {
  double dx = 0, dy = 0, dz = 0;
  double scale = 1;          // already |S|, 1 when it was 0
  double angleDegrees = 0;
  ScaleAxisMode mode = ScaleAxisMode::Both;
  double centreX = 0, centreY = 0;
};

// The point map of one repetition i: rotation by i times the angle about the centre, then the
// cumulative factor f = 1 + i(S - 1) about the centre and i times the offsets.
struct PointMap {
  ScaleAxisMode mode = ScaleAxisMode::Both;
  double centreX = 0, centreY = 0;
  double factor = 1;
  double angleDegrees = 0;  // cumulative, added to arc angles
  double dx = 0, dy = 0, dz = 0;  // cumulative, with the scale's shift of the centre folded in
  bool rotates = false;
  double cosA = 1, sinA = 0;
};

PointMap RepetitionMap(const TransformStep& step, int repetition);

// The map of a plain move by (dx, dy): no scale, no rotation, z untouched.
PointMap TranslationMap(double dx, double dy);

// (x, y) moved by the map.
void MapPoint(const PointMap& map, double& x, double& y);

// Whether an element of `type` is changed by a transform in `mode`: points, lines, arcs, hand
// lines, hatch lines and texts always, dimensions only when both axes scale.
bool TransformMoves(int type, ScaleAxisMode mode);

// Transforms the element in place. Arcs in a one-axis mode only have their centre moved: the
// caller replaces them by lines first.
void TransformElement(const PointMap& map, int type, int colour, ElementValues& P);

// A reflection in the vertical line x = centreX (`x`) and/or the horizontal line y = centreY.
struct MirrorAxes {
  bool x = false;
  bool y = false;
  double centreX = 0, centreY = 0;
};

// Whether an element of `type` is mirrored at all (wide arcs and chain markers are not).
bool MirrorMoves(int type);

void MirrorElement(const MirrorAxes& axes, int type, int colour, ElementValues& P);

// How many lines replace an arc of `radius` over `sweepDegrees` so that no chord leaves the arc
// by more than `chordalDeviation`: one when the radius is no larger than the deviation, else
// 1 + sweep / delta rounded half to even, delta the angle of (r - D, 2 sqrt(r^2 - (r - D)^2)).
// Capped at `cap`, so that a huge arc cannot ask for more lines than a count can hold.
long long ArcLineCount(double radius, double sweepDegrees, double chordalDeviation, long long cap = 1000000000);

// The count + 1 points from the arc's start angle to its end angle, evenly spaced in angle.
struct ChordPoint {
  double x = 0, y = 0;
};
std::vector<ChordPoint> ArcChordPoints(double centreX, double centreY, double radius, double startDegrees,
                                       double endDegrees, long long count);

}  // namespace nvx
