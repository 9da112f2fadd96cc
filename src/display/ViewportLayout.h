// Where each viewport sits in the drawing area, in single and in multiple-viewport mode.
#pragma once

#include <array>

namespace nvx {

// The main window is kept at least this large, in twips (1/1440 inch).
inline constexpr int kMinimumWindowWidthTwips = 6045;
inline constexpr int kMinimumWindowHeightTwips = 6810;

struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool shown = false;
};

struct LayoutRequest {
  int width = 0;   // the drawing area: left of the command buttons, above the message bar
  int height = 0;
  bool multiple = false;     // multiple-viewport mode
  bool slidersShown = false;  // the pan sliders (single view only)
  int sliderThickness = 0;    // pixels each slider strip takes
};

// Rectangles of viewports 0..3. Single view: viewport 0 fills the area less the slider
// strips (right and bottom), the small viewports are hidden. Multiple viewports: a
// quarter-width column on the left holds viewports 1, 2 and 3, each a third of the height,
// and viewport 0 fills the remaining three quarters.
std::array<PixelRect, 4> LayoutViewports(const LayoutRequest& request);

}  // namespace nvx
