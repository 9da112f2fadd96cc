// The sixteen standard console colours behind colour numbers 0 to 15.
#pragma once

#include <array>
#include <cstdint>

#include "core/SettingKeys.h"

namespace nvx {

// Indexed by colour number: 0 to 7 are the dark shades, 8 to 15 the bright ones; 7 is light grey
// and 8 dark grey.
inline constexpr std::array<std::uint32_t, 16> kConsoleColours = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),     Rgb(0, 128, 0),     Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128),   Rgb(128, 128, 0),   Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255),     Rgb(0, 255, 0),     Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255),   Rgb(255, 255, 0),   Rgb(255, 255, 255)};

// These read red from the lowest byte, green from the second and blue from the third; for entry 1,
// blue comes out as 128.
constexpr int RedOf(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }
constexpr int GreenOf(std::uint32_t rgb) { return static_cast<int>(rgb >> 8 & 0xFF); }
constexpr int BlueOf(std::uint32_t rgb) { return static_cast<int>(rgb >> 16 & 0xFF); }

}  // namespace nvx
