// Draws one dimension element of any kind; linear dimensions are drawn here.
#include "display/DrawDimension.h"

#include <cmath>
#include <string>

#include "core/Workspace.h"
#include "display/DimensionParts.h"
#include "display/DimensionValue.h"
#include "display/LineDrawing.h"
#include "display/TextDrawing.h"
#include "display/ViewTransform.h"

namespace nvx {

namespace {

// Escapement argument of the annotation font for text that reads upwards.
constexpr double kUpwardText = -900;
// A dimension line needs this many text widths of room; a shorter one gets its arrows outside.
constexpr double kRoomForText = 1.5;

double Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// Rounds to the nearest integer, halves to even, as the pixel rules of the renderer do.
double Round(double value) { return std::nearbyint(value); }

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// The pixels of the label and the sizes the dimension line and its arrows follow.
struct LinearLayout {
  double px, py;    // the label pixel
  double span;      // the measured length in pixels
  double arrow;     // arrow length A
  double barb;      // arrow half width B
};

// Along X: the line from a to b at the label's height, the text centred on the label pixel.
bool DrawAlongX(RenderTarget& target, const LinearLayout& l, std::string label, const FontSpec& font, Rgb24 colour) {
  TextSize size = target.surface.TextExtent(label, font);
  double a = l.px - l.span / 2 + 1, b = l.px + l.span / 2 - 2, arrow = l.arrow;
  const bool room = l.span >= kRoomForText * size.width;
  if (!room) {
    a -= 2;
    b += 2;
    arrow = -arrow;
    label = WithoutBlanks(label);
    size = target.surface.TextExtent(label, font);
  }
  const double left = Round(l.px - size.width / 2.0), top = Round(l.py - size.height / 2.0);
  if (room && (!DimensionPixelLine(target, a, l.py, left, l.py, colour) ||
               !DimensionPixelLine(target, left + size.width, l.py, b, l.py, colour)))
    return false;
  for (const double barb : {-l.barb, l.barb}) {
    if (!DimensionPixelLine(target, a, l.py, a + arrow, l.py + barb, colour) ||
        !DimensionPixelLine(target, b, l.py, b - arrow, l.py + barb, colour))
      return false;
  }
  return DimensionText(target, left, top, label, colour, font);
}

// Along Y: the same up the label's column, the text turned to read upwards. Turned text covers
// its height across and its width along the line; its top-left corner before turning is the
// start of its baseline.
bool DrawAlongY(RenderTarget& target, const LinearLayout& l, std::string label, const FontSpec& font, Rgb24 colour) {
  TextSize size = target.surface.TextExtent(label, font);
  double bottom = l.py + l.span / 2, top = l.py - l.span / 2, arrow = l.arrow;
  const bool room = l.span >= kRoomForText * size.width;
  if (!room) {
    top -= 1;
    arrow = -arrow;
    label = WithoutBlanks(label);
    size = target.surface.TextExtent(label, font);
  }
  const double left = Round(l.px - size.height / 2.0), start = Round(l.py + size.width / 2.0);
  if (room && (!DimensionPixelLine(target, l.px, bottom, l.px, start, colour) ||
               !DimensionPixelLine(target, l.px, start - size.width, l.px, top, colour)))
    return false;
  for (const double barb : {-l.barb, l.barb}) {
    if (!DimensionPixelLine(target, l.px, bottom, l.px + barb, bottom - arrow, colour) ||
        !DimensionPixelLine(target, l.px, top, l.px + barb, top + arrow, colour))
      return false;
  }
  return DimensionText(target, left, start, label, colour, font);
}

}  // namespace

bool DrawLinearDimension(RenderTarget& target, const DimensionValues& P, Rgb24 colour) {
  const LinearPlacement placement = PlaceLinearDimension(P);
  if (!placement.valid) return false;
  const double dimHeight = target.ws.user.annotation.DimHeight;
  const FontSpec font = MakeAnnotationFont(target, dimHeight, placement.horizontal ? 0 : kUpwardText);
  const double H = LetterHeight(target, font);
  const double S = target.view.scale;
  // The extension lines start half a text gap off the measured points and run a gap past the
  // dimension line, in whole drawing units.
  const double gap = Round(H / 2) / S;
  const double x1 = P[1], y1 = P[2], x2 = P[3], y2 = P[4], lx = placement.labelX, ly = placement.labelY;
  LinearLayout layout{};
  bool drawn = false;
  if (placement.horizontal) {
    const double k = Round(gap * Sign(ly - y1));
    drawn = DimensionDrawingLine(target, x1, y1 + k / 2, x1, ly + k, colour) &&
            DimensionDrawingLine(target, x2, y2 + k / 2, x2, ly + k, colour);
    const PixelPoint label = ToScreen(target, lx, ly, 0);
    layout.px = ClampPixel(label.x + 1);
    layout.py = ClampPixel(label.y);
  } else {
    const double k = Round(gap * Sign(lx - x1));
    drawn = DimensionDrawingLine(target, x1 + k / 2, y1, lx + k, y1, colour) &&
            DimensionDrawingLine(target, x2 + k / 2, y2, lx + k, y2, colour);
    const PixelPoint label = ToScreen(target, lx, ly, 0);
    layout.px = ClampPixel(label.x);
    layout.py = ClampPixel(label.y);
  }
  if (drawn) {
    layout.span = placement.value * S;
    layout.arrow = H / 2;
    layout.barb = H / 8;
    const std::string label = " " + FormatDimValue(placement.value, DimensionPlaces(target)) + " ";
    if (placement.horizontal) {
      DrawAlongX(target, layout, label, font, colour);
    } else {
      DrawAlongY(target, layout, label, font, colour);
    }
  }
  if (!placement.horizontal) MakeAnnotationFont(target, dimHeight, 0);
  return true;
}

DimensionDrawn DrawDimension(RenderTarget& target, int type, const DimensionValues& P, int colourField, Rgb24 colour) {
  DimensionDrawn result;
  result.labelX = P[5];
  result.labelY = P[6];
  if (target.viewport != 0 || !target.XYView()) return result;
  if (!target.state.printing && target.view.scale > kLargestDimensionScale) return result;
  target.surface.SetPenStyle(PenStyle::Solid);
  target.surface.SetPenWidth(1);
  switch (const DimensionKind kind = KindOfDimension(type, colourField, P[6])) {
    case DimensionKind::Linear: {
      result.valid = DrawLinearDimension(target, P, colour);
      const LinearPlacement placement = PlaceLinearDimension(P);
      if (placement.valid) {
        result.labelX = placement.labelX;
        result.labelY = placement.labelY;
      }
      break;
    }
    case DimensionKind::RadiusLeader:
    case DimensionKind::LengthLeader:
      result.valid = DrawLeaderDimension(target, kind, P, colour);
      break;
    case DimensionKind::Angle:
      result.valid = DrawAngleDimension(target, P, colour);
      break;
  }
  return result;
}

}  // namespace nvx
