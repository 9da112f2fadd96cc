#include "geometry/ArcAngles.h"

#include <algorithm>
#include <cmath>

#include "core/NumericLibrary.h"

namespace nvx {

void NormaliseArcAngles(double& start, double& end) {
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
