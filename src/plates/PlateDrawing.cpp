// A plate from the register drawn into the drawing as reference geometry in colour 22 (its
// outline, two dimensions and its cast number), and taken out again.
#include "plates/PlateDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/ElementCreators.h"
#include "plates/PlateRules.h"

namespace nvx {

namespace {

// The gap between the plate and its dimension texts and label, as a share of its larger side,
// so that the annotation keeps its place whatever the plate's size.
constexpr double kLabelGapShare = 0.0375;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// A dimension or text in the plate colour on the current layer, in a slot of its own.
void AddAnnotation(Workspace& ws, int type, const std::array<double, 7>& P, const std::string& text) {
  ElementBuffer& e = ws.CurrentElement;
  e = ElementBuffer{};
  e.type = type;
  e.layer = ws.layers.CurrentLayer;
  e.colour = kPlateColour;
  e.P = P;
  e.text = text;
  NewSlot(ws);
  const int index = ws.store.ElementCount;
  SaveElem(ws, index);
  if (ws.store.ElementCount != index) return;  // refused: a blank label
  CountElement(ws.counts, type, +1);
  Call(ws.hooks.drawCurrentElement);
}

// The label's height: the one last given to Annotate when texts carry their own heights,
// else 0, which stands for the dimension height.
double LabelHeight(const Workspace& ws) {
  if (ws.options.AnnotateHeights == 0 || ws.annotate.annotateHeight < 0) return 0;
  return ws.annotate.annotateHeight;
}

}  // namespace

std::vector<Point2> PlateOutline(const PlateShape& p) {
  const double L = p.length, W = p.width, cl = p.cornerLength, cw = p.cornerWidth;
  // A cut-out without both sizes is no notch: it would only add lines of zero length.
  switch (StoredCorner(p.corner, cl, cw)) {
    case 1: return {{cw, 0}, {W, 0}, {W, L}, {0, L}, {0, cl}, {cw, cl}, {cw, 0}};
    case 2: return {{0, 0}, {W - cw, 0}, {W - cw, cl}, {W, cl}, {W, L}, {0, L}, {0, 0}};
    case 3: return {{0, 0}, {W, 0}, {W, L - cl}, {W - cw, L - cl}, {W - cw, L}, {0, L}, {0, 0}};
    case 4: return {{0, 0}, {W, 0}, {W, L}, {cw, L}, {cw, L - cl}, {0, L - cl}, {0, 0}};
    default: return {{0, 0}, {W, 0}, {W, L}, {0, L}, {0, 0}};
  }
}

int ErasePlateDrawing(Workspace& ws) {
  int erased = 0;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    ElementRecord& r = ws.store[slot];
    const int type = DecodeType(r.code);
    if (r.colour != kPlateColour || type == element_type::kEmpty) continue;
    if (type >= 0) CountElement(ws.counts, type, -1);
    r.code = EncodeCode(element_type::kEmpty, DecodeLayer(r.code));
    r.tag = 0;
    r.text.clear();
    ++erased;
  }
  if (erased > 0) ws.DrawingModified = true;
  return erased;
}

void LoadPlateDrawing(Workspace& ws, const PlateShape& plate) {
  const double L = plate.length, W = plate.width;
  const double b = std::max(L, W) * kLabelGapShare;
  ErasePlateDrawing(ws);

  const int keptColour = ws.layers.CurrentColour;
  const ZeroLengthReport keptReport = ws.zeroLengthReport;
  ws.layers.CurrentColour = kPlateColour;
  // A plate of length or width 0 has sides of no length: they are left out without a word.
  ws.zeroLengthReport = ZeroLengthReport::Quiet;
  const std::vector<Point2> outline = PlateOutline(plate);
  for (std::size_t k = 1; k < outline.size(); ++k)
    AddLine(ws, outline[k - 1].x, outline[k - 1].y, 0, outline[k].x, outline[k].y, 0);
  ws.layers.CurrentColour = keptColour;
  ws.zeroLengthReport = keptReport;

  AddAnnotation(ws, element_type::kDimension, {0, 0, L, W, L, W / 2, L + b}, "");
  AddAnnotation(ws, element_type::kDimension, {0, W, L, W, 0, W + b, L / 2}, "");
  AddAnnotation(ws, element_type::kText, {0, b / 2, -b, LabelHeight(ws), 0, 0, 0}, plate.castNumber);
  Call(ws.hooks.enableMenus);

  // The plate layout offers the plate last loaded.
  SaveUserSetting(ws, "Plate", "Length", FormatPlateValue(L));
  SaveUserSetting(ws, "Plate", "Width", FormatPlateValue(W));
  Call(ws.hooks.fitView);
}

void UnloadPlateDrawing(Workspace& ws) {
  ErasePlateDrawing(ws);
  Call(ws.hooks.enableMenus);
  Call(ws.hooks.redrawAll);
}

}  // namespace nvx
