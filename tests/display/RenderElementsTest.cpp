// Drawing single elements: layers, styles, points, wide strokes and their outlines, text.
#include <gtest/gtest.h>

#include <cmath>

#include "core/NumericLibrary.h"
#include "core/SettingKeys.h"
#include "display/Colours.h"
#include "display/DrawElement.h"
#include "display/TextDrawing.h"
#include "RenderTestFixture.h"

namespace nvx {
namespace {

using test::Distance;
using test::Primitive;
using test::RenderTest;

// Factor that turns degrees into radians; Isometric uses it to set the view angles of 315 and 60
// degrees.
constexpr double kDegree = kPi / 180;
constexpr Rgb24 kDarkCyan = 0x808000;  // console colour 3, the fixture's element colour
// RGB value the tests expect for colour 8, and for the outline of a wide stroke on the default
// paper.
constexpr Rgb24 kDarkGrey = 0x808080;

// Fixture helpers that rotate a viewport out of plan view and draw the fixture's current element
// into the target of a chosen viewport.
class RenderElementsTest : public RenderTest {
 protected:
  // Angles of 315 and 60 degrees turn the viewport out of plan view, where points draw as crosses
  // and text is not drawn.
  void Isometric(int viewport = 0) {
    ws.views[viewport].Xangle = 315 * kDegree;
    ws.views[viewport].Yangle = 60 * kDegree;
  }
  // A fresh RenderTarget is built for each call, so view changes made between draws take effect;
  // the resolved colour that DrawElement returns is discarded here.
  void Draw(int colour = 3, int viewport = 0) {
    RenderTarget target = Target(viewport);
    DrawElement(target, colour);
  }
};

// Layer 4 and the highlight layer are both hidden, yet only the line on layer 4 stays undrawn; the
// later line on kHighlightLayer still draws.
TEST_F(RenderElementsTest, HiddenLayersAndDeletedElementsAreSkipped) {
  ws.layers.LayerVisible[4] = false;
  ws.layers.LayerVisible[kHighlightLayer] = false;
  Current(element_type::kLine, {0, 10, 10, 0, 50, 50, 0}, 3, 4);
  Draw();
  EXPECT_TRUE(surface.primitives.empty()) << "hidden layer";
  // None of these types draws or beeps, unlike the unknown type numbers tested below.
  for (int deleted : {DeletedType(element_type::kLine), element_type::kDeletedText, element_type::kZeroArc,
                      element_type::kEmpty}) {
    Current(deleted, {0, 10, 10, 0, 50, 50, 0});
    Draw();
  }
  EXPECT_TRUE(surface.primitives.empty()) << "deleted or invalid";
  EXPECT_EQ(platform.Beeps(), 0);

  Current(element_type::kLine, {0, 10, 10, 0, 50, 50, 0}, 3, kHighlightLayer);
  Draw();
  // The primitives are not cleared between draws, so a count of 2 means the hidden layer-4 line
  // drew once because backplot mode is on.
  EXPECT_EQ(surface.Lines().size(), 1u) << "the pseudo layer 10 always shows";
  ws.views.BackplotMode = true;
  Current(element_type::kLine, {0, 10, 10, 0, 50, 50, 0}, 3, 4);
  Draw();
  EXPECT_EQ(surface.Lines().size(), 2u) << "a backplot shows every layer";
}

TEST_F(RenderElementsTest, LineStylesComeFromTheExtraValue) {
  struct Case {
    double extra;
    PenStyle style;
    int width;
  };
  // The values -9998 and 0 match no style constant, so they fall back to a solid pen of width 1.
  const Case cases[] = {{kExtraDotted, PenStyle::Dotted, 1},
                        {kExtraDashDot, PenStyle::DashDot, 1},
                        {kExtraWide, PenStyle::Solid, 3},
                        {-9998, PenStyle::Solid, 1},
                        {0, PenStyle::Solid, 1}};
  for (const Case& c : cases) {
    surface.primitives.clear();
    // The pen is left as DashDot before each draw, so a Solid expectation shows that the element
    // sets its own style rather than inheriting the previous one.
    surface.SetPenStyle(PenStyle::DashDot);
    Current(element_type::kLine, {0, 10, 10, 0, 50, 50, 0}, 3, 0, c.extra);
    Draw();
    const auto lines = surface.Lines();
    ASSERT_EQ(lines.size(), 1u) << c.extra;
    EXPECT_EQ(lines[0].style, c.style) << c.extra;
    EXPECT_EQ(lines[0].penWidth, c.width) << c.extra;
    // After the width-3 wide style, the surface's pen must be back at width 1 for whatever draws
    // next.
    EXPECT_EQ(surface.PenWidth(), 1) << "the width returns to 1";
  }
}

TEST_F(RenderElementsTest, ColourIsResolvedWithThePaperRule) {
  Current(element_type::kLine, {0, 10, 10, 0, 50, 50, 0}, 7);
  RenderTarget target = Target();
  // DrawElement returns the colour index it resolved: 7 becomes 8 under the paper rule.
  EXPECT_EQ(DrawElement(target, 7), 8);
  EXPECT_EQ(surface.Lines()[0].colour, kDarkGrey) << "colour 7 on light grey paper shows as 8";
}

TEST_F(RenderElementsTest, UnknownTypesBeepAndSayWhich) {
  // A negative type number follows "Type" directly with no space, as the second message shows.
  const std::pair<int, const char*> cases[] = {{12, "Error Type 12 unknown"}, {-30, "Error Type-30 unknown"}};
  for (const auto& [type, text] : cases) {
    Current(type, {});
    Draw();
    ASSERT_FALSE(platform.Messages().empty());
    EXPECT_EQ(platform.Messages().back().text, text);
  }
  // One beep for each unknown type, and nothing is drawn for either.
  EXPECT_EQ(platform.Beeps(), 2);
  EXPECT_TRUE(surface.primitives.empty());
}

TEST_F(RenderElementsTest, PointMarkerIsAPlusInPlanAndACrossElsewhere) {
  Current(element_type::kPoint, {0, 50, 50, 0});
  Draw();
  auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Pixel (50, 50): (47, 50)-(54, 50) and (50, 53)-(50, 46), centre dot in the paper colour.
  EXPECT_EQ(lines[0].x1, 47);
  EXPECT_EQ(lines[0].x2, 54);
  EXPECT_EQ(lines[1].y1, 53);
  EXPECT_EQ(lines[1].y2, 46);
  const auto pixels = surface.Of(Primitive::Kind::Pixel);
  ASSERT_EQ(pixels.size(), 1u);
  EXPECT_EQ(pixels[0].colour, PaperColour(ws));

  // The isometric viewport has its offset at pixel (100, 50), so a chain start at the origin
  // centres its cross there, giving the first stroke (99, 48)-(104, 52).
  surface.primitives.clear();
  Isometric();
  ws.views[0].offsetX = 100;
  ws.views[0].offsetY = 50;
  Current(element_type::kChainStart, {0, 0, 0, 0});
  Draw();
  lines = surface.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].x1, 99);  // (u - 2 + 1, v - 2)-(u + 4, v + 2)
  EXPECT_EQ(lines[0].y1, 48);
  EXPECT_EQ(lines[0].x2, 104);
  EXPECT_EQ(lines[0].y2, 52);

