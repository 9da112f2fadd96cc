// By Mouse: what it collects from chains and groups, how keys and buttons turn and mirror the
// carried geometry, how it follows the cursor, and how Copy and Move put it down.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "chains/ChainBuilder.h"
#include "chains/ChainNumbers.h"
#include "display/DisplayHooks.h"
#include "groups/Groups.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandFixture.h"
#include "interaction/SideButtons.h"

namespace nvx::test {
namespace {

class MouseXformTest : public CommandFixture {
 protected:
  MouseXformState& Mouse() { return ws.transform.mouse; }

  // Every free element made one group, as the Group menu does it.
  int GroupAll() {
    const int group = MakeGroupOfEverything(ws);
    engine->EnableMenus();
    return group;
  }

  // A chain picked near (x, y) and closed with the Chain button.
  void ChainFrom(double x, double y) {
    Menu("cmdChain");
    Click(x, y);
    Menu("cmdChain");
    Key(key::kEscape);
  }

  // The cursor moved to drawing point (x, y), no button pressed.
  void MoveTo(double x, double y) {
    const ViewPoint pixel = ToPixel(ws.views[0], x, y);
    engine->MouseMove(0, pixel.u, pixel.v);
  }

  int Tag(int slot) const { return ws.store[slot].tag; }
  std::vector<int> Tags() const {
    std::vector<int> tags;
    for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) tags.push_back(Tag(slot));
    return tags;
  }

  std::string Caption(const char* id) const { return ws.menus.Find(id)->caption; }

  // A type-5 element (a linear dimension) from (x1, y1) to (x2, y2), label at their middle.
  int AddDimension(double x1, double y1, double x2, double y2) {
    ws.CurrentElement = ElementBuffer{};
    ws.CurrentElement.type = element_type::kDimension;
    ws.CurrentElement.P = {0, x1, y1, x2, y2, (x1 + x2) / 2, (y1 + y2) / 2};
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
    CountElement(ws.counts, element_type::kDimension, +1);
    return ws.store.ElementCount;
  }

  // `count` points along the x axis stored straight into the store as one group.
  void StorePointGroup(int count) {
    const int group = AllocateChainNumber(ws);
    ++ws.chains.table.groupsInUse;
    for (int i = 0; i < count; ++i) {
      NewSlot(ws);
      ElementRecord& r = ws.store[ws.store.ElementCount];
      r.code = EncodeCode(element_type::kPoint, 0);
      r.tag = static_cast<std::int16_t>(-group);
      r.P = {0, static_cast<double>(i), 0, 0, 0, 0, 0};
      CountElement(ws.counts, element_type::kPoint, +1);
    }
    engine->EnableMenus();
  }

  // Lines on the screen that XOR drawing leaves showing since the last clear: those drawn in
  // invert mode an odd number of times, as rounded pixel ends.
  std::vector<std::tuple<long, long, long, long>> InvertedLinesShowing() const {
    std::map<std::tuple<long, long, long, long>, int> times;
    for (const Primitive& p : surface.primitives) {
      if (p.kind == Primitive::Kind::Clear) times.clear();
      if (p.kind != Primitive::Kind::Line || p.mode != DrawMode::Invert) continue;
      auto key = std::make_tuple(std::lround(p.x1), std::lround(p.y1), std::lround(p.x2), std::lround(p.y2));
      ++times[key];
    }
    std::vector<std::tuple<long, long, long, long>> showing;
    for (const auto& [key, n] : times)
      if (n % 2 == 1) showing.push_back(key);
    return showing;
  }
  std::tuple<long, long, long, long> PixelLine(double x1, double y1, double x2, double y2) const {
    const ViewPoint a = ToPixel(ws.views[0], x1, y1);
    const ViewPoint b = ToPixel(ws.views[0], x2, y2);
    return {std::lround(a.u), std::lround(a.v), std::lround(b.u), std::lround(b.v)};
  }

