// Exact measures of chained parts: boundary length, area with holes taken away, parts and holes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include "chains/ChainBuilder.h"
#include "chains/ChainNumbers.h"
#include "core/Workspace.h"
#include "geometry/ElementCreators.h"
#include "groups/GroupToChain.h"
#include "groups/Groups.h"
#include "hatch/AreaMeasure.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

constexpr double kPi = std::numbers::pi;

// The square from (x, y) with side `side`, drawn clockwise when `clockwise`.
void Square(Workspace& ws, double x, double y, double side, bool clockwise = false) {
  const double X = x + side, Y = y + side;
  if (clockwise) {
    AddLine(ws, x, y, 0, x, Y, 0);
    AddLine(ws, x, Y, 0, X, Y, 0);
    AddLine(ws, X, Y, 0, X, y, 0);
    AddLine(ws, X, y, 0, x, y, 0);
  } else {
    AddLine(ws, x, y, 0, X, y, 0);
    AddLine(ws, X, y, 0, X, Y, 0);
    AddLine(ws, X, Y, 0, x, Y, 0);
    AddLine(ws, x, Y, 0, x, y, 0);
  }
}

struct AreaCase {
  const char* name;
  std::function<void(Workspace&)> draw;
  double area;
  double length;
  int parts, holes, open;
};

const AreaCase kAreaCases[] = {
    // 100 x 50 less a circle of radius 10: 5000 - 100π; 300 + 20π round.
    {"rectangle_with_a_round_hole",
     [](Workspace& ws) {
       AddLine(ws, 0, 0, 0, 100, 0, 0);
       AddLine(ws, 100, 0, 0, 100, 50, 0);
       AddLine(ws, 100, 50, 0, 0, 50, 0);
       AddLine(ws, 0, 50, 0, 0, 0, 0);
       AddArc(ws, 30, 25, 0, 10, 0, 360);
     },
     5000 - 100 * kPi, 300 + 20 * kPi, 1, 1, 0},
    // Two half circles of radius 10 on a 40 x 20 middle: 800 + 100π; 80 + 20π round.
    {"slot",
     [](Workspace& ws) {
       AddLine(ws, 0, -10, 0, 40, -10, 0);
       AddArc(ws, 40, 0, 0, 10, 270, 90);
       AddLine(ws, 40, 10, 0, 0, 10, 0);
       AddArc(ws, 0, 0, 0, 10, 90, 270);
     },
     800 + 100 * kPi, 80 + 20 * kPi, 1, 0, 0},
    // A 50 x 50 square whose corner at (50, 50) is rounded with radius 10: the corner square of
    // 100 is replaced by a quarter circle of 25π; the two straight 10s by a quarter arc of 5π.
    {"square_with_a_filleted_corner",
     [](Workspace& ws) {
       AddLine(ws, 0, 0, 0, 50, 0, 0);
       AddLine(ws, 50, 0, 0, 50, 40, 0);
       AddArc(ws, 40, 40, 0, 10, 0, 90);
       AddLine(ws, 40, 50, 0, 0, 50, 0);
       AddLine(ws, 0, 50, 0, 0, 0, 0);
     },
     2500 - 100 + 25 * kPi, 180 + 5 * kPi, 1, 0, 0},
    // An island inside a hole counts again, whichever way each is drawn: 10000 - 3600 + 400.
    {"island_in_a_hole",
     [](Workspace& ws) {
       Square(ws, 0, 0, 100, true);
       Square(ws, 20, 20, 60, false);
       Square(ws, 40, 40, 20, true);
     },
     6800, 400 + 240 + 80, 2, 1, 0},
    // A 10 x 10 piece inside a round hole of radius 30 in a 100 x 100 plate is a part of its own:
    // 10000 - 900π + 100. The hole's left half runs from its top to its bottom.
    {"square_piece_in_a_round_hole",
     [](Workspace& ws) {
       Square(ws, 0, 0, 100);
       AddArc(ws, 50, 50, 0, 30, 0, 360);
       Square(ws, 45, 45, 10);
     },
     10100 - 900 * kPi, 400 + 60 * kPi + 40, 2, 1, 0},
    // Rings at every depth: a round part of radius 50, a hole of 30, an island of 20 and a hole of
    // 10 in it, all about one centre: π(2500 - 900 + 400 - 100).
    {"round_rings_at_every_depth",
     [](Workspace& ws) {
       for (const double r : {50.0, 30.0, 20.0, 10.0}) AddArc(ws, 0, 0, 0, r, 0, 360);
     },
     1900 * kPi, 220 * kPi, 2, 2, 0},
    // A piece inside a slot-shaped hole (two half circles of radius 10 on a 40 x 20 middle) in a
    // 100 x 60 plate: 6000 - (800 + 100π) + 16.
    {"square_piece_in_a_slot_hole",
     [](Workspace& ws) {
       AddLine(ws, -30, -30, 0, 70, -30, 0);
       AddLine(ws, 70, -30, 0, 70, 30, 0);
       AddLine(ws, 70, 30, 0, -30, 30, 0);
       AddLine(ws, -30, 30, 0, -30, -30, 0);
       AddLine(ws, 0, -10, 0, 40, -10, 0);
       AddArc(ws, 40, 0, 0, 10, 270, 90);
       AddLine(ws, 40, 10, 0, 0, 10, 0);
       AddArc(ws, 0, 0, 0, 10, 90, 270);
       Square(ws, -8, -2, 4);
     },
     6000 - 800 - 100 * kPi + 16, 320 + 80 + 20 * kPi + 16, 2, 1, 0},
    // Two parts side by side and an open line: only the closed chains enclose anything.
    {"two_parts_and_an_open_line",
     [](Workspace& ws) {
       Square(ws, 0, 0, 10);
       Square(ws, 20, 0, 10, true);
       AddLine(ws, 0, 20, 0, 30, 20, 0);
     },
     200, 110, 2, 0, 1},
};

class AreaMeasureTest : public ::testing::TestWithParam<AreaCase> {
 protected:
  AreaMeasureTest() {
    ws.messages.SetFirstDefaults();
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    for (int slot = 1; slot <= kScratchSlots; ++slot) ws.store[slot].code = EncodeCode(element_type::kEmpty, 0);
    ClearChainTable(ws);
  }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

TEST_P(AreaMeasureTest, ChainedAsBurnChainsItTheMeasuresAreExact) {
  GetParam().draw(ws);
  ASSERT_GT(MakeGroupOfEverything(ws), 0);
  std::map<int, std::string> texts;
  GroupToChainOptions options;
  options.orientation = ChainOrientation::Containment;
  options.keepTexts = &texts;
  GroupToChainAutomatic(ws, options);
  EXPECT_FALSE(AnyChainFile(ws)) << "the chains were handed over, not written";
  const ChainAreaMeasure measure = MeasureChainTexts(ws, texts);
  EXPECT_NEAR(measure.area, GetParam().area, 1e-9);
  EXPECT_NEAR(measure.boundaryLength, GetParam().length, 1e-9);
  EXPECT_EQ(measure.parts, GetParam().parts);
  EXPECT_EQ(measure.holes, GetParam().holes);
  EXPECT_EQ(measure.openChains, GetParam().open);
  EXPECT_EQ(measure.firstOpen != 0, GetParam().open != 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, AreaMeasureTest, ::testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nvx
