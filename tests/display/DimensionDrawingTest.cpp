// Dimensions as drawn: the label rules of linear dimensions, the number format, and the
// lines, arrows and texts of every kind at hand-worked pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/NumericLibrary.h"
#include "display/DimensionGeometry.h"
#include "display/DimensionValue.h"
#include "display/DrawElement.h"
#include "display/DrawDimension.h"
#include "RenderTestFixture.h"

namespace nvx {
namespace {

using test::Primitive;
using test::RenderTest;

constexpr double kDegree = kPi / 180;

struct FormatCase {
  double value;
  int places;
  const char* text;
};

TEST(FormatDimValueTest, KeepsOnlyTheDigitsThatCount) {
  const FormatCase cases[] = {
      {12.3456, 3, "12.346"}, {12.5, 3, "12.5"},   {12.0, 3, "12"},        {0.1234, 3, ".123"},
      {45.25, 2, "45.25"},    {0.0005, 3, ".001"},  // halves go away from zero
      {2.5, 0, "3"},          {7.6, -1, "8"},       {-0.5, 2, "-.5"},      {1234567.891, 2, "1234567.89"},
      {0.0004, 3, ""},        {0, 3, ""},  // nothing compulsory in the pattern: zero shows nothing
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatDimValue(c.value, c.places), c.text) << c.value << " " << c.places;
}

struct PlacementCase {
  const char* name;
  DimensionValues P;
  bool valid;
  bool horizontal;
  double value, labelX, labelY;
};

TEST(PlaceLinearDimensionTest, TheLabelChoosesTheMeasureAndMovesToTheMiddle) {
  const PlacementCase cases[] = {
      {"above a horizontal pair", {0, 0, 0, 100, 0, 40, 20}, true, true, 100, 50, 20},
      {"points given right to left", {0, 100, 0, 0, 0, 40, -20}, true, true, 100, 50, -20},
      {"beside a vertical pair", {0, 0, 0, 0, 80, 30, 20}, true, false, 80, 30, 40},
      {"beside a slanted pair measures along Y", {0, 0, 0, 100, 50, 120, 10}, true, false, 50, 120, 25},
      {"outside both spans", {0, 0, 0, 100, 0, 140, 20}, false, true, 0, 140, 20},
      {"inside both spans", {0, 0, 0, 100, 50, 50, 25}, false, true, 0, 50, 25},
      {"on an end is not between", {0, 0, 0, 100, 0, 0, 20}, false, true, 0, 0, 20},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LinearPlacement p = PlaceLinearDimension(c.P);
    EXPECT_EQ(p.valid, c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(p.horizontal, c.horizontal);
    EXPECT_DOUBLE_EQ(p.value, c.value);
    EXPECT_DOUBLE_EQ(p.labelX, c.labelX);
    EXPECT_DOUBLE_EQ(p.labelY, c.labelY);
  }
}

TEST(KindOfDimensionTest, TypeColourFieldAndMarkerTellTheKind) {
  EXPECT_EQ(KindOfDimension(5, 3, 20), DimensionKind::Linear);
  EXPECT_EQ(KindOfDimension(5, 1003, 20), DimensionKind::RadiusLeader);
  EXPECT_EQ(KindOfDimension(6, 1003, 20), DimensionKind::LengthLeader);
  EXPECT_EQ(KindOfDimension(6, 3, kAngleDimensionMarker), DimensionKind::Angle);
  EXPECT_EQ(KindOfDimension(5, 3, kAngleDimensionMarker), DimensionKind::Angle) << "a mirrored angle keeps type 5";
}

// The fixture's view: scale 1, drawing (x, y) on pixel (x, 100 - y). DimHeight 10 in pixels
// makes a font 10 high; the recording surface measures 6 pixels a character and 10 high, so
// the letter height H is 10, the text gap G 5, arrows A = 5 long and B = 1.25 wide.
class DimensionDrawingTest : public RenderTest {
 protected:
  void Dimension(int type, DimensionValues P, int colour = 3) {
    Current(type, P, colour);
    RenderTarget target = Target();
    DrawElement(target, colour);
  }
  std::vector<Primitive> Texts() const { return surface.Of(Primitive::Kind::Text); }
};

void ExpectLine(const Primitive& line, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(line.x1, x1, 1e-9);
  EXPECT_NEAR(line.y1, y1, 1e-9);
  EXPECT_NEAR(line.x2, x2, 1e-9);
  EXPECT_NEAR(line.y2, y2, 1e-9);
}

TEST_F(DimensionDrawingTest, HorizontalDimensionWithRoomHasOutwardArrowsAndALineBrokenForItsText) {
  // (20, 10) to (120, 10), label at (40, 50): value 100, label x moved to 70.
  Dimension(element_type::kDimension, {0, 20, 10, 120, 10, 40, 50});
  const auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 8u);
  // k = round(G / S) = 5 up: from y = 10 + 2.5 to y = 55 at both points.
  ExpectLine(lines[0], 20, 87.5, 20, 45);
  ExpectLine(lines[1], 120, 87.5, 120, 45);
  // Label pixel (71, 50); " 100 " is 30 wide, so its box starts at 56; the line runs from
  // a = 71 - 50 + 1 = 22 to the text and from the text's end (86) to b = 71 + 50 - 2 = 119.
  ExpectLine(lines[2], 22, 50, 56, 50);
  ExpectLine(lines[3], 86, 50, 119, 50);
  ExpectLine(lines[4], 22, 50, 27, 48.75);
  ExpectLine(lines[5], 119, 50, 114, 48.75);
  ExpectLine(lines[6], 22, 50, 27, 51.25);
  ExpectLine(lines[7], 119, 50, 114, 51.25);
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, " 100 ");
  EXPECT_EQ(texts[0].x1, 56);
  EXPECT_EQ(texts[0].y1, 45);
  EXPECT_EQ(texts[0].font.escapement, 0);
  EXPECT_EQ(surface.primitives.back().kind, Primitive::Kind::Text) << "the text is written last";
}

TEST_F(DimensionDrawingTest, ShortDimensionPutsInwardArrowsOutsideAndDropsTheBlanks) {
  // (20, 10) to (30, 10): 10 pixels against " 10 " 24 wide, less than 1.5 widths.
  Dimension(element_type::kDimension, {0, 20, 10, 30, 10, 25, 50});
  const auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 6u) << "two extension lines and four arrow strokes, no dimension line";
  // Label pixel (26, 50); a = 26 - 5 + 1 - 2 = 20, b = 26 + 5 - 2 + 2 = 31; the strokes run
  // outwards from the tips, so the arrows point in.
  ExpectLine(lines[2], 20, 50, 15, 48.75);
  ExpectLine(lines[3], 31, 50, 36, 48.75);
  ExpectLine(lines[4], 20, 50, 15, 51.25);
  ExpectLine(lines[5], 31, 50, 36, 51.25);
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "10");
  EXPECT_EQ(texts[0].x1, 20) << "\"10\" is 12 wide, centred on 26";
}