  bool ChainFileExists(int number) const {
    char name[16];
    std::snprintf(name, sizeof name, "%05d.CB$", number);
    return std::filesystem::exists(folder / name);
  }
};

// A 10 x 5 rectangle from the origin, anticlockwise.
const std::vector<Shape> kRectangle = {LineFrom(0, 0, 10, 0), LineFrom(10, 0, 10, 5), LineFrom(10, 5, 0, 5),
                                       LineFrom(0, 5, 0, 0)};

TEST_F(MouseXformTest, CollectsChainFilesThenGroupMembersAndTurnsChainsIntoGroups) {
  Draw(kRectangle);
  Menu("mnuTByMouse");
  EXPECT_FALSE(Mouse().active) << "nothing chained or grouped: the item is disabled";

  ChainFrom(1, 0);  // chain 1 from (0, 0) round the rectangle
  Add(ArcAt(30, 0, 5, 90, 180));
  ASSERT_EQ(GroupAll(), 2);  // the free arc becomes group 2
  ws.views.endpointsVisible = true;
  platform.events.clear();

  Menu("mnuTByMouse");
  ASSERT_TRUE(Mouse().active);
  EXPECT_FALSE(ChainFileExists(1)) << "the chain file was read and deleted";
  // The chain's records first, its start leading, then the group member.
  const std::vector<CarriedElement>& c = Mouse().carried;
  ASSERT_EQ(c.size(), 6u);
  EXPECT_TRUE(c[0].start);
  EXPECT_EQ(c[0].P[1], 0);
  EXPECT_EQ(c[0].P[2], 0);
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(c[i].type, element_type::kLine) << i;
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(c[i].P[k + 1], kRectangle[i - 1].P[k], 1e-12) << i << " " << k;
  }
  EXPECT_EQ(c[5].type, element_type::kArc);
  EXPECT_EQ(c[5].slot, kFirstDrawingSlot + 4);
  EXPECT_EQ(c[5].P[5], 90);

  EXPECT_EQ(Tags(), (std::vector<int>{-1, -1, -1, -1, -2}));
  EXPECT_EQ(ws.chains.table.groupsInUse, 2);
  EXPECT_TRUE(ws.menus.Find("mnuMGroupToChain")->Enabled());
  EXPECT_FALSE(ws.menus.Find("mnuDCalculateArea")->Enabled());
  EXPECT_FALSE(ws.views.endpointsVisible) << "endpoint marks are off while carrying";

  EXPECT_EQ(Prompt(), "Mouse Xform [Copy]  Rotation Angle:90");
  EXPECT_EQ(Caption("cmdToolpath"), "Angle");
  EXPECT_EQ(Caption("cmdBackplot"), "CCW");
  EXPECT_EQ(Caption("cmdDelete"), "CW");
  EXPECT_EQ(Caption("cmdUndelete"), "Mirror");
  EXPECT_EQ(CommandButtonTip(ws, "cmdToolpath"), "Change Angular Step");
  EXPECT_EQ(CommandButtonTip(ws, "cmdUndelete"), "Mirror about the X Rotation Centre");
  EXPECT_EQ(platform.Beeps(), 0);

  Key(key::kEscape);
  EXPECT_TRUE(ws.views.endpointsVisible) << "the marks come back as they were";
  EXPECT_EQ(Caption("cmdToolpath"), "Toolpath");
  EXPECT_EQ(Caption("cmdUndelete"), "Undelete");
  EXPECT_EQ(CommandButtonTip(ws, "cmdToolpath"), "Show Toolpath setting screen");
}

TEST_F(MouseXformTest, AGroupAloneStartsAtTheFirstPointOfItsFirstMember) {
  // An arc first: its start point (0, 5) is the handle, not its centre.
  Draw({ArcAt(0, 0, 5, 90, 180), LineFrom(20, 0, 30, 0)});
  GroupAll();
  Menu("mnuTByMouse");
  ASSERT_EQ(Mouse().carried.size(), 3u);
  EXPECT_TRUE(Mouse().carried[0].start);
  EXPECT_NEAR(Mouse().carried[0].P[1], 0, 1e-12);
  EXPECT_NEAR(Mouse().carried[0].P[2], 5, 1e-12);
  EXPECT_FALSE(Mouse().carried[1].start);
}

// A chain run clockwise round an arc carries it with a negative radius and its angles in the
// order of travel; put down, it is the same arc again, anticlockwise with a positive radius.
TEST_F(MouseXformTest, AClockwiseChainArcIsPutDownAsTheSameArc) {
  Add(ArcAt(0, 0, 5, 0, 180));
  ChainFrom(-4.97, 0.52);  // near its end at 180 degrees: the chain runs from (-5, 0) clockwise
  Menu("mnuTByMouse");
  ASSERT_EQ(Mouse().carried.size(), 2u);
  EXPECT_EQ(Mouse().carried[1].P[4], -5);
  MoveTo(-5, 10);  // the start (-5, 0) to (-5, 10): everything up by 10
  Key(key::kEscape);
  EXPECT_SHAPES(Live(), ArcAt(0, 0, 5, 0, 180), ArcAt(0, 10, 5, 0, 180));
}

