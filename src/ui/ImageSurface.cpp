#include "ui/ImageSurface.h"

#include <QFontMetrics>
#include <cmath>

#include "ui/Latin1.h"

namespace nvx::ui {

QColor ToQColor(Rgb24 colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

ImageSurface::ImageSurface(QSize size, qreal devicePixelRatio) { Resize(size, devicePixelRatio); }

ImageSurface::~ImageSurface() = default;

void ImageSurface::Resize(QSize size, qreal devicePixelRatio) {
  painter_.reset();
  size_ = size.expandedTo(QSize(1, 1));
  image_ = QImage(size_ * devicePixelRatio, QImage::Format_RGB32);
  image_.setDevicePixelRatio(devicePixelRatio);
  image_.fill(Qt::white);
}

QPainter& ImageSurface::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    penValid_ = false;
    SetDrawMode(drawMode_);
  }
  return *painter_;
}

namespace {

// Thin solid lines straight into the pixels: a full redraw of a large drawing is hundreds of
// thousands of chords a few pixels long, where the painter's per-line cost dominates. Every
// pixel is checked against the image, so lines may run past its edges.
void RasteriseLines(QImage& image, const std::vector<QLine>& lines, QRgb colour, qreal ratio) {
  const int width = image.width();
  const int height = image.height();
  const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  auto* pixels = reinterpret_cast<QRgb*>(image.bits());
  for (const QLine& line : lines) {
    int x = static_cast<int>(line.x1() * ratio), y = static_cast<int>(line.y1() * ratio);
    const int x2 = static_cast<int>(line.x2() * ratio), y2 = static_cast<int>(line.y2() * ratio);
    const int dx = std::abs(x2 - x), dy = -std::abs(y2 - y);
    const int sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * stride + x] = colour;
      if (x == x2 && y == y2) break;
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x += sx;
      }
      if (twice <= dx) {
        error += dx;
        y += sy;
      }
    }
  }
}

}  // namespace

void ImageSurface::Flush() {
  if (pending_.empty() || !painter_) return;
  if (penWidth_ <= 1 && penStyle_ == PenStyle::Solid && drawMode_ == DrawMode::Copy) {
    RasteriseLines(image_, pending_, ToQColor(penColour_).rgb(), image_.devicePixelRatio());
  } else {
    painter_->drawLines(pending_.data(), static_cast<int>(pending_.size()));
  }
  pending_.clear();
}

void ImageSurface::UsePen(Rgb24 colour) {
  QPainter& p = Painter();
  if (penValid_ && penColour_ == colour) return;
  Flush();
  p.setPen(MakePen(colour));
  penColour_ = colour;
  penValid_ = true;
}

QPen ImageSurface::MakePen(Rgb24 colour) const {
  QPen pen(ToQColor(colour), penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (penStyle_ == PenStyle::Dotted) pen.setStyle(Qt::DotLine);
  if (penStyle_ == PenStyle::DashDot) pen.setStyle(Qt::DashDotLine);
  if (penWidth_ <= 1) {
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
  }
  return pen;
}

QFont ImageSurface::MakeFont(const FontSpec& font) const {
  QFont qfont(QString::fromStdString(font.face));
  // A negative height is the character height; a positive one the cell height. Either way
  // the pixel size is its magnitude, at least one pixel.
  qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(std::fabs(font.height)))));
  return qfont;
}

void ImageSurface::Clear(Rgb24 paper) {
  pending_.clear();
  QPainter& p = Painter();
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRect(QPoint(0, 0), size_), ToQColor(paper));
  p.restore();
}

void ImageSurface::Line(double x1, double y1, double x2, double y2, Rgb24 colour) {
  UsePen(colour);
  // Lines of one pen are collected and drawn together: one call per colour run instead of one
  // per chord keeps a full redraw of a large drawing fast.
  // Whole pixels: the raster engine's fastest path for thin lines.
  pending_.emplace_back(static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                        static_cast<int>(std::floor(x2)), static_cast<int>(std::floor(y2)));
  if (drawMode_ == DrawMode::Invert || pending_.size() >= 4096) Flush();
}

void ImageSurface::SetPixel(double x, double y, Rgb24 colour) {
  if (penWidth_ <= 1 && penStyle_ == PenStyle::Solid && drawMode_ == DrawMode::Copy) {
    // A one-pixel line: drawn with the lines of the same pen.
    Line(x, y, x, y, colour);
    return;
  }
  QPainter& p = Painter();
  Flush();
  QPen pen = MakePen(colour);
  pen.setStyle(Qt::SolidLine);
  if (penWidth_ <= 1) pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  penValid_ = false;
  p.drawPoint(QPointF(std::floor(x) + 0.5, std::floor(y) + 0.5));
}

void ImageSurface::Circle(double x, double y, double radius, Rgb24 colour) {
  UsePen(colour);
  Flush();
  QPainter& p = *painter_;
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(x + 0.5, y + 0.5), radius, radius);
}

void ImageSurface::TextOut(double x, double y, const std::string& text, Rgb24 colour, const FontSpec& font) {
  QPainter& p = Painter();
  Flush();
  const QFont qfont = MakeFont(font);
  p.setFont(qfont);
  p.setPen(ToQColor(colour));
  penValid_ = false;
  const QFontMetricsF metrics(qfont);
  p.save();
  p.translate(x, y);
  p.rotate(-font.escapement / 10.0);
  p.drawText(QPointF(0, metrics.ascent()), FromBytes(text));
  p.restore();
}

TextSize ImageSurface::TextExtent(const std::string& text, const FontSpec& font) {
  const QFontMetrics metrics(MakeFont(font));
  return {metrics.horizontalAdvance(FromBytes(text)), metrics.height()};
}

void ImageSurface::SetPenWidth(int pixels) {
  if (std::max(1, pixels) != penWidth_) {
    Flush();
    penValid_ = false;
  }
  penWidth_ = std::max(1, pixels);
}

void ImageSurface::SetPenStyle(PenStyle style) {
  if (style != penStyle_) {
    Flush();
    penValid_ = false;
  }
  penStyle_ = style;
}

void ImageSurface::SetDrawMode(DrawMode mode) {
  Flush();
  drawMode_ = mode;
  if (!painter_) return;
  // NOT(destination XOR pen): drawing the same thing twice gives the picture back.
  painter_->setCompositionMode(mode == DrawMode::Invert ? QPainter::RasterOp_NotSourceXorDestination
                                                        : QPainter::CompositionMode_Source);
}

}  // namespace nvx::ui
