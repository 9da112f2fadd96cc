// The tolerances and fixed precisions every plane geometry routine shares.
#pragma once

namespace nvx {

// The chaining tolerance assumed when the setting is zero or unusable.
inline constexpr double kDefaultChainingTolerance = 0.001;

// The geometric tolerance is a fifth of the chaining tolerance, so that two ends that the
// geometry calls one point always chain; this is its value with the default setting.
inline constexpr double kDefaultGeomTolerance = kDefaultChainingTolerance / 5;

// A line-circle or circle-circle gap (radius minus distance) at or below this is a touching
// point: both selectors give the foot point instead of two points a hair apart.
inline constexpr double kTangencyThreshold = 1e-5;

// Decimal places at which two centres or a pick on a line count as the same place.
inline constexpr int kComparisonPlaces = 5;

// Decimal places at which two arc angles count as equal (a thousandth of a degree).
inline constexpr int kAnglePlaces = 3;

// Stands in for a zero squared line length in the normal form, so that a degenerate line
// gives zero direction components instead of a division by zero.
inline constexpr double kZeroLengthGuard = 1e-7;

// The tolerance of the parallel, "not intersecting", concentric and tangent-side tests:
// ChainingTolerance / 5, with 0.001 taken for a zero, negative or non-finite setting.
double GeomTolerance(double chainingTolerance);

}  // namespace nvx