// A text keeps its string when copied and when moved, its insertion point carried by (10, 0).
TEST_F(MouseXformTest, ATextKeepsItsStringInCopyAndMove) {
  for (const bool copy : {true, false}) {
    SCOPED_TRACE(copy ? "copy" : "move");
    ResetChains(ws);
    ws.store.ElementCount = kScratchSlots;
    ws.counts = ElementCounts{};
    ws.command.toggles.CopyMode = copy;
    Add(LineFrom(0, 0, 10, 0));
    ws.CurrentElement = ElementBuffer{};
    ws.CurrentElement.type = element_type::kText;
    ws.CurrentElement.P = {0, 2, 1, 0.5, 0, 0, 0};
    ws.CurrentElement.text = "PART 7";
    NewSlot(ws);
    const int text = ws.store.ElementCount;
    SaveElem(ws, text);
    GroupAll();
    Menu("mnuTByMouse");
    MoveTo(10, 0);
    Key(key::kEscape);
    const int moved = copy ? ws.store.ElementCount : text;
    ASSERT_EQ(DecodeType(ws.store[moved].code), element_type::kText);
    EXPECT_EQ(ws.store[moved].text, "PART 7");
    EXPECT_EQ(ws.store[moved].P[1], 12);
    EXPECT_EQ(ws.store[moved].P[2], 1);
    EXPECT_EQ(ws.store[text].text, "PART 7");
  }
}

// Default room 2000 records grows by 100 up to 8000: a start and 7999 points fit, 8000 do not.
TEST_F(MouseXformTest, MoreRecordsThanTheLimitStopTheCommand) {
  for (const int points : {7999, 8000}) {
    SCOPED_TRACE(points);
    ResetChains(ws);
    ws.store.ElementCount = kScratchSlots;
    ws.counts = ElementCounts{};
    StorePointGroup(points);
    platform.events.clear();
    Menu("mnuTByMouse");
    if (points == 7999) {
      EXPECT_TRUE(Mouse().active);
      EXPECT_EQ(Mouse().carried.size(), 8000u);
      EXPECT_TRUE(Boxes().empty());
      Key(key::kEscape);  // puts the copies down: the drawing is rebuilt for the next round
      continue;
    }
    EXPECT_FALSE(Mouse().active);
    ASSERT_EQ(platform.Messages().size(), 1u);
    EXPECT_EQ(platform.Messages()[0].title, "Chain Error");
    EXPECT_EQ(platform.Messages()[0].text, "Maximum number of elements exceeded");
    EXPECT_EQ(platform.Beeps(), 1);
    EXPECT_EQ(Caption("cmdToolpath"), "Toolpath");
    EXPECT_EQ(Prompt(), "");
  }
}

