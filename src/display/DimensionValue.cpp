// The number of a dimension label, written as the dimension texts show it.
#include "display/DimensionValue.h"

#include <algorithm>
#include <cmath>

#include "core/NumericLibrary.h"
#include "core/TextNumbers.h"

namespace nvx {

namespace {

// More decimals than a double carries would only print noise.
constexpr int kMostPlaces = 15;

}  // namespace

std::string FormatDimValue(double value, int places) {
  if (!std::isfinite(value)) return {};
  places = std::clamp(places, 0, kMostPlaces);
  // FormatDecimals gives at least one digit before the point and drops trailing zeros and the
  // point; the label pattern has no compulsory digit, so a lone leading zero goes too.
  std::string text = FormatDecimals(PBROUND(value, places), 0, places);
  const bool negative = !text.empty() && text.front() == '-';
  const std::size_t first = negative ? 1 : 0;
  if (text.size() > first && text[first] == '0' && (text.size() == first + 1 || text[first + 1] == '.'))
    text.erase(first, 1);
  if (negative && text.size() == 1) text.clear();
  return text;
}

}  // namespace nvx
