#include "ui/DrawingArea.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace nvx::ui {

DrawingArea::DrawingArea(QWidget* parent) : QWidget(parent) {
  setObjectName("DrawingArea");
  setMinimumSize(320, 240);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::CrossCursor);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAcceptDrops(true);
}

void DrawingArea::paintEvent(QPaintEvent*) {
  surface_.Present();
  QPainter p(this);
  p.drawImage(QPoint(0, 0), surface_.image());
}

void DrawingArea::resizeEvent(QResizeEvent*) {
  surface_.Resize(size(), devicePixelRatioF());
  // The redraw runs once the resize is over: the window may be in the middle of showing its
  // children, and a redraw can change what the menus and buttons show.
  if (resizePending_) return;
  resizePending_ = true;
  QTimer::singleShot(0, this, [this] {
    resizePending_ = false;
    if (resized) resized(width(), height());
    update();
  });
}

void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
  if (pointerMoved) pointerMoved(event->position().x(), event->position().y());
}

void DrawingArea::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void DrawingArea::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  if (fileDropped) fileDropped(urls.front().toLocalFile());
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
  if (pressed) pressed(static_cast<int>(event->button()), event->position().x(), event->position().y());
}

}  // namespace nvx::ui
