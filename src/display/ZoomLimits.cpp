/*
 * Clamps a zoom scale to the range kSmallestScale..kLargestScale. When a limit is reached, the
 * user is told in an OK box, unless the Silent variant is used.
 */
#include "display/ZoomLimits.h"

#include "core/ViewState.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr int kZoomMaximumText = 100;  // "Zoom is at Maximum"
constexpr int kZoomMinimumText = 101;  // "Zoom is at Minimum"

void Show(Workspace& ws, int number) { ws.platform.Ask("", ws.Text(number), Buttons::Ok, Icon::Information); }

}  // namespace

float ClampZoomIn(Workspace& ws, double scale) {
  // A scale equal to the limit passes without a message; NaN fails the test and becomes
  // kLargestScale, with the message.
  if (scale <= kLargestScale) return static_cast<float>(scale);
  Show(ws, kZoomMaximumText);
  return static_cast<float>(kLargestScale);
}

float ClampZoomOut(Workspace& ws, double scale) {
  if (scale >= kSmallestScale) return static_cast<float>(scale);
  Show(ws, kZoomMinimumText);
  return static_cast<float>(kSmallestScale);
}

float ClampZoom(Workspace& ws, double scale, LimitMessage message) {
  if (message == LimitMessage::Shown) return ClampZoomOut(ws, ClampZoomIn(ws, scale));
  // In the silent path, NaN passes both tests and is returned as it is.
  if (scale > kLargestScale) return static_cast<float>(kLargestScale);
  if (scale < kSmallestScale) return static_cast<float>(kSmallestScale);
  return static_cast<float>(scale);
}

// Only exactly 0 is replaced; negative or tiny scales pass through unchanged.
float DivisibleScale(float scale) { return scale == 0 ? static_cast<float>(kSmallestScale) : scale; }

}  // namespace nvx
