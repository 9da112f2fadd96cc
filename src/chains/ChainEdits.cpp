/*
 * Changes picked elements: ForMembers finds every live slot sharing the picked element's tag and
 * applies a change to each through the LoadElem/SaveElem buffer. Colour and layer changes go
 * through it, while stop, line style and group membership change the picked element alone. Every
 * entry point first requires a drawing slot holding an element of non-negative type, and redraws
 * through hooks that may be unset.
 */
#include "chains/ChainEdits.h"

#include "chains/ChainColours.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

// Colours above this value carry an annotation flag that a new colour keeps. With current colour
// 7, an element of colour 1005 becomes 1007, and one of colour 5 becomes 7.
constexpr int kAnnotationFlag = 1000;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

bool InDrawing(const Workspace& ws, int slot) { return slot >= kFirstDrawingSlot && slot <= ws.store.LastSlot(); }

// The slots that share the picked element's membership: the whole chain, group or hatch set,
// or the element alone when it is free.
template <typename Change>
int ForMembers(Workspace& ws, int picked, Change change) {
  // With tag 0 only the picked slot matches. Otherwise every slot with the same tag is changed,
  // including the picked one.
  if (!InDrawing(ws, picked) || DecodeType(ws.store[picked].code) < 0) return 0;
  const int membership = ws.store[picked].tag;
  int changed = 0;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    if (membership == 0 ? slot != picked : ws.store[slot].tag != membership) continue;
    if (DecodeType(ws.store[slot].code) < 0) continue;
    LoadElem(ws, slot);
    change(ws.CurrentElement);
    SaveElem(ws, slot);
    ++changed;
    KeepResponsive(ws);
  }
  // DrawingModified is set only when at least one element changed.
  if (changed > 0) ws.DrawingModified = true;
  return changed;
}

bool LayerHidden(const Workspace& ws, int layer) {
  return layer >= 0 && layer < kLayerCount && !ws.layers.LayerVisible[static_cast<std::size_t>(layer)];
}

}  // namespace

int ChangeColourOfMembers(Workspace& ws, int picked) {
  return ForMembers(ws, picked, [&ws](ElementBuffer& e) {
    e.colour = ws.layers.CurrentColour + (e.colour > kAnnotationFlag ? kAnnotationFlag : 0);
    Call(ws.hooks.drawCurrentElement);
  });
}

int ChangeLayerOfMembers(Workspace& ws, int picked) {
  return ForMembers(ws, picked, [&ws](ElementBuffer& e) {
    Call(ws.hooks.eraseCurrentElement);
    e.layer = ws.layers.CurrentLayer;
    // The new layer is marked in use only when it lies in the layer table's range.
    if (e.layer >= 0 && e.layer < kLayerCount) ws.layers.LayerInUse[static_cast<std::size_t>(e.layer)] = true;
    // Each element is erased before the move and highlighted afterwards unless its new layer is
    // hidden; a layer out of range counts as not hidden.
    if (!LayerHidden(ws, e.layer)) Call(ws.hooks.highlightCurrentElement);
  });
}

void ToggleStop(Workspace& ws, int picked) {
  if (!InDrawing(ws, picked) || DecodeType(ws.store[picked].code) < 0) return;
  LoadElem(ws, picked);
  ElementBuffer& e = ws.CurrentElement;
  e.colour = e.colour == kStopColour ? ws.layers.CurrentColour : kStopColour;
  SaveElem(ws, picked);
  ws.DrawingModified = true;
  Call(ws.hooks.drawCurrentElement);
}

void ToggleLineStyle(Workspace& ws, int picked) {
  if (!InDrawing(ws, picked) || DecodeType(ws.store[picked].code) < 0) return;
  LoadElem(ws, picked);
  ElementBuffer& e = ws.CurrentElement;
  // A taper element returns before anything is erased or saved, so it stays unchanged.
  if (e.colour == kTaperColour) return;  // its extra value is its taper
  Call(ws.hooks.eraseCurrentElement);
  // The cycle is dotted, dash-dot, wide, solid (0), then dotted again; any other value restarts at
  // dotted.
  if (e.extraValue == kExtraDotted) {
    e.extraValue = kExtraDashDot;
  } else if (e.extraValue == kExtraDashDot) {
    e.extraValue = kExtraWide;
  } else if (e.extraValue == kExtraWide) {
    e.extraValue = 0;
  } else {
    e.extraValue = kExtraDotted;
  }
  SaveElem(ws, picked);
  ws.DrawingModified = true;
  Call(ws.hooks.drawCurrentElement);
}

bool AddOrRemoveFromGroup(Workspace& ws, int picked, int group) {
  if (!InDrawing(ws, picked) || DecodeType(ws.store[picked].code) < 0) return false;
  LoadElem(ws, picked);
  ElementBuffer& e = ws.CurrentElement;
  // Chained elements are refused. A hatch line with a positive tag is not refused: it counts as
  // free and leaves its hatch set to join the group.
  if (e.tag > 0 && e.type != element_type::kHatch) return false;
  // Membership of any group, not only `group`, makes the element leave; a free element gets tag
  // -group.
  const bool member = e.tag < 0;
  e.tag = member ? 0 : -group;
  SaveElem(ws, picked);
  // An element that left is redrawn normally, and one that joined is drawn in the group colour
  // slot.
  if (member) {
    Call(ws.hooks.drawCurrentElement);
  } else if (ws.hooks.drawCurrentElementAs) {
    ws.hooks.drawCurrentElementAs(kGroupColourSlot);
  }
  return true;
}

}  // namespace nvx
