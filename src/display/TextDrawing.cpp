// TEXT elements and the annotation font they and the dimensions are written in.
#include "display/TextDrawing.h"

#include <cmath>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/LineDrawing.h"

namespace nvx {
namespace {

// Character width as a share of the text height.
constexpr double kWidthRatio = 0.44;
// Text whose size is in drawing units is drawn at this share of its nominal height.
constexpr double kScaledShare = 0.8;
// How far (pixels) an anchor may lie outside the viewport and still be drawn; printer units
// are eight times finer.
constexpr double kScreenAnchorMargin = 4;
constexpr double kPrinterAnchorMargin = 32;
constexpr int kHeightPlaces = 4;  // a height that rounds to 0 here takes DimHeight

}  // namespace

const FontSpec& MakeAnnotationFont(RenderTarget& target, double height, double angle) {
  const Workspace& ws = target.ws;
  const double xAngle = target.view.Xangle, yAngle = target.view.Yangle;
  // Foreshortening of the text in a tilted view: 1 in the XY view.
  const double k = PBRADTODEG(PBANG(std::cos(xAngle), std::cos(yAngle))) / 45;
  const double scale = target.view.scale;
  RenderState& state = target.state;
  FontSpec font;
  font.face = ws.options.FontName;
  if (ws.options.ScaleDimensions != 0) {
    font.height = -kScaledShare * height * k * scale;
    font.width = kScaledShare * kWidthRatio * height * scale;
  } else {
    font.height = -height * k * state.pageRatio;
    font.width = kWidthRatio * height * state.pageRatio;
  }
  const double direction = PBRADTODEG(PBANG(std::cos(xAngle), -std::cos(yAngle) * std::sin(xAngle)));
  font.escapement = -(10 * direction + angle);

  const bool changed = !state.fontMade || font.height != state.font.height || font.escapement != state.font.escapement;
  if (changed && std::fabs(font.height) <= kMaxFontHeight * state.pageRatio) {
    state.font = font;
    state.fontMade = true;
  }
  return state.font;
}

void DrawTextElement(RenderTarget& target, Rgb24 colour) {
  const bool printing = target.state.printing;
  if (!printing && (!target.XYView() || target.viewport != 0)) return;
  const ElementBuffer& e = target.ws.CurrentElement;
  const double dimHeight = target.ws.user.annotation.DimHeight;
  const double height = PBROUND(e.P[3], kHeightPlaces) == 0 ? dimHeight : e.P[3];
  const PixelPoint anchor = ToScreen(target, e.P[1], e.P[2], 0);
  const double margin = printing ? kPrinterAnchorMargin : kScreenAnchorMargin;
  if (!(anchor.x >= -margin && anchor.x <= target.Width() + margin && anchor.y >= -margin &&
        anchor.y <= target.Height() + margin)) {
    return;
  }
  const FontSpec font = MakeAnnotationFont(target, height, 0);
  target.surface.TextOut(anchor.x, anchor.y - std::fabs(font.height), e.text, colour, font);
  MakeAnnotationFont(target, dimHeight, 0);
}

}  // namespace nvx