  surface.primitives.clear();
  Current(element_type::kPoint, {0, -20, 0, 0});  // 20 pixels left of the viewport
  // Scale 1 with the origin at pixel (0, 50) puts x = -20 at pixel -20, too far for the marker to
  // reach into the viewport.
  SetView(0, 1, 0, 50);
  // Zero angles bring the viewport back to plan view after Isometric.
  ws.views[0].Xangle = ws.views[0].Yangle = 0;
  Draw();
  EXPECT_TRUE(surface.primitives.empty());
}

TEST_F(RenderElementsTest, HandLineIsAWideStrokeInPlanView) {
  // At scale 4, a half width of 0.5 drawing units is 2 pixels each side, hence a pen 4 pixels
  // wide.
  SetView(0, 4, 0, kHeight);
  Current(element_type::kHandLine, {0, 5, 10, 0, 40, 10, 0.5});
  Draw();
  auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].penWidth, 4) << "round(0.5 * 2 * 4)";
  EXPECT_EQ(surface.PenWidth(), 1);

  // With ShowOutline set, thin outline lines follow the wide stroke, dark grey on the default
  // paper.
  ws.options.ShowOutline = true;
  surface.primitives.clear();
  Draw();
  lines = surface.Lines();
  ASSERT_GT(lines.size(), 1u);
  EXPECT_EQ(lines[0].penWidth, 4);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].colour, kDarkGrey) << "outline";
    EXPECT_EQ(lines[k].penWidth, 1);
  }

  // On dark grey paper the outline switches to black, so the outline colour depends on the paper
  // colour.
  ws.user.colours.rgb[kPaperIndex - ScreenColours::kFirst] = kDarkGrey;
  surface.primitives.clear();
  Draw();
  EXPECT_EQ(surface.Lines().back().colour, Rgb(0, 0, 0)) << "black outline on dark grey paper";
}

