// The main viewport: shows the picture of its image surface and reports size, pointer and keys.
#pragma once

#include <QWidget>
#include <functional>

#include "ui/ImageSurface.h"

namespace nvx::ui {

// The command machine's code of a key; 0 for keys it has no use for.
int CommandKeyCode(const QKeyEvent& event);

class DrawingArea : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingArea(QWidget* parent = nullptr);

  ImageSurface& surface() { return surface_; }
  // The window-pick pointer while a zoom window waits for its corners, else the cross.
  void SetWindowPickPointer(bool on);
  // Called with the new size in logical pixels after the widget was resized; the surface has
  // been resized already and must be redrawn.
  std::function<void(int width, int height)> resized;
  // Called with the pointer position in pixels on every move.
  std::function<void(double x, double y)> pointerMoved;
  // Called on a mouse button press, with whether Shift was held.
  std::function<void(Qt::MouseButton button, bool shift, double x, double y)> pressed;
  // Called on the second press of a double click, after `pressed`.
  std::function<void()> doubleClicked;
  // Called on a key press and on a key release (not for auto-repeated releases), with the key
  // code of the command machine: letters and symbols as their upper-case character.
  std::function<void(int keyCode, bool ctrl)> keyPressed;
  std::function<void(int keyCode)> keyReleased;
  // Called with the first file dropped on the drawing area.
  std::function<void(const QString& path)> fileDropped;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  ImageSurface surface_;
  bool resizePending_ = false;
};

}  // namespace nvx::ui
