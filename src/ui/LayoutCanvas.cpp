// The layout window's preview canvas on screen: a fixed-size widget showing an image surface.
#include "ui/LayoutCanvas.h"

#include <QPainter>

namespace nvx::ui {

LayoutCanvas::LayoutCanvas(QSize size, QWidget* parent) : QWidget(parent), surface_(size) {
  setObjectName("DrawWindow");
  setFixedSize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage& LayoutCanvas::Picture() {
  surface_.Present();
  return surface_.image();
}

void LayoutCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Picture());
}

}  // namespace nvx::ui
