#include "display/ViewportLayout.h"

#include <algorithm>

namespace nvx {

namespace {

constexpr int kSmallViewports = 3;
constexpr int kColumnShare = 4;  // the small viewports' column takes a quarter of the width

}  // namespace

std::array<PixelRect, 4> LayoutViewports(const LayoutRequest& request) {
  const int width = std::max(request.width, 0), height = std::max(request.height, 0);
  std::array<PixelRect, 4> rects{};
  if (!request.multiple) {
    const int strip = request.slidersShown ? std::max(request.sliderThickness, 0) : 0;
    rects[0] = {0, 0, std::max(width - strip, 0), std::max(height - strip, 0), true};
    return rects;
  }
  // Whole pixels: the sizes are rounded down, so the column never overlaps viewport 0.
  const int column = width / kColumnShare;
  const int small = height / kSmallViewports;
  for (int i = 0; i < kSmallViewports; ++i) rects[static_cast<std::size_t>(i + 1)] = {0, i * small, column, small, true};
  rects[0] = {column, 0, width - column, height, true};
  return rects;
}

}  // namespace nvx
