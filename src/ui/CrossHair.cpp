#include "ui/CrossHair.h"

#include <cmath>

#include "display/DrawingSurface.h"

namespace nvx::ui {

namespace {

// Inverting with a black pen turns every pixel it touches into its complement.
constexpr Rgb24 kInvertingPen = 0x000000;

}  // namespace

// Every pixel is inverted exactly once: where two lines would meet, the second stops one pixel
// short, since inverting a pixel twice would leave a gap.
void CrossHair::Paint(QPointF cursor) {
  const double width = surface_.Width(), height = surface_.Height();
  const double cx = std::floor(cursor.x()), cy = std::floor(cursor.y());
  surface_.SetDrawMode(DrawMode::Invert);
  surface_.SetPenWidth(1);
  surface_.SetPenStyle(paintedDotted_ ? PenStyle::Dotted : PenStyle::Solid);
  surface_.Line(0, cy, width, cy, kInvertingPen);
  if (cy >= 1) surface_.Line(cx, 0, cx, cy - 1, kInvertingPen);
  surface_.Line(cx, cy + 1, cx, height, kInvertingPen);
  if (anchor_) {
    // The rectangle's sides through the cursor are the cross-hair lines themselves; the two
    // through the anchor are drawn here.
    const double ax = std::floor(anchor_->x()), ay = std::floor(anchor_->y());
    const double sx = cx > ax ? 1 : -1, sy = cy > ay ? 1 : -1;
    if (ax != cx && ay != cy) {
      surface_.Line(ax, ay, cx - sx, ay, kInvertingPen);
      if (ay + sy != cy) surface_.Line(ax, ay + sy, ax, cy - sy, kInvertingPen);
    }
  }
  surface_.SetPenStyle(PenStyle::Solid);
  surface_.SetDrawMode(DrawMode::Copy);
}

void CrossHair::MoveTo(double x, double y) {
  if (cursor_) Paint(*cursor_);
  paintedDotted_ = dotted_;
  cursor_ = QPointF(x, y);
  Paint(*cursor_);
  surface_.Present();
}

void CrossHair::SetAnchor(double x, double y) {
  const QPointF cursor = cursor_.value_or(QPointF(x, y));
  if (cursor_) Paint(*cursor_);
  cursor_.reset();
  anchor_ = QPointF(x, y);
  MoveTo(cursor.x(), cursor.y());
}

void CrossHair::Hide() {
  if (cursor_) Paint(*cursor_);
  Forget();
  surface_.Present();
}

void CrossHair::Forget() {
  cursor_.reset();
  anchor_.reset();
}

}  // namespace nvx::ui
