// The number of a dimension label, written as the dimension texts show it.
#pragma once

#include <string>

namespace nvx {

// `value` with at most `places` decimals (rounded half away from zero), no digit before the
// point when the whole part is 0 and no trailing zeros or point: 12.5 -> "12.5", 12 -> "12",
// 0.1234 -> ".123" with 3 places. A value that rounds to 0 gives an empty text, as the label
// pattern holds no compulsory digit. Places below 0 count as 0.
std::string FormatDimValue(double value, int places);

}  // namespace nvx