TEST_F(DimensionDrawingTest, VerticalDimensionRunsUpTheLabelColumnWithTurnedText) {
  // (150, 10) to (150, 90), label at (180, 40): value 80, label y moved to 50.
  Dimension(element_type::kDimension, {0, 150, 10, 150, 90, 180, 40});
  const auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 8u);
  // k = 5 to the right: from x = 152.5 to x = 185 at both heights.
  ExpectLine(lines[0], 152.5, 90, 185, 90);
  ExpectLine(lines[1], 152.5, 10, 185, 10);
  // Label pixel (180, 50); the span is 80, from 90 (bottom) to 10 (top); the turned text " 80 "
  // covers 24 along the line, from 62 up to 38.
  ExpectLine(lines[2], 180, 90, 180, 62);
  ExpectLine(lines[3], 180, 38, 180, 10);
  ExpectLine(lines[4], 180, 90, 178.75, 85);
  ExpectLine(lines[5], 180, 10, 178.75, 15);
  ExpectLine(lines[6], 180, 90, 181.25, 85);
  ExpectLine(lines[7], 180, 10, 181.25, 15);
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, " 80 ");
  // Left edge 180 - 10 / 2, baseline start 50 + 24 / 2; reads upwards.
  EXPECT_EQ(texts[0].x1, 175);
  EXPECT_EQ(texts[0].y1, 62);
  EXPECT_EQ(texts[0].font.escapement, 900);
  EXPECT_EQ(state.font.escapement, 0) << "the upright font is made again afterwards";
}

