// Half, Double, Last, Size, the zoom window, Screen Centre, AutoFit and the busy guard.
#include <gtest/gtest.h>

#include <functional>

#include "ViewFixture.h"
#include "display/AutoFit.h"
#include "display/FitWindow.h"
#include "display/ViewTransform.h"
#include "display/ZoomCommands.h"
#include "display/ZoomPicks.h"

namespace nvx {
namespace {

// Builds on the view fixture with a fitted rectangle and a snapshot of viewport 0's scale and
// offsets, for comparing views before and after each command.
class ZoomCommandsTest : public test::ViewFixture {
 protected:
  // The rectangle fitted: scale 7.6, offsets (20, 490).
  void FitRectangle() {
    AddRectangle();
    Fit(ws, surfaces);
  }

  struct View {
    float scale;
    double offsetX, offsetY;
  };
  View Now() const { return {ws.views[0].scale, ws.views[0].offsetX, ws.views[0].offsetY}; }
  // The comparison is exact because Last should put back the very values it stored, not near ones.
  static void ExpectSame(const View& a, const View& b) {
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.offsetX, b.offsetX);
    EXPECT_EQ(a.offsetY, b.offsetY);
  }
};

// Double multiplies the scale by 1.412 and Half by 0.7071, so together they leave 0.99843 of it.
// Double also clears FitActive and disables the AutoFit item.
TEST_F(ZoomCommandsTest, DoubleThenHalfIsNotQuiteTheIdentity) {
  FitRectangle();
  Double(ws, surfaces);
  EXPECT_FALSE(ws.views.FitActive);
  EXPECT_FALSE(ws.menus.Find("mnuWAutoFit")->Enabled());
  Half(ws, surfaces);
  EXPECT_NEAR(ws.views[0].scale / 7.6, 1.412 * 0.7071, 1e-6);  // 0.99843
  EXPECT_FALSE(ws.views.FitActive) << "Half leaves FitActive as it was";
  // Both zoom about the window's centre (50, 25).
  const ViewPoint centre = ToPixel(ws.views[0], 50, 25);
  // The window centre (50, 25) still lands on the viewport centre (400, 300) after both zooms.
  EXPECT_NEAR(centre.u, 400, 1e-3);
  EXPECT_NEAR(centre.v, 300, 1e-3);
}

// Half stops at 0.001 and Double at 95400. Each limit posts its own message, in the order the
// limits were hit.
TEST_F(ZoomCommandsTest, HalfAndDoubleStopAtTheLimitsWithTheirMessages) {
  FitRectangle();
  ws.views[0].scale = 0.0012f;
  Half(ws, surfaces);
  EXPECT_FLOAT_EQ(ws.views[0].scale, 0.001f);
  ws.views[0].scale = 90000;
  Double(ws, surfaces);
  EXPECT_EQ(ws.views[0].scale, 95400.0f);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Zoom is at Minimum", "Zoom is at Maximum"}));
}

// Last swaps the current view with the saved one. Right after Fit both are the fitted view, so
// nothing moves; after Double, calling Last twice goes back and then forth.
TEST_F(ZoomCommandsTest, LastToggles) {
  FitRectangle();
  const View fitted = Now();
  Last(ws, surfaces);
  ExpectSame(Now(), fitted);  // Fit recorded the fitted view itself
  EXPECT_FALSE(ws.views.FitActive);
  Double(ws, surfaces);
  const View doubled = Now();
  ASSERT_NE(doubled.scale, fitted.scale);
  Last(ws, surfaces);
  ExpectSame(Now(), fitted);
  Last(ws, surfaces);
  ExpectSame(Now(), doubled);
}

// Size sets the scale to 800 / modifier, so 205 gives 3.902 and 400 gives 2. A modifier of 0 gives
// scale 4 instead.
TEST_F(ZoomCommandsTest, SizeShowsPrinterScaleModifierUnitsAcross) {
  struct Case {
    double modifier;
    float scale;
  };
  // FitRectangle runs in every case; the repeated rectangles lie on top of the first, so the fit
  // before Size is the same each time.
  for (const Case c : {Case{205, 800.0f / 205}, Case{0, 4.0f}, Case{400, 2.0f}}) {
    SCOPED_TRACE(c.modifier);
    FitRectangle();
    ws.options.PrinterScaleModifier = c.modifier;
    Size(ws, surfaces);
    EXPECT_FLOAT_EQ(ws.views[0].scale, c.scale);
    EXPECT_FALSE(ws.views.FitActive);
  }
}

TEST_F(ZoomCommandsTest, WindowCornersInAnyOrderFitTheirRectangle) {
  struct Corners {
    double x1, y1, x2, y2;
  };
  // Pixels (20, 490) and (400, 300) are the drawing points (0, 0) and (50, 25) at scale 7.6.
  // 50 x 25 into 800 x 600: 0.95 * 16 = 15.2, and the centre (25, 12.5) at (400, 300).
  for (const Corners c : {Corners{20, 490, 400, 300}, Corners{400, 300, 20, 490}, Corners{20, 300, 400, 490},
                          Corners{400, 490, 20, 300}}) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    FitRectangle();
    StartWindowZoom(ws);
    EXPECT_EQ(platform.LastStatus(), "Pick first position for Window");
    EXPECT_FALSE(ws.views.FitActive);
    // Returning true means the second pick was taken. The four corner orders all give the same 50
    // x 25 window.
    ASSERT_TRUE(FinishWindowZoom(ws, surfaces, 0, c.x1, c.y1, c.x2, c.y2, PickButton::Left));
    EXPECT_FLOAT_EQ(ws.views[0].scale, 15.2f);
    const ViewPoint centre = ToPixel(ws.views[0], 25, 12.5);
    EXPECT_NEAR(centre.u, 400, 1e-3);
    EXPECT_NEAR(centre.v, 300, 1e-3);
    const StoredWindow& w = ws.views.storedWindow;
    EXPECT_NEAR(w.xmax, 50, 1e-4);
    EXPECT_NEAR(w.xmin, 0, 1e-4);
    EXPECT_NEAR(w.ymax, 25, 1e-4);
    EXPECT_NEAR(w.ymin, 0, 1e-4);
    // A finished window zoom clears both the pending pick and the status prompt.
    EXPECT_EQ(ws.views.pendingPick, ViewPick::None);
    EXPECT_EQ(platform.LastStatus(), "");
    Last(ws, surfaces);
    EXPECT_FLOAT_EQ(ws.views[0].scale, 7.6f) << "the window zoom saved the view before it";
  }
}

