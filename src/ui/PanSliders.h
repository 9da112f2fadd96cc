// The pan sliders along the drawing area and their reset button: dragging a thumb pans viewport 0.
#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace nvx {
struct Workspace;
}

namespace nvx::ui {

class SliderStrip;

// Holds the drawing area with a vertical strip on its right, a horizontal one below it and the
// reset button in the corner between them.
class PanSliders : public QWidget {
  Q_OBJECT

 public:
  PanSliders(Workspace& ws, QWidget* drawingArea, QWidget* parent = nullptr);

  // Shows or hides the strips; the drawing area takes the space they leave.
  void SetStripsVisible(bool visible);
  bool StripsVisible() const;
  // Both thumbs back to the middle of their strips.
  void CentreThumbs();
  // The reset button: the offsets from before the pan, thumbs centred, redrawn.
  void Reset();

  SliderStrip& horizontal() { return *horizontal_; }
  SliderStrip& vertical() { return *vertical_; }
  QToolButton& resetButton() { return *reset_; }
 signals:
  // Viewport 0 was drawn anew.
  void Panned();

 private:
  // d in twips from a strip; `horizontalStrip` says which offset it moves.
  void Pan(bool horizontalStrip, double twips, bool released);
  bool InputAllowed() const;

  Workspace& ws_;
  SliderStrip* horizontal_ = nullptr;
  SliderStrip* vertical_ = nullptr;
  QToolButton* reset_ = nullptr;
  double lastTwips_[2] = {0, 0};  // the last pan of each strip, to redraw only on change
};

// One strip with its thumb. The thumb rests in the middle; while a button is held it follows
// the cursor, kept within the strip.
class SliderStrip : public QWidget {
  Q_OBJECT

 public:
  SliderStrip(Qt::Orientation orientation, QWidget* parent = nullptr);

  // The thumb's leading edge in pixels along the strip.
  double ThumbPosition() const { return thumb_; }
  void Centre();
  // Pan amount in twips: strip length / 2 - thumb position - half the thumb.
  double PanTwips() const;
  // In pixels.
  double ThumbLength() const;

  // Twips per logical pixel of the screen the strip is on.
  double TwipsPerPixel() const;

  std::function<bool()> allowed;             // false while input is to be ignored
  // The right button held: called on every move; either button: called on release.
  std::function<void(bool released)> moved;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QSize sizeHint() const override;

 private:
  double Length() const;
  double Along(QPointF point) const;
  void FollowCursor(QPointF point);

  Qt::Orientation orientation_;
  double thumb_ = 0;
  Qt::MouseButton held_ = Qt::NoButton;
};

}  // namespace nvx::ui