TEST_F(MouseXformTest, NoToTheDimensionQuestionEndsWithTheDimensionKept) {
  Add(LineFrom(0, 0, 10, 0));
  const int dimension = AddDimension(0, 2, 10, 2);
  GroupAll();
  platform.answers = {Answer::No};
  Menu("mnuTByMouse");

  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Chain Error");
  EXPECT_EQ(platform.Messages()[0].text, "Mouse Xform of dimensions not supported!, DELETE Dimensions");
  EXPECT_EQ(platform.Messages()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_FALSE(Mouse().active);
  EXPECT_EQ(DecodeType(ws.store[dimension].code), element_type::kDimension);
  EXPECT_EQ(Tag(dimension), -1);
  EXPECT_EQ(Caption("cmdBackplot"), "Backplot");
}

TEST_F(MouseXformTest, YesToTheDimensionQuestionDeletesItRestorablyAndCarriesTheRest) {
  Add(LineFrom(0, 0, 10, 0));
  const int dimension = AddDimension(0, 2, 10, 2);
  GroupAll();
  platform.answers = {Answer::Yes};
  Menu("mnuTByMouse");

  ASSERT_TRUE(Mouse().active);
  EXPECT_EQ(platform.Messages().size(), 1u) << "asked once: the second collection finds no dimension";
  ASSERT_EQ(Mouse().carried.size(), 2u);
  EXPECT_EQ(Mouse().carried[1].type, element_type::kLine);
  EXPECT_LT(DecodeType(ws.store[dimension].code), 0) << "deleted";
  EXPECT_EQ(ws.counts.AnnotationCount, 0);

  Key(key::kEscape);
  Menu("cmdUndelete");  // its own button again: the dimension comes back, free
  EXPECT_EQ(DecodeType(ws.store[dimension].code), element_type::kDimension);
  EXPECT_EQ(Tag(dimension), 0);
}

// A line and the right half of a circle round (10, 5), carried from (0, 0) and put down in
// Copy mode where they were taken up, after "+", Enter, a step of 45 and "-".
TEST_F(MouseXformTest, KeysAndButtonsTurnAndMirrorAboutTheStartPoint) {
  Draw({LineFrom(0, 0, 10, 0), ArcAt(10, 5, 5, 270, 90)});
  GroupAll();
  Menu("mnuTByMouse");
  ASSERT_TRUE(Mouse().active);

  // "+" turns by 90 about (0, 0): the line to (0, 10), the centre to (-5, 10), angles 0..180.
  Key('+');
  // Enter mirrors about x = 0: the line stays, the centre goes to (5, 10); the angles 180 - 180
  // and 180 - 0 exchanged are still the upper half, 0..180.
  Key(key::kEnter);
  // The Angle button asks for the step.
  Menu("cmdToolpath");
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.dialog->fields[0].text, "90");
  Values({"45"});
  EXPECT_EQ(ws.transform.AngularStep, 45);
  EXPECT_EQ(Prompt(), "Mouse Xform [Copy]  Rotation Angle:45");
  // "-" turns by -45: (x, y) goes to ((x + y) r, (y - x) r) with r = sqrt(1/2): the line's end
  // (0, 10) to (10 r, 10 r), the centre (5, 10) to (15 r, 5 r); the angles to -45..135.
  Key('-');
  Key(key::kEscape);

  const double r = std::sqrt(0.5);
  EXPECT_SHAPES(Live(), LineFrom(0, 0, 10, 0), ArcAt(10, 5, 5, 270, 450), LineFrom(0, 0, 10 * r, 10 * r),
                ArcAt(15 * r, 5 * r, 5, 315, 495));
  EXPECT_EQ(Tags(), (std::vector<int>{-1, -1, 0, 0})) << "copies are free, the originals stay grouped";
}

TEST_F(MouseXformTest, TheCommandButtonsDoWhatTheKeysDo) {
  Draw({LineFrom(0, 0, 10, 0)});
  GroupAll();
  Menu("mnuTByMouse");
  Menu("cmdBackplot");  // CCW 90: to (0, 10)
  Menu("cmdBackplot");  // to (-10, 0)
  Menu("cmdDelete");    // CW 90: back to (0, 10)
  Menu("cmdUndelete");  // mirrored about x = 0: still (0, 10)
  Key(key::kEscape);
  EXPECT_SHAPES(Live(), LineFrom(0, 0, 10, 0), LineFrom(0, 0, 0, 10));
}

TEST_F(MouseXformTest, TheGeometryFollowsTheCursorByWholeUnitsAndShowsOnlyWhereItIs) {
  ws.views.axisVisible = false;  // no axis lines in the overlay of the redraw below
  Draw({LineFrom(0, 0, 10, 0)});
  GroupAll();
  Menu("mnuTByMouse");
  EXPECT_EQ(InvertedLinesShowing(), (std::vector{PixelLine(0, 0, 10, 0)})) << "shown where it lies at first";

  MoveTo(3.2, 4.7);
  EXPECT_NEAR(Mouse().handleX, 3.2, 1e-9);
  EXPECT_NEAR(Mouse().handleY, 4.7, 1e-9);
  MoveTo(3.9, 4.1);  // the same whole-number cell: nothing is drawn again
  EXPECT_NEAR(Mouse().handleX, 3.2, 1e-9);
  MoveTo(4.1, 4.1);
  EXPECT_NEAR(Mouse().handleX, 4.1, 1e-9);
  EXPECT_EQ(InvertedLinesShowing(), (std::vector{PixelLine(4.1, 4.1, 14.1, 4.1)}));

  // A full redraw clears the picture; the carried line is put back over it, once.
  RedrawAll(ws, surfaces);
  EXPECT_EQ(InvertedLinesShowing(), (std::vector{PixelLine(4.1, 4.1, 14.1, 4.1)}));
  MoveTo(-6.5, 2.5);
  EXPECT_EQ(InvertedLinesShowing(), (std::vector{PixelLine(-6.5, 2.5, 3.5, 2.5)}));

  // With a snap grid of 5 the start point sits on the grid.
  ws.views.gridValue = 5;
  MoveTo(12.2, 8.1);
  EXPECT_NEAR(Mouse().handleX, 10, 1e-9);
  EXPECT_NEAR(Mouse().handleY, 10, 1e-9);
}

