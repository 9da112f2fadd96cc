/*
 * Keeps one saved view per viewport in ws.views.lastView, indexed by viewport number; saving
 * overwrites it and swapping exchanges it with the live view, so two swaps in a row bring the view
 * back.
 */
#include "display/LastView.h"

#include <utility>

#include "core/Workspace.h"

namespace nvx {

void SaveLastView(Workspace& ws, int viewport) {
  const ViewState& view = ws.views[viewport];
  ws.views.lastView[static_cast<std::size_t>(viewport)] =
      LastView{view.Xangle, view.Yangle, view.scale, view.offsetX, view.offsetY};
}

void SwapLastView(Workspace& ws, int viewport) {
  ViewState& view = ws.views[viewport];
  LastView& last = ws.views.lastView[static_cast<std::size_t>(viewport)];
  std::swap(view.Xangle, last.Xangle);
  std::swap(view.Yangle, last.Yangle);
  std::swap(view.scale, last.scale);
  std::swap(view.offsetX, last.offsetX);
  std::swap(view.offsetY, last.offsetY);
  // The pick radius follows the swapped-in scale, and a zero scale divides by kSmallestScale
  // instead.
  view.pickRadius = static_cast<float>(ws.options.GravityField / (view.scale == 0 ? kSmallestScale : view.scale));
  if (viewport == 0) {
    ws.views.currentXangle = view.Xangle;
    ws.views.currentYangle = view.Yangle;
  }
}

}  // namespace nvx
