// Full redraws, the overlay of axes and grid, and drawing one element in every viewport.
#include <gtest/gtest.h>

#include <memory>

#include "core/NumericLibrary.h"
#include "core/SettingKeys.h"
#include "display/Colours.h"
#include "display/Redraw.h"
#include "RenderTestFixture.h"

namespace nvx {
namespace {

using test::Primitive;
using test::RecordingSurface;
using test::RenderTest;

// Factor that turns degrees into radians for the isometric angles below.
constexpr double kDegree = kPi / 180;
// RGB values expected for chain-tagged lines, group-tagged lines, and colour 12.
constexpr Rgb24 kChainRgb = Rgb(224, 224, 128);
constexpr Rgb24 kGroupRgb = Rgb(192, 32, 224);
constexpr Rgb24 kRedRgb = Rgb(255, 0, 0);

class RenderRedrawTest : public RenderTest {
 protected:
  // Stores a horizontal line from x 10 to 190 at height y; its pixel row is 100 - y, so for
  // example y 90 is recorded at row 10.
  void StoreLine(double y, int colour = 12, int tag = 0, int layer = 0) {
    Current(element_type::kLine, {0, 10, y, 0, 190, y, 0}, colour, layer).tag = tag;
    Store();
  }
  // The y pixel of each recorded line, which tells the tests' lines apart.
  std::vector<std::pair<double, Rgb24>> LineRows() const {
    std::vector<std::pair<double, Rgb24>> rows;
    for (const Primitive& p : surface.Lines()) rows.emplace_back(p.y1, p.colour);
    return rows;
  }
};

// Lines with no tag, the hatch, and tag -150's neighbours are compared by their rows: untagged
// geometry comes first in store order (y 60, y 40, then the hatch at y 20), and chains and groups
// follow in their own colours; the hidden (row 50) and deleted (row 70) lines never appear.
TEST_F(RenderRedrawTest, PassesDrawGeometryThenChainsAndGroupsThenAnnotation) {
  ws.layers.LayerVisible[5] = false;
  Current(element_type::kText, {0, 20, 20, 5}, 12).text = "T";
  Store();
  StoreLine(90, 12, 3);     // chain 3
  StoreLine(80, 12, -2);    // group 2
  StoreLine(70, 12, -150);  // beyond MaximumChains: chain colour
  StoreLine(60, 12);        // untagged
  StoreLine(50, 12, 0, 5);  // hidden layer
  StoreLine(40, 12);
  Current(DeletedType(element_type::kLine), {0, 10, 30, 0, 190, 30, 0}, 12);
  Store();
  // A hatch's tag is its hatch number, so the hatch draws red in the first pass rather than in a
  // chain colour.
  Current(element_type::kHatch, {0, 10, 20, 0, 190, 20, 0}, 12).tag = 4;  // hatch number, not a chain
  Store();

  RedrawViewport(ws, surfaces, 0);

  ASSERT_FALSE(surface.primitives.empty());
  // Every redraw starts by clearing to the paper colour.
  EXPECT_EQ(surface.primitives.front().kind, Primitive::Kind::Clear);
  EXPECT_EQ(surface.primitives.front().colour, PaperColour(ws));
  const std::vector<std::pair<double, Rgb24>> expected = {
      {40, kRedRgb}, {60, kRedRgb}, {80, kRedRgb}, {10, kChainRgb}, {20, kGroupRgb}, {30, kChainRgb}};
  EXPECT_EQ(LineRows(), expected);
  const auto texts = surface.Of(Primitive::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(surface.primitives.back().kind, Primitive::Kind::Text) << "annotation after all geometry";
  // The redraw ends in Invert mode, presents once, and clears ViewBusy.
  EXPECT_EQ(surface.Mode(), DrawMode::Invert);
  EXPECT_EQ(surface.presented, 1);
  EXPECT_FALSE(ws.views.ViewBusy);
}

TEST_F(RenderRedrawTest, TaggedAnnotationTakesTheGroupOrChainColour) {
  Current(element_type::kText, {0, 20, 20, 5}, 12).text = "G";
  ws.CurrentElement.tag = -1;
  Store();
  // A chain start tagged 2 draws its two-line marker only once, in the chain colour, and is not
  // repeated in the untagged pass.
  Current(element_type::kChainStart, {0, 50, 50, 0}, 12).tag = 2;
  Store();
  RedrawViewport(ws, surfaces, 0);
  const auto texts = surface.Of(Primitive::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].colour, kGroupRgb);
  const auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 2u) << "the chain marker, drawn once";
  EXPECT_EQ(lines[0].colour, kChainRgb);
}

TEST_F(RenderRedrawTest, AbortEndsTheRedrawWithoutPresenting) {
  for (int k = 0; k < 5; ++k) StoreLine(10 + 10 * k);
  // The hook fires on each recorded primitive and sets AbortFlag once two lines exist; the redraw
  // must then stop, skip presenting, reset the flag to 0, and clear ViewBusy.
  surface.onPrimitive = [this] {
    if (surface.Lines().size() == 2) ws.AbortFlag = 1;
  };
  RedrawViewport(ws, surfaces, 0);
  EXPECT_EQ(surface.Lines().size(), 2u);
  EXPECT_EQ(surface.presented, 0);
  EXPECT_EQ(ws.AbortFlag, 0);
  EXPECT_FALSE(ws.views.ViewBusy);
}

TEST_F(RenderRedrawTest, RedrawLeavesTheCurrentElementAndAnglesAlone) {
  StoreLine(10);
  ws.views[1] = ws.views[0];
  ws.views[1].Xangle = 315 * kDegree;
  ws.views[1].Yangle = 60 * kDegree;
  RecordingSurface small(kWidth, kHeight);
  surfaces.Attach(1, &small);
  Current(element_type::kArc, {0, 1, 2, 3, 4, 5, 6}, 9);
  // Redrawing the rotated viewport 1 must restore the current element and currentXangle afterward,
  // and only viewport 1's surface receives the line.
  RedrawViewport(ws, surfaces, 1);
  EXPECT_EQ(ws.CurrentElement.type, element_type::kArc);
  EXPECT_EQ(ws.CurrentElement.P[4], 4);
  EXPECT_EQ(ws.views.currentXangle, 0);
  EXPECT_EQ(small.Lines().size(), 1u);
  EXPECT_TRUE(surface.primitives.empty());
}

TEST_F(RenderRedrawTest, BrowsingDrawsOnlyTheBrowsedFile) {
  StoreLine(10);
  StoreLine(20);
  // The previewer sets BrowseBase to the main drawing's last slot less the ten reserved ones.
  ws.views.BrowseBase = ws.store.ElementCount - 1 - kScratchSlots;
  // With BrowseBase set, only the element after that base is drawn: the line at y 20, which lands
  // on row 80.
  RedrawViewport(ws, surfaces, 0);
  const std::vector<std::pair<double, Rgb24>> expected = {{80, kRedRgb}};
  EXPECT_EQ(LineRows(), expected);
}

class RenderOverlayTest : public RenderRedrawTest {
 protected:
  // Pixel primitives are counted as grid dots.
  std::size_t Dots() const { return surface.Of(Primitive::Kind::Pixel).size(); }
};

TEST_F(RenderOverlayTest, GridDotsNeedFivePixelsBetweenThem) {
  // Grid value 1 at scale 4 puts dots 4 pixels apart, below the five-pixel minimum, so none are
  // drawn.
  ws.views.gridValue = 1;
  SetView(0, 4, 0, kHeight);
  DrawOverlay(ws, surfaces, 0);
  EXPECT_EQ(Dots(), 0u) << "4 pixels apart";

  surface.primitives.clear();
  SetView(0, 5, 0, kHeight);
  ws.views.gridValue = -1;  // a guide grid draws the same dots
  DrawOverlay(ws, surfaces, 0);
  // Columns 0, 5, ..., 200 (41) by rows 0, 5, ..., 100 (21).
  const auto dots = surface.Of(Primitive::Kind::Pixel);
  // 41 columns by 21 rows, listed row by row: dots[1] is the next column, and dots[41] begins the
  // second row.
  ASSERT_EQ(dots.size(), 41u * 21u);
  EXPECT_EQ(dots[1].x1, 5);
  EXPECT_EQ(dots[41].y1, 5);
  EXPECT_EQ(dots.back().x1, 200);
  EXPECT_EQ(dots.back().y1, 100);
}

TEST_F(RenderOverlayTest, GridFollowsTheOrigin) {
  ws.views.gridValue = 2;
  // Grid value 2 at scale 5 spaces dots 10 pixels apart; rows run through 13 and so start at 3.
  SetView(0, 5, 7, 13);  // grid every 10 pixels, through pixel (7, 13)
  DrawOverlay(ws, surfaces, 0);
  const auto dots = surface.Of(Primitive::Kind::Pixel);
  ASSERT_FALSE(dots.empty());
  EXPECT_EQ(dots.front().x1, 7);
  EXPECT_EQ(dots.front().y1, 3);
  for (const Primitive& dot : dots) {
    EXPECT_EQ(static_cast<int>(dot.x1) % 10, 7);
    EXPECT_EQ(static_cast<int>(dot.y1) % 10, 3);
  }
}

TEST_F(RenderOverlayTest, HiddenAxesHideTheGridToo) {
  ws.views.axisVisible = false;
  ws.views.gridValue = 10;
  DrawOverlay(ws, surfaces, 0);
  EXPECT_TRUE(surface.primitives.empty());
}

TEST_F(RenderOverlayTest, PlaneAxesStopShortOfTheOriginAndTheRotationCentreIsRinged) {
  SetView(0, 1, 100, 50);
  ws.transform.RotationCentreX = 30;
  ws.transform.RotationCentreY = 20;
  surface.SetDrawMode(DrawMode::Invert);
  // Each axis is drawn as two dash-dot segments, each starting 4 pixels from the origin pixel
  // (100, 50) and stopping 4 pixels short of the edge; the rotation centre (30, 20) maps to pixel
  // (130, 30), where it gets a solid ring of radius 4.
  DrawOverlay(ws, surfaces, 0);
  const auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 4u);
  const double expected[4][4] = {{100, 46, 100, 4}, {100, 54, 100, 96}, {96, 50, 4, 50}, {104, 50, 196, 50}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(lines[k].x1, expected[k][0]);
    EXPECT_EQ(lines[k].y1, expected[k][1]);
    EXPECT_EQ(lines[k].x2, expected[k][2]);
    EXPECT_EQ(lines[k].y2, expected[k][3]);
    EXPECT_EQ(lines[k].style, PenStyle::DashDot);
    EXPECT_EQ(lines[k].mode, DrawMode::Invert);
    EXPECT_EQ(lines[k].colour, Rgb(0, 0, 0));
  }
  const auto circles = surface.Of(Primitive::Kind::Circle);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].x1, 130);
  EXPECT_EQ(circles[0].y1, 30);
  EXPECT_EQ(circles[0].radius, 4);
  EXPECT_EQ(circles[0].style, PenStyle::Solid);
}

