#include "files/EntityStore.h"

#include <cmath>
#include <utility>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "geometry/ArcAngles.h"

namespace nvx {

namespace {

void Rotate(double& x, double& y, double pivotX, double pivotY, double radians) {
  const double dx = x - pivotX;
  const double dy = y - pivotY;
  const double angle = PBANG(dx, dy) + radians;
  const double distance = PBRAD(dx, dy);
  x = pivotX + distance * std::cos(angle);
  y = pivotY + distance * std::sin(angle);
}

// Reflects an arc's angles about `axisDegrees` (90 mirrors X, 180 mirrors Y), which also
// reverses its direction, so start and end change places.
void ReflectArc(ElementBuffer& e, double axisDegrees) {
  const double start = 2 * axisDegrees - e.P[6];
  const double end = 2 * axisDegrees - e.P[5];
  e.P[5] = start;
  e.P[6] = end;
  NormaliseArcAngles(e.P[5], e.P[6]);
}

}  // namespace

bool StoreImportedElement(Workspace& ws, const InsertionTransform& insertion, ExtrusionMirror mirror) {
  ElementBuffer& e = ws.CurrentElement;
  const bool isArc = e.type == element_type::kArc;
  const bool isLine = e.type == element_type::kLine;
  if (ws.options.FlatDXF > 0) {
    e.P[3] = 0;
    if (!isArc) e.P[6] = 0;
  }
  if (insertion.rotationDegrees != 0) {
    const double radians = PBDEGTORAD(insertion.rotationDegrees);
    Rotate(e.P[1], e.P[2], insertion.baseX, insertion.baseY, radians);
    if (isLine) Rotate(e.P[4], e.P[5], insertion.baseX, insertion.baseY, radians);
  }
  const double dx = insertion.x - insertion.baseX;
  const double dy = insertion.y - insertion.baseY;
  const double dz = insertion.z - insertion.baseZ;
  e.P[1] += dx;
  e.P[2] += dy;
  e.P[3] += dz;
  if (isLine) {
    e.P[4] += dx;
    e.P[5] += dy;
    e.P[6] += dz;
  }
  if (isArc) {
    e.P[5] += insertion.rotationDegrees;
    e.P[6] += insertion.rotationDegrees;
    NormaliseArcAngles(e.P[5], e.P[6]);
  }
  if (mirror.x) {
    e.P[1] = -e.P[1];
    if (isLine) e.P[4] = -e.P[4];
    if (isArc) ReflectArc(e, 90);
  }
  if (mirror.y) {
    e.P[2] = -e.P[2];
    if (isLine) e.P[5] = -e.P[5];
    if (isArc) ReflectArc(e, 180);
  }

  // The store would keep a point with such a coordinate as a live point at stale coordinates,
  // and a line or arc as a dead slot: an imported entity out of range is not stored at all.
  for (int k = 1; k <= 6; ++k)
    if (!(std::fabs(e.P[k]) <= kCoordinateLimit)) return false;

  const int before = ws.store.ElementCount;
  NewSlot(ws);
  SaveElem(ws, ws.store.ElementCount);
  const bool stored = ws.store.ElementCount > before && e.type >= 0;
  if (stored) {
    CountElement(ws.counts, e.type, +1);
    if (ws.zeroLengthReport != ZeroLengthReport::Quiet && ws.hooks.drawCurrentElement) ws.hooks.drawCurrentElement();
  }
  return stored;
}

}  // namespace nvx
