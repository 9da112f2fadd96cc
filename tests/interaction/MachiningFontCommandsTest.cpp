// The Machining Fonts dialog: its list and fields, the round-a-circle boxes, text written at a
// location as one group, and text stood on the top or hung from the bottom of a picked circle.
#include <cmath>
#include <numbers>
#include <string>

#include "CommandFixture.h"

namespace nvx {
namespace {

using test::ArcAt;
using test::LineFrom;

class MachiningFontCommandsTest : public test::CommandFixture {
 protected:
  MachiningFontCommandsTest() {
    // A fixture font whose glyphs are a baseline with an upright at its middle: A is 0.6 wide,
    // B 0.4, so every position below can be worked by hand.
    folder.Write("Tiny/A.nvx", Glyph(0.6));
    folder.Write("Tiny/B.nvx", Glyph(0.4));
    ws.options.MachiningFonts = "Text, tiny";
    // 4 pixels per unit: the circle of radius 50 about the origin lies inside the viewport.
    ws.views[0].scale = 4;
    ws.views[0].pickRadius = static_cast<float>(ws.options.GravityField / 4);
  }

  static std::string Glyph(double width) {
    const std::string half = std::to_string(width / 2), full = std::to_string(width);
    return "LINE     0, 0, 0, " + full + ", 0, 0, 0 , 0 , 1 , 0\r\n" + "LINE     " + half + ", 0, 0, " + half +
           ", 1, 0, 0 , 0 , 1 , 0\r\n";
  }

  // The dialog on the fixture font with "AB" at height 10 and 20 % spacing (2 units).
  void OpenWithAB(int box) {
    Menu("mnuDMachiningFonts");
    ASSERT_TRUE(ws.command.dialog.has_value());
    engine->SetDialogListChoice(1);
    if (box >= 0) engine->SetDialogCheck(static_cast<std::size_t>(box), true);
    Values({"AB", "100", "50", "10", "20"});
  }

  void ExpectPoint(int slot, int end, double x, double y) {
    const ElementRecord& r = ws.store[slot];
    const double px = end == 0 ? r.P[1] : r.P[4], py = end == 0 ? r.P[2] : r.P[5];
    EXPECT_NEAR(px, x, 1e-9) << "slot " << slot << " end " << end;
    EXPECT_NEAR(py, y, 1e-9) << "slot " << slot << " end " << end;
  }