TEST_F(DimensionDrawingTest, RadiusLeaderPointsAtTheCircleTowardsOrAcrossFromTheLabel) {
  // Centre (100, 50), label (140, 80): the label lies at atan2(30, 40) from the centre.
  const double dir = std::atan2(30.0, 40.0), phi = std::atan(0.25), stroke = 5 / 0.93;  // h = H / S / 2 = 5
  struct Case {
    const char* name;
    double radius;
    double tipX, tipY;  // drawing units
  };
  const Case cases[] = {{"radius 20: the near side", 20, 116, 62}, {"radius -20: the far side", -20, 84, 38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.primitives.clear();
    Dimension(element_type::kDimension, {0, 100, 50, 0, c.radius, 140, 80}, 1003);
    const auto lines = surface.Lines();
    ASSERT_EQ(lines.size(), 3u);
    ExpectLine(lines[0], c.tipX, 100 - c.tipY, 140, 20);
    ExpectLine(lines[1], c.tipX, 100 - c.tipY, c.tipX + stroke * std::cos(dir + phi), 100 - c.tipY - stroke * std::sin(dir + phi));
    ExpectLine(lines[2], c.tipX, 100 - c.tipY, c.tipX + stroke * std::cos(dir - phi), 100 - c.tipY - stroke * std::sin(dir - phi));
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "R20");
    // Right of the label a quarter letter off, raised by 0.6 of half its height as the leader climbs.
    EXPECT_EQ(texts[0].x1, 142);  // 142.5 to even
    EXPECT_EQ(texts[0].y1, 12);   // 20 - 5 - 0.6 * 5
  }
}

TEST_F(DimensionDrawingTest, RadiusLeaderWithItsLabelInsideTurnsTheArrowOutwards) {
  Dimension(element_type::kDimension, {0, 100, 50, 0, 20, 105, 50}, 1003);
  const auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 3u);
  ExpectLine(lines[0], 120, 50, 105, 50);
  // The strokes run back towards the label (left of the tip at (120, 50)).
  EXPECT_LT(lines[1].x2, 120 - 5);
  EXPECT_LT(lines[2].x2, 120 - 5);
  EXPECT_NEAR(lines[1].y2 + lines[2].y2, 100, 1e-9) << "symmetric about the leader";
}

TEST_F(DimensionDrawingTest, LengthLeaderStandsOnTheFootOfThePerpendicular) {
  // A line from (20, 20) at 0 radians, 60 long; the label at (50, 60) is square above x = 50.
  Dimension(element_type::kDimension2, {0, 20, 20, 0, 60, 50, 60}, 1003);
  const auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 3u);
  ExpectLine(lines[0], 50, 80, 50, 40);
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "L60");
}

TEST_F(DimensionDrawingTest, AngleDimensionArcLeavesAGapForItsText) {
  // Vertex (100, 50), 0 to 90 degrees at radius 40. " A90° " is 36 wide: the half gap is
  // atan2(18, 40) = 24.228 degrees, so the arc runs 0 .. 20.772 and 69.228 .. 90.
  Dimension(element_type::kDimension2, {0, 100, 50, 0, 90, 40, kAngleDimensionMarker});
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, " A90\xB0 ");
  // Centred on (100 + 40 cos 45, 50 + 40 sin 45) = pixel (128.284, 21.716).
  EXPECT_EQ(texts[0].x1, 110);
  EXPECT_EQ(texts[0].y1, 17);
  const auto lines = surface.Lines();
  const double gap = std::atan2(18.0, 40.0) / kDegree;
  // The first four lines are the arrow strokes; the rest are arc chords at radius 40, none of
  // them inside the gap round 45 degrees.
  ASSERT_GT(lines.size(), 6u);
  ExpectLine(lines[0], 140, 50, 140 + 5 / 0.93 * std::cos(kPi / 2 + std::atan(0.25)),
             50 - 5 / 0.93 * std::sin(kPi / 2 + std::atan(0.25)));
  EXPECT_NEAR(lines[2].x1, 100, 1e-9);  // the second arrow's tip at 90 degrees: (100, 10)
  EXPECT_NEAR(lines[2].y1, 10, 1e-9);
  for (std::size_t i = 4; i < lines.size(); ++i) {
    for (const auto& [x, y] : {std::pair{lines[i].x1, lines[i].y1}, std::pair{lines[i].x2, lines[i].y2}}) {
      EXPECT_NEAR(std::hypot(x - 100, y - 50), 40, 0.01) << i;
      const double at = std::atan2(50 - y, x - 100) / kDegree;
      EXPECT_TRUE(at <= 45 - gap + 1e-6 || at >= 45 + gap - 1e-6) << "chord end at " << at << " degrees";
    }
  }
}

