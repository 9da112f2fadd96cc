// Toolpath moves drawn into the viewports: colours, styles, tool layers, wide strokes, and the
// toolpath drawn again after a full redraw.
#include <gtest/gtest.h>

#include "core/ElementStore.h"
#include "display/BackplotDrawing.h"
#include "display/DisplayHooks.h"
#include "RenderTestFixture.h"

namespace nvx {
namespace {

using test::Primitive;
using test::RenderTest;

class BackplotDrawingTest : public RenderTest {
 protected:
  BackplotDrawingTest() { ConnectBackplotDrawing(ws, surfaces); }

  // A move as the backplot hands it over: the current element on `layer`, drawn by the hook.
  void Move(int type, std::array<double, 7> p, int colour, int layer, double extra = 0) {
    Current(type, p, colour, layer, extra);
    ws.backplot.drawElement(colour);
  }
};

TEST_F(BackplotDrawingTest, RapidsDottedInTheRapidColourFeedsSolidInTheFeedColour) {
  std::vector<PenStyle> styles;
  surface.onPrimitive = [&] { styles.push_back(surface.Style()); };
  Move(element_type::kLine, {0, 10, 10, 0, 50, 10, 0}, 20, kHighlightLayer, kExtraDotted);
  Move(element_type::kLine, {0, 50, 10, 0, 50, 40, 0}, 21, kHighlightLayer);
  const std::vector<Primitive> lines = surface.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].colour, ws.user.colours[20]);
  EXPECT_EQ(lines[0].style, PenStyle::Dotted);
  EXPECT_EQ((std::array{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}), (std::array{10.0, 90.0, 50.0, 90.0}));
  EXPECT_EQ(lines[1].colour, ws.user.colours[21]);
  EXPECT_EQ(lines[1].style, PenStyle::Solid);
  EXPECT_EQ(surface.Mode(), DrawMode::Invert) << "back at rest";
}

TEST_F(BackplotDrawingTest, OnlyThePseudoLayerAndTickedToolLayersShowMoves) {
  Move(element_type::kLine, {0, 10, 10, 0, 50, 10, 0}, 21, 3);
  EXPECT_TRUE(surface.Lines().empty()) << "layer 3 is no tool layer";
  ws.layers.ToolLayer[3] = true;
  Move(element_type::kLine, {0, 10, 10, 0, 50, 10, 0}, 21, 3);
  EXPECT_EQ(surface.Lines().size(), 1u);
}

TEST_F(BackplotDrawingTest, WideFeedMovesTakeThePenOfTheKerf) {
  // Half width 1 at 1 pixel per unit: a pen 2 pixels wide, for the line and the arc.
  std::vector<int> pens;
  surface.onPrimitive = [&] { pens.push_back(surface.PenWidth()); };
  Move(element_type::kHandLine, {0, 10, 10, 0, 50, 10, 1}, 21, kHighlightLayer);
  ASSERT_FALSE(pens.empty());
  EXPECT_EQ(pens.front(), 2);
  pens.clear();
  Move(element_type::kWideArc, {0, 100, 50, 1, 20, 0, 90}, 21, kHighlightLayer);
  ASSERT_FALSE(pens.empty());
  EXPECT_EQ(pens.front(), 2);
  EXPECT_EQ(surface.PenWidth(), 1) << "the pen is thin again afterwards";
}

TEST_F(BackplotDrawingTest, FullRedrawDrawsTheShownToolpathAgain) {
  int replots = 0;
  ws.views.hooks.replot = [&] { ++replots; };
  RedrawAll(ws, surfaces);
  EXPECT_EQ(replots, 0) << "no toolpath shown";
  ws.views.BackplotMode = true;
  RedrawAll(ws, surfaces);
  EXPECT_EQ(replots, 1);
}

}  // namespace
}  // namespace nvx
