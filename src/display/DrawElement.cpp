// Draws the current element by its type, with its layer, colour and line style rules.
#include "display/DrawElement.h"

#include <array>
#include <charconv>
#include <string>

#include "core/MessageNumbers.h"
#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/DrawDimension.h"
#include "display/HandDrawing.h"
#include "display/LineDrawing.h"
#include "display/PointMarker.h"
#include "display/TextDrawing.h"

namespace nvx {
namespace {

constexpr int kErrorTypeText = 1081;  // "Error Type"
constexpr int kUnknownText = 1023;    // " unknown"
// Pen width in pixels for elements whose extra value is kExtraWide.
constexpr int kThickPen = 3;
// A dimension's colour field of 1000 or more carries a flag for the annotation; the colour
// itself is the field less 1000.
constexpr int kDimensionFlag = 1000;

using ElementDrawer = void (*)(RenderTarget&, Rgb24);

void DrawPoint(RenderTarget& target, Rgb24 colour) {
  const ElementBuffer& e = target.ws.CurrentElement;
  // Only an element of type kPoint becomes a single feed-colour pixel while a toolpath is being
  // written; any other type sent here gets the usual marker.
  if (target.state.writingToolpath && e.type == element_type::kPoint) {
    const PixelPoint p = ToScreen(target, e.P[1], e.P[2], e.P[3]);
    target.surface.SetPixel(p.x, p.y, target.ws.user.colours[kFeedIndex]);
    return;
  }
  DrawPointMarker(target, e.P[1], e.P[2], e.P[3], colour);
}

void DrawLine(RenderTarget& target, Rgb24 colour) {
  const ElementBuffer& e = target.ws.CurrentElement;
  DrawLine3D(target, {e.P[1], e.P[2], e.P[3]}, {e.P[4], e.P[5], e.P[6]}, colour);
}

void DrawArc(RenderTarget& target, Rgb24 colour) {
  const ElementBuffer& e = target.ws.CurrentElement;
  // P4 goes in as the radius and P5, P6 as the start and end, the argument order DrawArc3D also
  // takes for dimension arcs.
  DrawArc3D(target, e.P[1], e.P[2], e.P[3], e.P[5], e.P[6], e.P[4], colour);
}

// The element's colour field tells the dimension's kind; the colour it is drawn in may be
// another (highlight, chain, group, paper).
void DrawDimensionElement(RenderTarget& target, Rgb24 colour) {
  const ElementBuffer& e = target.ws.CurrentElement;
  // The element's stored colour field is passed along as well as the drawing colour, because
  // DrawDimension reads the kind from it together with P6.
  DrawDimension(target, e.type, e.P, e.colour, colour);
}

void DrawHatchLine(RenderTarget& target, Rgb24 colour) {
  const ElementBuffer& e = target.ws.CurrentElement;
  // Only a printed hatch line has its width forced back to one pixel, overriding a thick style set
  // just before; on screen the applied style stands.
  if (target.state.printing) target.surface.SetPenWidth(1);
  DrawLine3D(target, {e.P[1], e.P[2], e.P[3]}, {e.P[4], e.P[5], e.P[6]}, colour, EndMarks::Never);
}

// Indexed by element type 0..9.
constexpr std::array<ElementDrawer, 10> kDrawers = {
    DrawPoint, DrawLine, DrawArc, DrawHandLine, DrawWideArc,
    DrawDimensionElement, DrawDimensionElement, DrawHatchLine, DrawTextElement, DrawPoint};

bool DeletedOrInvalid(int type) {
  // These types are skipped silently; any other negative type falls through to the unknown-type
  // report.
  return (type >= element_type::kDeletedText && type <= -10) || type == element_type::kZeroArc ||
         type == element_type::kEmpty;
}

bool IsDimension(int type) { return type == element_type::kDimension || type == element_type::kDimension2; }

// Pen style and width from the element's `extra` value; TEXT has none.
void ApplyLineStyle(RenderTarget& target, const ElementBuffer& e) {
  RenderState& state = target.state;
  // A TEXT element's extra value is read as 0, so it gets the default style.
  const double extra = e.type == element_type::kText ? 0 : e.extraValue;
  // These flags are set before the drawer runs so it can read them; DrawElement clears them
  // afterwards.
  state.styledThick = extra == kExtraWide;
  state.styledBroken = extra == kExtraDotted || extra == kExtraDashDot;
  if (extra == kExtraDotted) {
    target.surface.SetPenStyle(PenStyle::Dotted);
  } else if (extra == kExtraDashDot) {
    target.surface.SetPenStyle(PenStyle::DashDot);
  } else if (state.styledThick) {
    // Dotted and dash-dot leave the pen width as it was; only the thick style sets width and style
    // together.
    target.surface.SetPenWidth(kThickPen);
    target.surface.SetPenStyle(PenStyle::Solid);
  } else {
    target.surface.SetPenStyle(state.defaultStyle);
  }
}

void ReportUnknownType(Workspace& ws, int type) {
  char digits[16];
  // Sixteen characters hold any int. A non-negative type gets a leading blank and a negative one
  // keeps its minus, for example 12 gives " 12" and -3 gives "-3".
  const auto end = std::to_chars(digits, digits + sizeof digits, type).ptr;
  std::string number = type >= 0 ? " " : "";
  number.append(digits, end);
  WarningBeep(ws);
  ws.platform.Tell(ws.Text(text::kError), ws.Text(kErrorTypeText) + number + ws.Text(kUnknownText), Icon::Error);
}

}  // namespace

bool LayerShown(const Workspace& ws, int layer) {
  // The highlight layer always shows, and in backplot mode every layer shows.
  if (layer == kHighlightLayer || ws.views.BackplotMode) return true;
  if (layer < 0 || layer >= kLayerCount) return true;  // no such layer to hide
  return ws.layers.LayerVisible[static_cast<std::size_t>(layer)];
}

int DrawElement(RenderTarget& target, int colourIndex) {
  const ElementBuffer& e = target.ws.CurrentElement;
  // Nothing is drawn here and the colour number is returned unchanged.
  if (DeletedOrInvalid(e.type) || !LayerShown(target.ws, e.layer)) return colourIndex;
  // A type beyond the ten-entry table beeps and shows an error message instead of being drawn.
  if (e.type < 0 || e.type >= static_cast<int>(kDrawers.size())) {
    ReportUnknownType(target.ws, e.type);
    return colourIndex;
  }
  // Only dimensions drop the flag, so 1003 draws and returns 3; for other types a value of 1000 or
  // more is passed on as it is.
  if (IsDimension(e.type) && colourIndex >= kDimensionFlag) colourIndex -= kDimensionFlag;
  const Rgb24 colour = ResolveColour(target.ws, target.state, colourIndex);
  ApplyLineStyle(target, e);
  kDrawers[static_cast<std::size_t>(e.type)](target, colour);
  // The pen width and style flags are reset after every element so the next one starts at one
  // pixel. The pen style needs no reset, as ApplyLineStyle sets it on every path.
  target.surface.SetPenWidth(1);
  target.state.styledThick = false;
  target.state.styledBroken = false;
  return colourIndex;
}

}  // namespace nvx
