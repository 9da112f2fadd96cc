// Reading the numbers of DXF values: the plain decimals that make up nearly every file directly,
// anything else through the shared number rule.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nvx {

// Bytes that may be read from the start of a value that is read ahead (see below).
inline constexpr std::size_t kNumberReadAhead = 17;

// Exactly NumericPrefix(value): the number that `value` starts with, empty when there is none
// or it is not finite. Plain decimals of up to 19 digits are read here without a detour.
// `readAhead` promises that kNumberReadAhead bytes can be read from the value's start and that
// the byte just after the value is not a digit (it lies in a text, before its line end): the
// digits are then read eight at a time.
std::optional<double> DxfNumberValue(std::string_view value, bool readAhead = false);

}  // namespace nvx
