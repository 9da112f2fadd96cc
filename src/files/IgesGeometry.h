// How IGES points, lines and circular arcs become elements of the store.
#pragma once

#include "core/ElementStore.h"
#include "files/IgesMatrix.h"
#include "files/IgesParameters.h"

namespace nvx {

inline constexpr int kIgesArc = 100;
inline constexpr int kIgesLine = 110;
inline constexpr int kIgesPoint = 116;

// The direction of (dx, dy) in degrees anticlockwise from +X, above 0 up to and including 360
// (a direction along +X, and the null vector, give 360).
double IgesDirectionAngle(double dx, double dy);

// Sets the type and P[1..6] of `e` from the parameters of an entity of `type`, placed by
// `placement`. False for other types and when a value comes out beyond the range of a double.
bool IgesEntityToElement(int type, const IgesParameters& parameters, const IgesMatrix& placement,
                         ElementBuffer& e);

}  // namespace nvx
