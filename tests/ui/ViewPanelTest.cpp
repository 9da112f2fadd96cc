// The view direction panel, the pan sliders and the zoom window's cross-hair in the main window.
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/NumericLibrary.h"
#include "core/Startup.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "support/TempFolder.h"
#include "ui/CommandColumn.h"
#include "ui/DrawingArea.h"
#include "ui/MainWindow.h"
#include "ui/MenuBinder.h"
#include "ui/PanSliders.h"
#include "WindowTestSupport.h"
#include "ui/QtPlatform.h"
#include "ui/ViewPanel.h"

namespace nvx::ui {
namespace {

using test::Settle;


// Builds a mouse event at a widget-local point, with its global position derived from the widget,
// and delivers it at once through sendEvent, so no event loop has to run; `button` is the button
// that caused the event and `held` is the button state after it.
void Mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Press then release at one point; the release reports no buttons held, matching the state after a
// real release.
void Click(QWidget* widget, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  Mouse(widget, QEvent::MouseButtonPress, at, button, button);
  Mouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// A hover move with no button held, the kind of move the zoom window cross-hair tracks.
void MoveTo(QWidget* widget, QPointF at) { Mouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }

// Pixels of two equally sized pictures that differ inside or outside a box.
int Differences(const QImage& a, const QImage& b, QRect box, bool inside) {
  // Walks every pixel of `a`, so `b` must be at least as large; with an empty QRect and inside
  // false, every differing pixel is counted, since an empty rectangle contains no point.
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (box.contains(x, y) == inside && a.pixel(x, y) != b.pixel(x, y)) ++count;
  return count;
}

// Each test starts a 1280 x 800 main window over a fresh workspace.
class ViewPanelTest : public test::WindowTest {
 protected:
  void SetUp() override {
    ws.messages.SetFirstDefaults();
    StartWindow(QSize(1280, 800));
  }

  // Fires a menu action by its id, as choosing it from the menu would, then settles so that
  // repaints are done before anything is checked.
  void Trigger(const char* id) {
    window->menus().Action(id)->trigger();
    Settle();
  }

  // Clicks a view panel button directly; it hides the base fixture's Press, which clicks command
  // column buttons through QTest.
  void Press(const char* panelButton) {
    window->viewPanel().Button(panelButton)->click();
    Settle();
  }

  // The toolbar button toggles the sliders, so it is clicked only when ScrollOn differs from the
  // wanted state; asking for the current state leaves it unchanged.
  void SetSliders(bool on) {
    if (ws.user.display.ScrollOn != on) window->commandColumn().Button("barFour2")->click();
    Settle();
  }

  // Present runs first so the image holds everything drawn so far; copy() detaches the result, so
  // later drawing cannot change a picture already taken.
  QImage Picture() {
    DrawingArea& area = window->drawingArea();
    area.surface().Present();
    return area.surface().image().copy();
  }

  // A failed save marks the test failed but lets it go on.
  void Save(const char* name) { EXPECT_TRUE(window->grab().save(QString(NVX_ARTIFACT_DIR) + "/" + name)); }

};

// Each case sets the stored and the current angles, presses one spin button, checks both readouts
// and that only a preview was made, then presses SetView so the next case starts with an applied
// view.
TEST_F(ViewPanelTest, SpinButtonsStepFiveDegreesAndWrapInTheReadouts) {
  struct Case {
    double x, y;          // starting angles, degrees
    const char* button;
    const char* xShown;
    const char* yShown;
  };
  // The rows show the readouts wrapping: SpinXPlus takes X from 0 to 355, and SpinXMinus from 355
  // to 0; SpinYPlus takes Y from 355 to 0, and SpinYMinus from 0 to 355; the last row is an
  // ordinary step from 60 to 65.
  const Case cases[] = {
      {0, 0, "SpinXPlus", "355", "0"},
      {355, 0, "SpinXMinus", "0", "0"},
      {0, 355, "SpinYPlus", "0", "0"},
      {0, 0, "SpinYMinus", "0", "355"},
      {315, 60, "SpinYPlus", "315", "65"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The angles are set in degrees through PBDEGTORAD, on both the stored view and the current
    // angles, so the panel starts from the same pair the case names.
    ws.views[0].Xangle = ws.views.currentXangle = PBDEGTORAD(c.x);
    ws.views[0].Yangle = ws.views.currentYangle = PBDEGTORAD(c.y);
    // Scale is recorded to show a spin step neither refits nor zooms.
    const float scale = ws.views[0].scale;
    Press(c.button);
    EXPECT_EQ(window->viewPanel().XReadout(), c.xShown);
    EXPECT_EQ(window->viewPanel().YReadout(), c.yShown);
    EXPECT_TRUE(ws.views.triadShown);
    EXPECT_EQ(ws.views[0].scale, scale) << "a spin step only previews";
    Press("SetView");
  }
}

TEST_F(ViewPanelTest, IsoOnThePanelPreviewsWithTheTriadAndSetApplies) {
  ASSERT_TRUE(OpenCorpusDrawing("lc_t-part.dxf")) << "corpus drawing missing or unreadable";
  const ViewState& view = ws.views[0];
  const float scale = view.scale;
  // The plan picture is the reference that every later comparison is made against.
  const QImage plan = Picture();
  // The triad's 70-pixel axes and labels stay within this box around the viewport centre.
  const QRect triadBox(view.width / 2 - 90, view.height / 2 - 90, 180, 180);

  // ViewISO previews the angles 315 and 60 without refitting, so everything outside the triad box
  // must match the plan.
  Press("ViewISO");
  EXPECT_EQ(view.scale, scale);
  EXPECT_TRUE(ws.views.triadShown);
  EXPECT_EQ(window->viewPanel().XReadout(), "315");
  EXPECT_EQ(window->viewPanel().YReadout(), "60");
  const QImage preview = Picture();
  EXPECT_EQ(Differences(plan, preview, triadBox, false), 0) << "the drawing itself is not redrawn";
  EXPECT_GT(Differences(plan, preview, triadBox, true), 100) << "the triad is drawn";
  Save("view-panel-iso-preview.png");

  // SetView applies the rotation; the triad is cleared and the part is refitted, which gives
  // another scale.
  Press("SetView");
  EXPECT_FALSE(ws.views.triadShown);
  EXPECT_NE(view.scale, scale) << "the rotated part fits at another scale";
  EXPECT_GT(Differences(plan, Picture(), triadBox, false), 1000) << "the part is drawn in the iso view";

  // The triad is drawn inverting: a preview undone by choosing XY and applying leaves the plan.
  Press("ViewXY");
  // Going back to XY and applying must restore the plan scale and a picture identical to the plan,
  // compared over the whole image.
  Press("SetView");
  EXPECT_EQ(view.scale, scale);
  EXPECT_EQ(Differences(plan, Picture(), QRect(), false), 0);
}

struct PanCase {
  const char* name;
  bool horizontal;
  bool reverse;
  Qt::MouseButton button;
  double expected;  // change of the offset after dragging the thumb 40 pixels right or down
};

// Runs the pan test once for each PanCase listed in INSTANTIATE_TEST_SUITE_P below.
class PanSliderTest : public ViewPanelTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(PanSliderTest, DraggingTheThumbPansByItsTravelAndResetRestores) {
  const PanCase& c = GetParam();
  SetSliders(true);
  // ReverseSliders is set after the sliders are shown, and before the drag that the test measures.
  ws.options.ReverseSliders = c.reverse;
  PanSliders& sliders = window->panSliders();
  SliderStrip& strip = c.horizontal ? sliders.horizontal() : sliders.vertical();
  ASSERT_TRUE(strip.isVisible());
  ViewState& view = ws.views[0];
  // Both offsets are kept so the reset can be checked on each axis, not only on the one that was
  // dragged.
  const double x0 = view.offsetX, y0 = view.offsetY;
  // A reference, so each read gives the offset as it stands after the events so far.
  const double& moving = c.horizontal ? view.offsetX : view.offsetY;
  const double start = moving;
  // The thumb starts centred: after the reset, its position is middle minus half its length.
  const double middle = (c.horizontal ? strip.width() : strip.height()) / 2.0;
  // A point `d` pixels past the middle along the strip, 8 pixels across it; along(40) is 40 pixels
  // right or down.
  const auto along = [&](double d) { return c.horizontal ? QPointF(middle + d, 8) : QPointF(8, middle + d); };

  // Press on the thumb, then move 40 pixels with the button still held.
  Mouse(&strip, QEvent::MouseButtonPress, along(0), c.button, c.button);
  Mouse(&strip, QEvent::MouseMove, along(40), Qt::NoButton, c.button);
  // The right button pans while it is held, the left one only on release.
  EXPECT_NEAR(moving, c.button == Qt::RightButton ? start + c.expected : start, 1e-9);
  Mouse(&strip, QEvent::MouseButtonRelease, along(40), c.button, Qt::NoButton);
  Settle();
  EXPECT_NEAR(moving, start + c.expected, 1e-9);
  // The pan base keeps the offset the drag started from.
  EXPECT_EQ(c.horizontal ? ws.views.panBaseX : ws.views.panBaseY, start);
  // The thumb stays where it was dropped until the view is refreshed.
  EXPECT_NEAR(strip.ThumbPosition(), middle + 40 - strip.ThumbLength() / 2, 1e-9);

  // The reset returns both offsets to their start, clears the pan base to kNoPan, and puts the
  // thumb back in the middle.
  sliders.resetButton().click();
  Settle();
  EXPECT_EQ(view.offsetX, x0);
  EXPECT_EQ(view.offsetY, y0);
  EXPECT_EQ(ws.views.panBaseX, kNoPan);
  EXPECT_NEAR(strip.ThumbPosition(), middle - strip.ThumbLength() / 2, 1e-9);
}

// Moving the thumb right (down) by n pixels moves the drawing left (up) by n pixels, as a
// scroll bar does; ReverseSliders turns that round.
INSTANTIATE_TEST_SUITE_P(
    Sliders, PanSliderTest,
    ::testing::Values(PanCase{"HorizontalLeft", true, false, Qt::LeftButton, -40},
                      PanCase{"HorizontalRightLive", true, false, Qt::RightButton, -40},
                      PanCase{"HorizontalReversed", true, true, Qt::LeftButton, 40},
                      PanCase{"VerticalLeft", false, false, Qt::LeftButton, -40},
                      PanCase{"VerticalReversedLive", false, true, Qt::RightButton, 40}),
    [](const ::testing::TestParamInfo<PanCase>& info) { return info.param.name; });

// While a zoom window pick is pending, a full 60-pixel drag must leave the offset unchanged and
// start no pan.
TEST_F(ViewPanelTest, SlidersIgnoreInputWhileAWindowPickIsPending) {
  SetSliders(true);
  Trigger("mnuWZoomWindow");
  SliderStrip& strip = window->panSliders().horizontal();
  const double offset = ws.views[0].offsetX;
  const double middle = strip.width() / 2.0;
  Mouse(&strip, QEvent::MouseButtonPress, QPointF(middle, 8), Qt::LeftButton, Qt::LeftButton);
  Mouse(&strip, QEvent::MouseMove, QPointF(middle + 60, 8), Qt::NoButton, Qt::LeftButton);
  Mouse(&strip, QEvent::MouseButtonRelease, QPointF(middle + 60, 8), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(ws.views[0].offsetX, offset);
  EXPECT_EQ(ws.views.panBaseX, kNoPan);
}

TEST_F(ViewPanelTest, SlidersToggleFromTheToolbarAndAreRememberedAndHiddenByTheShortMenu) {
  SetSliders(false);
  PanSliders& sliders = window->panSliders();
  // Measured with the sliders off, so any visible strip must make the drawing area narrower than
  // this.
  const int wideArea = window->drawingArea().width();
  // Starting from off, each click flips the state, giving on, off, on; each state is also checked
  // in the saved user setting, stored as the text True or False.
  for (const bool on : {true, false, true}) {
    window->commandColumn().Button("barFour2")->click();
    Settle();
    EXPECT_EQ(sliders.StripsVisible(), on);
    EXPECT_EQ(GetUserSetting(ws, "Display", "ScrollOn"), on ? "True" : "False");
    EXPECT_EQ(window->drawingArea().width() < wideArea, on) << "the strip takes room from the drawing area";
  }

  // The short menu hides the sliders and puts the panel in a tool window of its own.
  Trigger("mnuWShortMenu");
  EXPECT_FALSE(sliders.StripsVisible());
  EXPECT_TRUE(window->viewPanel().isWindow());
  EXPECT_TRUE(window->viewPanel().isVisible());
  // The loop left ScrollOn on, so leaving the short menu shows the strips again and puts the panel
  // back into the command column.
  Trigger("mnuWShortMenu");
  EXPECT_TRUE(sliders.StripsVisible());
  EXPECT_FALSE(window->viewPanel().isWindow());
  EXPECT_EQ(window->viewPanel().parentWidget(), &window->commandColumn());
}

TEST_F(ViewPanelTest, ZoomWindowCrossHairFollowsThePointerAndLeavesNothingBehind) {
  ASSERT_TRUE(OpenCorpusDrawing("lc_t-part.dxf")) << "corpus drawing missing or unreadable";
  DrawingArea& area = window->drawingArea();
  const ViewState& view = ws.views[0];
  const QImage before = Picture();

  // Cancelled with the right button: the picture is exactly as it was.
  window->commandColumn().Button("barFour3")->click();
  Settle();
  ASSERT_EQ(ws.views.pendingPick, ViewPick::Window);
  // Two hover moves; the second must erase the lines drawn by the first.
  MoveTo(&area, QPointF(100, 120));
  MoveTo(&area, QPointF(140, 90));
  const QImage crossed = Picture();
  int changedInRow = 0;
  for (int x = 0; x < crossed.width(); ++x) changedInRow += crossed.pixel(x, 90) != before.pixel(x, 90);
  EXPECT_EQ(changedInRow, crossed.width()) << "a full-width line through the pointer";
  // (100, 300) lies on the vertical line of the first position, x = 100, but on neither line of
  // the second, x = 140 and y = 90, so it must be back to its first colour.
  EXPECT_EQ(crossed.pixel(100, 300), before.pixel(100, 300)) << "the line of the first position was erased";
  // A right click cancels the pick and must restore every pixel.
  Click(&area, QPointF(140, 90), Qt::RightButton);
  Settle();
  EXPECT_EQ(ws.views.pendingPick, ViewPick::None);
  EXPECT_EQ(Differences(before, Picture(), QRect(), false), 0);

  // Two clicks with a rubber band in between: the zoomed picture equals a plain redraw.
  Trigger("mnuWZoomWindow");
  // The two corners are placed at pixel distances of 120 and 80 drawing units left of the view
  // offset, and 40 above and 60 below it, scaled by the current scale.
  const QPointF first(view.offsetX - 120 * view.scale, view.offsetY - 40 * view.scale);
  const QPointF second(view.offsetX - 80 * view.scale, view.offsetY + 60 * view.scale);
  // The pointer moves to each corner before clicking, as a real pointer does, so the cross-hair is
  // drawn and erased along the way.
  MoveTo(&area, first);
  Click(&area, first);
  // A move to the midpoint first draws a band that the move to the second corner must erase.
  MoveTo(&area, (first + second) / 2);
  MoveTo(&area, second);
  Save("zoom-window-rubber-band.png");
  const float scale = view.scale;
  Click(&area, second);
  Settle();
  EXPECT_EQ(ws.views.pendingPick, ViewPick::None);
  EXPECT_GT(view.scale, scale);
  const QImage zoomed = Picture();
  // A plain redraw gives the reference, so any cross-hair or band pixel left in the zoomed picture
  // shows up as a difference.
  Trigger("mnuWRedraw");
  EXPECT_EQ(Differences(zoomed, Picture(), QRect(), false), 0) << "no cross-hair pixels left";
}

TEST_F(ViewPanelTest, ARedrawWhileTheZoomWindowWaitsLeavesNoStrayLines) {
  ASSERT_TRUE(OpenCorpusDrawing("lc_t-part.dxf")) << "corpus drawing missing or unreadable";
  DrawingArea& area = window->drawingArea();
  const QImage before = Picture();
  Trigger("mnuWZoomWindow");
  MoveTo(&area, QPointF(200, 150));
  // The first corner is fixed at (200, 150) and the band is drawn to (400, 300), then the window
  // is redrawn while the pick still waits.
  Click(&area, QPointF(200, 150));
  MoveTo(&area, QPointF(400, 300));
  Trigger("mnuWRedraw");
  EXPECT_EQ(ws.views.pendingPick, ViewPick::Window);
  MoveTo(&area, QPointF(420, 320));
  const QImage banded = Picture();
  // (300, 150) lies on the band's top edge, which runs from x = 200 to x = 420 at y = 150, so the
  // band was redrawn after the redraw.
  EXPECT_NE(banded.pixel(300, 150), before.pixel(300, 150)) << "the rubber band still starts at the first corner";
  Click(&area, QPointF(420, 320), Qt::RightButton);
  EXPECT_EQ(Differences(before, Picture(), QRect(), false), 0);
}

TEST_F(ViewPanelTest, ZoomDottedDrawsTheCrossHairDotted) {
  ws.options.ZoomDotted = 1;
  DrawingArea& area = window->drawingArea();
  const QImage before = Picture();
  Trigger("mnuWZoomWindow");
  MoveTo(&area, QPointF(150, 100));
  const QImage crossed = Picture();
  int changed = 0;
  for (int x = 0; x < crossed.width(); ++x) changed += crossed.pixel(x, 100) != before.pixel(x, 100);
  // A dotted line changes only part of row 100: between a quarter and three quarters of its
  // pixels, unlike the full-width solid line.
  EXPECT_GT(changed, crossed.width() / 4);
  EXPECT_LT(changed, crossed.width() * 3 / 4);
  Click(&area, QPointF(150, 100), Qt::RightButton);
  EXPECT_EQ(Differences(before, Picture(), QRect(), false), 0);
}

TEST_F(ViewPanelTest, ScreenshotsAtTwoWindowSizes) {
  ASSERT_TRUE(OpenCorpusDrawing("lc_t-part.dxf")) << "corpus drawing missing or unreadable";
  SetSliders(true);
  // At each size the panel is shown in its ISO preview state, checked for overlap, saved, then set
  // back to an applied XY view, so the next size starts from the plan.
  for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
    window->resize(size);
    Settle();
    Press("ViewISO");
    // Nothing on the command column overlaps: each control lies below the one before.
    const QRect panel = window->viewPanel().geometry();
    const QRect tools = window->commandColumn().Button("barFour4")->geometry();
    // The panel's top may not rise above the bottom of the barFour4 button, and its right edge
    // stays inside the command column.
    EXPECT_GE(panel.top(), tools.bottom());
    EXPECT_LE(panel.right(), window->commandColumn().width());
    Save(size.width() == 1280 ? "view-panel-1280x800.png" : "view-panel-1920x1080.png");
    Press("SetView");
    Press("ViewXY");
    Press("SetView");
  }
}

}  // namespace
}  // namespace nvx::ui