TEST_F(RenderOverlayTest, OriginFarAwayIsPinnedNearTheEdge) {
  SetView(0, 1, -5000, 50);
  ws.transform.RotationCentreX = 0;  // its pixel is far outside: no ring
  ws.options.AxesDotted = false;
  DrawOverlay(ws, surfaces, 0);
  const auto lines = surface.Lines();
  ASSERT_EQ(lines.size(), 4u);
  // The origin pixel at x = -5000 is pinned to -10, and with AxesDotted off the axes are drawn
  // solid.
  EXPECT_EQ(lines[0].x1, -10);
  EXPECT_EQ(lines[0].style, PenStyle::Solid);
  EXPECT_TRUE(surface.Of(Primitive::Kind::Circle).empty());
}

TEST_F(RenderOverlayTest, RotatedViewGetsSpatialAxesAndNoGrid) {
  SetView(0, 1, 100, 50);
  ws.views[0].Xangle = 315 * kDegree;
  ws.views[0].Yangle = 60 * kDegree;
  ws.views.gridValue = 10;
  // A rotated view draws dash-dot spatial axes and a solid ring around the origin as lines, with
  // no circle primitive and no grid dots.
  DrawOverlay(ws, surfaces, 0);
  EXPECT_TRUE(surface.Of(Primitive::Kind::Circle).empty());
  const auto lines = surface.Lines();
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines.front().style, PenStyle::DashDot) << "axes";
  EXPECT_EQ(lines.back().style, PenStyle::Solid) << "the ring around the origin";
  EXPECT_LT(surface.Of(Primitive::Kind::Pixel).size(), 10u) << "line end pixels only, no grid";
}

