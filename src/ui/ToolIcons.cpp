/*
 * Paints each ToolIcon as vector strokes on a 24 by 24 logical canvas, rendered into a pixmap
 * three times larger. The pixmap is then marked with a device pixel ratio of 3, so it keeps its
 * logical size and stays sharp on dense screens. MakeToolIcon renders every picture twice, off and
 * on, and stores the two as the Normal/Off and Normal/On states of one QIcon. A checkable button
 * therefore switches pictures by itself when checked. Paint holds one case per enumerator, and the
 * four arrows share PaintArrow.
 */
#include "ui/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace nvx::ui {

namespace {

constexpr int kSize = 24;   // logical pixels
// The pixmap is 24 × 3 = 72 physical pixels square; Paint still works in 0 to 24 coordinates
// because of the painter's scale.
constexpr qreal kScale = 3;  // painted at three times the size and scaled down

const QColor kInk(40, 44, 52);
const QColor kAccent(0, 120, 215);
const QColor kMuted(150, 155, 165);

// A filled arrow head pointing along (dx, dy) from the canvas centre, with a short shaft.
void PaintArrow(QPainter& p, QPointF direction) {
  const QPointF centre(12, 12);
  // `side` is `direction` turned a quarter turn, and both must be unit length for the distances to
  // hold. Example for up (0, -1): side is (1, 0), the tip is at (12, 4), the base corners at (19,
  // 13) and (5, 13), and the shaft runs from (12, 13) to (12, 20).
  const QPointF side(-direction.y(), direction.x());
  QPainterPath head;
  head.moveTo(centre + direction * 8);
  head.lineTo(centre + side * 7 - direction * 1);
  head.lineTo(centre - side * 7 - direction * 1);
  head.closeSubpath();
  p.setPen(QPen(kAccent, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kAccent);
  p.drawPath(head);
  // A flat cap keeps the thick shaft from poking past the head's base line into the filled
  // triangle.
  p.setPen(QPen(kAccent, 3.2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(centre - direction * 1, centre - direction * 8);
}

// Draws one state of an icon on a 24 x 24 canvas.
void Paint(QPainter& p, ToolIcon icon, bool on) {
  QPen ink(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPen accent(kAccent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPen muted(kMuted, 1.2, Qt::DashLine, Qt::RoundCap);
  // Outlines are unfilled unless a case sets its own brush for a dot or a bar.
  p.setBrush(Qt::NoBrush);
  switch (icon) {
    case ToolIcon::ArcOver180:
      p.setPen(muted);
      p.drawEllipse(QRectF(4, 4, 16, 16));
      p.setPen(accent);
      // Angles in sixteenths of a degree: the minor or the major arc of the same circle.
      p.drawArc(QRectF(4, 4, 16, 16), on ? -60 * 16 : 30 * 16, on ? 300 * 16 : 120 * 16);
      break;
    case ToolIcon::SnapToMidpoint:
      p.setPen(ink);
      p.drawLine(QPointF(3, 18), QPointF(21, 6));
      p.setPen(Qt::NoPen);
      p.setBrush(kAccent);
      // The dot moves from the line's end (21, 6) to its midpoint: halfway between (3, 18) and
      // (21, 6) is (12, 12).
      p.drawEllipse(on ? QPointF(12, 12) : QPointF(21, 6), 2.8, 2.8);
      break;
    case ToolIcon::TrimDouble:
      p.setPen(ink);
      p.drawLine(QPointF(12, 3), QPointF(12, 21));
      p.setPen(accent);
      p.drawLine(QPointF(3, 12), QPointF(12, 12));
      if (on) p.drawLine(QPointF(12, 3), QPointF(12, 12));
      p.setPen(muted);
      p.drawLine(QPointF(12, 12), QPointF(21, 12));
      break;
    case ToolIcon::AutoTrim:
      p.setPen(ink);
      p.drawLine(QPointF(3, 20), QPointF(11, 20));
      p.drawLine(QPointF(20, 3), QPointF(20, 11));
      p.setPen(on ? accent : muted);
      // The arc starts at 270° (six o'clock) and turns 90° to three o'clock. On the circle centred
      // at (11, 11) with radius 9, it joins the two ink lines' ends at (11, 20) and (20, 11).
      p.drawArc(QRectF(2, 2, 18, 18), 270 * 16, 90 * 16);
      break;
    case ToolIcon::CopyMode:
      p.setPen(ink);
      p.drawRect(QRectF(3, 9, 10, 10));
      p.setPen(on ? accent : muted);
      p.drawRect(QRectF(11, 4, 10, 10));
      if (!on) {
        p.setPen(accent);
        p.drawLine(QPointF(8, 14), QPointF(15, 8));
      }
      break;
    case ToolIcon::BranchMode:
      p.setPen(ink);
      p.drawLine(QPointF(3, 12), QPointF(12, 12));
      p.drawLine(QPointF(12, 12), QPointF(21, 5));
      p.setPen(on ? accent : muted);
      p.drawLine(QPointF(12, 12), QPointF(21, 19));
      break;
    case ToolIcon::TrimExtend:
      p.setPen(ink);
      p.drawLine(QPointF(16, 3), QPointF(16, 21));
      p.setPen(accent);
      p.drawLine(QPointF(3, 12), QPointF(16, 12));
      p.setPen(muted);
      p.drawLine(QPointF(16, 12), QPointF(21, 12));
      break;
    case ToolIcon::Sliders:
      p.setPen(ink);
      p.drawRect(QRectF(3, 4, 18, 16));
      p.setPen(Qt::NoPen);
      p.setBrush(kAccent);
      p.drawRect(QRectF(3, 17, 14, 3));
      p.drawRect(QRectF(18, 4, 3, 12));
      break;
    case ToolIcon::ZoomWindow:
      p.setPen(muted);
      p.drawRect(QRectF(3, 3, 12, 10));
      p.setPen(accent);
      p.drawEllipse(QRectF(9, 9, 9, 9));
      p.drawLine(QPointF(17, 17), QPointF(21, 21));
      break;
    case ToolIcon::ZoomLast: {
      p.setPen(accent);
      p.drawEllipse(QRectF(7, 5, 11, 11));
      p.drawLine(QPointF(16, 15), QPointF(21, 20));
      QPainterPath arrow;
      arrow.moveTo(3, 9);
      arrow.lineTo(7, 5);
      arrow.lineTo(7, 12);
      p.setPen(ink);
      p.drawPath(arrow);
      break;
    }
    case ToolIcon::PanReset:
      // Four arrows pointing at the centre dot: everything back to the middle.
      p.setPen(ink);
      for (const QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
        // Each arrow runs from 10 to 4 units from the centre, and its barbs open outward, so all
        // four point inward. For d = (1, 0): the tail is (22, 12), the tip (16, 12), and the barbs
        // end at (19, 15) and (19, 9).
        const QPointF tip = QPointF(12, 12) + d * 4, tail = QPointF(12, 12) + d * 10;
        const QPointF side(-d.y(), d.x());
        p.drawLine(tail, tip);
        p.drawLine(tip, tip + d * 3 + side * 3);
        p.drawLine(tip, tip + d * 3 - side * 3);
      }
      p.setPen(Qt::NoPen);
      p.setBrush(kAccent);
      p.drawEllipse(QPointF(12, 12), 2.2, 2.2);
      break;
    case ToolIcon::ArrowUp: PaintArrow(p, QPointF(0, -1)); break;
    case ToolIcon::ArrowDown: PaintArrow(p, QPointF(0, 1)); break;
    case ToolIcon::ArrowLeft: PaintArrow(p, QPointF(-1, 0)); break;
    case ToolIcon::ArrowRight: PaintArrow(p, QPointF(1, 0)); break;
  }
}

QPixmap Render(ToolIcon icon, bool on) {
  QPixmap pixmap(QSize(kSize, kSize) * kScale);
  // A new QPixmap's contents are undefined, so it is cleared to transparent before the strokes go
  // on.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(kScale, kScale);
  Paint(p, icon, on);
  // Painting is finished before the ratio is set and the pixmap is handed out.
  p.end();
  // With ratio 3, the 72-pixel pixmap reports a 24 by 24 logical size, the size the icon is laid
  // out at.
  pixmap.setDevicePixelRatio(kScale);
  return pixmap;
}

}  // namespace

QIcon MakeToolIcon(ToolIcon icon) {
  QIcon result;
  // The unchecked picture goes to Off and the checked one to On; the same pair serves plain
  // buttons, which only ever use Off.
  result.addPixmap(Render(icon, false), QIcon::Normal, QIcon::Off);
  result.addPixmap(Render(icon, true), QIcon::Normal, QIcon::On);
  return result;
}

}  // namespace nvx::ui
