// Locale-independent reading of the number at the start of a text.
#pragma once

#include <optional>
#include <string_view>

namespace nvx {

// The number that `text` starts with: leading blanks and tabs, an optional sign, digits with
// an optional decimal point, an optional exponent. Whatever follows is ignored. Empty when
// the text does not start with a number or the number is not finite.
std::optional<double> NumericPrefix(std::string_view text);

}  // namespace nvx
