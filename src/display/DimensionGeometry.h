// What a dimension element measures and where its parts lie, before anything is drawn.
#pragma once

#include <array>

namespace nvx {

// The four kinds of dimension, told apart by the element's type, colour field and P6.
enum class DimensionKind {
  Linear,        // type 5: two points and a label position
  RadiusLeader,  // type 5, colour field 1000 or more: centre, signed radius, label position
  LengthLeader,  // type 6, colour field 1000 or more: line start, direction, length, label
  Angle,         // P6 holds the angle marker: vertex, two angles, signed radius
};

// P6 of an angle dimension.
inline constexpr double kAngleDimensionMarker = 98765.56789;
// Added to the colour of the two leader kinds in the colour field.
inline constexpr int kLeaderColourFlag = 1000;

// P[1..6] as the element record holds them; P[0] unused.
using DimensionValues = std::array<double, 7>;

DimensionKind KindOfDimension(int type, int colourField, double p6);

// A linear dimension measures along X when the label lies strictly between the two points in
// X (and not also strictly between them in Y), along Y when it lies strictly between them in
// Y; anywhere else it is not valid. The label coordinate along the measure is moved to the
// midpoint of the two points.
struct LinearPlacement {
  bool valid = false;
  bool horizontal = true;  // measures along X
  double value = 0;        // the measured distance
  double labelX = 0, labelY = 0;
};
LinearPlacement PlaceLinearDimension(const DimensionValues& P);

// The tip a leader's arrow points at and the direction (radians) from the tip towards the label.
// A radius leader's tip is on its circle towards the label (on the far side for a negative
// radius); a length leader's tip is the foot of the perpendicular from the label to its line.
struct LeaderTip {
  double x = 0, y = 0;
  double direction = 0;
  bool labelInside = false;  // a radius leader of positive radius whose label lies inside the circle
};
LeaderTip LeaderTipOf(DimensionKind kind, const DimensionValues& P);

// The sweep an angle dimension shows, anticlockwise from `start` to `end` degrees at radius
// |P5|. A negative P5 shows the other sweep: clockwise from P3 to P4, which is anticlockwise
// from P4 round to P3.
struct AngleSweep {
  double start = 0, end = 0;  // degrees, end above start
  double radius = 0;          // positive
  double Size() const { return end - start; }
  double Middle() const { return (start + end) / 2; }
};
AngleSweep SweepOfAngleDimension(const DimensionValues& P);

}  // namespace nvx
