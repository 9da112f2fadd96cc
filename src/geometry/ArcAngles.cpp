// Arc angles brought into their normal form.
#include "geometry/ArcAngles.h"

#include <algorithm>
#include <cmath>

#include "core/NumericLibrary.h"

namespace nvx {

namespace {

// Bounds of the angles that the rule below leaves exactly as they are, with room for the
// rounding to three places (at most 0.0005 either way): a start below this rounds below 360,
// and angles this far apart never round to the same value.
constexpr double kStartSurelyBelowTurn = 359.999;
constexpr double kSurelyApart = 0.002;

}  // namespace

void NormaliseArcAngles(double& start, double& end) {
  // Arcs are normalised at each step of their way into the store, so most arrive in normal
  // form already. Such angles would pass every step below unchanged (start not negative and
  // rounding below 360, end above start and rounding apart from it): no rounding is needed.
  if (start >= 0 && start < kStartSurelyBelowTurn && end - start > kSurelyApart) return;
  // Angles from corrupt input could loop for ever below; they are left as they are.
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  if (end < 0) end += 360 * std::ceil(-end / 360);
  if (start < 0) start += 360 * std::ceil(-start / 360);
  if (end < start) end += 360 * std::ceil((start - end) / 360);
  if (PBROUND(end, 3) == PBROUND(start, 3)) end += 360;
  // Whole turns in one step first, so that huge angles cannot keep the loop busy.
  if (start >= 720 && end >= 720) {
    const double turns = std::floor(std::min(start, end) / 360) - 1;
    start -= 360 * turns;
    end -= 360 * turns;
  }
  while (PBROUND(start, 3) >= 360 && PBROUND(end, 3) >= 360) {
    start -= 360;
    end -= 360;
  }
}

}  // namespace nvx
