// The main viewport: shows the picture of its image surface and reports size and pointer.
#pragma once

#include <QWidget>
#include <functional>

#include "ui/ImageSurface.h"

namespace nvx::ui {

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
  // Called on a mouse button press: button 1 left, 2 right, 4 middle.
  std::function<void(int button, double x, double y)> pressed;
  // Called with the first file dropped on the drawing area.
  std::function<void(const QString& path)> fileDropped;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  ImageSurface surface_;
  bool resizePending_ = false;
};

}  // namespace nvx::ui
