#include "geometry/LineNormalForm.h"

#include <cmath>

#include "core/NumericLibrary.h"
#include "geometry/Tolerance.h"

namespace nvx {

namespace {

// Below this magnitude the divisor of SafeRoot is shifted by 1 so that it cannot be zero.
constexpr double kSafeRootShiftBelow = 1e-6;

}  // namespace

double SafeRoot(double x) {
  // The formula gives these exactly in real numbers; returning them directly keeps a last-bit
  // rounding difference between sqrt|x| and x / sqrt|x| from leaking into the results.
  if (x >= kSafeRootShiftBelow) return std::sqrt(x);
  if (x <= -kSafeRootShiftBelow) return 0;
  const double shifted = x + 1;
  return 0.5 * (std::sqrt(std::fabs(x)) + x / std::sqrt(std::fabs(shifted)));
}

double LineNormalForm::Direction() const { return PBANG(dx, dy); }

LineNormalForm MakeLineNormalForm(double x1, double y1, double x2, double y2) {
  LineNormalForm f;
  f.x1 = x1;
  f.y1 = y1;
  f.x2 = x2;
  f.y2 = y2;
  f.dx = x2 - x1;
  f.dy = y2 - y1;
  f.lengthSquared = f.dx * f.dx + f.dy * f.dy;
  if (f.lengthSquared == 0) f.lengthSquared = kZeroLengthGuard;
  const double length = SafeRoot(f.lengthSquared);
  f.s = f.dy * length / f.lengthSquared;
  f.c = f.dx * length / f.lengthSquared;
  f.k = x1 * f.s - y1 * f.c;
  return f;
}

LineNormalForm LineNormalFormOf(const std::array<double, 7>& P) {
  return MakeLineNormalForm(P[1], P[2], P[4], P[5]);
}

}  // namespace nvx
