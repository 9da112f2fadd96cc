#include "ui/DrawingArea.h"

#include <QPainter>

namespace nvx::ui {

DrawingArea::DrawingArea(QWidget* parent) : QWidget(parent), paper_(192, 192, 192) {
  setObjectName("DrawingArea");
  setMinimumSize(320, 240);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::CrossCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void DrawingArea::SetPaper(const QColor& paper) {
  paper_ = paper;
  update();
}

void DrawingArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), paper_);
}

}  // namespace nvx::ui