class RenderEverywhereTest : public RenderRedrawTest {
 protected:
  // Three extra viewports copy viewport 0's view onto their own surfaces; all four surfaces start
  // in Invert mode so the tests can check that the mode is restored.
  RenderEverywhereTest() {
    ws.views.ExtraViewportCount = 3;
    for (int v = 1; v <= 3; ++v) {
      small_[v - 1] = std::make_unique<RecordingSurface>(kWidth, kHeight);
      surfaces.Attach(v, small_[v - 1].get());
      ws.views[v] = ws.views[0];
    }
    for (int v = 0; v <= 3; ++v) surfaces[v]->SetDrawMode(DrawMode::Invert);
  }
  // Viewports 1 to 3 map to small_[0] to small_[2].
  RecordingSurface& Small(int viewport) { return *small_[static_cast<std::size_t>(viewport - 1)]; }

  std::unique_ptr<RecordingSurface> small_[3];
};

TEST_F(RenderEverywhereTest, DrawsInEveryShownViewportInCopyModeAndReturnsToInvert) {
  Current(element_type::kLine, {0, 10, 10, 0, 50, 50, 0}, 12);
  // Colour 12 must draw red in Copy mode on every surface, which is then put back into Invert
  // mode.
  DrawEverywhere(ws, surfaces, 12);
  for (int v = 0; v <= 3; ++v) {
    RecordingSurface& s = v == 0 ? surface : Small(v);
    ASSERT_EQ(s.Lines().size(), 1u) << v;
    EXPECT_EQ(s.Lines()[0].mode, DrawMode::Copy);
    EXPECT_EQ(s.Lines()[0].colour, kRedRgb);
    EXPECT_EQ(s.Mode(), DrawMode::Invert);
  }
}

