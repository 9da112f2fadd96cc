// A drawing surface on an image: the picture behind a viewport widget, a preview or a PNG.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "display/DrawingSurface.h"

namespace nvx::ui {

class ImageSurface : public DrawingSurface {
 public:
  // `devicePixelRatio` above 1 draws in more device pixels for sharp lines on high-density screens;
  // coordinates stay in logical pixels.
  explicit ImageSurface(QSize size = QSize(1, 1), qreal devicePixelRatio = 1);
  ~ImageSurface() override;

  void Resize(QSize size, qreal devicePixelRatio = 1);
  const QImage& image() const { return image_; }

  int Width() const override { return size_.width(); }
  int Height() const override { return size_.height(); }
  void Clear(Rgb24 paper) override;
  void Line(double x1, double y1, double x2, double y2, Rgb24 colour) override;
  void SetPixel(double x, double y, Rgb24 colour) override;
  void Circle(double x, double y, double radius, Rgb24 colour) override;
  void TextOut(double x, double y, const std::string& text, Rgb24 colour, const FontSpec& font) override;
  TextSize TextExtent(const std::string& text, const FontSpec& font) override;
  void SetPenWidth(int pixels) override;
  void SetPenStyle(PenStyle style) override;
  void SetDrawMode(DrawMode mode) override;
  // Ends painting so that the image can be shown or saved.
  void Present() override {
    Flush();
    painter_.reset();
  }

 private:
  QPainter& Painter();
  QPen MakePen(Rgb24 colour) const;
  // Sets the pen for `colour` only when it differs from the one in use: a redraw draws
  // hundreds of thousands of chords, mostly in few colours.
  void UsePen(Rgb24 colour);
  // Draws the lines collected since the pen last changed, in one call.
  void Flush();
  QFont MakeFont(const FontSpec& font) const;

  QSize size_;
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  DrawMode drawMode_ = DrawMode::Copy;
  bool penValid_ = false;
  Rgb24 penColour_ = 0;
  std::vector<QLine> pending_;
};

QColor ToQColor(Rgb24 colour);

}  // namespace nvx::ui
