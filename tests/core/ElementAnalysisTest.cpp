// The analysis texts of every kind of element, and how the strip and the tall window lay them out.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/AnalysisShow.h"
#include "core/ElementAnalysis.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

class ElementAnalysisTest : public ::testing::Test {
 protected:
  ElementAnalysisTest() {
    ws.messages.SetFirstDefaults();
    ws.layers.LayerName[2] = "Cut";
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

struct ValueCase {
  double value;
  const char* shown;
};

// "#######0.0###" keeps one to four decimals; the text is then cut to 8 characters, and a point
// left at the end by the cut goes too.
TEST_F(ElementAnalysisTest, ValuesShowUpToFourDecimalsInEightCharacters) {
  const ValueCase cases[] = {
      {12.5, "12.5"},          {12, "12.0"},           {0.12345, "0.1235"},    {-3.25, "-3.25"},
      {-0.00001, "0.0"},       {123456.789, "123456.7"}, {1234567.5, "1234567"}, {12345678.9, "12345678"},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(FormatAnalysisValue(c.value), c.shown) << c.value;
}

struct KindCase {
  const char* name;
  int type;
  int colour;
  std::array<double, 6> P;
  const char* text;
  const char* text1;
  const char* text2;
  const char* text3;
};

// Every element on layer 2 ("Cut").
const KindCase kKinds[] = {
    // (0, 0) to (3, 4): length 5, direction atan(4/3) = 53.1301 degrees.
    {"line", element_type::kLine, 0, {0, 0, 0, 3, 4, 0}, "", "Line ", "Xs:0.0  Ys:0.0  Xe:3.0  Ye:4.0",
     "L:5.0  Ang:53.1301    Cut"},
    // A 3-D line is as long as its ends are apart in space: (3, 4, 12) gives 13.
    {"line_in_space", element_type::kLine, 0, {0, 0, 0, 3, 4, 12}, "", "Line ", "Xs:0.0  Ys:0.0  Xe:3.0  Ye:4.0",
     "L:13.0  Ang:53.1301    Cut"},
    // A hand-rough line lies at its start's z (P6 is half its width, not a z): length 5, width 0.5.
    {"hand_line", element_type::kHandLine, 0, {0, 0, 1, 3, 4, 0.25}, "", "Line ", "Xs:0.0  Ys:0.0  Xe:3.0  Ye:4.0",
     "L:5.0  Ang:53.1301  W:0.5    Cut"},
    // Down to the right: 10 * sqrt 2 = 14.1421 long, heading 315 degrees.
    {"hatch_line", element_type::kHatch, 0, {0, 10, 0, 10, 0, 0}, "", "Hatch ", "Xs:0.0  Ys:10.0  Xe:10.0  Ye:0.0",
     "L:14.1421  Ang:315.0    Cut"},
    // Centre (10, 5), radius 20, 30 to 120 degrees: start (10 + 20 cos 30, 5 + 20 sin 30) =
    // (27.3205, 15), end (10 + 20 cos 120, 5 + 20 sin 120) = (0, 22.3205), length 10 pi.
    {"arc", element_type::kArc, 0, {10, 5, 0, 20, 30, 120}, "", "Arc ",
     "X:10.0  Y:5.0  Z:0.0  Rad:20.0  Sa:30.0  Ea:120.0", "Xs:27.3205  Ys:15.0  Xe:0.0  Ye:22.3205  L:31.4159    Cut"},
    // Past 360 degrees the angles are shown reduced; the length covers the whole sweep of 90
    // degrees (5 pi = 15.70796); the ends lie at 10 / sqrt 2 = 7.07107 on both axes.
    {"arc_across_zero", element_type::kArc, 0, {0, 0, 0, 10, 315, 405}, "", "Arc ",
     "X:0.0  Y:0.0  Z:0.0  Rad:10.0  Sa:315.0  Ea:45.0", "Xs:7.0711  Ys:-7.0711  Xe:7.0711  Ye:7.0711  L:15.708    Cut"},
    {"point", element_type::kPoint, 0, {12.5, -3, 2, 0, 0, 0}, "", "Point ", "X:12.5  Y:-3.0  Z:2.0  Cut", ""},
    // A text of height 0 is drawn at the dimension height (10 by default).
    {"text_of_default_height", element_type::kText, 0, {5, 6, 0, 0, 0, 0}, "NO 1", "Text ", "X:5.0  Y:6.0  H:10.0",
     "NO 1    Cut"},
    {"text_of_own_height", element_type::kText, 0, {5, 6, 2.5, 0, 0, 0}, "A", "Text ", "X:5.0  Y:6.0  H:2.5", "A    Cut"},
    // The label of a horizontal dimension stands between the points in x (moved to their middle).
    {"horizontal_dimension", element_type::kDimension, 3, {0, 0, 100, 0, 50, 20}, "", "Dimension ",
     "Horizontal  L:100.0  Cut", ""},
    {"vertical_dimension", element_type::kDimension, 3, {0, 0, 0, 40, 15, 20}, "", "Dimension ", "Vertical  L:40.0  Cut",
     ""},
    // A radius leader keeps its radius negated when it points at the far side.
    {"radius_leader", element_type::kDimension, 1003, {0, 0, 0, -20, 30, 30}, "", "Dimension ", "Radius  Rad:20.0  Cut",
     ""},
    {"length_leader", element_type::kDimension2, 1003, {0, 0, 0.5, 12.5, 3, 3}, "", "Dimension ", "Length  L:12.5  Cut",
     ""},
    {"angle_dimension", element_type::kDimension2, 3, {0, 0, 30, 75.25, 8, 98765.56789}, "", "Dimension ",
     "Angle  Ang:45.25  Cut", ""},
};

class ElementKinds : public ElementAnalysisTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ElementKinds, ShowTheirValuesAsItems) {
  const KindCase& c = GetParam();
  ws.CurrentElement.type = c.type;
  ws.CurrentElement.layer = 2;
  ws.CurrentElement.colour = c.colour;
  for (std::size_t i = 0; i < 6; ++i) ws.CurrentElement.P[i + 1] = c.P[i];
  ws.CurrentElement.text = c.text;
  ASSERT_TRUE(AnalyseElement(ws));
  EXPECT_EQ(ws.analysis.AnalysisText1, c.text1);
  EXPECT_EQ(ws.analysis.AnalysisText2, c.text2);
  EXPECT_EQ(ws.analysis.AnalysisText3, c.text3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ElementKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElementAnalysisTest, AnArcThatCarriesATaperShowsItInsteadOfItsLength) {
  ws.CurrentElement.type = element_type::kArc;
  ws.CurrentElement.colour = kTaperColour;
  ws.CurrentElement.layer = 2;
  ws.CurrentElement.P = {0, 0, 0, 0, 10, 0, 90};
  ws.CurrentElement.taperValue = 1.5;
  ASSERT_TRUE(AnalyseElement(ws));
  EXPECT_EQ(ws.analysis.AnalysisText3, "Xs:10.0  Ys:0.0  Xe:0.0  Ye:10.0  T:1.5    Cut");
}

TEST_F(ElementAnalysisTest, KindsWithoutValuesAreRefusedAndLeaveTheTextsAlone) {
  ws.analysis.AnalysisText2 = "X:1.0  Y:2.0";
  ws.CurrentElement.type = element_type::kChainStart;
  EXPECT_FALSE(AnalyseElement(ws));
  EXPECT_EQ(ws.analysis.AnalysisText2, "X:1.0  Y:2.0");
}

// The values go to the expression memory in the order shown, V0 (pi) untouched and the rest
// of an earlier, longer analysis cleared.
TEST_F(ElementAnalysisTest, TheValuesShownBecomeV1Onwards) {
  ws.valueMemory[0] = 3.14159265358979;
  ws.valueMemory[9] = 99;
  ws.CurrentElement.type = element_type::kPoint;
  ws.CurrentElement.P = {0, 12.5, -3, 2, 0, 0, 0};
  ASSERT_TRUE(AnalyseElement(ws));
  EXPECT_EQ(ws.valueMemory[0], 3.14159265358979);
  EXPECT_EQ(ws.valueMemory[1], 12.5);
  EXPECT_EQ(ws.valueMemory[2], -3);
  EXPECT_EQ(ws.valueMemory[3], 2);
  EXPECT_EQ(ws.valueMemory[9], 0);
}

// A backplot move keeps its title and shows neither z nor a layer.
TEST_F(ElementAnalysisTest, BackplotMovesLeaveOutZAndLayer) {
  ws.analysis.AnalysisText1 = "Arc  T1 ";
  ArcFigures arc;
  arc.centreX = 5;
  arc.z = 7;
  arc.radius = 5;
  arc.startAngle = 90;
  arc.endAngle = 180;
  arc.startX = 0, arc.startY = 0, arc.endX = 5, arc.endY = 5;  // a clockwise move, ends exchanged
  // A quarter of a circle of radius 5: 2.5 pi = 7.85398 long.
  AnalyseArc(ws, arc, 2, AnalysisScope::BackplotMove);
  EXPECT_EQ(ws.analysis.AnalysisText1, "Arc  T1 ");
  EXPECT_EQ(ws.analysis.AnalysisText2, "X:5.0  Y:0.0  Rad:5.0  Sa:90.0  Ea:180.0");
  EXPECT_EQ(ws.analysis.AnalysisText3, "Xs:0.0  Ys:0.0  Xe:5.0  Ye:5.0  L:7.854");
  AnalysePoint(ws, 1, 2, 3, 2, AnalysisScope::BackplotMove);
  EXPECT_EQ(ws.analysis.AnalysisText2, "X:1.0  Y:2.0");
  EXPECT_EQ(ws.analysis.AnalysisText3, "");
}

// Distance from (1, 1) to (4, 5): 3 across, 4 up, 5 long, heading atan(4/3).
TEST_F(ElementAnalysisTest, DistanceShowsLengthOffsetsAndDirection) {
  struct Case {
    std::array<double, 3> from, to;
    const char* text2;
    const char* text3;
  };
  const Case cases[] = {
      {{1, 1, 0}, {4, 5, 0}, "Distance:5.0", "dX:3.0  dY:4.0  Ang:53.1301"},
      {{4, 5, 0}, {1, 1, 0}, "Distance:5.0", "dX:-3.0  dY:-4.0  Ang:233.1301"},
      // Positions at different heights: the way is measured in space and dz is shown.
      {{0, 0, 0}, {3, 0, 4}, "Distance:5.0", "dX:3.0  dY:0.0  dZ:4.0  Ang:0.0"},
  };
  for (const Case& c : cases) {
    AnalyseDistance(ws, c.from, c.to);
    EXPECT_EQ(ws.analysis.AnalysisText1, "");
    EXPECT_EQ(ws.analysis.AnalysisText2, c.text2);
    EXPECT_EQ(ws.analysis.AnalysisText3, c.text3);
  }
  EXPECT_EQ(ws.valueMemory[1], 5);
}

AnalysisTexts Texts(const char* t1, const char* t2, const char* t3) {
  AnalysisTexts texts;
  texts.AnalysisText1 = t1;
  texts.AnalysisText2 = t2;
  texts.AnalysisText3 = t3;
  return texts;
}

TEST(AnalysisLayout, TheStripShowsEverythingOnOneLine) {
  EXPECT_EQ(StripAnalysisText(Texts("Arc ", "X:1.0  Y:2.0", "L:3.0    Cut")), "Arc X:1.0  Y:2.0  L:3.0    Cut");
}

TEST(AnalysisLayout, TheTallWindowPutsEachItemOnALineOfItsOwn) {
  EXPECT_EQ(TallAnalysisText(Texts("Arc ", "X:1.0  Y:2.0", "L:3.0    Cut")), "Arc\nX:1.0\nY:2.0\nL:3.0\nCut");
  // Trailing blanks (an empty third text) make no empty lines; nor does a leading blank.
  EXPECT_EQ(TallAnalysisText(Texts(" Point ", "X:1.0  Y:2.0", "")), "Point\nX:1.0\nY:2.0");
}

// A backplot summary with extents ("<X...>") keeps its own lines, and no gap is put before
// the third text.
TEST(AnalysisLayout, ASummaryWithExtentsKeepsItsOwnLines) {
  const AnalysisTexts summary =
      Texts("(X:3.0  Y:4.0)\n<X0.0:5.0  Y0.0:4.0>\n<Z0.0:0.0>\n", "Rapid distance:5.39\nFeed distance:7.0\n", "");
  EXPECT_EQ(TallAnalysisText(summary),
            "(X:3.0  Y:4.0)\n<X0.0:5.0  Y0.0:4.0>\n<Z0.0:0.0>\nRapid distance:5.39\nFeed distance:7.0");
}

}  // namespace
}  // namespace nvx
