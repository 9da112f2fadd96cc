// Colour numbers to RGB: console and screen colours, the paper skip, highlight, printing.
#include "display/Colours.h"

#include <gtest/gtest.h>

#include "core/SettingKeys.h"
#include "display/RenderState.h"
#include "RenderTestFixture.h"

namespace nvx {
namespace {

using test::RenderTest;

class RenderColoursTest : public RenderTest {};

// ResolveColour may rewrite the index it is given, returns the RGB value and keeps it in
// state.lastColour. Index 7 matches the paper and moves on to 8, while the paper index 19 wraps to
// 0.
TEST_F(RenderColoursTest, ResolvesEachKindOfColourNumber) {
  // Default paper is light grey (192, 192, 192), the same as console colour 7.
  struct Case {
    const char* what;
    int index;
    Rgb24 expected;
    int indexAfter;
  };
  const Case cases[] = {
      {"console colour", 3, Rgb(0, 128, 128), 3},
      {"console colour equal to the paper moves to the next", 7, Rgb(128, 128, 128), 8},
      {"paper outside erase mode wraps to black", 19, Rgb(0, 0, 0), 0},
      {"stop colour", 16, Rgb(0, 192, 192), 16},
      {"chain colour", 17, Rgb(224, 224, 128), 17},
      {"taper colour", 23, Rgb(128, 96, 128), 23},
      {"100 and above is black", 100, Rgb(0, 0, 0), 100},
  };
  for (const Case& c : cases) {
    RenderState state;
    int index = c.index;
    EXPECT_EQ(ResolveColour(ws, state, index), c.expected) << c.what;
    EXPECT_EQ(index, c.indexAfter) << c.what;
    EXPECT_EQ(state.lastColour, c.expected) << c.what;
  }
}

// Indices 24 to 99 repeat lastColour: red after 12, and black after 100.
TEST_F(RenderColoursTest, IndicesTwentyFourToNinetyNineKeepTheLastColour) {
  RenderState state;
  int red = 12;
  ResolveColour(ws, state, red);
  for (int index : {24, 57, 99}) {
    EXPECT_EQ(ResolveColour(ws, state, index), Rgb(255, 0, 0)) << index;
  }
  int black = 100;
  ResolveColour(ws, state, black);
  int kept = 30;
  EXPECT_EQ(ResolveColour(ws, state, kept), Rgb(0, 0, 0));
}

TEST_F(RenderColoursTest, PaperOnBlackPaperIsDrawnBlue) {
  // The rgb table starts at ScreenColours::kFirst, so this entry is the paper's own colour.
  ws.user.colours.rgb[kPaperIndex - ScreenColours::kFirst] = Rgb(0, 0, 0);
  RenderState state;
  int index = kPaperIndex;
  // 19 -> 0 (black, still the paper) -> 1 (dark blue).
  EXPECT_EQ(ResolveColour(ws, state, index), Rgb(0, 0, 128));
  EXPECT_EQ(index, 1);
}

// A group colour equal to the paper falls back to index 0 and black.
TEST_F(RenderColoursTest, GroupColourEqualToPaperWrapsToZero) {
  ws.user.colours.rgb[kGroupIndex - ScreenColours::kFirst] = PaperColour(ws);
  RenderState state;
  int index = kGroupIndex;
  EXPECT_EQ(ResolveColour(ws, state, index), Rgb(0, 0, 0));
  EXPECT_EQ(index, 0);
}

// While erasing, 7 and 19 give the paper grey, and the index is left unchanged.
TEST_F(RenderColoursTest, ErasingDrawsThePaperItself) {
  RenderState state;
  state.erasing = true;
  for (int paperLike : {7, 19}) {
    int index = paperLike;
    EXPECT_EQ(ResolveColour(ws, state, index), Rgb(192, 192, 192)) << paperLike;
    EXPECT_EQ(index, paperLike);
  }
}

TEST_F(RenderColoursTest, HighlightIsTheCurrentColourShiftedBy104) {
  RenderState state;
  for (int current : {2, 17}) {  // 17 mod 15 is 2 as well
    ws.layers.CurrentColour = current;
    int index = kHighlightIndex;
    // Console 2 is (0, 128, 0) = 0x008000; plus 104 in the packed value puts 104 into red.
    EXPECT_EQ(ResolveColour(ws, state, index), Rgb(104, 128, 0)) << current;
  }
  EXPECT_EQ(MarkColour(ws, kHighlightIndex), Rgb(104, 128, 0));
}

// When printing, white 15 turns black, while yellow 14 keeps its RGB.
TEST_F(RenderColoursTest, PrintingTurnsWhiteBlack) {
  RenderState state;
  state.printing = true;
  int white = 15;
  EXPECT_EQ(ResolveColour(ws, state, white), Rgb(0, 0, 0));
  int yellow = 14;
  EXPECT_EQ(ResolveColour(ws, state, yellow), Rgb(255, 255, 0));
}

// MarkColour resolves console colours, but the paper and chain indices give black.
TEST_F(RenderColoursTest, PointMarksKnowOnlyConsoleColoursAndHighlight) {
  EXPECT_EQ(MarkColour(ws, 12), Rgb(255, 0, 0));
  EXPECT_EQ(MarkColour(ws, kPaperIndex), Rgb(0, 0, 0));
  EXPECT_EQ(MarkColour(ws, kChainIndex), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace nvx
