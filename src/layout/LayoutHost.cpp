// What a layout run asks of whoever drives it: the counts confirmed, field values, the preview.
#include "layout/LayoutHost.h"

#include "core/TextNumbers.h"

namespace nvx {

double LayoutHost::Evaluate(const std::string& text) { return NumericPrefix(text).value_or(0.0); }

std::optional<std::pair<std::string, std::string>> PlainLayoutHost::ConfirmCounts(int nx, int ny) {
  const auto [x, y] = counts_.value_or(std::make_pair(nx, ny));
  return std::make_pair(std::to_string(x), std::to_string(y));
}

}  // namespace nvx
