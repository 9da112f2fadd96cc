// The drawing surfaces of the viewports, by viewport index; the window attaches its own.
#pragma once

#include <array>

#include "core/ViewState.h"
#include "display/DrawingSurface.h"

namespace nvx {

class SurfaceSet {
 public:
  void Attach(int viewport, DrawingSurface* surface) { surfaces_[static_cast<std::size_t>(viewport)] = surface; }
  // Nothing when no surface is attached for that viewport.
  DrawingSurface* operator[](int viewport) const { return surfaces_[static_cast<std::size_t>(viewport)]; }

 private:
  std::array<DrawingSurface*, kViewportCount> surfaces_{};
};

}  // namespace nvx
