/*
 * Derives the geometric tolerance as a fifth of the chaining setting, so 0.01 gives 0.002.
 */
#include "geometry/Tolerance.h"

#include <cmath>

namespace nvx {

double GeomTolerance(double chainingTolerance) {
  const bool usable = std::isfinite(chainingTolerance) && chainingTolerance > 0;
  return (usable ? chainingTolerance : kDefaultChainingTolerance) / 5;
}

}  // namespace nvx
