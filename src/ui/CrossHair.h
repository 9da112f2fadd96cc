// The zoom window's cross-hair and rubber band, drawn inverting so that drawing again erases.
#pragma once

#include <optional>

#include <QPointF>

namespace nvx {
class DrawingSurface;
}

namespace nvx::ui {

class CrossHair {
 public:
  explicit CrossHair(DrawingSurface& surface) : surface_(surface) {}

  // Draws full-width and full-height lines through (x, y), erasing the previous position.
  void MoveTo(double x, double y);
  // From now on a rectangle joins the first corner and the cursor.
  void SetAnchor(double x, double y);
  // Dotted lines for the next drawing (the "ZoomDotted" setting).
  void SetDotted(bool dotted) { dotted_ = dotted; }
  // Erases whatever is shown and forgets the anchor.
  void Hide();
  // The picture was drawn anew underneath: nothing is shown any more, so nothing is erased.
  void Forget();
  bool Shown() const { return cursor_.has_value(); }

 private:
  // Draws (or, drawn twice, removes) the lines and the rectangle for `cursor`.
  void Paint(QPointF cursor);

  DrawingSurface& surface_;
  std::optional<QPointF> cursor_;  // where the shown lines cross
  std::optional<QPointF> anchor_;  // the first corner of the zoom window
  bool dotted_ = false;
  bool paintedDotted_ = false;  // the style of what is on the surface, for erasing
};

}  // namespace nvx::ui
