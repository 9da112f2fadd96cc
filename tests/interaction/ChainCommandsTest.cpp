// Building chains with the Chain button, the C key and picks: records, branches, closure.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chains/ChainBuilder.h"
#include "display/Colours.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandFixture.h"

namespace nvx::test {
namespace {

class ChainCommandsTest : public CommandFixture {
 protected:
  std::string ChainFile(int number) const {
    char name[16];
    std::snprintf(name, sizeof name, "%05d.CB$", number);
    return ReadFileBytes(folder / name);
  }
  int Tag(std::size_t drawn) const { return ws.store[kFirstDrawingSlot + static_cast<int>(drawn)].tag; }
  std::vector<int> Tags(std::size_t count) const {
    std::vector<int> tags;
    for (std::size_t i = 0; i < count; ++i) tags.push_back(Tag(i));
    return tags;
  }
};

// A 10 x 5 rectangle drawn anticlockwise from the origin.
const std::vector<Shape> kRectangle = {LineFrom(0, 0, 10, 0), LineFrom(10, 0, 10, 5), LineFrom(10, 5, 0, 5),
                                       LineFrom(0, 5, 0, 0)};

TEST_F(ChainCommandsTest, TheChainButtonClosesARectanglePickedNearACorner) {
  Draw(kRectangle);
  Menu("cmdChain");
  EXPECT_EQ(Prompt(), "Pick Start of Chain");
  EXPECT_EQ(ws.command.CommandCode, command::kChain);
  // Near the origin end of the first line: the chain starts there and runs to (10, 0).
  Click(1, 0);
  EXPECT_EQ(Step(), 2);
  EXPECT_EQ(ws.menus.Find("cmdChain")->caption, "Chain [1]");
  Menu("cmdChain");

  EXPECT_EQ(ChainFile(1),
            "9,0.0,0.0,0.0,0,0\r\n"
            "1,10.0,0.0,0.0,0,0\r\n"
            "1,10.0,5.0,0.0,0,0\r\n"
            "1,0.0,5.0,0.0,0,0\r\n"
            "1,0.0,0.0,0.0,0,0\r\n");
  EXPECT_EQ(Tags(4), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(platform.Beeps(), 0);
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(platform.LastStatus(), "");
  EXPECT_FALSE(ws.chains.building.active);
  EXPECT_EQ(ws.command.CommandCode, command::kChain);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(ws.menus.Find("cmdChain")->caption, "Chain");
  EXPECT_EQ(ws.chains.table.start[1][0], 0.0);
  EXPECT_EQ(ws.chains.table.inUse, 1);

  // The next start pick begins chain 2; a member of chain 1 is refused.
  Click(10, 2);
  EXPECT_EQ(platform.LastStatus(), "Element already in Chain");
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_FALSE(ws.chains.building.active);
}

TEST_F(ChainCommandsTest, TheCKeyDoesWhatTheButtonDoes) {
  Draw(kRectangle);
  Key('C');
  Click(9, 0);  // nearer (10, 0): the chain runs the other way round
  Key('C');
  EXPECT_EQ(ChainFile(1),
            "9,10.0,0.0,0.0,0,0\r\n"
            "1,0.0,0.0,0.0,0,0\r\n"
            "1,0.0,5.0,0.0,0,0\r\n"
            "1,10.0,5.0,0.0,0,0\r\n"
            "1,10.0,0.0,0.0,0,0\r\n");
}

// Ends meet when they differ by less than the tolerance (0.001) in every axis on its own.
struct GapCase {
  const char* name;
  double dx, dy, dz;
  bool joins;
};

class ChainGapTest : public ChainCommandsTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(ChainGapTest, AGapJoinsOnlyWithinTheToleranceInEachAxis) {
  const GapCase& c = GetParam();
  Draw({LineFrom(0, 0, 10, 0)});
  AddLine(ws, 10 + c.dx, c.dy, c.dz, 20, 5, 0);
  Menu("cmdChain");
  Click(1, 0);
  Click(18, 4);  // the second line as the target
  EXPECT_EQ(Tag(1), c.joins ? 1 : 0);
  EXPECT_EQ(platform.LastStatus(), c.joins ? "" : "Chain Not Closed!");
  EXPECT_EQ(platform.Beeps(), c.joins ? 0 : 1);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Tag(0), 1);  // the chain keeps what it found
}

INSTANTIATE_TEST_SUITE_P(Gaps, ChainGapTest,
                         ::testing::Values(GapCase{"x0009", 0.0009, 0, 0, true},
                                           GapCase{"xy0009", -0.0009, 0.0009, 0, true},
                                           GapCase{"x001", 0.001, 0, 0, false},
                                           GapCase{"y001", 0, -0.001, 0, false},
                                           GapCase{"z001", 0, 0, 0.001, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A T: A runs into the junction at (10, 0), where B goes on and C turns up.
const std::vector<Shape> kTee = {LineFrom(0, 0, 10, 0), LineFrom(10, 0, 20, 0), LineFrom(10, 0, 10, 10)};

TEST_F(ChainCommandsTest, AtABranchBothWaysAreOfferedAndTheClickedOneIsTaken) {
  Draw(kTee);
  Menu("cmdChain");
  Click(1, 0);
  Click(10, 9);  // C as the target
  EXPECT_TRUE(ws.chains.follow.waiting);
  EXPECT_EQ(platform.LastStatus(), "Select next element");
  EXPECT_EQ(platform.Beeps(), 1);
  ASSERT_EQ(ws.chains.follow.branches.size(), 2U);
  EXPECT_EQ(ws.chains.follow.branches[0].element, kFirstDrawingSlot + 1);
  EXPECT_EQ(ws.chains.follow.branches[1].element, kFirstDrawingSlot + 2);

  Click(5, -5);  // nothing there: only a beep, the choice still waits
  EXPECT_EQ(platform.Beeps(), 2);
  EXPECT_TRUE(ws.chains.follow.waiting);

  Click(10, 6);  // C
  EXPECT_FALSE(ws.chains.follow.waiting);
  EXPECT_EQ(Tags(3), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(ChainFile(1), "9,0.0,0.0,0.0,0,0\r\n1,10.0,0.0,0.0,0,0\r\n1,10.0,10.0,0.0,0,0\r\n");
  EXPECT_EQ(Step(), 1);
}

TEST_F(ChainCommandsTest, WithBranchesOffTheFirstElementInTheStoreIsTaken) {
  Draw(kTee);
  Menu("barToggle6");
  EXPECT_FALSE(ws.command.toggles.BranchMode);
  Menu("cmdChain");
  Click(1, 0);
  Click(10, 9);  // C as the target, but B comes first and leads nowhere
  EXPECT_EQ(Tags(3), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(platform.LastStatus(), "Chain Not Closed!");
  EXPECT_EQ(ChainFile(1), "9,0.0,0.0,0.0,0,0\r\n1,10.0,0.0,0.0,0,0\r\n1,20.0,0.0,0.0,0,0\r\n");
}

TEST_F(ChainCommandsTest, EscapeOrARightClickAtABranchEndsTheChainWhereItIs) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "right click");
    ws.hooks.resetChains();
    for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) ws.store[slot].tag = 0;
    if (ws.store.LastSlot() < kFirstDrawingSlot) Draw(kTee);
    platform.events.clear();
    Menu("cmdChain");
    Click(1, 0);
    Click(10, 9);
    ASSERT_TRUE(ws.chains.follow.waiting);
    if (escape) {
      Key(key::kEscape);
      EXPECT_EQ(Step(), 0);
    } else {
      Click(10, 6, MouseButton::Right);
      EXPECT_EQ(Step(), 1);
      EXPECT_EQ(ws.command.CommandCode, command::kChain);
    }
    EXPECT_FALSE(ws.chains.follow.waiting);
    EXPECT_FALSE(ws.chains.building.active);
    EXPECT_EQ(Tags(3), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(ChainFile(1), "9,0.0,0.0,0.0,0,0\r\n1,10.0,0.0,0.0,0,0\r\n");
    EXPECT_EQ(platform.Beeps(), 1);  // only the one that offered the branches
    EXPECT_EQ(Prompt(), "");
  }
}

TEST_F(ChainCommandsTest, TheStartElementPickedAgainEndsTheChainWithItAlone) {
  Draw(kRectangle);
  Menu("cmdChain");
  Click(1, 0);
  Click(5, 0);
  EXPECT_EQ(ChainFile(1), "9,0.0,0.0,0.0,0,0\r\n1,10.0,0.0,0.0,0,0\r\n");
  EXPECT_EQ(Tags(4), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(platform.Beeps(), 0);
  EXPECT_EQ(Step(), 1);
}

TEST_F(ChainCommandsTest, AnArcTravelledBackwardsIsWrittenWithNegativeRadiusAndExchangedAngles) {
  // A line into (0, 5), the end of a quarter arc about the origin from 0 to 90 degrees; then
  // the arc runs back to (5, 0); then a line away from there.
  Draw({LineFrom(-10, 5, 0, 5), ArcAt(0, 0, 5, 0, 90), LineFrom(5, 0, 5, -10)});
  Menu("cmdChain");
  Click(-9, 5);
  Click(5, -9);  // the last line as the target
  EXPECT_EQ(ChainFile(1),
            "9,-10.0,5.0,0.0,0,0\r\n"
            "1,0.0,5.0,0.0,0,0\r\n"
            "2,5.0,0.0,0.0,0.0,0.0,-5.0,90.0,0.0,0,0\r\n"
            "1,5.0,-10.0,0.0,0,0\r\n");
  EXPECT_EQ(ws.chains.building.lastArcRadius, -5.0);
}

TEST_F(ChainCommandsTest, AnArcStartedNearItsEndAngleRunsBackwardsFromTheFirstRecord) {
  Draw({ArcAt(0, 0, 5, 0, 90), LineFrom(5, 0, 5, -10)});
  Menu("cmdChain");
  Click(0.5, 5);  // nearer the end at 90 degrees
  Click(5, -9);
  EXPECT_EQ(ChainFile(1),
            "9,0.0,5.0,0.0,0,0\r\n"
            "2,5.0,0.0,0.0,0.0,0.0,-5.0,90.0,0.0,0,0\r\n"
            "1,5.0,-10.0,0.0,0,0\r\n");
  EXPECT_EQ(platform.Beeps(), 0);
}

TEST_F(ChainCommandsTest, ResettingFreesEveryNumberAndDeletesTheChainFiles) {
  Draw(kRectangle);
  Menu("cmdChain");
  Click(1, 0);
  Menu("cmdChain");
  folder.Write("00007.cb$", "9,0.0,0.0,0.0,0,0\r\n");
  folder.Write("keep.txt", "x");
  ASSERT_TRUE(std::filesystem::exists(folder / "00001.CB$"));
  ws.hooks.resetChains();
  EXPECT_FALSE(std::filesystem::exists(folder / "00001.CB$"));
  EXPECT_FALSE(std::filesystem::exists(folder / "00007.cb$"));
  EXPECT_TRUE(std::filesystem::exists(folder / "keep.txt"));
  EXPECT_EQ(ws.chains.table.inUse, 0);
  EXPECT_EQ(ws.chains.table.start[1][0], kFreeChainMarker);
}

TEST_F(ChainCommandsTest, UndoChainSetsTheMembersFreeAndReleasesTheNumber) {
  Draw(kRectangle);
  Draw({LineFrom(20, 0, 30, 0)});
  Menu("cmdChain");
  Click(1, 0);
  Menu("cmdChain");
  Click(21, 0);  // chain 2: the lone line
  Click(29, 0);
  ASSERT_EQ(Tags(5), (std::vector<int>{1, 1, 1, 1, 2}));

  Menu("mnuMUndoChain");
  EXPECT_EQ(Prompt(), "Pick Chain to Undo");
  Click(30, -5);  // nothing there
  Click(5, 5);    // a member of chain 1
  EXPECT_EQ(Tags(5), (std::vector<int>{0, 0, 0, 0, 2}));
  EXPECT_FALSE(std::filesystem::exists(folder / "00001.CB$"));
  EXPECT_TRUE(std::filesystem::exists(folder / "00002.CB$"));
  EXPECT_EQ(ws.chains.table.inUse, 1);
  EXPECT_EQ(Live().size(), 5U);

  // The freed number is the next chain's, with its file name.
  Menu("cmdChain");
  Click(0, 1);
  EXPECT_EQ(ws.chains.building.number, 1);
  EXPECT_EQ(ws.chains.building.path, (folder / "00001.CB$").string());
}

TEST_F(ChainCommandsTest, DeleteChainIsTakenBackByUndoLastOperation) {
  Draw(kRectangle);
  Menu("cmdChain");
  Click(1, 0);
  Menu("cmdChain");
  const std::string file = ChainFile(1);

  Menu("mnuMDeleteChain");
  EXPECT_EQ(Prompt(), "Pick Chain to Delete");
  Click(10, 2);
  EXPECT_TRUE(Live().empty());
  EXPECT_EQ(ws.counts.LineCount, 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "00001.CB$"));
  EXPECT_EQ(ReadFileBytes(folder / "LastCh.B$$"), file);
  EXPECT_EQ(ws.chains.table.inUse, 0);
  // Repeat Last keeps the command for the next pick; with nothing chained it cannot start anew.
  EXPECT_EQ(ws.command.CommandCode, command::kDeleteChain);
  EXPECT_EQ(Step(), 1);
  Key(key::kEscape);
  Menu("mnuMDeleteChain");
  EXPECT_EQ(ws.command.CommandCode, 0);

  Menu("cmdOops");
  EXPECT_SHAPES(Live(), kRectangle[0], kRectangle[1], kRectangle[2], kRectangle[3]);
  EXPECT_EQ(Tags(4), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(ws.counts.LineCount, 4);
  EXPECT_EQ(ChainFile(1), file);
  EXPECT_EQ(ws.chains.table.inUse, 1);
  EXPECT_EQ(ws.chains.table.start[1][0], 0.0);
}

TEST_F(ChainCommandsTest, CtrlAInDeleteChainDeletesEveryMemberForUndeleteLastDelete) {
  Draw(kRectangle);
  Draw({LineFrom(20, 0, 30, 0)});
  Menu("cmdChain");
  Click(1, 0);
  Menu("cmdChain");
  Menu("mnuMDeleteChain");
  Key('A', true);
  EXPECT_SHAPES(Live(), LineFrom(20, 0, 30, 0));
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_EQ(ws.chains.table.inUse, 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "00001.CB$"));

  Menu("cmdUndelete");
  EXPECT_EQ(Live().size(), 5U);
  EXPECT_EQ(Tags(5), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(ChainCommandsTest, AGroupWindowThenGroupToChainWithPickedStarts) {
  Draw(kRectangle);
  Draw({LineFrom(20, 0, 30, 0)});
  Menu("mnuMGroupLines");
  EXPECT_EQ(Prompt(), "Pick first position for Window Group of Lines");
  Click(-1, -1);
  Click(-1, 7);  // too flat a window would be refused; this one is 8 units (80 pixels) high
  EXPECT_EQ(Tags(5), (std::vector<int>{0, 0, 0, 0, 0})) << "a window of no width takes nothing";
  Click(12, 7);
  EXPECT_EQ(Tags(5), (std::vector<int>{-1, -1, -1, -1, 0}));
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_EQ(Prompt(), "");

  // Branch off: Group to Chain asks where each chain starts.
  Menu("barToggle6");
  surface.primitives.clear();
  Menu("mnuMGroupToChain");
  EXPECT_EQ(Prompt(), "Pick Start position on Group [1] for Chain [1]");
  // The group's number beside its first member, at (0, 0) moved right and up by the pick
  // gravity of 8 pixels: (408, 292) with the origin at (400, 300).
  std::vector<test::Primitive> labels = surface.Of(test::Primitive::Kind::Text);
  ASSERT_EQ(labels.size(), 1U);
  EXPECT_EQ(labels[0].text, "1");
  EXPECT_NEAR(labels[0].x1, 408, 1e-3);  // the gravity in drawing units is single precision
  EXPECT_LT(labels[0].y1, 292);  // the text stands on its anchor
  Click(25, 0);  // not a member
  EXPECT_EQ(platform.Beeps(), 1);
  Click(10, 4.5);  // the right side, nearer its top end: the chain starts at (10, 5)
  labels = surface.Of(test::Primitive::Kind::Text);
  ASSERT_EQ(labels.size(), 2U) << "the label is taken off again";
  EXPECT_EQ(labels[1].text, "1");
  EXPECT_EQ(labels[1].colour, PaperColour(ws));
  EXPECT_EQ(Tags(5), (std::vector<int>{1, 1, 1, 1, 0}));
  EXPECT_EQ(ChainFile(1),
            "9,10.0,5.0,0.0,0,0\r\n"
            "1,10.0,0.0,0.0,0,0\r\n"
            "1,0.0,0.0,0.0,0,0\r\n"
            "1,0.0,5.0,0.0,0,0\r\n"
            "1,10.0,5.0,0.0,0,0\r\n");
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_FALSE(ws.menus.Find("mnuMGroupToChain")->Enabled());
}

TEST_F(ChainCommandsTest, GroupWindowsLeaveOutConstructionLinesWhileTheToggleIsOn) {
  Draw(kRectangle);
  Draw({LineFrom(5, -2, 5, 7)});  // a centre line across the rectangle
  ws.store[kFirstDrawingSlot + 4].extraValue = kExtraDashDot;
  EXPECT_TRUE(ws.menus.Checked("mnuMGroupConstruction")) << "on from the start";
  Menu("mnuMGroupAll");
  Click(-1, -3);
  Click(12, 8);
  EXPECT_EQ(Tags(5), (std::vector<int>{-1, -1, -1, -1, 0}));
  // Off, the next window takes the centre line too.
  Menu("mnuMGroupConstruction");
  EXPECT_FALSE(ws.menus.Checked("mnuMGroupConstruction"));
  EXPECT_FALSE(ws.command.toggles.LeaveOutConstruction);
  Menu("mnuMGroupAll");
  Click(-1, -3);
  Click(12, 8);
  EXPECT_EQ(Tags(5)[4], -2);
}

TEST_F(ChainCommandsTest, WriteChainFollowsTheChainsAndWritesThemFromTheMenu) {
  Draw(kRectangle);
  EXPECT_FALSE(ws.menus.Find("mnuFWriteChain")->Enabled());
  Menu("cmdChain");
  Click(10, 4.5);
  Menu("cmdChain");
  ASSERT_TRUE(ws.menus.Find("mnuFWriteChain")->Enabled());
  const std::filesystem::path out = folder / "chains.nvx";
  platform.fileAnswers.push_back(FileDialogResult{out.string(), 1});
  Menu("mnuFWriteChain");
  EXPECT_TRUE(test::ReadFileBytes(out).starts_with("CHAIN 00001\r\nLINE    ")) << test::ReadFileBytes(out);
}

TEST_F(ChainCommandsTest, ColourLayerStopAndStyleChangeTheWholeChainOrOneFreeElement) {
  Draw(kRectangle);
  Draw({LineFrom(20, 0, 30, 0)});
  Menu("cmdChain");
  Click(1, 0);
  Menu("cmdChain");
  ws.layers.CurrentColour = 5;
  ws.layers.CurrentLayer = 3;
  Menu("mnuMChangeColour");
  EXPECT_EQ(Prompt(), "Select element to change");
  Click(10, 2);
  Click(25, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ws.store[kFirstDrawingSlot + i].colour, 5) << i;
  Key(key::kEscape);
  ws.layers.CurrentColour = 0;
  Menu("mnuMChangeColour");
  Click(25, 0);  // a free element changes alone
  EXPECT_EQ(ws.store[kFirstDrawingSlot + 4].colour, 0);
  EXPECT_EQ(ws.store[kFirstDrawingSlot].colour, 5);
  Key(key::kEscape);
  Menu("mnuMChangeLayer");
  Click(0, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(DecodeLayer(ws.store[kFirstDrawingSlot + i].code), 3) << i;
  EXPECT_EQ(DecodeLayer(ws.store[kFirstDrawingSlot + 4].code), 0);
  Key(key::kEscape);

  Menu("mnuMSetStop");
  Click(25, 0);
  EXPECT_EQ(ws.store[kFirstDrawingSlot + 4].colour, 16);
  Click(25, 0);  // again: the current colour back
  EXPECT_EQ(ws.store[kFirstDrawingSlot + 4].colour, 0);
  Key(key::kEscape);
  Menu("mnuMLineStyle");
  for (const double style : {kExtraDotted, kExtraDashDot, kExtraWide, 0.0}) {
    Click(25, 0);
    EXPECT_EQ(ws.store[kFirstDrawingSlot + 4].extraValue, style);
  }
}

TEST_F(ChainCommandsTest, ModifyGroupAddsFreeElementsAndTakesMembersOut) {
  Draw(kRectangle);
  Menu("mnuMModifyGroup");
  EXPECT_EQ(Prompt(), "Select element to Add or Remove");
  Click(5, 0);
  Click(10, 2);
  EXPECT_EQ(Tags(4), (std::vector<int>{-1, -1, 0, 0}));
  Click(5, 0);
  EXPECT_EQ(Tags(4), (std::vector<int>{0, -1, 0, 0}));
  EXPECT_TRUE(ws.menus.Find("mnuMGroupToChain")->Enabled());
}

TEST_F(ChainCommandsTest, FilletChainRoundsEveryCornerAsANewGroupThroughTheOffsetDialog) {
  Draw(kRectangle);
  Menu("cmdChain");
  Click(1, 0);
  Menu("cmdChain");
  Menu("mnuMOffsetChain");
  EXPECT_EQ(Prompt(), "Pick Chain to Offset");
  Click(5, 0);
  ASSERT_TRUE(ws.command.dialog.has_value());
  const ValueDialog& dialog = *ws.command.dialog;
  EXPECT_EQ(dialog.caption, "Offset Chain");
  ASSERT_EQ(dialog.checks.size(), 2U);
  EXPECT_FALSE(dialog.checks[0].checked);
  EXPECT_FALSE(dialog.checks[1].visible);
  EXPECT_TRUE(dialog.optionsVisible);
  // Rolled corners offer the fillet; the fillet hides the side; clearing the roll clears both.
  engine->SetDialogCheck(0, true);
  EXPECT_TRUE(ws.command.dialog->checks[1].visible);
  engine->SetDialogCheck(1, true);
  EXPECT_FALSE(ws.command.dialog->optionsVisible);
  engine->SetDialogCheck(0, false);
  EXPECT_FALSE(ws.command.dialog->checks[1].visible);
  EXPECT_FALSE(ws.command.dialog->checks[1].checked);
  EXPECT_TRUE(ws.command.dialog->optionsVisible);
  engine->SetDialogCheck(0, true);
  engine->SetDialogCheck(1, true);
  Values({"2", "0"});

  // In by 2, out by 4 and in by 2 again: the 10 x 5 rectangle with its corners rounded to
  // radius 2 about (2, 2), (8, 2), (8, 3) and (2, 3); the chain itself is taken away. Rolled
  // corners start from a seed arc of radius 1e-5, which lets a joint slide along a side by up
  // to sqrt(2 * 4 * 1e-5), about 0.009.
  std::vector<Shape> live = Live();
  ASSERT_EQ(live.size(), 8U) << ::testing::PrintToString(live);
  const std::vector<Shape> expected = {
      LineFrom(2, 0, 8, 0),   ArcAt(8, 2, 2, 270, 360), LineFrom(10, 2, 10, 3), ArcAt(8, 3, 2, 0, 90),
      LineFrom(8, 5, 2, 5),   ArcAt(2, 3, 2, 90, 180),  LineFrom(0, 3, 0, 2),   ArcAt(2, 2, 2, 180, 270)};
  for (const Shape& want : expected) {
    const bool found = std::any_of(live.begin(), live.end(), [&](const Shape& got) {
      if (got.type != want.type) return false;
      for (std::size_t i = 0; i < 6; ++i)
        if (std::fabs(got.P[i] - want.P[i]) > (i >= 4 && got.type == element_type::kArc ? 0.3 : 0.01)) return false;
      return true;
    });
    EXPECT_TRUE(found) << want << " among " << ::testing::PrintToString(live);
  }
  for (int slot = kFirstDrawingSlot + 4; slot <= ws.store.LastSlot(); ++slot) EXPECT_EQ(ws.store[slot].tag, -2);
  EXPECT_FALSE(std::filesystem::exists(folder / "00001.CB$"));
  // Undelete Last Delete brings the chain's elements back.
  Menu("cmdUndelete");
  EXPECT_EQ(Live().size(), 12U);
}

}  // namespace
}  // namespace nvx::test