TEST_F(MouseXformTest, MoveOverwritesTheCarriedSlotsInOrderKeepingTheirGroups) {
  // Slot 11 and 13..15: the rectangle, chained from (0, 0); slot 12 a free line far off;
  // slot 16 a line of its own group.
  Draw({kRectangle[0], LineFrom(100, 100, 110, 100), kRectangle[1], kRectangle[2], kRectangle[3]});
  ChainFrom(1, 0);
  Add(LineFrom(20, 0, 30, 0));
  // A window round the last line only.
  ASSERT_EQ(MakeGroupFromWindow(ws, {15, -1, 35, 1}, GroupFilter{}), 2);
  engine->EnableMenus();
  Menu("mnuTByMouse");
  ASSERT_TRUE(Mouse().active);

  Menu("barToggle5");
  EXPECT_FALSE(ws.command.toggles.CopyMode);
  EXPECT_EQ(Prompt(), "Mouse Xform [Move]  Rotation Angle:90");

  // A left click anchors on the grid of 5: (51.2, 19.1) snaps to (50, 20); moves after it
  // leave the geometry there; the right button puts it down.
  ws.views.gridValue = 5;
  Click(51.2, 19.1);
  EXPECT_TRUE(Mouse().anchored);
  MoveTo(80, 80);
  EXPECT_NEAR(Mouse().handleX, 50, 1e-9);
  int popups = 0;
  ws.hooks.showPopup = [&popups] { ++popups; };
  platform.events.clear();
  Click(80, 80, MouseButton::Right);

  EXPECT_EQ(popups, 0);
  EXPECT_FALSE(Mouse().active);
  EXPECT_SHAPES(Live(), LineFrom(50, 20, 60, 20), LineFrom(100, 100, 110, 100), LineFrom(60, 20, 60, 25),
                LineFrom(60, 25, 50, 25), LineFrom(50, 25, 50, 20), LineFrom(70, 20, 80, 20));
  EXPECT_EQ(Tags(), (std::vector<int>{-1, 0, -1, -1, -1, -2}));
  EXPECT_EQ(ws.counts.LineCount, 6);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_EQ(Caption("cmdDelete"), "Delete");
}

// Both ways of putting the geometry down in Copy mode, after carrying it to (20, 10).
TEST_F(MouseXformTest, RightButtonAndEscapeCommitWithoutThePopup) {
  const std::pair<const char*, bool> ways[] = {{"right button", true}, {"Escape", false}};
  for (const auto& [name, right] : ways) {
    SCOPED_TRACE(name);
    ResetChains(ws);
    ws.store.ElementCount = kScratchSlots;
    ws.counts = ElementCounts{};
    Draw({LineFrom(0, 0, 10, 0)});
    GroupAll();
    int popups = 0;
    ws.hooks.showPopup = [&popups] { ++popups; };
    platform.events.clear();
    Menu("mnuTByMouse");
    MoveTo(20, 10);
    if (right) {
      Click(20, 10, MouseButton::Right);
    } else {
      Key(key::kEscape);
    }
    EXPECT_EQ(popups, 0);
    EXPECT_FALSE(Mouse().active);
    EXPECT_SHAPES(Live(), LineFrom(0, 0, 10, 0), LineFrom(20, 10, 30, 10));
    EXPECT_EQ(Tags(), (std::vector<int>{-1, 0}));
    EXPECT_EQ(platform.Beeps(), 1);
    EXPECT_EQ(Prompt(), "");
    EXPECT_EQ(InvertedLinesShowing().size(), 0u) << "the carried drawing was taken off";
  }
}

// Another command (here New) ends the mode and drops what was carried: nothing is put down.
TEST_F(MouseXformTest, NewWhileCarryingDropsTheCarriedGeometry) {
  Draw({LineFrom(0, 0, 10, 0)});
  GroupAll();
  Menu("mnuTByMouse");
  ASSERT_TRUE(Mouse().active);
  MoveTo(20, 10);
  engine->CancelCommand();
  EXPECT_FALSE(Mouse().active);
  EXPECT_TRUE(Mouse().carried.empty());
  EXPECT_SHAPES(Live(), LineFrom(0, 0, 10, 0));
  EXPECT_EQ(InvertedLinesShowing().size(), 0u);
  EXPECT_NE(Caption("cmdToolpath"), "Angle") << "the command buttons have their own captions back";
}

}  // namespace
}  // namespace nvx::test
