// The full redraw of one viewport: untagged geometry, then chains and groups, then annotation.
#include "display/Redraw.h"

#include <algorithm>
#include <chrono>

#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/DrawElement.h"
#include "display/RedrawSupport.h"
#include "display/TextDrawing.h"

namespace nvx {
namespace {

constexpr int kColourFlag = 1000;  // a colour field this high keeps the flag on chain colours

// Default values (0, -1) mean empty, and first is set only by the first Add, so slots must arrive
// in ascending order; the range covers every slot in between, and later passes filter them again.
struct SlotRange {
  int first = 0, last = -1;
  void Add(int slot) {
    if (last < first) first = slot;
    last = slot;
  }
};

struct ElementFacts {
  int type, layer, tag, colour;
};

// Type and layer are decoded from the record's code, so a pass can skip a slot without loading it
// into CurrentElement.
ElementFacts FactsOf(const ElementRecord& record) {
  const int type = DecodeType(record.code);
  // A hatch line's tag is its hatch number, not a chain or group.
  const int tag = type == element_type::kHatch ? 0 : record.tag;
  return {type, DecodeLayer(record.code), tag, record.colour};
}

bool IsGeometry(int type) { return (type >= element_type::kPoint && type <= element_type::kWideArc) || type == element_type::kHatch; }

bool IsAnnotation(int type) {
  return type == element_type::kDimension || type == element_type::kDimension2 || type == element_type::kText ||
         type == element_type::kChainStart;
}

// A colour field of 1003 on a chain gives kChainIndex + 1000; a field of 3 gives kChainIndex.
int WithFlag(int index, int colourField) { return colourField >= kColourFlag ? index + kColourFlag : index; }

// Loads and draws one slot; false when the user asked to stop.
bool DrawSlot(RenderTarget& target, int slot, int colourIndex) {
  LoadElem(target.ws, slot);
  DrawElement(target, colourIndex);
  KeepResponsive(target.ws);
  return target.ws.AbortFlag == 0;
}

struct Remembered {
  SlotRange tagged, annotation;
  bool aborted = false;
};

// One scan draws the first pass and records the slot ranges that the second and third passes walk;
// on an abort the ranges are partial, and the aborted flag stops those passes.
Remembered DrawUntagged(RenderTarget& target, int first, int last) {
  Remembered remembered;
  const ElementStore& store = target.ws.store;
  for (int slot = first; slot <= last; ++slot) {
    const ElementFacts e = FactsOf(store[slot]);
    if (e.tag != 0) remembered.tagged.Add(slot);
    // Every type from kDimension upward enters the range; DrawAnnotation keeps only the annotation
    // types.
    if (e.type >= element_type::kDimension) remembered.annotation.Add(slot);
    if (e.tag != 0 || !IsGeometry(e.type) || !LayerShown(target.ws, e.layer)) continue;
    if (!DrawSlot(target, slot, e.colour)) {
      remembered.aborted = true;
      break;
    }
  }
  return remembered;
}

// Chains and groups in their colours; annotation waits for the third pass.
bool DrawTagged(RenderTarget& target, SlotRange range) {
  const int maximumChains = target.ws.options.MaximumChains;
  for (int slot = range.first; slot <= range.last; ++slot) {
    const ElementFacts e = FactsOf(target.ws.store[slot]);
    if (e.tag == 0 || IsAnnotation(e.type) || e.type < 0 || !LayerShown(target.ws, e.layer)) continue;
    // With MaximumChains 100, tag -5 takes the group colour, while tag -100 and every positive tag
    // take the chain colour.
    const int index = e.tag < 0 && e.tag > -maximumChains ? kGroupIndex : kChainIndex;
    if (!DrawSlot(target, slot, WithFlag(index, e.colour))) return false;
  }
  return true;
}

bool DrawAnnotation(RenderTarget& target, SlotRange range) {
  for (int slot = range.first; slot <= range.last; ++slot) {
    const ElementFacts e = FactsOf(target.ws.store[slot]);
    if (!IsAnnotation(e.type) || !LayerShown(target.ws, e.layer)) continue;
    // Here any negative tag takes the group colour, with no MaximumChains bound; an untagged item
    // keeps its own colour.
    const int index = e.tag < 0 ? WithFlag(kGroupIndex, e.colour) : e.tag > 0 ? WithFlag(kChainIndex, e.colour) : e.colour;
    if (!DrawSlot(target, slot, index)) return false;
  }
  return true;
}

void DrawPasses(RenderTarget& target) {
  Workspace& ws = target.ws;
  // BrowseBase moves the start of the scan; at 0 it starts at kFirstDrawingSlot.
  const int first = ws.views.BrowseBase + kFirstDrawingSlot;
  const int last = std::min(ws.store.LastSlot(), ws.store.Capacity());
  const Remembered remembered = DrawUntagged(target, first, last);
  // Each pass runs only when the one before it finished without an abort.
  if (remembered.aborted || !DrawTagged(target, remembered.tagged)) return;
  DrawAnnotation(target, remembered.annotation);
}

}  // namespace

void RedrawViewport(Workspace& ws, SurfaceSet& surfaces, int viewport) {
  if (!ValidViewport(viewport) || surfaces[viewport] == nullptr) return;
  DrawingSurface& surface = *surfaces[viewport];
  // ViewBusy stays set until both exits below clear it.
  ws.views.ViewBusy = true;
  ws.AbortFlag = 0;
  // The clock of the last event run restarts when the redraw starts.
  ws.lastEventsRun = std::chrono::steady_clock::now();
  for (int shown = 0; shown <= LastShownViewport(ws); ++shown) {
    if (surfaces[shown] != nullptr) surfaces[shown]->SetPenStyle(PenStyle::Solid);
  }
  const ViewportAngles angles(ws, viewport);
  surface.SetDrawMode(DrawMode::Copy);
  surface.Clear(PaperColour(ws));

  // LoadElem in every DrawSlot overwrites CurrentElement, so it is kept here and put back after
  // the passes.
  const ElementBuffer kept = ws.CurrentElement;
  RenderState state;
  RenderTarget target{ws, surface, ws.views[viewport], viewport, state};
  MakeAnnotationFont(target, ws.user.annotation.DimHeight, 0);
  DrawPasses(target);
  ws.CurrentElement = kept;
  // After the passes the surface is left in Invert mode for whatever draws on it next.
  surface.SetDrawMode(DrawMode::Invert);

  // An aborted redraw clears the flag and returns without Present.
  if (ws.AbortFlag != 0) {
    ws.views.ViewBusy = false;
    ws.AbortFlag = 0;
    return;
  }
  KeepResponsive(ws);
  ws.views.ViewBusy = false;
  surface.Present();
}

}  // namespace nvx
