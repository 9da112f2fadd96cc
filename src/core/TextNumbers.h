// Locale-independent reading of the number at the start of a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nvx {

// The number that `text` starts with: leading blanks and tabs, an optional sign, digits with
// an optional decimal point, an optional exponent. Whatever follows is ignored. Empty when
// the text does not start with a number or the number is not finite.
std::optional<double> NumericPrefix(std::string_view text);

// General decimal form with up to `significant` significant digits ("12.5", "1e+20"), with a
// leading blank when the value is not negative.
std::string FormatGeneral(double value, int significant = 15);

// Fixed form with at least one digit before the point and between `minDecimals` and
// `maxDecimals` decimals, trailing zeros dropped ("3.0", "1.25", "-0.5" for 1, 9).
std::string FormatDecimals(double value, int minDecimals, int maxDecimals);

}  // namespace nvx
