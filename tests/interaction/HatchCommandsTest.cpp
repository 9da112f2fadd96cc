// Dimension > Hatch through its dialog, and Hatch to Lines on a picked hatch line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interaction/CommandCodes.h"
#include "interaction/CommandFixture.h"

namespace nvx::test {
namespace {

// A 40 x 40 square round the origin, chained from its lower left corner. At spacing 5 its scan
// lines lie 0.001 + 5k inside the lower edge (0 degrees) or the left edge (90 degrees), k = 0..7.
class HatchCommandsTest : public CommandFixture {
 protected:
  void ChainSquare() {
    Draw({LineFrom(-20, -20, 20, -20), LineFrom(20, -20, 20, 20), LineFrom(20, 20, -20, 20),
          LineFrom(-20, 20, -20, -20)});
    Menu("cmdChain");
    Click(-19, -20);
    Menu("cmdChain");
    Key(key::kEscape);
  }

  void Hatch(const std::string& spacing, const std::string& angle) {
    Menu("mnuDHatch");
    Values({spacing, angle});
  }

  int CountOf(int type, int tag) const {
    int count = 0;
    for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot)
      if (DecodeType(ws.store[slot].code) == type && ws.store[slot].tag == tag) ++count;
    return count;
  }
};

TEST_F(HatchCommandsTest, TheDialogHatchesAndKeepsItsValues) {
  ChainSquare();
  EXPECT_FALSE(ws.menus.Find("mnuDHatchToLines")->Enabled());
  Menu("mnuDHatch");
  ASSERT_TRUE(ws.command.dialog.has_value());
  const ValueDialog& dialog = *ws.command.dialog;
  EXPECT_EQ(dialog.kind, DialogKind::TwoValues);
  ASSERT_EQ(dialog.fields.size(), 2u);
  EXPECT_EQ(dialog.fields[0].label, "Spacing ");
  EXPECT_EQ(dialog.fields[1].label, "Angle ");
  EXPECT_EQ(dialog.fields[0].text, "5");  // the defaults in force
  EXPECT_EQ(dialog.fields[1].text, "45");

  Values({"2.5*2", "0"});
  EXPECT_EQ(ws.counts.HatchCount, 8);
  EXPECT_EQ(CountOf(element_type::kHatch, 1), 8);
  EXPECT_TRUE(ws.menus.Find("mnuDHatchToLines")->Enabled());
  EXPECT_EQ(ws.user.annotation.HatchSpacing, 5);
  EXPECT_EQ(ws.user.annotation.HatchAngle, 0);
  EXPECT_EQ(GetUserSetting(ws, "Options", "HatchSpacing"), "5");
  EXPECT_EQ(GetUserSetting(ws, "Options", "HatchAngle"), "0");
  EXPECT_EQ(platform.Beeps(), 0);
  EXPECT_TRUE(platform.Messages().empty());

  // The next run opens with the spacing and angle accepted last, and makes set 2.
  Menu("mnuDHatch");
  EXPECT_EQ(ws.command.dialog->fields[0].text, "5");
  EXPECT_EQ(ws.command.dialog->fields[1].text, "0");
  Values({"10", "90"});
  EXPECT_EQ(CountOf(element_type::kHatch, 2), 4);
}

TEST_F(HatchCommandsTest, ASpacingOfZeroDoesNothing) {
  ChainSquare();
  Hatch("0", "30");
  EXPECT_EQ(ws.counts.HatchCount, 0);
  EXPECT_EQ(ws.user.annotation.HatchSpacing, 5);
  EXPECT_EQ(ws.user.annotation.HatchAngle, 45);
  EXPECT_EQ(GetUserSetting(ws, "Options", "HatchSpacing"), "");
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(platform.Beeps(), 0);
}

// Set 1 runs across (0 degrees), set 2 up (90 degrees); a pick on a line of set 2 turns that
// set, and only that set, into lines on the current layer.
TEST_F(HatchCommandsTest, HatchToLinesTurnsThePickedSetIntoLines) {
  ChainSquare();
  Hatch("5", "0");
  Hatch("5", "90");
  ASSERT_EQ(ws.counts.HatchCount, 16);
  const int linesBefore = ws.counts.LineCount;
  ws.layers.CurrentLayer = 4;
  ws.menus.SetChecked("mnuWRepeatLast", false);
  platform.events.clear();

  Menu("mnuDHatchToLines");
  EXPECT_EQ(Prompt(), "Select element to change");
  Click(-17.5, 20);  // the square's top edge: no hatch line
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(ws.counts.HatchCount, 16);

  Click(-9.999, 2);  // the third line of set 2, at x = -20 + 10.001
  EXPECT_EQ(ws.counts.HatchCount, 8);
  EXPECT_EQ(ws.counts.LineCount, linesBefore + 8);
  EXPECT_EQ(CountOf(element_type::kHatch, 1), 8);
  EXPECT_EQ(CountOf(element_type::kHatch, 2), 0);
  int converted = 0;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& r = ws.store[slot];
    if (DecodeType(r.code) != element_type::kLine || DecodeLayer(r.code) != 4) continue;
    ++converted;
    EXPECT_EQ(r.tag, 0);
    EXPECT_EQ(r.colour, ws.store[kFirstDrawingSlot].colour);
    EXPECT_NEAR(r.P[1], r.P[4], 1e-9);  // vertical, edge to edge
    EXPECT_NEAR(std::fabs(r.P[5] - r.P[2]), 40, 1e-6);
  }
  EXPECT_EQ(converted, 8);
  EXPECT_TRUE(ws.menus.Find("mnuDHatchToLines")->Enabled());
  // Without Repeat Last the command ends.
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(Step(), 0);

  // With Repeat Last it waits for the next set; the last set leaves the item disabled.
  ws.menus.SetChecked("mnuWRepeatLast", true);
  Menu("mnuDHatchToLines");
  Click(-17.5, -14.999);  // the second line of set 1
  EXPECT_EQ(ws.counts.HatchCount, 0);
  EXPECT_EQ(ws.counts.LineCount, linesBefore + 16);
  EXPECT_EQ(Prompt(), "Select element to change");
  EXPECT_EQ(Step(), 1);
  EXPECT_FALSE(ws.menus.Find("mnuDHatchToLines")->Enabled());
}

}  // namespace
}  // namespace nvx::test