  // The glyph in slots `first` (baseline) and `first` + 1 (upright) stands at `degrees` on the
  // circle about the origin: the middle of its baseline at radius `baseline`, its top at `top`,
  // its baseline `width` long running along `along` (the letter's +x direction).
  void ExpectStanding(int first, double degrees, double baseline, double top, double width, double alongX,
                      double alongY) {
    const double a = degrees * std::numbers::pi / 180;
    const double mx = baseline * std::cos(a), my = baseline * std::sin(a);
    ExpectPoint(first, 0, mx - width / 2 * alongX, my - width / 2 * alongY);
    ExpectPoint(first, 1, mx + width / 2 * alongX, my + width / 2 * alongY);
    ExpectPoint(first + 1, 0, mx, my);
    ExpectPoint(first + 1, 1, top * std::cos(a), top * std::sin(a));
  }
};

TEST_F(MachiningFontCommandsTest, DialogListsTheFontsAndItsBoxesExcludeEachOther) {
  Menu("mnuDMachiningFonts");
  ASSERT_TRUE(ws.command.dialog.has_value());
  const ValueDialog& d = *ws.command.dialog;
  EXPECT_EQ(d.kind, DialogKind::MachiningFonts);
  EXPECT_EQ(d.caption, "Machining Fonts");
  EXPECT_EQ(d.list, (std::vector<std::string>{"TEXT", "TINY"}));
  EXPECT_EQ(d.listChoice, 0);
  ASSERT_EQ(d.fields.size(), 5u);
  EXPECT_TRUE(d.fields[0].isText);
  EXPECT_EQ(d.fields[1].label, "Location X");
  EXPECT_EQ(d.fields[2].label, "Location Y");
  EXPECT_EQ(d.fields[3].text, "10");
  EXPECT_EQ(d.fields[4].text, "20");
  ASSERT_EQ(d.checks.size(), 2u);
  EXPECT_EQ(d.checks[0].caption, "Around Top of Circle");
  EXPECT_EQ(d.checks[1].caption, "Around Bottom of Circle");

  engine->SetDialogCheck(1, true);
  EXPECT_FALSE(d.checks[0].visible);
  EXPECT_FALSE(d.fields[1].enabled);
  EXPECT_FALSE(d.fields[2].enabled);
  EXPECT_TRUE(d.fields[3].enabled);
  engine->SetDialogCheck(1, false);
  EXPECT_TRUE(d.checks[0].visible);
  EXPECT_TRUE(d.fields[1].enabled);
  EXPECT_TRUE(d.fields[2].enabled);
}

TEST_F(MachiningFontCommandsTest, WithoutABoxTheTextIsWrittenAtTheLocationAsOneGroup) {
  OpenWithAB(-1);
  // A at x 100 (baseline to 106, upright at 103), B at 100 + 6 + 2 = 108 (to 112, upright 110).
  EXPECT_SHAPES(Live(), LineFrom(100, 50, 106, 50), LineFrom(103, 50, 103, 60), LineFrom(108, 50, 112, 50),
                LineFrom(110, 50, 110, 60));
  const int tag = ws.store[kFirstDrawingSlot].tag;
  EXPECT_LT(tag, 0);
  for (int slot = kFirstDrawingSlot; slot <= ws.store.ElementCount; ++slot) EXPECT_EQ(ws.store[slot].tag, tag);
  EXPECT_EQ(ws.chains.table.groupsInUse, 1);
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_FALSE(ws.command.dialog.has_value());
  // The entries come back next time.
  Menu("mnuDMachiningFonts");
  EXPECT_EQ(ws.command.dialog->fields[0].text, "AB");
  EXPECT_EQ(ws.command.dialog->fields[1].text, "100");
  EXPECT_EQ(ws.command.dialog->listChoice, 1);
}

// Text round a circle of radius 50 about the origin. "AB" at height 10 with spacing 2: A spans
// 0..6, B 8..12, so the text is 12 long with its middle at 6; A's middle lies 3 before it and
// B's 4 after. Along the circle one unit is 360 / (2 pi 50) degrees.
constexpr double kDegreesPerUnit = 360 / (2 * std::numbers::pi * 50);

TEST_F(MachiningFontCommandsTest, OnTheTopTheTextStandsOnTheCircleReadingClockwise) {
  Add(ArcAt(0, 0, 50, 0, 360));
  Add(LineFrom(-10, -20, 10, -20));
  ws.transform.RotationCentreX = 7;
  ws.transform.RotationCentreY = -3;
  OpenWithAB(0);
  EXPECT_EQ(Prompt(), "Pick Arc");
  Click(0, -20);  // a line: refused
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(ws.store.ElementCount, kFirstDrawingSlot + 1);
  Click(50, 0);
  ASSERT_EQ(ws.store.ElementCount, kFirstDrawingSlot + 5);
  // Centred at 90 degrees: A left of the top, B right of it; the letters' x runs clockwise.
  const double a = 90 + 3 * kDegreesPerUnit, b = 90 - 4 * kDegreesPerUnit;
  auto clockwise = [](double degrees) {
    const double r = degrees * std::numbers::pi / 180;
    return std::pair{std::sin(r), -std::cos(r)};
  };
  ExpectStanding(kFirstDrawingSlot + 2, a, 50, 60, 6, clockwise(a).first, clockwise(a).second);
  ExpectStanding(kFirstDrawingSlot + 4, b, 50, 60, 4, clockwise(b).first, clockwise(b).second);
  EXPECT_EQ(ws.transform.RotationCentreX, 7);
  EXPECT_EQ(ws.transform.RotationCentreY, -3);
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_EQ(Prompt(), "");
}

TEST_F(MachiningFontCommandsTest, OnTheBottomTheTextHangsFromTheCircleReadingAnticlockwise) {
  Add(ArcAt(0, 0, 50, 0, 360));
  OpenWithAB(1);
  Click(0, -50);
  ASSERT_EQ(ws.store.ElementCount, kFirstDrawingSlot + 4);
  // Centred at 270 degrees: A left of the bottom, B right of it; baselines one height outside
  // the circle (radius 60), tops on it; the letters' x runs anticlockwise.
  const double a = 270 - 3 * kDegreesPerUnit, b = 270 + 4 * kDegreesPerUnit;
  auto anticlockwise = [](double degrees) {
    const double r = degrees * std::numbers::pi / 180;
    return std::pair{-std::sin(r), std::cos(r)};
  };
  ExpectStanding(kFirstDrawingSlot + 1, a, 60, 50, 6, anticlockwise(a).first, anticlockwise(a).second);
  ExpectStanding(kFirstDrawingSlot + 3, b, 60, 50, 4, anticlockwise(b).first, anticlockwise(b).second);
}

TEST_F(MachiningFontCommandsTest, EscapeWhileWaitingForTheArcWritesNothing) {
  Add(ArcAt(0, 0, 50, 0, 360));
  OpenWithAB(0);
  Key(key::kEscape);
  Click(50, 0);
  EXPECT_EQ(ws.store.ElementCount, kFirstDrawingSlot);
}

}  // namespace
}  // namespace nvx
