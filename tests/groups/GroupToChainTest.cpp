// Groups from windows and Group to Chain on its own: members, chains, turning and cut order.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "chains/ChainBuilder.h"
#include "chains/ChainFile.h"
#include "chains/ChainNumbers.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "chains/ProfileMeasure.h"
#include "core/Workspace.h"
#include "geometry/ElementCreators.h"
#include "groups/GroupToChain.h"
#include "groups/Groups.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

class GroupToChainTest : public ::testing::Test {
 protected:
  GroupToChainTest() {
    ws.messages.SetFirstDefaults();
    ws.paths.programFolder = folder.path();
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    for (int slot = 1; slot <= kScratchSlots; ++slot) ws.store[slot].code = EncodeCode(element_type::kEmpty, 0);
  }
  // The square from (x, y) with side `side`, drawn anticlockwise.
  void Square(double x, double y, double side) {
    AddLine(ws, x, y, 0, x + side, y, 0);
    AddLine(ws, x + side, y, 0, x + side, y + side, 0);
    AddLine(ws, x + side, y + side, 0, x, y + side, 0);
    AddLine(ws, x, y + side, 0, x, y, 0);
  }
  int Tag(int drawn) const { return ws.store[kFirstDrawingSlot + drawn].tag; }
  // An empty drawing and no chains, for a case that draws again.
  void NewStoreForTest() {
    ResetChains(ws);
    ws.store.ElementCount = kScratchSlots;
  }
  Profile Chain(int number) {
    Profile profile;
    EXPECT_EQ(LoadProfile(ws, profile, ChainFilePath(ws, number)), ProfileLoadEnd::Complete) << number;
    return profile;
  }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

TEST_F(GroupToChainTest, AWindowTakesWhatLiesWhollyInsideAndPassesItsFilter) {
  Square(0, 0, 10);
  AddArc(ws, 5, 5, 0, 2, 0, 360);  // a circle inside
  AddArc(ws, 5, 9, 0, 3, 180, 360);  // from (2, 9) to (8, 9) through (5, 6): inside
  AddArc(ws, 5, 9, 0, 3, 0, 180);    // from (8, 9) to (2, 9) through (5, 12): bulges out
  GroupFilter lines;
  lines.kind = GroupFilter::Kind::Lines;
  const int group = MakeGroupFromWindow(ws, {-1, -1, 11, 11}, lines);
  EXPECT_EQ(group, 1);
  EXPECT_EQ((std::vector<int>{Tag(0), Tag(1), Tag(2), Tag(3), Tag(4)}), (std::vector<int>{-1, -1, -1, -1, 0}));
  EXPECT_EQ(ws.chains.table.groupsInUse, 1);
  EXPECT_TRUE(ws.menus.Find("mnuMGroupToChain")->Enabled());

  const int arcs = MakeGroupFromWindow(ws, {-1, -1, 11, 11}, {});
  EXPECT_EQ(arcs, 2);
  EXPECT_EQ(Tag(4), -2);  // the circle
  EXPECT_EQ(Tag(5), -2);
  EXPECT_EQ(Tag(6), 0);
}

TEST_F(GroupToChainTest, AColourWindowTakesTheColourAndItsAnnotationForm) {
  for (const int colour : {4, 1004, 5}) {
    ws.layers.CurrentColour = colour;
    AddPoint(ws, colour / 1000.0 + 1, 1, 0);
  }
  GroupFilter filter;
  filter.colour = 4;
  EXPECT_EQ(MakeGroupFromWindow(ws, {0, 0, 10, 10}, filter), 1);
  EXPECT_EQ((std::vector<int>{Tag(0), Tag(1), Tag(2)}), (std::vector<int>{-1, -1, 0}));
  // A later window of every colour takes what is left.
  EXPECT_EQ(MakeGroupFromWindow(ws, {0, 0, 10, 10}, {}), 2);
  EXPECT_EQ(Tag(2), -2);
}

TEST_F(GroupToChainTest, AWindowLeavingOutConstructionTakesNoDottedOrDashDotLine) {
  Square(0, 0, 10);
  AddLine(ws, 5, -2, 0, 5, 12, 0);  // a centre line across the square
  AddArc(ws, 5, 5, 0, 2, 0, 360);   // a dashed circle
  ws.store[kFirstDrawingSlot + 4].extraValue = kExtraDashDot;
  ws.store[kFirstDrawingSlot + 5].extraValue = kExtraDotted;
  GroupFilter filter;
  filter.leaveOutConstruction = true;
  ASSERT_EQ(MakeGroupFromWindow(ws, {-5, -5, 15, 15}, filter), 1);
  EXPECT_EQ((std::vector<int>{Tag(0), Tag(3), Tag(4), Tag(5)}), (std::vector<int>{-1, -1, 0, 0}));
  // Without the rule the window takes them too.
  EXPECT_EQ(MakeGroupFromWindow(ws, {-5, -5, 15, 15}, {}), 2);
  EXPECT_EQ(Tag(4), -2);
  EXPECT_EQ(Tag(5), -2);
}

TEST_F(GroupToChainTest, AWindowOverNothingFreeMakesNoGroupAndKeepsTheNumberFree) {
  Square(0, 0, 10);
  ASSERT_EQ(MakeGroupFromWindow(ws, {-1, -1, 11, 11}, {}), 1);
  EXPECT_EQ(MakeGroupFromWindow(ws, {-1, -1, 11, 11}, {}), 0);
  EXPECT_EQ(ws.chains.table.inUse, 1);
  EXPECT_TRUE(ws.chains.table.Free(2));
}

TEST_F(GroupToChainTest, HolesFoundByContainmentRunAgainstTheOutlineAndComeFirst) {
  // Outline 0..100 drawn anticlockwise, with a round hole and a square hole drawn anticlockwise,
  // and a second part beside it; the hole of the first part is found inside it whatever the
  // store order.
  Square(0, 0, 100);
  AddArc(ws, 30, 30, 0, 10, 0, 360);
  Square(60, 60, 20);
  Square(200, 0, 50);
  ASSERT_EQ(MakeGroupOfEverything(ws), 1);
  GroupToChainOptions options;
  options.orientation = ChainOrientation::Containment;
  const GroupToChainResult result = GroupToChainAutomatic(ws, options);
  EXPECT_EQ(result.chains, 4);
  EXPECT_FALSE(result.stopped);

  // In name order: the two holes, the outline round them, the other outline.
  const Profile circle = Chain(1), hole = Chain(2), outline = Chain(3), other = Chain(4);
  EXPECT_NEAR(SignedArea(circle), M_PI * 100, 1e-6);   // anticlockwise
  EXPECT_NEAR(SignedArea(hole), 400, 1e-9);            // anticlockwise
  EXPECT_NEAR(SignedArea(outline), -10000, 1e-9);      // clockwise
  EXPECT_NEAR(SignedArea(other), -2500, 1e-9);
  EXPECT_EQ(ExtentsOf(circle).xmin, 20);
  EXPECT_EQ(ExtentsOf(hole).xmin, 60);
  EXPECT_EQ(ExtentsOf(outline).xmax, 100);
  EXPECT_EQ(ExtentsOf(other).xmin, 200);
  // The tags follow the files.
  EXPECT_EQ(Tag(0), 3);
  EXPECT_EQ(Tag(4), 1);
  EXPECT_EQ(Tag(5), 2);
  EXPECT_EQ(Tag(9), 4);
  EXPECT_EQ(ws.chains.table.groupsInUse, 0);
}

TEST_F(GroupToChainTest, ContainmentIsTheDefaultAndTheLayerRuleStaysAChoice) {
  // A square drawn anticlockwise on layer 0 with a square hole drawn anticlockwise on layer 0.
  Square(0, 0, 100);
  Square(40, 40, 20);
  ASSERT_EQ(MakeGroupOfEverything(ws), 1);
  GroupToChainAutomatic(ws, GroupToChainOptions{});
  EXPECT_NEAR(SignedArea(Chain(1)), 400, 1e-9) << "the hole, first and anticlockwise";
  EXPECT_NEAR(SignedArea(Chain(2)), -10000, 1e-9);

  // By layer, with the outline moved to layer 1: even layers clockwise, odd layers
  // anticlockwise, whatever lies inside what, in store order.
  ResetChains(ws);
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    ElementRecord& r = ws.store[slot];
    r.tag = 0;
    if (slot < kFirstDrawingSlot + 4) r.code = EncodeCode(DecodeType(r.code), 1);
  }
  ASSERT_GT(MakeGroupOfEverything(ws), 0);
  GroupToChainOptions byLayer;
  byLayer.orientation = ChainOrientation::Layer;
  GroupToChainAutomatic(ws, byLayer);
  EXPECT_NEAR(SignedArea(Chain(1)), 10000, 1e-9);
  EXPECT_NEAR(SignedArea(Chain(2)), -400, 1e-9);
}

