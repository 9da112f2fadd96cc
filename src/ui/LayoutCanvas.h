// The layout window's preview canvas on screen: a fixed-size widget showing an image surface.
#pragma once

#include <QWidget>

#include "ui/ImageSurface.h"

namespace nvx::ui {

// The preview draws into the surface whenever it likes; the widget shows the picture when Qt
// paints it.
class LayoutCanvas : public QWidget {
  Q_OBJECT

 public:
  LayoutCanvas(QSize size, QWidget* parent = nullptr);

  ImageSurface& surface() { return surface_; }
  // The picture as drawn so far.
  const QImage& Picture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ImageSurface surface_;
};

}  // namespace nvx::ui
