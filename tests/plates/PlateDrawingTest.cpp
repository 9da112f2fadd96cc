// A plate loaded into the drawing: its outline for each corner cut-out, its dimensions and
// label where they belong, and the plate drawn before erased by the next Load and by UnLoad.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/ElementCreators.h"
#include "plates/PlateDrawing.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

// One parameterised outline case: the corner code, the cut-out's length along Y and width along X,
// and the closed outline expected, whose first point comes back as its last.
struct OutlineCase {
  const char* name;
  int corner;
  double cornerLength, cornerWidth;
  std::vector<Point2> expected;
};

// A plate W 1000 (X) by L 2000 (Y) with a cut-out 300 along Y and 200 along X.
const OutlineCase kOutlines[] = {
    {"no corner", 0, 300, 200, {{0, 0}, {1000, 0}, {1000, 2000}, {0, 2000}, {0, 0}}},
    {"bottom left", 1, 300, 200, {{200, 0}, {1000, 0}, {1000, 2000}, {0, 2000}, {0, 300}, {200, 300}, {200, 0}}},
    {"bottom right", 2, 300, 200, {{0, 0}, {800, 0}, {800, 300}, {1000, 300}, {1000, 2000}, {0, 2000}, {0, 0}}},
    {"top right", 3, 300, 200, {{0, 0}, {1000, 0}, {1000, 1700}, {800, 1700}, {800, 2000}, {0, 2000}, {0, 0}}},
    {"top left", 4, 300, 200, {{0, 0}, {1000, 0}, {1000, 2000}, {200, 2000}, {200, 1700}, {0, 1700}, {0, 0}}},
    {"cut-out width 0 draws no notch", 2, 300, 0, {{0, 0}, {1000, 0}, {1000, 2000}, {0, 2000}, {0, 0}}},
    {"corner out of range", 7, 300, 200, {{0, 0}, {1000, 0}, {1000, 2000}, {0, 2000}, {0, 0}}},
};

class PlateOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(PlateOutlineTest, FollowsThePlateRoundFromItsLowestCorner) {
  const OutlineCase& c = GetParam();
  // The first two values are the 2000 along Y and the 1000 along X, as the expected points
  // reaching x 1000 and y 2000 show; the cast number is empty, as outlines carry no label.
  const std::vector<Point2> outline = PlateOutline({2000, 1000, c.cornerLength, c.cornerWidth, c.corner, ""});
  // Asserted, not expected, so the loop below never reads past the shorter list.
  ASSERT_EQ(outline.size(), c.expected.size());
  for (std::size_t k = 0; k < outline.size(); ++k) {
    // Compared exactly, so every corner point must come out as the whole numbers listed, with no
    // rounding slack.
    EXPECT_EQ(outline[k].x, c.expected[k].x) << "point " << k;
    EXPECT_EQ(outline[k].y, c.expected[k].y) << "point " << k;
  }
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_':
// "cut-out width 0 draws no notch" runs as cut_out_width_0_draws_no_notch.
INSTANTIATE_TEST_SUITE_P(Corners, PlateOutlineTest, ::testing::ValuesIn(kOutlines), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// Each test gets a fresh workspace, so the slots and counts it checks hold only what that test
// drew.
class PlateDrawingTest : public ::testing::Test {
 protected:
  PlateDrawingTest() {
    ws.messages.SetFirstDefaults();
    ws.userStore.Load(folder / "user.ini");
    // Layer 3 and colour 5 differ from the plate colour, so a test can tell the plate's elements
    // from user geometry and see the current colour restored.
    ws.layers.CurrentLayer = 3;
    ws.layers.CurrentColour = 5;
    // The hooks only count their calls, letting tests check that the view was fitted and how often
    // everything was redrawn.
    ws.hooks.fitView = [this] { ++fits; };
    ws.hooks.redrawAll = [this] { ++redraws; };
  }

  // The live elements of colour `colour`, in slot order.
  std::vector<int> Slots(int colour) const {
    std::vector<int> slots;
    for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot)
      if (ws.store[slot].colour == colour && DecodeType(ws.store[slot].code) >= 0) slots.push_back(slot);
    return slots;
  }

  // Members are built in declaration order, so the folder and platform exist before the workspace
  // that is given the platform.
  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
  int fits = 0;
  int redraws = 0;
};

TEST_F(PlateDrawingTest, PlateOfTwoThousandByOneThousandWithDimensionsAndCastNumber) {
  LoadPlateDrawing(ws, {2000, 1000, 0, 0, 0, "CAST-7"});
  const std::vector<int> slots = Slots(kPlateColour);
  ASSERT_EQ(slots.size(), 7u) << "four lines, two dimensions, one text";
  for (int k = 0; k < 4; ++k) EXPECT_EQ(DecodeType(ws.store[slots[k]].code), element_type::kLine) << k;
  // The first side runs along the bottom edge, from the origin to x 1000.
  const std::array<double, 7>& firstLine = ws.store[slots[0]].P;
  EXPECT_EQ(firstLine, (std::array<double, 7>{0, 0, 0, 0, 1000, 0, 0}));
  for (int slot : slots) EXPECT_EQ(DecodeLayer(ws.store[slot].code), 3) << "current layer";

  // b = 2000 x 0.0375 = 75: the top dimension's text at (500, 2075), the right one's at
  // (1075, 1000), the cast number at (37.5, -75).
  const ElementRecord& top = ws.store[slots[4]];
  EXPECT_EQ(DecodeType(top.code), element_type::kDimension);
  // The top dimension measures the top edge from (0, 2000) to (1000, 2000).
  EXPECT_EQ(top.P, (std::array<double, 7>{0, 0, 2000, 1000, 2000, 500, 2075}));
  const ElementRecord& right = ws.store[slots[5]];
  EXPECT_EQ(DecodeType(right.code), element_type::kDimension);
  // The right dimension measures the right edge, from (1000, 2000) down to (1000, 0).
  EXPECT_EQ(right.P, (std::array<double, 7>{0, 1000, 2000, 1000, 0, 1075, 1000}));
  const ElementRecord& label = ws.store[slots[6]];
  EXPECT_EQ(DecodeType(label.code), element_type::kText);
  EXPECT_EQ(label.text, "CAST-7");
  // The label sits at (b / 2, -b): 75 / 2 = 37.5 in from the left and 75 below the plate.
  EXPECT_EQ(label.P[1], 37.5);
  EXPECT_EQ(label.P[2], -75);
  EXPECT_EQ(label.P[3], 0) << "the dimension height, as texts carry no height of their own";

  EXPECT_EQ(ws.counts.LineCount, 4);
  // Two dimensions and the label make three annotations.
  EXPECT_EQ(ws.counts.AnnotationCount, 3);
  EXPECT_EQ(ws.layers.CurrentColour, 5) << "the current colour comes back";
  // The sizes are kept as text under "Plate", with no decimals for whole values.
  EXPECT_EQ(GetUserSetting(ws, "Plate", "Length"), "2000");
  EXPECT_EQ(GetUserSetting(ws, "Plate", "Width"), "1000");
  EXPECT_GE(fits, 1) << "the view fitted (the store also fits a clean drawing on its first element)";
}

TEST_F(PlateDrawingTest, TextHeightIsTheLastAnnotationHeightWhenTextsCarryHeights) {
  ws.options.AnnotateHeights = 1;
  ws.annotate.annotateHeight = 12.5;
  LoadPlateDrawing(ws, {400, 800, 0, 0, 0, "H"});
  const std::vector<int> slots = Slots(kPlateColour);
  const ElementRecord& label = ws.store[slots.back()];
  // b = 800 x 0.0375 = 30.
  EXPECT_EQ(label.P[1], 15);
  EXPECT_EQ(label.P[2], -30);
  EXPECT_EQ(label.P[3], 12.5);
}

TEST_F(PlateDrawingTest, SecondLoadErasesEverythingInThePlateColourForGood) {
  AddLine(ws, 0, 0, 0, 50, 50, 0);  // user geometry in colour 5 stays
  ws.layers.CurrentColour = kPlateColour;
  // A line the user draws in the plate colour; the load must erase it along with the plate.
  const int userPlateColoured = AddLine(ws, -10, -10, 0, -20, -20, 0);
  ws.layers.CurrentColour = 5;
  LoadPlateDrawing(ws, {2000, 1000, 300, 200, 1, "FIRST"});
  EXPECT_EQ(DecodeType(ws.store[userPlateColoured].code), element_type::kEmpty) << "not merely deleted";
  const std::vector<int> first = Slots(kPlateColour);
  ASSERT_EQ(first.size(), 6u + 3) << "six sides round the notch";

  LoadPlateDrawing(ws, {500, 400, 0, 0, 0, "SECOND"});
  const std::vector<int> slots = Slots(kPlateColour);
  ASSERT_EQ(slots.size(), 4u + 3);
  EXPECT_EQ(ws.store[slots.back()].text, "SECOND");
  // Every slot the first plate held stays empty, so the second plate's elements go into none of
  // them.
  for (int slot : first) EXPECT_EQ(DecodeType(ws.store[slot].code), element_type::kEmpty) << slot;
  EXPECT_EQ(Slots(5).size(), 1u);
  // The user's line in colour 5 plus the four sides; the erased plate-coloured user line no longer
  // counts.
  EXPECT_EQ(ws.counts.LineCount, 1 + 4);
  EXPECT_EQ(ws.counts.AnnotationCount, 3);

  UnloadPlateDrawing(ws);
  EXPECT_TRUE(Slots(kPlateColour).empty());
  // Only the colour-5 line is left, so the two end points are its own.
  EXPECT_EQ(ws.counts.LineCount, 1);
  EXPECT_EQ(ws.counts.AnnotationCount, 0);
  EXPECT_EQ(ws.counts.EndPointCount, 2);
  // Neither load redrew everything; only the unload did, once.
  EXPECT_EQ(redraws, 1);
}

TEST_F(PlateDrawingTest, PlateWithoutWidthDrawsWhatItHasWithoutMessages) {
  // With a width of 0 only the two sides along the length of 500 are drawn, with no dimension of
  // zero.
  LoadPlateDrawing(ws, {500, 0, 0, 0, 0, "THIN"});
  EXPECT_EQ(ws.counts.LineCount, 2) << "the two sides of length 500";
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(platform.Beeps(), 0);
}

}  // namespace
}  // namespace nvx
