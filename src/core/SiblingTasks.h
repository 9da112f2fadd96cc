// The programs started beside this one, by launcher slot.
#pragma once

#include <array>
#include <cstdint>

namespace nvx {

// Ten slots, 0 at start-up: a start stores the task id the platform gave (direct start) or
// its result (shell open), so that a second request brings the program to the front.
struct SiblingTasks {
  static constexpr int kSlots = 10;
  std::array<std::int64_t, kSlots> tasks{};
};

}  // namespace nvx
