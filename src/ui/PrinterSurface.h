// A drawing surface on a printer's painter, in printer units with pen widths in device pixels.
#pragma once

#include <QFont>
#include <QPainter>
#include <algorithm>

#include "display/DrawingSurface.h"

namespace nvx::ui {

class PrinterSurface : public DrawingSurface {
 public:
  // Draws with `painter`, already begun on the printer, whose device pixels are
  // `unitsPerPixelX` x `unitsPerPixelY` printer units; the painter is scaled to those units.
  // The page is `width` x `height` units.
  PrinterSurface(QPainter& painter, double unitsPerPixelX, double unitsPerPixelY, int width, int height);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear(Rgb24 paper) override;
  void Line(double x1, double y1, double x2, double y2, Rgb24 colour) override;
  void SetPixel(double x, double y, Rgb24 colour) override;
  void Circle(double x, double y, double radius, Rgb24 colour) override;
  void TextOut(double x, double y, const std::string& text, Rgb24 colour, const FontSpec& font) override;
  TextSize TextExtent(const std::string& text, const FontSpec& font) override;
  void SetPenWidth(int pixels) override { penWidth_ = std::max(1, pixels); }
  void SetPenStyle(PenStyle style) override { penStyle_ = style; }
  // A page is only ever drawn on: the invert mode of the screen has no meaning on paper.
  void SetDrawMode(DrawMode) override {}

 private:
  QPen MakePen(Rgb24 colour) const;
  QFont MakeFont(const FontSpec& font) const;

  QPainter& painter_;
  double unitsPerPixelX_;
  int width_, height_;
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
};

}  // namespace nvx::ui
