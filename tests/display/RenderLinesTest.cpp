// Lines clipped to the viewport's circle, arcs chorded within the allowed sagitta, endpoint dots.
#include <gtest/gtest.h>

#include <cmath>

#include "core/NumericLibrary.h"
#include "display/LineDrawing.h"
#include "RenderTestFixture.h"

namespace nvx {
namespace {

using test::Distance;
using test::Primitive;
using test::RenderTest;

constexpr Rgb24 kRed = 0x0000FF;
// The circle through the corners of the 200 x 100 viewport: centre (100, 50), radius sqrt(12500).
constexpr double kClipCentreX = 100, kClipCentreY = 50;
const double kClipRadius = std::sqrt(12500.0);

class RenderLinesTest : public RenderTest {};

TEST_F(RenderLinesTest, SegmentsReachingFarOutsideAreClippedToTheCornerCircle) {
  struct Case {
    const char* what;
    Point3 a, b;  // drawing units; pixel = (x, 100 - y)
    double x1, y1, x2, y2;
  };
  const double r = kClipRadius;
  const Case cases[] = {
      {"both ends far outside", {-1e6, 50, 0}, {1e6, 50, 0}, 100 - r, 50, 100 + r, 50},
      {"second end far outside", {50, 50, 0}, {1e6, 50, 0}, 50, 50, 100 + r, 50},
      {"first end far outside", {-1e9, 50, 0}, {150, 50, 0}, 100 - r, 50, 150, 50},
      {"ends inside the circle's square are kept", {-5, 30, 0}, {205, 70, 0}, -5, 70, 205, 30},
  };
  for (const Case& c : cases) {
    surface.primitives.clear();
    RenderTarget target = Target();
    DrawLine3D(target, c.a, c.b, kRed);
    const auto lines = surface.Lines();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NEAR(lines[0].x1, c.x1, 1e-6) << c.what;
    EXPECT_NEAR(lines[0].y1, c.y1, 1e-6) << c.what;
    EXPECT_NEAR(lines[0].x2, c.x2, 1e-6) << c.what;
    EXPECT_NEAR(lines[0].y2, c.y2, 1e-6) << c.what;
    const auto pixels = surface.Of(Primitive::Kind::Pixel);
    ASSERT_EQ(pixels.size(), 1u) << c.what << ": the last pixel of the line";
    EXPECT_NEAR(pixels[0].x1, c.x2, 1e-6) << c.what;
  }
}

TEST_F(RenderLinesTest, ObliqueLineFarOutsideEndsOnTheCircleAlongTheLine) {
  // Pixel line x + y = 100 from (-1e7, 1e7 + 100) to (1e7, -1e7 + 100).
  RenderTarget target = Target();
  DrawLine3D(target, {-1e7, -1e7, 0}, {1e7, 1e7, 0}, kRed);
  const auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 1u);
  const Primitive& line = lines[0];
  for (const auto& [x, y] : {std::pair{line.x1, line.y1}, std::pair{line.x2, line.y2}}) {
    EXPECT_NEAR(Distance(x, y, kClipCentreX, kClipCentreY), kClipRadius, 1e-6);
    EXPECT_NEAR(x + y, 100, 1e-6) << "on the original line";
    EXPECT_LE(std::fabs(x), 32757);
    EXPECT_LE(std::fabs(y), 32757);
  }
  // Centre 35.355 from the line, so the chord is 2 * sqrt(12500 - 1250) long; drawn in order.
  EXPECT_NEAR(Distance(line.x1, line.y1, line.x2, line.y2), 2 * std::sqrt(11250.0), 1e-6);
  EXPECT_LT(line.x1, line.x2);
}

TEST_F(RenderLinesTest, LinesThatCannotShowAreNotDrawn) {
  const std::pair<Point3, Point3> cases[] = {
      {{-50, 10, 0}, {-10, 90, 0}},       // both left of the viewport
      {{10, 150, 0}, {190, 1e6, 0}},      // both above
      {{-1000, -200, 0}, {300, 1100, 0}},  // spans the viewport's box but misses the circle
  };
  for (const auto& [a, b] : cases) {
    RenderTarget target = Target();
    DrawLine3D(target, a, b, kRed);
  }
  EXPECT_TRUE(surface.primitives.empty());
}

TEST_F(RenderLinesTest, EndpointDotsFollowTheFlagAndTheThickStyle) {
  ws.views.endpointsVisible = true;
  RenderTarget target = Target();
  DrawLine3D(target, {10, 10, 0}, {20, 10, 0}, kRed);
  state.styledThick = true;
  DrawLine3D(target, {10, 20, 0}, {20, 20, 0}, kRed);
  DrawLine3D(target, {10, 30, 0}, {20, 30, 0}, kRed, EndMarks::Never);
  const auto pixels = surface.Of(Primitive::Kind::Pixel);
  // Each line: its last pixel (width 1), then two dots; the last line has only its last pixel.
  ASSERT_EQ(pixels.size(), 7u);
  EXPECT_EQ(pixels[1].penWidth, 3);
  EXPECT_EQ(pixels[2].penWidth, 3);
  EXPECT_EQ(pixels[4].penWidth, 5);
  EXPECT_EQ(pixels[5].penWidth, 5);
  EXPECT_EQ(pixels[6].penWidth, 1);
  EXPECT_EQ(surface.PenWidth(), 1);
}

// The vertices of the chords of an arc, in drawing order.
std::vector<std::pair<double, double>> Vertices(const std::vector<Primitive>& lines) {
  std::vector<std::pair<double, double>> points;
  if (lines.empty()) return points;
  points.emplace_back(lines[0].x1, lines[0].y1);
  for (const Primitive& line : lines) points.emplace_back(line.x2, line.y2);
  return points;
}

TEST_F(RenderLinesTest, TenPixelCircleHasSixteenChordsAndCloses) {
  // delta = angle of (9.75, 2 sqrt(100 - 9.75^2)) = 0.42767 rad; round(2 pi / delta + 1) = 16.
  RenderTarget target = Target();
  EXPECT_EQ(DrawArc3D(target, 100, 50, 0, 0, 360, 10, kRed), 16);
  const auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 16u);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    EXPECT_NEAR(lines[k].x1, lines[k - 1].x2, 1e-9);
    EXPECT_NEAR(lines[k].y1, lines[k - 1].y2, 1e-9);
  }
  EXPECT_NEAR(lines.front().x1, 110, 1e-9);
  EXPECT_NEAR(lines.back().x2, 110, 1e-9);
  EXPECT_NEAR(lines.back().y2, 50, 1e-9);
}

