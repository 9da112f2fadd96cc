#include "files/GeometryFileVersions.h"

#include <array>
#include <utility>

namespace nvx {

namespace {

// Old colour number -> today's number; any other old number c becomes c mod 16.
constexpr std::array<std::pair<int, int>, 16> kOlderColours = {{
    {1, 0}, {3, 1}, {11, 2}, {13, 3}, {51, 4}, {105, 5}, {61, 6}, {94, 7},
    {63, 8}, {5, 9}, {21, 10}, {25, 11}, {101, 12}, {103, 13}, {121, 14}, {125, 15},
}};

constexpr std::size_t kVersionMarkAt = 6;  // just after "WINDOW"

}  // namespace

GeometryFileVersion VersionOfWindowLine(std::string_view blankless) {
  const auto markAt = [&](std::size_t i) { return i < blankless.size() && blankless[i] == '#'; };
  if (!markAt(kVersionMarkAt)) return GeometryFileVersion::Oldest;
  if (!markAt(kVersionMarkAt + 1)) return GeometryFileVersion::Middle;
  return GeometryFileVersion::Current;
}

int TranslateOlderColour(int colour) {
  for (const auto& [old, today] : kOlderColours)
    if (old == colour) return today;
  return (colour % 16 + 16) % 16;
}

}  // namespace nvx
