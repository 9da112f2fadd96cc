// Pictures of the side toolbar's buttons, painted at any resolution.
#include "ui/SideToolbarIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace nvx::ui {

namespace {

constexpr int kSize = 24;    // logical pixels
constexpr qreal kScale = 3;  // painted at three times the size and scaled down

const QColor kInk(40, 44, 52);
const QColor kAccent(0, 120, 215);
const QColor kMuted(150, 155, 165);
const QColor kPaper(250, 250, 252);

QPen Pen(const QColor& colour, qreal width, Qt::PenStyle style = Qt::SolidLine) {
  return QPen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet with its top right corner folded over.
void PaintSheet(QPainter& p, QRectF sheet) {
  const qreal fold = 4;
  QPainterPath outline;
  outline.moveTo(sheet.topLeft());
  outline.lineTo(sheet.right() - fold, sheet.top());
  outline.lineTo(sheet.right(), sheet.top() + fold);
  outline.lineTo(sheet.bottomRight());
  outline.lineTo(sheet.bottomLeft());
  outline.closeSubpath();
  p.setPen(Pen(kInk, 1.3));
  p.setBrush(kPaper);
  p.drawPath(outline);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(sheet.right() - fold, sheet.top()), QPointF(sheet.right() - fold, sheet.top() + fold),
                            QPointF(sheet.right(), sheet.top() + fold)}));
}

void PaintArrowRight(QPainter& p, QPointF from, qreal length) {
  const QPointF to = from + QPointF(length, 0);
  p.setPen(Pen(kAccent, 1.6));
  p.drawLine(from, to);
  p.drawLine(to, to + QPointF(-2.5, -2.5));
  p.drawLine(to, to + QPointF(-2.5, 2.5));
}

// `height` in the icon's logical pixels; the painter's scale makes the letters sharp.
void PaintLetters(QPainter& p, QRectF box, const QString& letters, const QColor& colour, int height) {
  QFont font = p.font();
  font.setPixelSize(height);
  font.setBold(true);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, letters);
}

void PaintPad(QPainter& p, QPointF centre) {
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  p.drawEllipse(centre, 2, 2);
  p.setBrush(Qt::NoBrush);
}

