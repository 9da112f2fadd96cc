// Keeping a zoomed scale within the range the views allow, with the messages that say so.
#pragma once

namespace nvx {

struct Workspace;

enum class LimitMessage {
  Shown,   // "Zoom is at Maximum" / "Zoom is at Minimum" in an OK box
  Silent,  // while browsing previews
};

// The scale clamped to kSmallestScale .. kLargestScale; reaching a limit shows its message.
float ClampZoom(Workspace& ws, double scale, LimitMessage message);
// Only the upper limit, for Double.
float ClampZoomIn(Workspace& ws, double scale);
// Only the lower limit, for Half.
float ClampZoomOut(Workspace& ws, double scale);

// A scale that is about to be divided by: exactly 0 becomes the smallest scale.
float DivisibleScale(float scale);

}  // namespace nvx
