// The pixel canvas every viewport, preview image and printer page is drawn on.
#pragma once

#include <cstdint>
#include <string>

namespace nvx {

// 24-bit colour packed as 0x00BBGGRR.
using Rgb24 = std::uint32_t;

enum class PenStyle {
  Solid = 0,
  Dotted = 2,
  DashDot = 3,
};

enum class DrawMode {
  Copy,
  Invert,  // destination = NOT(destination XOR pen): drawing twice restores the picture
};

// The annotation font as the renderer asks for it.
struct FontSpec {
  std::string face = "Arial";
  double height = 10;     // pixels; negative means character height (as the font convention has it)
  double width = 4.4;     // average character width in pixels
  double escapement = 0;  // tenths of a degree, anticlockwise
};

struct TextSize {
  int width = 0;
  int height = 0;
};

// Coordinates are pixels with y growing downwards. Implementations: the Qt widget and image
// surfaces, the printer page, and a recording surface for tests.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Fills the surface with the paper colour.
  virtual void Clear(Rgb24 paper) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, Rgb24 colour) = 0;
  // One dot of the current pen width.
  virtual void SetPixel(double x, double y, Rgb24 colour) = 0;
  virtual void Circle(double x, double y, double radius, Rgb24 colour) = 0;
  // Text whose top-left corner is at (x, y).
  virtual void TextOut(double x, double y, const std::string& text, Rgb24 colour, const FontSpec& font) = 0;
  virtual TextSize TextExtent(const std::string& text, const FontSpec& font) = 0;

  virtual void SetPenWidth(int pixels) = 0;
  virtual void SetPenStyle(PenStyle style) = 0;
  virtual void SetDrawMode(DrawMode mode) = 0;

  // The picture is complete: show it (a widget) or keep it (an image).
  virtual void Present() {}
};

}  // namespace nvx
