// Dimensions and texts stored as new elements, as the creators of points, lines and arcs do.
#include "interaction/AnnotationElements.h"

#include <cmath>
#include <functional>

#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// NaN counts as beyond the limit, as it does for the store.
bool WithinStoreLimit(const std::array<double, 7>& P) {
  for (std::size_t k = 1; k <= 6; ++k)
    if (!(std::fabs(P[k]) <= kCoordinateLimit)) return false;
  return true;
}

}  // namespace

int AddAnnotation(Workspace& ws, int type, const std::array<double, 7>& P, int colourFlag, const std::string& text) {
  if (!WithinStoreLimit(P)) return 0;
  ElementBuffer& e = ws.CurrentElement;
  e.type = type;
  e.layer = ws.layers.CurrentLayer;
  e.colour = ws.layers.CurrentColour + colourFlag;
  e.tag = 0;
  e.P = P;
  e.extraValue = 0;
  e.text = text;
  NewSlot(ws);
  const int index = ws.store.ElementCount;
  SaveElem(ws, index);
  if (ws.store.ElementCount != index) return 0;
  CountElement(ws.counts, type, +1);
  Call(ws.hooks.drawCurrentElement);
  Call(ws.hooks.enableMenus);
  ws.command.lastCreated = index;
  return index;
}

}  // namespace nvx