TEST_F(RenderLinesTest, CircleSmallerThanTheSagittaIsOneChord) {
  SetView(0, 0.01f, 100, 50);  // radius 10 is 0.1 pixels
  RenderTarget target = Target();
  EXPECT_EQ(DrawArc3D(target, 0, 0, 0, 0, 360, 10, kRed), 1);
  EXPECT_EQ(surface.Lines().size(), 1u);
}

TEST_F(RenderLinesTest, NegativeRadiusRunsClockwise) {
  // Centre pixel (100, 50); from 90 degrees (pixel (100, 40)) clockwise to 0 (pixel (110, 50)).
  RenderTarget target = Target();
  DrawArc3D(target, 100, 50, 0, 90, 0, -10, kRed);
  const auto points = Vertices(surface.Lines());
  ASSERT_GE(points.size(), 3u);
  EXPECT_NEAR(points.front().first, 100, 1e-9);
  EXPECT_NEAR(points.front().second, 40, 1e-9);
  EXPECT_NEAR(points.back().first, 110, 1e-9);
  EXPECT_NEAR(points.back().second, 50, 1e-9);
  for (const auto& [x, y] : points) {
    EXPECT_GE(x, 100 - 1e-9) << "stays in the quadrant through 45 degrees";
    EXPECT_LE(y, 50 + 1e-9);
  }
  bool through45 = false;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const double before = points[k - 1].first - 100, after = points[k].first - 100;
    if (before <= 7.0710678 + 1e-9 && after >= 7.0710678 - 1e-9) through45 = true;
  }
  EXPECT_TRUE(through45);
}

