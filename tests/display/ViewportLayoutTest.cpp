// The arrangement of the viewports, and what a new drawing does to them.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "core/NumericLibrary.h"
#include "display/NewDrawingViews.h"
#include "display/ViewportLayout.h"

namespace nvx {
namespace {

void ExpectRect(const PixelRect& r, std::array<int, 4> expected, bool shown) {
  EXPECT_EQ((std::array{r.left, r.top, r.width, r.height}), expected);
  EXPECT_EQ(r.shown, shown);
}

TEST(ViewportLayoutTest, SingleViewFillsTheAreaLessTheSliders) {
  auto rects = LayoutViewports({800, 600, false, true, 16});
  ExpectRect(rects[0], {0, 0, 784, 584}, true);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(rects[i].shown);
  rects = LayoutViewports({800, 600, false, false, 16});
  ExpectRect(rects[0], {0, 0, 800, 600}, true);
}

TEST(ViewportLayoutTest, MultipleViewportsPutAQuarterColumnOfThreeOnTheLeft) {
  // Sliders are hidden in multiple-viewport mode whatever their setting.
  auto rects = LayoutViewports({800, 600, true, true, 16});
  ExpectRect(rects[1], {0, 0, 200, 200}, true);
  ExpectRect(rects[2], {0, 200, 200, 200}, true);
  ExpectRect(rects[3], {0, 400, 200, 200}, true);
  ExpectRect(rects[0], {200, 0, 600, 600}, true);
  // Sizes that do not divide: rounded down, viewport 0 takes the rest of the width.
  rects = LayoutViewports({803, 602, true, false, 0});
  ExpectRect(rects[3], {0, 400, 200, 200}, true);
  ExpectRect(rects[0], {200, 0, 603, 602}, true);
}

class NewDrawingViewsTest : public test::ViewFixture {};

TEST_F(NewDrawingViewsTest, EveryViewportStartsCentredInItsPresetDirection) {
  ws.options.Scale = 3;
  ws.views.ExtraViewportCount = 3;
  ws.views.panBaseX = ws.views.panBaseY = 5;
  ws.views.extents = ViewExtents{1, 2, 3, 4, true};
  ws.views[2].offsetX = 77;
  RegisterViewHooks(ws, surfaces);
  ws.hooks.resetViews();

  const double directions[4][2] = {{0, 0}, {315, 60}, {0, 90}, {270, 90}};
  for (int viewport = 1; viewport <= 3; ++viewport) {
    SCOPED_TRACE(viewport);
    EXPECT_EQ(ws.views[viewport].scale, 3.0f);
    EXPECT_EQ(ws.views[viewport].offsetX, 100);
    EXPECT_EQ(ws.views[viewport].offsetY, 100);
    EXPECT_NEAR(PBRADTODEG(ws.views[viewport].Xangle), directions[viewport][0], 1e-9);
    EXPECT_NEAR(PBRADTODEG(ws.views[viewport].Yangle), directions[viewport][1], 1e-9);
  }
  // Viewport 0 is fitted: the empty drawing at 0.95 x Scale around the centre.
  EXPECT_FLOAT_EQ(ws.views[0].scale, 2.85f);
  EXPECT_NEAR(ws.views[0].offsetX, 400, 1e-4);
  EXPECT_EQ(ws.views[0].Xangle, 0);
  EXPECT_EQ(ws.views.ExtraViewportCount, 0);
  EXPECT_EQ(ws.views.panBaseX, kNoPan);
  EXPECT_TRUE(ws.views.FitActive);
  EXPECT_TRUE(ws.menus.Find("mnuWAutoFit")->Enabled());

  ws.menus.SetChecked("mnuWAutoFit", false);
  ws.hooks.resetViews();
  EXPECT_FALSE(ws.views.FitActive) << "FitActive follows the AutoFit check";
}

}  // namespace
}  // namespace nvx
