// The printer's surface as the renderer sees it while a page is drawn: the picture's size on
// the page, and nothing of the screen's paper or presenting.
#pragma once

#include "display/DrawingSurface.h"

namespace nvx {

class PrintPageSurface : public DrawingSurface {
 public:
  // The picture covers `width` x `height` printer units of `page`, from its top-left corner.
  PrintPageSurface(DrawingSurface& page, int width, int height) : page_(page), width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // The sheet is never filled: the screen's paper colour is not printed.
  void Clear(Rgb24) override {}
  void Line(double x1, double y1, double x2, double y2, Rgb24 colour) override { page_.Line(x1, y1, x2, y2, colour); }
  void SetPixel(double x, double y, Rgb24 colour) override { page_.SetPixel(x, y, colour); }
  void Circle(double x, double y, double radius, Rgb24 colour) override { page_.Circle(x, y, radius, colour); }
  void TextOut(double x, double y, const std::string& text, Rgb24 colour, const FontSpec& font) override {
    page_.TextOut(x, y, text, colour, font);
  }
  TextSize TextExtent(const std::string& text, const FontSpec& font) override { return page_.TextExtent(text, font); }
  void SetPenWidth(int pixels) override { page_.SetPenWidth(pixels); }
  void SetPenStyle(PenStyle style) override { page_.SetPenStyle(style); }
  void SetDrawMode(DrawMode mode) override { page_.SetDrawMode(mode); }
  // The page is finished by ending the document, not by presenting a picture.
  void Present() override {}

 private:
  DrawingSurface& page_;
  int width_, height_;
};

}  // namespace nvx
