// A drawing surface on a printer's painter, in printer units with pen widths in device pixels.
#include "ui/PrinterSurface.h"

#include <QFontMetricsF>
#include <cmath>

#include "ui/ImageSurface.h"
#include "ui/Latin1.h"

namespace nvx::ui {

PrinterSurface::PrinterSurface(QPainter& painter, double unitsPerPixelX, double unitsPerPixelY, int width,
                               int height)
    : painter_(painter), unitsPerPixelX_(unitsPerPixelX), width_(width), height_(height) {
  // Callers pass twips; at 2.4 units per pixel the scale is 1/2.4, so 2400 units land on device
  // pixel 1000. The painter keeps this transform for the rest of the document.
  painter_.scale(1 / unitsPerPixelX, 1 / unitsPerPixelY);
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setBrush(Qt::NoBrush);
}

QPen PrinterSurface::MakePen(Rgb24 colour) const {
  // The width is in device pixels, so it is multiplied back into units before the scale shrinks
  // it, e.g. 2 px × 2.4 = 4.8 units, which becomes 2 device pixels; the X factor is used on both
  // axes.
  QPen pen(ToQColor(colour), penWidth_ * unitsPerPixelX_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (penStyle_ == PenStyle::Dotted) pen.setStyle(Qt::DotLine);
  if (penStyle_ == PenStyle::DashDot) pen.setStyle(Qt::DashDotLine);
  return pen;
}

// Sizes are printer units: the painter's scale takes them to device pixels, as it does the
// coordinates, so a font's pixel size is given in units too.
QFont PrinterSurface::MakeFont(const FontSpec& font) const {
  QFont qfont(QString::fromStdString(font.face));
  // A negative height gives the same size, and anything under one unit becomes 1, e.g. -240 → 240
  // and 0.3 → 1.
  qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(std::fabs(font.height)))));
  return qfont;
}

void PrinterSurface::Clear(Rgb24 paper) {
  painter_.fillRect(QRectF(0, 0, width_, height_), ToQColor(paper));
}

void PrinterSurface::Line(double x1, double y1, double x2, double y2, Rgb24 colour) {
  painter_.setPen(MakePen(colour));
  painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PrinterSurface::SetPixel(double x, double y, Rgb24 colour) {
  QPen pen = MakePen(colour);
  // A single point is always drawn with a solid line, whatever pen style is set.
  pen.setStyle(Qt::SolidLine);
  painter_.setPen(pen);
  painter_.drawPoint(QPointF(x, y));
}

void PrinterSurface::Circle(double x, double y, double radius, Rgb24 colour) {
  painter_.setPen(MakePen(colour));
  painter_.drawEllipse(QPointF(x, y), radius, radius);
}

void PrinterSurface::TextOut(double x, double y, const std::string& text, Rgb24 colour, const FontSpec& font) {
  // Binding the font to the device gives metrics at the printer's resolution.
  const QFont qfont(MakeFont(font), painter_.device());
  painter_.setFont(qfont);
  painter_.setPen(ToQColor(colour));
  const QFontMetricsF metrics(qfont, painter_.device());
  // save and restore keep the translation and rotation from reaching later drawing.
  painter_.save();
  painter_.translate(x, y);
  // Escapement is in tenths of a degree, counter-clockwise; Qt turns clockwise with y pointing
  // down, hence the sign, so 900 gives -90° and text running upward.
  painter_.rotate(-font.escapement / 10.0);
  // The offset by the ascent makes (x, y) the text's top-left corner rather than its baseline.
  painter_.drawText(QPointF(0, metrics.ascent()), FromBytes(text));
  painter_.restore();
}

TextSize PrinterSurface::TextExtent(const std::string& text, const FontSpec& font) {
  const QFontMetricsF metrics(MakeFont(font), painter_.device());
  // Both sizes are rounded to whole printer units.
  return {static_cast<int>(std::lround(metrics.horizontalAdvance(FromBytes(text)))),
          static_cast<int>(std::lround(metrics.height()))};
}

}  // namespace nvx::ui
