/*
 * Builds IGES transformation matrices from entity parameters, applies them to points and combines
 * two of them into one.
 */
#include "files/IgesMatrix.h"

namespace nvx {

IgesMatrix IgesMatrix::FromParameters(const IgesParameters& parameters) {
  IgesMatrix m;
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t c = 0; c < 4; ++c) m.row[r][c] = parameters.value[1 + 4 * r + c];
  return m;
}

IgesPoint IgesMatrix::Apply(const IgesPoint& p) const {
  auto component = [&](std::size_t r) { return row[r][0] * p.x + row[r][1] * p.y + row[r][2] * p.z + row[r][3]; };
  return {component(0), component(1), component(2)};
}

// For example, a mirror in X (R11 = -1, R22 = 1) gives -1.
bool IgesMatrix::MirrorsXY() const { return row[0][0] * row[1][1] - row[0][1] * row[1][0] < 0; }

IgesMatrix IgesMatrix::Then(const IgesMatrix& next) const {
  // next * this, with the translations carried as a fourth column.
  IgesMatrix m;
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      // Only the translation column picks up next's own T; the rotation columns come from next's
      // rotation times this one alone.
      double sum = c == 3 ? next.row[r][3] : 0;
      for (std::size_t k = 0; k < 3; ++k) sum += next.row[r][k] * row[k][c];
      m.row[r][c] = sum;
    }
  }
  return m;
}

}  // namespace nvx
