// What a drawing file records of the view it was saved in.
#pragma once

namespace nvx {

// The last fitted window and the active viewport, as geometry files store them and DXF
// export reports the extents.
struct ViewHeader {
  double xmin = -9999999, xmax = 9999999, ymin = -9999999, ymax = 9999999;  // last fitted window
  double offsetX = 0, offsetY = 0;  // pixel position of the origin in the active viewport
  double scale = 2;                 // pixels per drawing unit
  double angleA = 0, angleB = 0;    // view angles of viewport 0, radians
  bool axisVisible = true;
  int extraViewports = 0;           // 0 or 3
};

}  // namespace nvx
