// View directions: the panel's preview and apply, the spin buttons and the axis triad.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "core/NumericLibrary.h"
#include "display/AxisTriad.h"
#include "display/ViewDirections.h"

namespace nvx {
namespace {

// Adds a readout capture and a setter for the current direction to the view fixture, so each test
// can start from known angles and check the text the panel would show.
class ViewDirectionsTest : public test::ViewFixture {
 protected:
  ViewDirectionsTest() {
    // The hook keeps only the most recent pair of strings it was given, so each comparison against
    // readout checks the last display.
    ws.views.hooks.showAngles = [this](const std::string& x, const std::string& y) { readout = {x, y}; };
  }
  void SetCurrent(double xDegrees, double yDegrees) {
    // The chained assignment sets the main viewport's angle and the current angle to the same
    // radians, matching the equality the spin test later expects between the two.
    ws.views[0].Xangle = ws.views.currentXangle = PBDEGTORAD(xDegrees);
    ws.views[0].Yangle = ws.views.currentYangle = PBDEGTORAD(yDegrees);
  }
  double Degrees(double radians) const { return PBRADTODEG(radians); }

  std::pair<std::string, std::string> readout;
};

// The first call with a direction only previews it: the triad is drawn, the current angles and
// readout change, and no redraw is counted. A second call with the same direction applies it.
TEST_F(ViewDirectionsTest, PanelPreviewsFirstAndAppliesTheSecondTime) {
  AddRectangle();
  SetViewDirection(ws, surfaces, ViewDirection::ISO);
  EXPECT_TRUE(ws.views.triadShown);
  EXPECT_EQ(redraws[0], 0) << "a preview does not redraw";
  EXPECT_NEAR(Degrees(ws.views.currentXangle), 315, 1e-9);
  EXPECT_NEAR(Degrees(ws.views.currentYangle), 60, 1e-9);
  EXPECT_EQ(readout, (std::pair<std::string, std::string>{"315", "60"}));
  // ISO chosen: the small viewports show XY, ZX and ZY.
  const double expected[3][2] = {{0, 0}, {0, 90}, {270, 90}};
  for (int viewport = 1; viewport <= 3; ++viewport) {
    EXPECT_NEAR(Degrees(ws.views[viewport].Xangle), expected[viewport - 1][0], 1e-9) << viewport;
    EXPECT_NEAR(Degrees(ws.views[viewport].Yangle), expected[viewport - 1][1], 1e-9) << viewport;
  }
  // The triad appears on the main surface as three recorded lines, one for each axis.
  const std::size_t triadLines = main.lines.size();
  EXPECT_EQ(triadLines, 3u);

  SetViewDirection(ws, surfaces, ViewDirection::ISO);
  EXPECT_FALSE(ws.views.triadShown);
  // The fake surface records every line drawn, so erasing the triad shows up as the same three
  // lines drawn a second time.
  EXPECT_EQ(main.lines.size(), 6u) << "the triad drawn again to erase it";
  EXPECT_EQ(redraws[0], 1);
  // Once the direction is applied, these menu items are disabled or hidden; the XY choice below
  // brings them back.
  EXPECT_FALSE(ws.menus.Find("mnuLHandRough")->Enabled());
  for (const char* item : {"mnuDPoints", "mnuDElement", "mnuDAngle"}) EXPECT_FALSE(ws.menus.Find(item)->Visible()) << item;
  EXPECT_FALSE(ws.views.ViewBusy);

  // ChooseViewDirection applies XY straight away, with no preview first, so the redraw count goes
  // from 1 to 2.
  ChooseViewDirection(ws, surfaces, ViewDirection::XY);
  EXPECT_EQ(ws.views.currentXangle, 0);
  EXPECT_EQ(redraws[0], 2);
  EXPECT_TRUE(ws.menus.Find("mnuLHandRough")->Enabled());
  for (const char* item : {"mnuDPoints", "mnuDElement", "mnuDAngle"}) EXPECT_TRUE(ws.menus.Find(item)->Visible()) << item;
}

// Each small viewport keeps its usual preset from the order XY, ZX, ZY, and ISO takes the slot of
// whichever preset the main view now shows.
TEST_F(ViewDirectionsTest, SmallViewportsShowTheDirectionsTheMainOneDoesNot) {
  struct Case {
    ViewDirection chosen;
    std::array<ViewDirection, 3> small;
  };
  using D = ViewDirection;
  const Case cases[] = {{D::XY, {D::ISO, D::ZX, D::ZY}}, {D::ZX, {D::XY, D::ISO, D::ZY}}, {D::ZY, {D::XY, D::ZX, D::ISO}}};
  for (const Case& c : cases) {
    SetCurrent(1, 1);  // none of the presets, so the choice is a preview
    SetViewDirection(ws, surfaces, c.chosen);
    for (int viewport = 1; viewport <= 3; ++viewport) {
      const DirectionDegrees d = DegreesOf(c.small[static_cast<std::size_t>(viewport - 1)]);
      EXPECT_NEAR(Degrees(ws.views[viewport].Xangle), d.x, 1e-9);
      EXPECT_NEAR(Degrees(ws.views[viewport].Yangle), d.y, 1e-9);
    }
  }
}

// Each spin moves an angle by 5 degrees within 0 to 360. XPlus lowers X and XMinus raises it, so 0
// becomes 355 and 315 becomes 320. Y wraps the same way, 355 to 0 with YPlus.
TEST_F(ViewDirectionsTest, SpinButtonsStepFiveDegreesAndWrap) {
  struct Case {
    SpinButton button;
    double x, y;          // before, degrees
    double xAfter, yAfter;
    const char* xShown;
    const char* yShown;
  };
  const Case cases[] = {
      {SpinButton::YPlus, 0, 355, 0, 0, "0", "0"},
      {SpinButton::YMinus, 0, 0, 0, 355, "0", "355"},
      {SpinButton::XPlus, 0, 0, 355, 0, "355", "0"},
      {SpinButton::XMinus, 355, 0, 0, 0, "0", "0"},
      {SpinButton::XMinus, 315, 60, 320, 60, "320", "60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    SetCurrent(c.x, c.y);
    Spin(ws, surfaces, c.button);
    EXPECT_NEAR(Degrees(ws.views.currentXangle), c.xAfter, 1e-9);
    EXPECT_NEAR(Degrees(ws.views.currentYangle), c.yAfter, 1e-9);
    EXPECT_EQ(ws.views[0].Xangle, ws.views.currentXangle);
    EXPECT_EQ(readout, (std::pair<std::string, std::string>{c.xShown, c.yShown}));
    EXPECT_TRUE(ws.views.triadShown);
  }
  // Spinning only previews: after all five cases no redraw has been counted.
  EXPECT_EQ(redraws[0], 0);
}

// The triad is centred on (400, 300) with axes 70 pixels long. The XY case shows the pixel sign:
// Y's end at (400, 230) lies above the centre. X, Y and Z carry colours 10, 11 and 12.
TEST(AxisTriadTest, EndsAndLabelsFollowTheAngles) {
  struct Case {
    const char* name;
    double x, y;  // degrees
    std::array<std::array<int, 2>, 3> ends;
  };
  const Case cases[] = {
      // XY: X to the right, Y up, Z seen end-on.
      {"XY", 0, 0, {{{470, 300}, {400, 230}, {400, 300}}}},
      // ISO: 70 cos 315° = 49.5; 70 cos 60° sin 315° = -24.75; 70 cos 60° sin 45° = 24.75;
      // 70 sin 60° = 60.62.
      {"ISO", 315, 60, {{{449, 325}, {449, 275}, {400, 239}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto axes = AxisTriad(400, 300, PBDEGTORAD(c.x), PBDEGTORAD(c.y));
    const char labels[] = {'X', 'Y', 'Z'};
    const int colours[] = {10, 11, 12};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(axes[i].label, labels[i]);
      EXPECT_EQ(axes[i].colour, colours[i]);
      EXPECT_EQ((std::array{axes[i].endX, axes[i].endY}), c.ends[i]) << labels[i];
      // Each label sits 4 pixels left of its axis end and 6 pixels smaller in y.
      EXPECT_EQ((std::array{axes[i].labelX, axes[i].labelY}), (std::array{c.ends[i][0] - 4, c.ends[i][1] - 6}));
    }
  }
}

}  // namespace
}  // namespace nvx
