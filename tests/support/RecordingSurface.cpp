// A drawing surface for tests that records every primitive instead of drawing pixels.
#include "support/RecordingSurface.h"

#include <cmath>
#include <utility>

namespace nvx::test {

namespace {
constexpr double kCharacterWidthShare = 0.6;  // fake metrics: width per character / height
}

// Start copies the current pen width, style and draw mode into the new primitive, so each record
// keeps the pen state of the moment it was drawn; the caller then fills in only the geometry.
Primitive RecordingSurface::Start(Primitive::Kind kind, Rgb24 colour) const {
  Primitive p;
  p.kind = kind;
  p.colour = colour;
  p.penWidth = penWidth_;
  p.style = style_;
  p.mode = mode_;
  return p;
}

// The primitive is stored before the hook runs, so a hook that stops the redraw still finds it in
// the list.
void RecordingSurface::Record(Primitive primitive) {
  primitives.push_back(std::move(primitive));
  if (onPrimitive) onPrimitive();
}

void RecordingSurface::Clear(Rgb24 paper) { Record(Start(Primitive::Kind::Clear, paper)); }

void RecordingSurface::Line(double x1, double y1, double x2, double y2, Rgb24 colour) {
  Primitive p = Start(Primitive::Kind::Line, colour);
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  Record(p);
}

void RecordingSurface::SetPixel(double x, double y, Rgb24 colour) {
  Primitive p = Start(Primitive::Kind::Pixel, colour);
  p.x1 = x;
  p.y1 = y;
  Record(p);
}

void RecordingSurface::Circle(double x, double y, double radius, Rgb24 colour) {
  Primitive p = Start(Primitive::Kind::Circle, colour);
  p.x1 = x;
  p.y1 = y;
  p.radius = radius;
  Record(p);
}

void RecordingSurface::TextOut(double x, double y, const std::string& text, Rgb24 colour, const FontSpec& font) {
  Primitive p = Start(Primitive::Kind::Text, colour);
  p.x1 = x;
  p.y1 = y;
  p.text = text;
  p.font = font;
  Record(p);
}

// Example: "abc" at font height -20 uses |height| 20, giving width lround(0.6 × 20 × 3) = 36 and
// height 20; a negative height measures the same as a positive one.
TextSize RecordingSurface::TextExtent(const std::string& text, const FontSpec& font) {
  const double height = std::fabs(font.height);
  return {static_cast<int>(std::lround(kCharacterWidthShare * height * static_cast<double>(text.size()))),
          static_cast<int>(std::lround(height))};
}

// Copies the matches in recording order and returns an empty vector when none match.
std::vector<Primitive> RecordingSurface::Of(Primitive::Kind kind) const {
  std::vector<Primitive> found;
  for (const Primitive& p : primitives) {
    if (p.kind == kind) found.push_back(p);
  }
  return found;
}

}  // namespace nvx::test