TEST_F(RenderElementsTest, HandEndsGetPaperCrossesWhenEndpointsShow) {
  ws.views.endpointsVisible = true;
  SetView(0, 4, 0, kHeight);
  Current(element_type::kHandLine, {0, 5, 10, 0, 40, 10, 0.5});
  Draw();
  const auto lines = surface.Lines();
  // With endpoints shown, each end of a HAND stroke gets a two-line cross in the paper colour and
  // no width-3 dot of the kind plain lines get.
  ASSERT_EQ(lines.size(), 5u);  // the stroke and two crosses
  for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(lines[k].colour, PaperColour(ws));
  for (const Primitive& p : surface.Of(Primitive::Kind::Pixel)) EXPECT_NE(p.penWidth, 3) << "no endpoint dots";
}

// Every point of a HAND outline lies the half width away from the centre segment.
TEST_F(RenderElementsTest, HandOutlineSurroundsTheStroke) {
  // With OpenTool set, the outline takes the element colour and the centre line is drawn last; at
  // scale 10 a half width of 1 is 10 pixels.
  ws.options.OpenTool = true;
  ws.options.ShowOutline = true;
  SetView(0, 10, 20, 50);
  Current(element_type::kHandLine, {0, 0, 0, 0, 10, 0, 1});  // pixels (20, 50) to (120, 50)
  Draw();
  const auto lines = surface.Lines();
  ASSERT_GT(lines.size(), 3u);
  // Clamping x onto 20..120 finds the nearest point of the centre segment; for example (130, 55)
  // is nearest (120, 50), about 11.18 pixels away.
  const auto fromSegment = [](double x, double y) {
    const double along = std::clamp(x, 20.0, 120.0);
    return Distance(x, y, along, 50);
  };
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    EXPECT_EQ(lines[k].colour, kDarkCyan) << "outline in the element colour";
    EXPECT_NEAR(fromSegment(lines[k].x1, lines[k].y1), 10, 1e-6) << k;
    EXPECT_NEAR(fromSegment(lines[k].x2, lines[k].y2), 10, 1e-6) << k;
  }
  EXPECT_NEAR(lines.back().y1, 50, 1e-9) << "the centre line comes last";
  EXPECT_NEAR(lines.back().y2, 50, 1e-9);
}

TEST_F(RenderElementsTest, WideArcOutlineSurroundsTheArc) {
  ws.options.OpenTool = true;
  ws.options.ShowOutline = true;
  // At scale 4 with the origin at pixel (50, 80), radius 10 becomes 40 pixels and a half width of
  // 1 becomes 4 pixels.
  SetView(0, 4, 50, 80);
  for (const double radius : {10.0, -10.0}) {
    surface.primitives.clear();
    // Centre (0, 0), half width 1, from 0 to 90 degrees (clockwise from 90 to 0 for -10).
    const double start = radius > 0 ? 0 : 90, end = radius > 0 ? 90 : 0;
    Current(element_type::kWideArc, {0, 0, 0, 1, radius, start, end});
    Draw();
    const auto lines = surface.Lines();
    ASSERT_GT(lines.size(), 4u);
    // Distance in pixels from the centre arc (radius 40 px around pixel (50, 80), first quadrant).
    const auto fromArc = [](double x, double y) {
      // dy is flipped because pixel y grows downward; points outside the first quadrant are
      // measured to the arc's end pixels (90, 80) and (50, 40) instead.
      const double dx = x - 50, dy = 80 - y;
      if (dx >= 0 && dy >= 0) return std::fabs(std::hypot(dx, dy) - 40);
      return std::min(Distance(x, y, 90, 80), Distance(x, y, 50, 40));
    };
    int outline = 0;
    for (const Primitive& line : lines) {
      // Chords lying on the centre arc are skipped; every other line must stay 4 pixels from it.
      if (std::fabs(fromArc(line.x1, line.y1)) < 1e-6) continue;  // the centre arc
      ++outline;
      EXPECT_NEAR(fromArc(line.x1, line.y1), 4, 1e-6) << radius;
      EXPECT_NEAR(fromArc(line.x2, line.y2), 4, 1e-6) << radius;
    }
    EXPECT_GT(outline, 4) << radius;
  }
}