TEST_F(GroupToChainTest, AGapWithinTheToleranceIsClosedInTheChainFileAndNoted) {
  // A 100 x 50 rectangle whose last side stops 0.05 short of its start.
  const auto draw = [this] {
    AddLine(ws, 0, 0, 0, 100, 0, 0);
    AddLine(ws, 100, 0, 0, 100, 50, 0);
    AddLine(ws, 100, 50, 0, 0, 50, 0);
    AddLine(ws, 0, 50, 0, 0, 0.05, 0);
  };
  for (const double tolerance : {0.001, 0.1}) {
    SCOPED_TRACE(tolerance);
    NewStoreForTest();
    ws.options.ChainingTolerance = tolerance;
    draw();
    ASSERT_EQ(MakeGroupOfEverything(ws), 1);
    const GroupToChainResult result = GroupToChainAutomatic(ws, GroupToChainOptions{});
    const Profile chain = Chain(1);
    const bool closes = tolerance > 0.05;
    EXPECT_EQ(IsClosedProfile(chain), closes);
    ASSERT_EQ(result.report.notes.size(), closes ? 1U : 0U);
    if (!closes) continue;
    // Closed by a line across the gap, the area whole: clockwise as an outline.
    EXPECT_NEAR(SignedArea(chain), -5000, 1e-9);
    const JobFinding& note = result.report.notes[0];
    EXPECT_EQ(note.kind, finding_kind::kGapClosed);
    EXPECT_EQ(note.chain, 1);
    EXPECT_EQ(note.words, "a gap of 0.05 closed at (0, 0)");
  }
}

