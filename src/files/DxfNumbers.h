// Reading the numbers of DXF values: the plain decimals that make up nearly every file directly,
// anything else through the shared number rule.
#pragma once

#include <optional>
#include <string_view>

namespace nvx {

// Exactly NumericPrefix(value): the number that `value` starts with, empty when there is none
// or it is not finite. Plain decimals of up to 19 digits are read here without a detour.
std::optional<double> DxfNumberValue(std::string_view value);

}  // namespace nvx
