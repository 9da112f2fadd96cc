#include "ui/DrawingArea.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <utility>

#include "interaction/CommandEngine.h"

namespace nvx::ui {

namespace {

// A small cross with a dotted square at its lower right: "drag out a window from here".
QCursor MakeWindowPickCursor() {
  constexpr int kSize = 32;    // logical pixels
  constexpr qreal kScale = 2;  // painted at twice the size for high-density screens
  QPixmap pixmap(QSize(kSize, kSize) * kScale);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.scale(kScale, kScale);
  p.setRenderHint(QPainter::Antialiasing);
  // A white halo under black ink keeps it visible on any paper colour.
  for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3.0}, std::pair{QColor(Qt::black), 1.0}}) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.setPen(QPen(colour, width, width > 1 ? Qt::SolidLine : Qt::DotLine, Qt::FlatCap));
    p.drawRect(QRectF(12.5, 12.5, 14, 11));
  }
  p.end();
  pixmap.setDevicePixelRatio(kScale);
  return QCursor(pixmap, 8, 8);
}

}  // namespace

int CommandKeyCode(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape: return key::kEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::kEnter;
    case Qt::Key_Insert: return key::kInsert;
    case Qt::Key_Delete: return key::kDelete;
    default: break;
  }
  // Qt's codes of the printable Latin-1 keys are their upper-case characters, as the command
  // machine wants them ("+", "-", digits, letters, the blank).
  const int code = event.key();
  return code >= key::kSpace && code < 256 ? code : 0;
}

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

void DrawingArea::SetWindowPickPointer(bool on) {
  if (on) {
    static const QCursor pick = MakeWindowPickCursor();
    setCursor(pick);
  } else {
    setCursor(Qt::CrossCursor);
  }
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
  if (pressed) {
    pressed(event->button(), event->modifiers().testFlag(Qt::ShiftModifier), event->position().x(),
            event->position().y());
  }
}

// The second press of a double click is still a click; the double click itself comes after.
void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
  if (doubleClicked && event->button() == Qt::LeftButton) doubleClicked();
}

void DrawingArea::keyPressEvent(QKeyEvent* event) {
  const int code = CommandKeyCode(*event);
  if (code == 0 || !keyPressed) {
    QWidget::keyPressEvent(event);
    return;
  }
  keyPressed(code, event->modifiers().testFlag(Qt::ControlModifier));
}

void DrawingArea::keyReleaseEvent(QKeyEvent* event) {
  const int code = CommandKeyCode(*event);
  if (code == 0 || event->isAutoRepeat() || !keyReleased) {
    QWidget::keyReleaseEvent(event);
    return;
  }
  keyReleased(code);
}

}  // namespace nvx::ui