TEST_F(GroupToChainTest, ChainsMadeBeforeTheNumbersRanOutAreStillTurnedAndOrdered) {
  // Two numbers: the first part's outline (drawn anticlockwise) and its hole take them; the
  // second part finds none. What was chained is cut as it must be: hole first, anticlockwise,
  // then the outline clockwise.
  ws.options.MaximumChains = 2;
  ClearChainTable(ws);
  Square(0, 0, 100);
  AddArc(ws, 30, 30, 0, 10, 0, 360);
  Square(200, 0, 50);
  ASSERT_EQ(MakeGroupOfEverything(ws), 1);
  GroupToChainOptions options;
  options.orientation = ChainOrientation::Containment;
  const GroupToChainResult result = GroupToChainAutomatic(ws, options);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.chains, 2);
  ASSERT_EQ(platform.Messages().size(), 1U);
  EXPECT_EQ(platform.Messages()[0].text, "Maximum number of elements exceeded");
  EXPECT_NEAR(SignedArea(Chain(1)), M_PI * 100, 1e-6);
  EXPECT_NEAR(SignedArea(Chain(2)), -10000, 1e-9);
  EXPECT_EQ(Tag(4), 1);
  EXPECT_EQ(Tag(5), -1) << "the other part stays in its group";
  EXPECT_TRUE(ws.menus.Find("mnuMGroupToChain")->Enabled());
}

TEST_F(GroupToChainTest, AGroupOfPointsBecomesOneChainNearestFirst) {
  for (const double x : {0.0, 10.0, 1.0, 4.0, 2.0}) AddPoint(ws, x, 0, 0);
  ASSERT_EQ(MakeGroupOfEverything(ws), 1);
  EXPECT_EQ(GroupToChainAutomatic(ws, {}).chains, 1);
  EXPECT_EQ(test::ReadFileBytes(folder / "00001.CB$"),
            "9,0.0,0.0,0.0,9928,0\r\n"
            "0,1.0,0.0,0.0,0,0\r\n"
            "0,2.0,0.0,0.0,0,0\r\n"
            "0,4.0,0.0,0.0,0,0\r\n"
            "0,10.0,0.0,0.0,0,0\r\n");
}

// A mesh of lines with T and X junctions, arcs between them, whole circles and stray pieces:
// Group to Chain through the end index gives the very chains of the scans of the whole store.
TEST_F(GroupToChainTest, TheEndIndexGivesTheChainsOfTheFullScans) {
  const auto draw = [](Workspace& w) {
    for (int i = 0; i <= 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        AddLine(w, i * 10, j * 10, 0, i * 10, j * 10 + 10, 0);
        AddLine(w, j * 10, i * 10, 0, j * 10 + 10, i * 10, 0);
      }
    }
    for (int k = 0; k < 6; ++k) AddArc(w, 5 + k * 5, 45, 0, 5, 0, 180 + k * 10);
    AddArc(w, 60, 60, 0, 5, 0, 360);
    AddArc(w, 80, 60, 0, 5, 90, 450);
    AddLine(w, 40, 40, 0, 55, 55, 0);
    AddLine(w, 55, 55, 0, 40.0005, 40.0002, 0);
  };
  std::vector<std::string> files[2];
  std::vector<int> tags[2];
  for (const bool indexed : {false, true}) {
    test::TempFolder own;
    test::ScriptedPlatform quiet;
    Workspace w(quiet);
    w.messages.SetFirstDefaults();
    w.options.TemporaryDirectory = own.path().string() + "/";
    for (int slot = 1; slot <= kScratchSlots; ++slot) w.store[slot].code = EncodeCode(element_type::kEmpty, 0);
    draw(w);
    ASSERT_EQ(MakeGroupOfEverything(w), 1);
    GroupToChainOptions options;
    options.endIndex = indexed;
    options.orientation = ChainOrientation::Containment;
    GroupToChainAutomatic(w, options);
    for (int n = 1; n <= 99; ++n) {
      const std::filesystem::path file = own / ChainFileName(n);
      if (std::filesystem::exists(file)) files[indexed].push_back(ChainFileName(n) + "\n" + test::ReadFileBytes(file));
    }
    for (int slot = kFirstDrawingSlot; slot <= w.store.LastSlot(); ++slot) tags[indexed].push_back(w.store[slot].tag);
  }
  EXPECT_GT(files[0].size(), 5U);
  EXPECT_EQ(files[0], files[1]);
  EXPECT_EQ(tags[0], tags[1]);
}

}  // namespace
}  // namespace nvx
