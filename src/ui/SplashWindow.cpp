/*
 * Draws a fixed 480 by 280 frameless, always-on-top splash window centred on the primary screen.
 * It paints a dark gradient, a plate with an orange cut outline, the title, and the version given
 * to the constructor. The version is kept in `version_` for painting. Any mouse press hides the
 * window.
 */
#include "ui/SplashWindow.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace nvx::ui {

SplashWindow::SplashWindow(const QString& version, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), version_(version) {
  setObjectName("frmSplash");
  setFixedSize(480, 280);
  setCursor(Qt::WaitCursor);
  // Moving by the difference of the two centres puts the window in the middle of the usable area:
  // with an available centre of (960, 540) and rect().center() of (239, 139), the top-left lands
  // at (721, 401). With no primary screen the window stays where Qt places it.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor(34, 47, 62));
  sky.setColorAt(1, QColor(14, 20, 28));
  p.fillRect(rect(), sky);

  // A plate with a part being burned out of it: outline, hole, and the torch's spark.
  p.setPen(QPen(QColor(120, 135, 150), 2));
  p.setBrush(QColor(58, 66, 76));
  p.drawRect(QRectF(300, 60, 150, 110));
  QPen cut(QColor(255, 150, 40), 2.5, Qt::SolidLine, Qt::RoundCap);
  p.setPen(cut);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(320, 78, 110, 74), 16, 16);
  p.drawEllipse(QPointF(375, 115), 14, 14);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 230, 160));
  p.drawEllipse(QPointF(430, 110), 4, 4);

  p.setPen(Qt::white);
  QFont title = font();
  title.setPointSizeF(title.pointSizeF() * 2.0);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRectF(28, 60, 260, 60), Qt::AlignLeft | Qt::AlignVCenter, "Geometry NVX-V3");
  QFont small = font();
  p.setFont(small);
  p.setPen(QColor(200, 210, 220));
  p.drawText(QRectF(28, 120, 260, 24), Qt::AlignLeft, "Burning geometry and toolpaths");
  // Both texts use the same strip 48 pixels above the bottom; only the alignment differs, so the
  // version sits at the left end and "Loading..." at the right end of one line.
  p.drawText(QRectF(28, height() - 48, width() - 56, 24), Qt::AlignLeft, "Version " + version_);
  p.drawText(QRectF(28, height() - 48, width() - 56, 24), Qt::AlignRight, "Loading...");
}

void SplashWindow::mousePressEvent(QMouseEvent*) { hide(); }

}  // namespace nvx::ui