void Paint(QPainter& p, int index) {
  switch (index) {
    case 1:  // post processor: a toolpath becomes a machine program
      PaintSheet(p, QRectF(4, 2, 16, 20));
      PaintLetters(p, QRectF(4, 5, 16, 9), "G1", kAccent, 8);
      p.setPen(Pen(kInk, 1.2));
      p.drawLine(QPointF(7, 16), QPointF(17, 16));
      p.drawLine(QPointF(7, 19), QPointF(14, 19));
      break;
    case 2:  // communications: two machines joined by a line
      p.setPen(Pen(kInk, 1.4));
      p.drawRect(QRectF(2, 3, 9, 7));
      p.drawRect(QRectF(13, 14, 9, 7));
      p.setPen(Pen(kAccent, 1.6));
      p.drawPolyline(QPolygonF({QPointF(6.5, 10), QPointF(6.5, 13), QPointF(11, 11), QPointF(13, 15), QPointF(17.5, 14)}));
      break;
    case 3:  // text editor: a ringed notepad
      p.setPen(Pen(kInk, 1.3));
      p.setBrush(kPaper);
      p.drawRect(QRectF(5, 4, 14, 18));
      p.setBrush(Qt::NoBrush);
      for (qreal x : {8.0, 12.0, 16.0}) p.drawEllipse(QPointF(x, 4), 1.3, 1.8);
      p.setPen(Pen(kAccent, 1.3));
      for (qreal y : {9.0, 12.5, 16.0}) p.drawLine(QPointF(8, y), QPointF(16, y));
      p.drawLine(QPointF(8, 19.5), QPointF(12, 19.5));
      break;
    case 4: {  // toolpath editor: a path and the pencil that changes it
      p.setPen(Pen(kMuted, 1.2, Qt::DashLine));
      p.drawLine(QPointF(3, 21), QPointF(5, 14));
      p.setPen(Pen(kAccent, 1.8));
      p.drawPolyline(QPolygonF({QPointF(5, 14), QPointF(5, 5), QPointF(13, 5)}));
      QPainterPath pencil;
      pencil.moveTo(11, 20);
      pencil.lineTo(12, 16);
      pencil.lineTo(20, 8);
      pencil.lineTo(23, 11);
      pencil.lineTo(15, 19);
      pencil.closeSubpath();
      p.setPen(Pen(kInk, 1.3));
      p.setBrush(kPaper);
      p.drawPath(pencil);
      p.setBrush(Qt::NoBrush);
      break;
    }
    case 5:  // tool database: a stack of records
      p.setPen(Pen(kInk, 1.3));
      p.drawEllipse(QRectF(5, 3, 14, 5));
      p.drawLine(QPointF(5, 5.5), QPointF(5, 18.5));
      p.drawLine(QPointF(19, 5.5), QPointF(19, 18.5));
      p.drawArc(QRectF(5, 16, 14, 5), 180 * 16, 180 * 16);
      p.setPen(Pen(kMuted, 1.1));
      p.drawArc(QRectF(5, 9.5, 14, 5), 180 * 16, 180 * 16);
      break;
    case 7:  // shape macro: a flange made from a few values
      p.setPen(Pen(kInk, 1.5));
      p.drawEllipse(QPointF(12, 12), 9, 9);
      p.drawEllipse(QPointF(12, 12), 3, 3);
      for (const QPointF hole : {QPointF(12, 6), QPointF(18, 12), QPointF(12, 18), QPointF(6, 12)}) PaintPad(p, hole);
      break;
    case 8:  // library of standard shapes
      p.setPen(Pen(kInk, 1.4));
      p.drawRect(QRectF(3, 3, 8, 8));
      p.setPen(Pen(kAccent, 1.4));
      p.drawEllipse(QPointF(17, 7), 4, 4);
      p.setPen(Pen(kInk, 1.4));
      p.drawPolygon(QPolygonF({QPointF(12, 13), QPointF(17, 21), QPointF(7, 21)}));
      break;
    case 9:  // plate management: plates stacked in the store
      for (int n = 0; n < 3; ++n) {
        const qreal y = 16 - n * 5;
        p.setPen(Pen(n == 2 ? kAccent : kInk, 1.3));
        p.setBrush(kPaper);
        p.drawPolygon(QPolygonF({QPointF(2, y + 4), QPointF(7, y), QPointF(22, y), QPointF(17, y + 4)}));
      }
      p.setBrush(Qt::NoBrush);
      break;
    case 10:  // a shape built in chunks
      p.setPen(Pen(kInk, 1.3));
      p.drawRect(QRectF(3, 13, 8, 8));
      p.drawRect(QRectF(11, 13, 8, 8));
      p.setPen(Pen(kAccent, 1.3));
      p.drawRect(QRectF(3, 5, 8, 8));
      break;
    case 12:  // G code to geometry
      PaintLetters(p, QRectF(0, 4, 10, 16), "G", kInk, 13);
      PaintArrowRight(p, QPointF(9, 12), 5);
      p.setPen(Pen(kAccent, 1.6));
      p.drawArc(QRectF(15, 5, 8, 14), -90 * 16, 180 * 16);
      break;
    case 13: {  // HPGL to toolpath: the plotter pen's stroke becomes a path
      QPainterPath stroke;
      stroke.moveTo(3, 19);
      stroke.cubicTo(7, 8, 11, 22, 15, 11);
      p.setPen(Pen(kAccent, 1.6));
      p.drawPath(stroke);
      p.setPen(Pen(kInk, 1.3));
      p.setBrush(kPaper);
      p.drawPolygon(QPolygonF({QPointF(15, 11), QPointF(17, 4), QPointF(21, 5), QPointF(19, 12)}));
      p.setBrush(Qt::NoBrush);
      break;
    }
    case 14:  // Gerber to geometry: board traces with their pads
      p.setPen(Pen(kInk, 1.6));
      p.drawPolyline(QPolygonF({QPointF(4, 5), QPointF(10, 5), QPointF(14, 9), QPointF(20, 9)}));
      p.drawPolyline(QPolygonF({QPointF(4, 19), QPointF(12, 19), QPointF(20, 13)}));
      for (const QPointF pad : {QPointF(4, 5), QPointF(20, 9), QPointF(4, 19), QPointF(20, 13)}) PaintPad(p, pad);
      break;
    default:
      break;
  }
}

}  // namespace

QIcon MakeSiblingIcon(int index) {
  if (index == 6 || index == 11) return {};
  QPixmap pixmap(QSize(kSize, kSize) * kScale);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(kScale, kScale);
  Paint(p, index);
  p.end();
  pixmap.setDevicePixelRatio(kScale);
  return QIcon(pixmap);
}

}  // namespace nvx::ui
