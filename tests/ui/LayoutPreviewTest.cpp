// The layout preview canvas drawn headless: its fit, the rapid cross, lines, arcs in both
// directions, the axes, the paper colour rule and the extents it gathers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/ConsoleColours.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/LayoutPreview.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

using test::Primitive;

constexpr Rgb24 kGrey = Rgb(192, 192, 192);  // console colour 7

class LayoutPreviewTest : public ::testing::Test {
 protected:
  LayoutPreviewTest() {
    ws.user.colours.rgb[ScreenColours::kPaper - ScreenColours::kFirst] = kGrey;
    ws.options.GravityField = 8;
    // A 200 x 100 rectangle on a 400 x 300 canvas: 0.95 of the scale 2 that fits it across,
    // so 1.9; its centre (100, 50) at the canvas centre (200, 150): the origin at (10, 245).
    preview.Fit(0, 200, 0, 100);
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  test::RecordingSurface surface{400, 300};
  LayoutPreview preview{ws, surface};
};

TEST_F(LayoutPreviewTest, FitsTheRectangleToTheCanvasCentre) {
  EXPECT_DOUBLE_EQ(preview.View().scale, 1.9);
  EXPECT_DOUBLE_EQ(preview.View().offsetX, 10);
  EXPECT_DOUBLE_EQ(preview.View().offsetY, 245);
  EXPECT_DOUBLE_EQ(preview.View().pickRadius, 8 / 1.9);
  // A rectangle of no width fits by its height alone: 300 / 100 * 0.95.
  preview.Fit(50, 50, 0, 100);
  EXPECT_DOUBLE_EQ(preview.View().scale, 2.85);
  EXPECT_DOUBLE_EQ(preview.View().offsetX, 200 - 2.85 * 50);
}

TEST_F(LayoutPreviewTest, ALineEndsWithItsLastPixel) {
  preview.Line(0, 0, 200, 100, 0, 0, 4);
  ASSERT_EQ(surface.primitives.size(), 2u);
  const Primitive& line = surface.primitives[0];
  EXPECT_EQ(line.kind, Primitive::Kind::Line);
  EXPECT_DOUBLE_EQ(line.x1, 10);
  EXPECT_DOUBLE_EQ(line.y1, 245);
  EXPECT_DOUBLE_EQ(line.x2, 390);
  EXPECT_DOUBLE_EQ(line.y2, 55);
  EXPECT_EQ(line.colour, kConsoleColours[4]);
  EXPECT_EQ(surface.primitives[1].kind, Primitive::Kind::Pixel);
  EXPECT_DOUBLE_EQ(surface.primitives[1].x1, 390);
  EXPECT_EQ(preview.Extents().xmin, 0);
  EXPECT_EQ(preview.Extents().ymax, 100);
}

// (100, 50) is at pixel (200, 150): a cross three pixels across and up, its centre in the paper.
TEST_F(LayoutPreviewTest, ARapidIsASmallCrossWithAHollowCentre) {
  preview.Rapid(100, 50, 0, 1);
  ASSERT_EQ(surface.primitives.size(), 3u);
  const Primitive& across = surface.primitives[0];
  const Primitive& up = surface.primitives[1];
  EXPECT_EQ(std::vector<double>({across.x1, across.y1, across.x2, across.y2}), std::vector<double>({199, 150, 202, 150}));
  EXPECT_EQ(std::vector<double>({up.x1, up.y1, up.x2, up.y2}), std::vector<double>({200, 151, 200, 148}));
  EXPECT_EQ(across.colour, kConsoleColours[1]);
  EXPECT_EQ(surface.primitives[2].kind, Primitive::Kind::Pixel);
  EXPECT_EQ(surface.primitives[2].colour, kGrey);
  EXPECT_EQ(preview.Extents().xmin, 100);
  EXPECT_EQ(preview.Extents().xmax, 100);
}

TEST_F(LayoutPreviewTest, TheColourOfThePaperDrawsInTheNextOne) {
  preview.Line(0, 0, 10, 0, 0, 0, 7);
  EXPECT_EQ(surface.primitives[0].colour, kConsoleColours[8]);
  ws.user.colours.rgb[ScreenColours::kPaper - ScreenColours::kFirst] = kConsoleColours[15];
  preview.Line(0, 0, 10, 0, 0, 0, 15);
  EXPECT_EQ(surface.Lines().back().colour, kConsoleColours[0]);
}

// The chord ends of an arc of radius 50 about (100, 50), as pixels about (200, 150).
std::vector<std::pair<double, double>> ChordEnds(const test::RecordingSurface& surface) {
  std::vector<std::pair<double, double>> ends;
  for (const Primitive& line : surface.Lines()) {
    if (ends.empty()) ends.emplace_back(line.x1 - 200, 150 - line.y1);
    ends.emplace_back(line.x2 - 200, 150 - line.y2);
  }
  return ends;
}

TEST_F(LayoutPreviewTest, ArcsRunTheirWayRoundFromTheFirstAngle) {
  struct Case {
    const char* name;
    double from, to, radius;
    double sweep;  // degrees, positive anticlockwise
  };
  const Case cases[] = {
      {"anticlockwise_quarter", 0, 90, 50, 90},
      {"anticlockwise_past_360", 270, 90, 50, 180},
      {"clockwise_quarter", 90, 0, -50, -90},
      {"clockwise_the_long_way", 0, 90, -50, -270},
      {"equal_angles_full_circle", 30, 30, 50, 360},
      {"equal_angles_full_circle_clockwise", 30, 30, -50, -360},
  };
  const double r = 50 * 1.9;  // pixels
  for (const Case& c : cases) {
    surface.primitives.clear();
    preview.Arc(100, 50, 0, c.from, c.to, c.radius, 2);
    const auto ends = ChordEnds(surface);
    ASSERT_GE(ends.size(), 3u) << c.name;
    const double start = c.from * kPi / 180, end = (c.from + c.sweep) * kPi / 180;
    EXPECT_NEAR(ends.front().first, r * std::cos(start), 1e-9) << c.name;
    EXPECT_NEAR(ends.front().second, r * std::sin(start), 1e-9) << c.name;
    EXPECT_NEAR(ends.back().first, r * std::cos(end), 1e-9) << c.name;
    EXPECT_NEAR(ends.back().second, r * std::sin(end), 1e-9) << c.name;
    // Half way along the arc in its own direction.
    const double middle = (c.from + c.sweep / 2) * kPi / 180;
    const auto& half = ends[ends.size() / 2];
    EXPECT_NEAR(std::atan2(half.second, half.first), std::atan2(std::sin(middle), std::cos(middle)), 0.2) << c.name;
    EXPECT_EQ(surface.primitives.back().kind, Primitive::Kind::Pixel) << c.name;
  }
}

TEST_F(LayoutPreviewTest, AnArcOfNoRadiusDrawsNothing) {
  preview.Arc(100, 50, 0, 0, 90, 0, 2);
  EXPECT_TRUE(surface.primitives.empty());
}

// Through the origin's pixel (10, 245), four pixels in from each edge, with a gap of eight
// pixels about the origin; dotted, and solid again after.
TEST_F(LayoutPreviewTest, TheAxesLeaveAGapAtTheOrigin) {
  preview.Axes();
  const std::vector<Primitive> lines = surface.Lines();
  ASSERT_EQ(lines.size(), 4u);
  const auto ends = [](const Primitive& p) { return std::vector<double>{p.x1, p.y1, p.x2, p.y2}; };
  EXPECT_EQ(ends(lines[0]), (std::vector<double>{10, 4, 10, 241}));
  EXPECT_EQ(ends(lines[1]), (std::vector<double>{10, 249, 10, 296}));
  EXPECT_EQ(ends(lines[2]), (std::vector<double>{4, 245, 6, 245}));
  EXPECT_EQ(ends(lines[3]), (std::vector<double>{14, 245, 396, 245}));
  for (const Primitive& line : lines) {
    EXPECT_EQ(line.style, PenStyle::Dotted);
    EXPECT_EQ(line.colour, kConsoleColours[0]);
  }
  EXPECT_EQ(surface.Style(), PenStyle::Solid);
  EXPECT_GT(preview.Extents().xmin, preview.Extents().xmax);  // the axes are no drawing
}

}  // namespace
}  // namespace nvx
