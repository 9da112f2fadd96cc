// Fitting windows into viewports: the arithmetic, the limits, the empty drawing and the pan.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "display/FitWindow.h"
#include "display/ViewTransform.h"
#include "display/ZoomCommands.h"

namespace nvx {
namespace {

using test::ViewFixture;

class ZoomFitTest : public ViewFixture {};

// 100 x 50 into 800 x 600: sx = 8, sy = 12, so scale = 0.95 * 8 = 7.6; the window's centre
// (50, 25) lands on the viewport centre (400, 300): offsetX = 400 - 50 * 7.6 = 20,
// offsetY = 300 + 25 * 7.6 = 490.
TEST_F(ZoomFitTest, WindowIsCentredWithTheSmallerScaleAndMargin) {
  struct Case {
    const char* name;
    bool backplot;
    int bandPixels;  // the analysis panel's band above the window
    float scale;
    double offsetX, offsetY;
  };
  const Case cases[] = {
      {"plain", false, 0, 7.6f, 20, 490},
      // 0.85 * 8 = 6.8: offsetX = 400 - 50 * 6.8 = 60, offsetY = 300 + 25 * 6.8 = 470.
      {"backplot margin", true, 0, 6.8f, 60, 470},
      // 38 pixels at viewport 0's scale 2 = 19 units: dy = 69, sy = 8.70 > sx, scale stays 7.6;
      // offsetY = 600 - (600 - 69 * 7.6) / 2 = 562.2, leaving 19 * 7.6 = 144.4 pixels above ymax.
      {"analysis band", false, 38, 7.6f, 20, 562.2},
  };
  AddRectangle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ws.views[0].scale = 2;
    ws.views.BackplotMode = c.backplot;
    ws.views.analysisBandHeight = c.bandPixels;
    FitWindow(ws, surfaces, 0, 100, 0, 50, 0);
    const ViewState& v = ws.views[0];
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_NEAR(v.offsetX, c.offsetX, 1e-4);
    EXPECT_NEAR(v.offsetY, c.offsetY, 1e-4);
    EXPECT_FLOAT_EQ(v.pickRadius, 8 / c.scale);
    const StoredWindow& w = ws.views.storedWindow;
    EXPECT_EQ((std::array{w.xmax, w.xmin, w.ymax, w.ymin}), (std::array{100.0, 0.0, 50.0, 0.0}));
  }
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(ZoomFitTest, FitOfAnEmptyDrawingCentresTheOriginAtTheInitialScale) {
  for (double setting : {2.0, 4.0}) {
    SCOPED_TRACE(setting);
    ws.options.Scale = setting;
    Fit(ws, surfaces);
    // Window +-W/(2S) by +-H/(2S): both ratios are S, the scale 0.95 S.
    EXPECT_FLOAT_EQ(ws.views[0].scale, static_cast<float>(0.95 * setting));
    EXPECT_NEAR(ws.views[0].offsetX, 400, 1e-4);
    EXPECT_NEAR(ws.views[0].offsetY, 300, 1e-4);
  }
}

TEST_F(ZoomFitTest, SinglePointFitsAtTheLargestScaleWithItsMessage) {
  Add(element_type::kPoint, {5, 5, 0, 0, 0, 0});
  Fit(ws, surfaces);
  EXPECT_EQ(ws.views[0].scale, 95400.0f);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Zoom is at Maximum"});
  // The point is at the centre, give or take the 1e-5 window.
  const ViewPoint p = ToPixel(ws.views[0], 5, 5);
  EXPECT_NEAR(p.u, 400, 1);
  EXPECT_NEAR(p.v, 300, 1);
}

TEST_F(ZoomFitTest, LimitsAreSilentWhileBrowsingAndAbsentOnThePreviewCanvas) {
  Add(element_type::kPoint, {5, 5, 0, 0, 0, 0});
  ws.views.BrowseBase = 5;
  FitWindow(ws, surfaces, 0, 5, 5, 5, 5);
  EXPECT_EQ(ws.views[0].scale, 95400.0f);
  ws.views[4].width = 100;
  ws.views[4].height = 100;
  FitWindow(ws, surfaces, 4, 5, 5, 5, 5);
  EXPECT_FLOAT_EQ(ws.views[4].scale, 0.95f * 100 / 1e-5f);
  FitWindow(ws, surfaces, 0, 1e9, -1e9, 1e9, -1e9);
  EXPECT_FLOAT_EQ(ws.views[0].scale, 0.001f);
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(ZoomFitTest, TinyWindowOutsideBrowsingShowsTheMinimumMessage) {
  AddRectangle();
  FitWindow(ws, surfaces, 0, 1e9, -1e9, 1e9, -1e9);
  EXPECT_FLOAT_EQ(ws.views[0].scale, 0.001f);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Zoom is at Minimum"});
}

// After a pan the stored window moves with it, so a zoom keeps what is visible centred.
TEST_F(ZoomFitTest, RecentreAfterAPanKeepsTheVisibleCentre) {
  AddRectangle();
  FitWindow(ws, surfaces, 0, 100, 0, 50, 0);  // scale 7.6, offsets (20, 490)
  ws.views.panBaseX = 20;
  ws.views.panBaseY = 490;
  ws.views[0].offsetX = 20 + 76;  // 10 units right
  ws.views[0].offsetY = 490 + 38;  // 5 units down
  // The viewport centre now shows (40, 30).
  const ViewPoint centre = ToWorld(ws.views[0], 400, 300);
  ASSERT_NEAR(centre.u, 40, 1e-4);
  ASSERT_NEAR(centre.v, 30, 1e-4);
  Double(ws, surfaces);
  const ViewPoint p = ToPixel(ws.views[0], 40, 30);
  EXPECT_NEAR(p.u, 400, 1e-3);
  EXPECT_NEAR(p.v, 300, 1e-3);
  EXPECT_EQ(ws.views.panBaseX, kNoPan);
  EXPECT_EQ(ws.views.panBaseY, kNoPan);
  const StoredWindow& w = ws.views.storedWindow;
  EXPECT_NEAR(w.xmin, -10, 1e-4);
  EXPECT_NEAR(w.ymax, 55, 1e-4);
}

TEST_F(ZoomFitTest, FitCancelsAPendingPanAndRecordsTheFittedViewAsLast) {
  AddRectangle();
  ws.views.panBaseX = 11;
  ws.views.panBaseY = 22;
  ws.views.FitActive = false;
  Fit(ws, surfaces);
  EXPECT_EQ(ws.views.panBaseX, kNoPan);
  EXPECT_FLOAT_EQ(ws.views[0].scale, 7.6f);
  EXPECT_NEAR(ws.views[0].offsetX, 20, 1e-4);
  EXPECT_TRUE(ws.views.FitActive);
  EXPECT_TRUE(ws.menus.Find("mnuWAutoFit")->Enabled());
  EXPECT_FLOAT_EQ(ws.views.lastView[0].scale, 7.6f);
  EXPECT_EQ(redraws[0], 1);
  EXPECT_FALSE(ws.views.ViewBusy);
}

}  // namespace
}  // namespace nvx