TEST_F(RenderElementsTest, WideArcPenInPlanView) {
  SetView(0, 4, 50, 80);
  // A half width of 0.5 doubled and scaled by 4 gives pen width 4 for every chord of the arc.
  Current(element_type::kWideArc, {0, 0, 0, 0.5, 10, 0, 90});
  Draw();
  const auto lines = surface.Lines();
  ASSERT_FALSE(lines.empty());
  for (const Primitive& line : lines) EXPECT_EQ(line.penWidth, 4);
  EXPECT_EQ(surface.PenWidth(), 1);
}

TEST_F(RenderElementsTest, TextStandsOnItsAnchorInTheMainPlanViewOnly) {
  // The height is 10, so the top-left corner is at 50 - 10 = 40, and the width is 0.44 of the
  // height, 4.4.
  Current(element_type::kText, {0, 50, 50, 10}).text = "AB";
  Draw();
  auto texts = surface.Of(Primitive::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "AB");
  EXPECT_EQ(texts[0].x1, 50);
  EXPECT_EQ(texts[0].y1, 40) << "top-left corner one font height above the anchor";
  EXPECT_EQ(texts[0].font.height, -10);
  EXPECT_NEAR(texts[0].font.width, 4.4, 1e-12);
  EXPECT_EQ(texts[0].font.escapement, 0);
  EXPECT_EQ(texts[0].colour, kDarkCyan);

  surface.primitives.clear();
  // Viewport 1 copies viewport 0, so only its index differs; Isometric then rotates viewport 0,
  // and neither draw may produce text.
  ws.views[1] = ws.views[0];
  Draw(3, 1);
  Isometric();
  Draw(3, 0);
  EXPECT_TRUE(surface.primitives.empty()) << "not in viewport 1 nor in an ISO view";
}

TEST_F(RenderElementsTest, TextOfZeroHeightTakesTheDimensionHeight) {
  ws.user.annotation.DimHeight = 6;
  // A height of 0.00004 is treated as zero and replaced by DimHeight 6, so the font is 6 high and
  // its top is at 50 - 6 = 44.
  Current(element_type::kText, {0, 50, 50, 0.00004}).text = "A";
  Draw();
  const auto texts = surface.Of(Primitive::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].font.height, -6);
  EXPECT_EQ(texts[0].y1, 44);
}

TEST_F(RenderElementsTest, AnnotationFontScalesAndKeepsTheLastBelowFourHundredPixels) {
  ws.options.ScaleDimensions = 1;
  SetView(0, 10, 0, kHeight);
  RenderTarget target = Target();
  // Scaled: height -0.8 * h * scale, width 0.8 * 0.44 * h * scale.
  FontSpec font = MakeAnnotationFont(target, 5, 0);
  EXPECT_DOUBLE_EQ(font.height, -40);
  EXPECT_DOUBLE_EQ(font.width, 17.6);
  font = MakeAnnotationFont(target, 50, 0);
  // h = 50 gives 0.8 * 50 * 10 = 400 exactly; h = 51 would give 408, so the font from the previous
  // call stays in use.
  EXPECT_DOUBLE_EQ(font.height, -400) << "exactly 400 pixels is still made";
  font = MakeAnnotationFont(target, 51, 0);
  EXPECT_DOUBLE_EQ(font.height, -400) << "taller text keeps the previous font";
  // The escapement is the negated angle argument.
  font = MakeAnnotationFont(target, 5, 300);
  EXPECT_DOUBLE_EQ(font.escapement, -300);
}

}  // namespace
}  // namespace nvx
