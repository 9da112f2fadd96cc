#include "geometry/ElementCreators.h"

#include <array>
#include <cmath>
#include <functional>

#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/ArcAngles.h"

namespace nvx {

namespace {

// NaN counts as beyond the limit, as it does for the store.
bool WithinStoreLimit(const std::array<double, 7>& P) {
  for (int k = 1; k <= 6; ++k)
    if (!(std::fabs(P[static_cast<std::size_t>(k)]) <= kCoordinateLimit)) return false;
  return true;
}

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// Saves `P` as a new element of `type` and does what follows every creation.
int Create(Workspace& ws, int type, const std::array<double, 7>& P) {
  if (!WithinStoreLimit(P)) return 0;
  ElementBuffer& e = ws.CurrentElement;
  e.type = type;
  e.layer = ws.layers.CurrentLayer;
  e.colour = ws.layers.CurrentColour;
  e.tag = 0;
  e.P = P;
  e.extraValue = 0;
  e.text.clear();
  NewSlot(ws);
  const int index = ws.store.ElementCount;
  // SaveElem also marks the layer as in use; a refusal takes the slot back.
  SaveElem(ws, index);
  if (ws.store.ElementCount != index) return 0;
  CountElement(ws.counts, e.type, +1);
  // Drawn from CurrentElement after saving, so that the saved form is what shows.
  Call(ws.hooks.drawCurrentElement);
  Call(ws.hooks.growToInclude);
  Call(ws.hooks.enableMenus);
  ws.command.lastCreated = index;
  return index;
}

}  // namespace

int AddPoint(Workspace& ws, double x, double y, double z) {
  return Create(ws, element_type::kPoint, {0, x, y, z, 0, 0, 0});
}

int AddLine(Workspace& ws, double x1, double y1, double z1, double x2, double y2, double z2) {
  return Create(ws, element_type::kLine, {0, x1, y1, z1, x2, y2, z2});
}

AddArcResult AddArc(Workspace& ws, double cx, double cy, double cz, double r, double startDegrees,
                    double endDegrees) {
  if (r == 0) return {};
  if (std::fabs(r) > ws.options.MaximumRad) return {0, GeometryError::RadiusAboveMaximum};
  NormaliseArcAngles(startDegrees, endDegrees);
  return {Create(ws, element_type::kArc, {0, cx, cy, cz, std::fabs(r), startDegrees, endDegrees}),
          GeometryError::None};
}

}  // namespace nvx