// A span under 2 pixels in either direction, here 1.9 wide or 1.5 high, is refused: it returns
// false and the pick stays pending. A right-button pick returns true, ends the pick and keeps the
// scale.
TEST_F(ZoomCommandsTest, WindowUnderTwoPixelsIsIgnoredAndTheRightButtonCancels) {
  FitRectangle();
  StartWindowZoom(ws);
  EXPECT_FALSE(FinishWindowZoom(ws, surfaces, 0, 100, 100, 101.9, 300, PickButton::Left));
  EXPECT_FALSE(FinishWindowZoom(ws, surfaces, 0, 100, 100, 300, 98.5, PickButton::Left));
  EXPECT_FLOAT_EQ(ws.views[0].scale, 7.6f);
  EXPECT_EQ(ws.views.pendingPick, ViewPick::Window);
  EXPECT_TRUE(FinishWindowZoom(ws, surfaces, 0, 100, 100, 300, 300, PickButton::Right));
  EXPECT_FLOAT_EQ(ws.views[0].scale, 7.6f);
  EXPECT_EQ(ws.views.pendingPick, ViewPick::None);
}

// The picked pixel (100, 50) becomes the offsets, so the drawing origin is drawn there; the scale
// is kept. Last then returns to the fitted offset 20.
TEST_F(ZoomCommandsTest, ScreenCentreMovesTheOriginToTheClick) {
  FitRectangle();
  StartScreenCentre(ws);
  EXPECT_EQ(platform.LastStatus(), "Pick New Screen Centre");
  FinishScreenCentre(ws, surfaces, 0, 100, 50);
  EXPECT_EQ(ws.views[0].offsetX, 100);
  EXPECT_EQ(ws.views[0].offsetY, 50);
  EXPECT_FLOAT_EQ(ws.views[0].scale, 7.6f);
  EXPECT_EQ(platform.LastStatus(), "");
  Last(ws, surfaces);
  EXPECT_NEAR(ws.views[0].offsetX, 20, 1e-4);
}

