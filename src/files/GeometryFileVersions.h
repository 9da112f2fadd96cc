// The three versions of the geometry file and the colour numbers of the older two.
#pragma once

#include <string_view>

namespace nvx {

enum class GeometryFileVersion {
  Current,  // "WINDOW##"
  Middle,   // "WINDOW#": old colour numbers, no text heights
  Oldest,   // "WINDOW": as the middle one, and hatch lines marked by their colour
};

// The version announced by a WINDOW line with its blanks removed.
GeometryFileVersion VersionOfWindowLine(std::string_view blankless);

// A point, line, arc or hand-rough line colour of an older file as today's colour 0..15.
int TranslateOlderColour(int colour);

// In the oldest files a line whose colour value is this or more is a hatch line; its colour is
// the value less this amount.
inline constexpr int kOldestHatchColourOffset = 100;

}  // namespace nvx