TEST_F(DimensionDrawingTest, AngleDimensionOfNegativeRadiusShowsTheOtherSweep) {
  // -40: clockwise from 0 to 90, which is the sweep 90 .. 360, 270 degrees, labelled at 225.
  ws.user.annotation.DimPlaces = 3;
  Dimension(element_type::kDimension2, {0, 100, 50, 0, 90, -40, kAngleDimensionMarker});
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, " A270\xB0 ");
  // Centred on (100 - 28.284, 50 - 28.284) = pixel (71.716, 78.284); " A270° " is 42 wide.
  EXPECT_EQ(texts[0].x1, 51);
  EXPECT_EQ(texts[0].y1, 73);
}

TEST_F(DimensionDrawingTest, AngleValuesTakeOnePlaceLessThanLengths) {
  ws.user.annotation.DimPlaces = 3;
  Dimension(element_type::kDimension2, {0, 100, 50, 10, 55.25, 40, kAngleDimensionMarker});
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].text, " A45.25\xB0 ");
  surface.primitives.clear();
  ws.user.annotation.DimPlaces = 1;
  Dimension(element_type::kDimension2, {0, 100, 50, 10, 55.25, 40, kAngleDimensionMarker});
  EXPECT_EQ(Texts()[0].text, " A45\xB0 ");
}

TEST_F(DimensionDrawingTest, DrawnOnlyInTheMainXYViewAndUpToTheScaleLimitOnScreen) {
  const DimensionValues P = {0, 20, 10, 120, 10, 40, 50};
  struct Case {
    const char* name;
    int viewport;
    double xAngle;
    float scale;
    bool printing;
    bool drawn;
  };
  const Case cases[] = {
      {"main viewport, XY view", 0, 0, 1, false, true},
      {"a small viewport", 1, 0, 1, false, false},
      {"a rotated view", 0, 315 * kDegree, 1, false, false},
      {"beyond the scale limit on screen", 0, 0, 2401, false, false},
      {"beyond the scale limit on paper", 0, 0, 2401, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetView(c.viewport, c.scale, 0, kHeight);
    ws.views[c.viewport].Xangle = c.xAngle;
    state.printing = c.printing;
    Current(element_type::kDimension, P);
    RenderTarget target = Target(c.viewport);
    EXPECT_EQ(DrawDimension(target, element_type::kDimension, P, 3, 0).valid, c.drawn);
    ws.views[c.viewport] = ViewState{};
  }
}

TEST_F(DimensionDrawingTest, ReturnsTheLabelMovedToTheMidpoint) {
  RenderTarget target = Target();
  const DimensionDrawn drawn = DrawDimension(target, element_type::kDimension, {0, 0, 0, 100, 0, 40, 20}, 3, 0);
  EXPECT_TRUE(drawn.valid);
  EXPECT_EQ(drawn.labelX, 50);
  EXPECT_EQ(drawn.labelY, 20);
  EXPECT_FALSE(DrawDimension(target, element_type::kDimension, {0, 0, 0, 100, 0, 140, 20}, 3, 0).valid);
}

TEST_F(DimensionDrawingTest, StopsAtAPartBeyondTheDeviceRange) {
  // The label 40000 units up puts the extension lines' ends beyond 32757 pixels: nothing more.
  Dimension(element_type::kDimension, {0, 20, 10, 120, 10, 40, 40000});
  EXPECT_TRUE(surface.Lines().empty());
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace nvx