TEST_F(RenderLinesTest, EveryChordStaysWithinTheArcDrawStep) {
  struct Case {
    double radiusPixels, step, start, end;
  };
  const Case cases[] = {{10, 0.25, 0, 360}, {300, 0.25, 0, 360}, {37.5, 1, 10, 100},
                        {2000, 0.1, 70, 110}, {3, 0.5, 0, 360}, {45, 0.05, 300, 30}};
  for (const Case& c : cases) {
    surface.primitives.clear();
    ws.options.ArcDrawStep = c.step;
    SetView(0, 2, 0, kHeight);  // radius in drawing units is half the pixels
    RenderTarget target = Target();
    // Centre pixel (100, 50 + r) so the arc's bottom passes through the viewport.
    const double cy = (kHeight - 50 - c.radiusPixels) / 2;
    DrawArc3D(target, 50, cy, 0, c.start, c.end, c.radiusPixels / 2, kRed);
    const auto lines = surface.Lines();
    ASSERT_FALSE(lines.empty()) << c.radiusPixels;
    for (const Primitive& line : lines) {
      const double mx = (line.x1 + line.x2) / 2, my = (line.y1 + line.y2) / 2;
      const double px = 100, py = 50 + c.radiusPixels;
      EXPECT_NEAR(Distance(line.x1, line.y1, px, py), c.radiusPixels, 1e-6);
      EXPECT_LE(c.radiusPixels - Distance(mx, my, px, py), c.step + 1e-9) << c.radiusPixels;
    }
  }
}

TEST_F(RenderLinesTest, HugeArcSkipsPointsBeyondTheDeviceRangeAndChordsOutsideTheMargin) {
  // Radius 20000 pixels around pixel (100, 20050): its top passes through the viewport centre,
  // its bottom half lies beyond 32757.
  RenderTarget target = Target();
  DrawArc3D(target, 100, -19950, 0, 0, 360, 20000, kRed);
  const auto lines = surface.Lines();
  ASSERT_FALSE(lines.empty());
  bool crossesViewport = false;
  for (const Primitive& line : lines) {
    EXPECT_GE(line.x1, -1000);
    EXPECT_LE(line.x1, kWidth + 1000);
    EXPECT_GE(line.y1, -1000);
    EXPECT_LE(line.y1, kHeight + 1000);
    EXPECT_LE(std::fabs(line.x2), 32757);
    EXPECT_LE(std::fabs(line.y2), 32757);
    if (std::fabs(line.y1 - 50) < 1 && line.x1 > 0 && line.x1 < kWidth) crossesViewport = true;
  }
  EXPECT_TRUE(crossesViewport);
}

TEST_F(RenderLinesTest, BrokenStylesHalveTheChords) {
  state.styledBroken = true;
  RenderTarget target = Target();
  EXPECT_EQ(DrawArc3D(target, 100, 50, 0, 0, 360, 10, kRed), 8);
  surface.primitives.clear();
  EXPECT_EQ(DrawArc3D(target, 100, 50, 0, 0, 360, 0.01, kRed), 1) << "one chord never halves to none";
}

TEST_F(RenderLinesTest, ArcEndpointDots) {
  ws.views.endpointsVisible = true;
  RenderTarget target = Target();
  DrawArc3D(target, 100, 50, 0, 0, 90, 10, kRed);
  const auto pixels = surface.Of(Primitive::Kind::Pixel);
  ASSERT_EQ(pixels.size(), 3u);  // the end pixel, then the start and end dots
  EXPECT_NEAR(pixels[1].x1, 110, 1e-9);
  EXPECT_NEAR(pixels[1].y1, 50, 1e-9);
  EXPECT_EQ(pixels[1].penWidth, 3);
  EXPECT_NEAR(pixels[2].x1, 100, 1e-9);
  EXPECT_NEAR(pixels[2].y1, 40, 1e-9);
}

}  // namespace
}  // namespace nvx
