// Helpers the redraw, overlay and every-viewport routines share.
#pragma once

#include "core/Workspace.h"

namespace nvx {

// Loads a viewport's angles into the current angles for as long as it lives.
class ViewportAngles {
 public:
  ViewportAngles(Workspace& ws, int viewport)
      : views_(ws.views), savedX_(ws.views.currentXangle), savedY_(ws.views.currentYangle) {
    views_.currentXangle = views_[viewport].Xangle;
    views_.currentYangle = views_[viewport].Yangle;
  }
  ~ViewportAngles() {
    views_.currentXangle = savedX_;
    views_.currentYangle = savedY_;
  }
  ViewportAngles(const ViewportAngles&) = delete;
  ViewportAngles& operator=(const ViewportAngles&) = delete;

 private:
  ViewSet& views_;
  double savedX_, savedY_;
};

// The viewports on screen: the main one and, in multiple-viewport mode, the three small ones.
inline int LastShownViewport(const Workspace& ws) { return ws.views.ExtraViewportCount > 0 ? ws.views.ExtraViewportCount : 0; }

inline bool ValidViewport(int viewport) { return viewport >= 0 && viewport < kViewportCount; }

}  // namespace nvx
