// A drawing surface for view tests: a fixed size, text sizes from the font's character width,
// and a record of the lines drawn.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "display/DrawingSurface.h"

namespace nvx::test {

class ViewFakeSurface : public DrawingSurface {
 public:
  ViewFakeSurface(int width, int height) : width_(width), height_(height) {}

  struct DrawnLine {
    double x1, y1, x2, y2;
    Rgb24 colour;
    DrawMode mode;
  };
  std::vector<DrawnLine> lines;
  std::vector<std::string> texts;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear(Rgb24) override {}
  void Line(double x1, double y1, double x2, double y2, Rgb24 colour) override {
    lines.push_back({x1, y1, x2, y2, colour, mode_});
  }
  void SetPixel(double, double, Rgb24) override {}
  void Circle(double, double, double, Rgb24) override {}
  void TextOut(double, double, const std::string& text, Rgb24, const FontSpec&) override { texts.push_back(text); }
  // Every character is the font's average width wide and the font's height tall.
  TextSize TextExtent(const std::string& text, const FontSpec& font) override {
    return {static_cast<int>(std::lround(static_cast<double>(text.size()) * std::fabs(font.width))),
            static_cast<int>(std::lround(std::fabs(font.height)))};
  }
  void SetPenWidth(int) override {}
  void SetPenStyle(PenStyle) override {}
  void SetDrawMode(DrawMode mode) override { mode_ = mode; }

 private:
  int width_, height_;
  DrawMode mode_ = DrawMode::Copy;
};

}  // namespace nvx::test
