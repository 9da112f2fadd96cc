// The drawing moved so that a picked point becomes its origin.
#include "transform/DatumMove.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "chains/ChainBuilder.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/DeleteElements.h"
#include "geometry/ElementTransform.h"
#include "transform/TransformSupport.h"

namespace nvx {

namespace {

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// The type an element had before it was deleted, or its own; -1 for slots that hold nothing.
int LivingType(int storedType) {
  if (storedType >= 0) return storedType;
  if (IsDeletedType(storedType)) return DeletedType(storedType);
  return -1;
}

}  // namespace

DatumOutcome MoveOriginTo(Workspace& ws, double x, double y) {
  DatumOutcome outcome;
  EndChain(ws);
  const PointMap map = TranslationMap(-x, -y);
  const int last = ws.store.ElementCount;
  for (int slot = kFirstDrawingSlot; slot <= last; ++slot) {
    const ElementRecord& r = ws.store[slot];
    const int type = LivingType(DecodeType(r.code));
    if (type < 0) continue;
    ElementValues P = r.P;
    TransformElement(map, type, r.colour, P);
    // Only the range can fail: a move keeps every length.
    if (CheckStorable(type, P) == Storability::OutOfRange) {
      outcome.refused = true;
      outcome.message = RefuseTransform(ws, kOutsideRangeText);
      return outcome;
    }
  }

  Call(ws.hooks.busyPointer);
  int highest = 0;
  {
    FullLoading full(ws);
    for (int slot = kFirstDrawingSlot; slot <= last; ++slot) {
      const int type = LivingType(DecodeType(ws.store[slot].code));
      if (type < 0) continue;
      LoadElem(ws, slot);
      ElementBuffer& e = ws.CurrentElement;
      TransformElement(map, type, e.colour, e.P);
      if (e.type >= 0 && InSelection(ws.store[slot])) highest = std::max(highest, std::abs(e.tag));
      SaveInPlace(ws, slot);
      ++outcome.moved;
    }
  }
  ws.transform.RotationCentreX -= x;
  ws.transform.RotationCentreY -= y;
  ChainsBecomeGroups(ws, highest, nullptr);
  Call(ws.hooks.normalPointer);
  if (ws.hooks.fitView) {
    ws.hooks.fitView();
  } else {
    Call(ws.hooks.redrawAll);
  }
  Call(ws.hooks.enableMenus);
  return outcome;
}

}  // namespace nvx