// With ViewBusy set, none of the five commands changes viewport 0.
TEST_F(ZoomCommandsTest, CommandsDoNothingWhileTheViewIsBusy) {
  FitRectangle();
  const View before = Now();
  ws.views.ViewBusy = true;
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Fit", [&] { Fit(ws, surfaces); }},       {"Half", [&] { Half(ws, surfaces); }},
      {"Double", [&] { Double(ws, surfaces); }}, {"Last", [&] { Last(ws, surfaces); }},
      {"Size", [&] { Size(ws, surfaces); }},
  };
  // Setting the scale to 3 first means Last, had it run, would have brought back 7.6 and failed
  // the check.
  ws.views[0].scale = 3;  // differs from the last view, so Last would show
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    command();
    EXPECT_EQ(ws.views[0].scale, 3.0f);
    EXPECT_EQ(ws.views[0].offsetX, before.offsetX);
  }
}

// The stored setting is the inverse of the check mark: unchecked writes "1" and checked writes
// "0".
TEST_F(ZoomCommandsTest, AutoFitToggleStoresOffAsOne) {
  ASSERT_TRUE(ws.menus.Checked("mnuWAutoFit"));
  ToggleAutoFit(ws);
  EXPECT_FALSE(ws.menus.Checked("mnuWAutoFit"));
  EXPECT_EQ(GetUserSetting(ws, "Display", "AutoFit"), "1");
  ToggleAutoFit(ws);
  EXPECT_TRUE(ws.menus.Checked("mnuWAutoFit"));
  EXPECT_EQ(GetUserSetting(ws, "Display", "AutoFit"), "0");
}

// Growing refits only when the new end point lies outside the current extents: (60, 40) lies
// inside 100 x 50. (200, 10) widens them to 200 x 50, where sx = 800 / 200 = 4 is smaller than sy
// = 12, giving 0.95 * 4 = 3.8.
TEST_F(ZoomCommandsTest, GrowToIncludeFitsOnlyWhenANewPointLiesOutside) {
  FitRectangle();
  auto line = [](double x, double y) {
    ElementBuffer e;
    e.type = element_type::kLine;
    e.P = {0, 0, 0, 0, x, y, 0};
    // The line starts at the origin and ends at (x, y) in P[4] and P[5].
    return e;
  };
  GrowToInclude(ws, surfaces, line(60, 40));
  EXPECT_FLOAT_EQ(ws.views[0].scale, 7.6f);
  // The one redraw is the one Fit made; a point inside the extents adds none.
  EXPECT_EQ(redraws[0], 1);
  // 200 x 50: sx = 4, scale 3.8.
  GrowToInclude(ws, surfaces, line(200, 10));
  EXPECT_FLOAT_EQ(ws.views[0].scale, 3.8f);
  EXPECT_EQ(ws.views.extents.xmax, 200);
  EXPECT_EQ(redraws[0], 2);

  struct Off {
    const char* name;
    bool fitActive;
    bool autoFit;
  };
  // Growing is skipped when FitActive is false or AutoFit is unchecked, so even the far point
  // (1000, 10) leaves the scale at 3.8.
  for (const Off off : {Off{"after a zoom", false, true}, Off{"AutoFit off", true, false}}) {
    SCOPED_TRACE(off.name);
    ws.views.FitActive = off.fitActive;
    ws.menus.SetChecked("mnuWAutoFit", off.autoFit);
    GrowToInclude(ws, surfaces, line(1000, 10));
    EXPECT_FLOAT_EQ(ws.views[0].scale, 3.8f);
  }
}

}  // namespace
}  // namespace nvx