TEST_F(RenderEverywhereTest, TextOnlyInTheMainViewportWhichIsRefreshed) {
  Current(element_type::kText, {0, 10, 10, 5}, 12).text = "T";
  // Text draws only in the main viewport, which is presented once; the extra viewports get
  // nothing.
  DrawEverywhere(ws, surfaces, 12);
  EXPECT_EQ(surface.Of(Primitive::Kind::Text).size(), 1u);
  EXPECT_EQ(surface.presented, 1);
  for (int v = 1; v <= 3; ++v) EXPECT_TRUE(Small(v).primitives.empty());
}

TEST_F(RenderEverywhereTest, HiddenLayerDrawsNothingAnywhere) {
  ws.layers.LayerVisible[2] = false;
  Current(element_type::kLine, {0, 10, 10, 0, 50, 50, 0}, 12, 2);
  DrawEverywhere(ws, surfaces, 12);
  EXPECT_TRUE(surface.primitives.empty());
}

TEST_F(RenderEverywhereTest, HighlightAndEraseColoursAndModes) {
  // Current colour 2 gives the highlight Rgb(104, 128, 0) in the mode in force; the erase then
  // draws in the paper colour in Copy mode.
  ws.layers.CurrentColour = 2;
  Current(element_type::kLine, {0, 10, 10, 0, 50, 50, 0}, 12);
  HighlightEverywhere(ws, surfaces);
  EraseEverywhere(ws, surfaces);
  for (int v = 0; v <= 3; ++v) {
    RecordingSurface& s = v == 0 ? surface : Small(v);
    const auto lines = s.Lines();
    ASSERT_EQ(lines.size(), 2u) << v;
    EXPECT_EQ(lines[0].colour, Rgb(104, 128, 0));
    EXPECT_EQ(lines[0].mode, DrawMode::Invert) << "highlight in the mode in force";
    EXPECT_EQ(lines[1].colour, PaperColour(ws)) << "erase skips no paper colour";
    EXPECT_EQ(lines[1].mode, DrawMode::Copy);
    EXPECT_EQ(s.Mode(), DrawMode::Invert);
  }
}

TEST_F(RenderEverywhereTest, MarkPointAndTheImportHook) {
  // Marking with the paper index draws a two-line black marker in every viewport.
  MarkPointEverywhere(ws, surfaces, 50, 50, 0, kPaperIndex);
  for (int v = 0; v <= 3; ++v) {
    RecordingSurface& s = v == 0 ? surface : Small(v);
    ASSERT_EQ(s.Lines().size(), 2u);
    EXPECT_EQ(s.Lines()[0].colour, Rgb(0, 0, 0));
  }
  // Once the hook is installed, calling drawCurrentElement draws the current arc everywhere, red
  // for colour 12; viewport 3 gains chords on top of its two marker lines.
  InstallDrawHook(ws, surfaces);
  Current(element_type::kArc, {0, 50, 50, 0, 10, 0, 360}, 12);
  ws.hooks.drawCurrentElement();
  EXPECT_EQ(surface.Lines().back().colour, kRedRgb);
  EXPECT_GT(Small(3).Lines().size(), 2u);
}

}  // namespace
}  // namespace nvx
