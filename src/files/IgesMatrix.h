// The IGES transformation matrix (entity 124): a rotation part and a translation.
#pragma once

#include <array>

#include "files/IgesParameters.h"

namespace nvx {

struct IgesPoint {
  double x = 0, y = 0, z = 0;
};

// Maps a point p to R p + T. Rows hold R11 R12 R13 T1, R21 R22 R23 T2, R31 R32 R33 T3, the
// order of the entity's twelve parameters.
struct IgesMatrix {
  std::array<std::array<double, 4>, 3> row{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

  static IgesMatrix FromParameters(const IgesParameters& parameters);

  IgesPoint Apply(const IgesPoint& p) const;
  // True when the matrix turns the XY plane over (the determinant of its XY part is
  // negative), so an anticlockwise arc comes out clockwise.
  bool MirrorsXY() const;
  // The matrix that applies this one and then `next`.
  IgesMatrix Then(const IgesMatrix& next) const;
};

}  // namespace nvx
