// What toolpath generation carries from one run to the next.
#pragma once

#include <array>

namespace nvx {

struct BurnState {
  std::array<double, 3> position{};  // the last position a move was written to
  int nozzleWritten = 0;             // the nozzle of the last tool record; 0 none yet
};

}  // namespace nvx
