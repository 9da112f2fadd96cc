// A drawing surface for tests that records every primitive instead of drawing pixels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display/DrawingSurface.h"

namespace nvx::test {

struct Primitive {
  enum class Kind { Clear, Line, Pixel, Circle, Text };
  Kind kind = Kind::Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Line: both ends; Pixel, Circle, Text: (x1, y1)
  double radius = 0;                      // Circle
  Rgb24 colour = 0;
  int penWidth = 1;
  PenStyle style = PenStyle::Solid;
  DrawMode mode = DrawMode::Copy;
  std::string text;  // Text
  FontSpec font;     // Text
};

class RecordingSurface : public DrawingSurface {
 public:
  RecordingSurface(int width, int height) : width_(width), height_(height) {}

  std::vector<Primitive> primitives;
  int presented = 0;
  // Called after each recorded primitive; a test can stop a redraw from here.
  std::function<void()> onPrimitive;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear(Rgb24 paper) override;
  void Line(double x1, double y1, double x2, double y2, Rgb24 colour) override;
  void SetPixel(double x, double y, Rgb24 colour) override;
  void Circle(double x, double y, double radius, Rgb24 colour) override;
  void TextOut(double x, double y, const std::string& text, Rgb24 colour, const FontSpec& font) override;
  // Fake metrics: each character 0.6 x |font height| wide, the text |font height| high.
  TextSize TextExtent(const std::string& text, const FontSpec& font) override;
  void SetPenWidth(int pixels) override { penWidth_ = pixels; }
  void SetPenStyle(PenStyle style) override { style_ = style; }
  void SetDrawMode(DrawMode mode) override { mode_ = mode; }
  void Present() override { ++presented; }

  int PenWidth() const { return penWidth_; }
  PenStyle Style() const { return style_; }
  DrawMode Mode() const { return mode_; }

  // The recorded primitives of one kind, in order.
  std::vector<Primitive> Of(Primitive::Kind kind) const;
  std::vector<Primitive> Lines() const { return Of(Primitive::Kind::Line); }

 private:
  Primitive Start(Primitive::Kind kind, Rgb24 colour) const;
  void Record(Primitive primitive);

  int width_, height_;
  int penWidth_ = 1;
  PenStyle style_ = PenStyle::Solid;
  DrawMode mode_ = DrawMode::Copy;
};

}  // namespace nvx::test
