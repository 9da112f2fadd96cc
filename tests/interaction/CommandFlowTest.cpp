// The command machine itself: starting, completing, cancelling, Repeat Last, candidates,
// geometry errors, toggles, keys, the popup, menu enabling and typed input.
#include <filesystem>

#include "CommandFixture.h"
#include "interaction/CommandCodes.h"

namespace nvx::test {
namespace {

class CommandFlowTest : public CommandFixture {};

// Runs PLineLine twice on the same pair of crossing lines, first with Repeat Last checked and then
// unchecked; the second pass begins while the first is still waiting at step 1, and the menu item
// restarts it.
TEST_F(CommandFlowTest, RepeatLastDecidesWhetherACompletedCommandWaitsForTheNextPick) {
  Add(LineFrom(0, 0, 10, 0));
  Add(LineFrom(5, -5, 5, 5));
  for (const bool repeat : {true, false}) {
    ws.menus.SetChecked("mnuWRepeatLast", repeat);
    Menu("mnuPLineLine");
    EXPECT_EQ(Prompt(), "Pick First Line");
    EXPECT_EQ(Step(), 1);
    Click(2, 0);
    EXPECT_EQ(Prompt(), "Pick Second Line");
    EXPECT_EQ(Step(), 2);
    Click(5, 3);
    // Completing the second pick makes the intersection point. With Repeat Last on, the command
    // goes back to step 1 and its first prompt; with it off, the step drops to 0 and the prompt
    // clears, yet CommandCode still names the command.
    EXPECT_EQ(Prompt(), repeat ? "Pick First Line" : "");
    EXPECT_EQ(Step(), repeat ? 1 : 0);
    EXPECT_EQ(ws.command.CommandCode, command::kPointLineLine);
  }
  // Two points made at (5, 0); with Repeat Last off a further click does nothing.
  Click(2, 0);
  // One point comes from each pass, so the drawing gains two identical points at (5, 0), in slot
  // order after the two lines.
  EXPECT_SHAPES(Live(), LineFrom(0, 0, 10, 0), LineFrom(5, -5, 5, 5), PointAt(5, 0), PointAt(5, 0));
}

// (50, 50) is far from everything, and (25, 0) lies on the circle of radius 5 around (20, 0); each
// costs one beep.
TEST_F(CommandFlowTest, PicksThatMissOrHitTheWrongKindBeepAndKeepTheStep) {
  Add(LineFrom(0, 0, 10, 0));
  Add(LineFrom(0, 5, 10, 5));
  Add(ArcAt(20, 0, 5, 0, 360));
  Menu("mnuPLineLine");
  Click(50, 50);  // nothing there
  Click(25, 0);   // an arc, not a line
  EXPECT_EQ(platform.Beeps(), 2);
  EXPECT_EQ(Step(), 1);
  // A firstPick of 0 means neither rejected click was recorded as the first line.
  EXPECT_EQ(ws.command.firstPick, 0);
}

// Two horizontal lines five units apart have no intersection, so the second pick ends in a
// "Parallel Lines" box instead of a point.
TEST_F(CommandFlowTest, AGeometryErrorIsShownAndTheCommandStartsAgainWithItsPrompt) {
  Add(LineFrom(0, 0, 10, 0));
  Add(LineFrom(0, 5, 10, 5));
  Menu("mnuPLineLine");
  Click(2, 0);
  Click(2, 5);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Geometry Error");
  EXPECT_EQ(platform.Messages()[0].text, "Parallel Lines");
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), "Pick First Line");
  EXPECT_EQ(ws.command.firstPick, 0);
  // Only the two lines remain, so the failed pick added nothing to the drawing.
  EXPECT_EQ(Live().size(), 2u);
}

TEST_F(CommandFlowTest, EscapeAtEveryStepLeavesNothingHalfMade) {
  Add(LineFrom(0, 0, 10, 0));
  Add(LineFrom(0, 0, 0, 10));
  const std::vector<Shape> before = Live();
  // Fillet: step 1, step 2, the radius dialog, and the candidates of step 3.
  for (int clicks = 0; clicks <= 3; ++clicks) {
    Menu("mnuCLineLine");
    if (clicks >= 1) Click(5, 0);
    if (clicks >= 2) Click(0, 5);
    if (clicks >= 3) Values({"2"});
    Key(key::kEscape);
    EXPECT_EQ(ws.command.CommandCode, 0);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Prompt(), "");
    EXPECT_FALSE(ws.command.dialog.has_value());
    EXPECT_TRUE(Candidates().empty()) << clicks;
    // The fixture's check counts the scratch slots plus the drawing's elements, and 12 matches
    // that count with two lines drawn, so a cancelled fillet leaves no extra element allocated.
    EXPECT_EQ(ws.store.ElementCount, 12);
    EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0);
  }
  EXPECT_SHAPES(Live(), before[0], before[1]);
  EXPECT_EQ(ws.AbortFlag, -1);
}

// Two perpendicular lines with radius 2 give four fillet candidates in step 3; (8, 0) lies on the
// first line, which is not a candidate.
TEST_F(CommandFlowTest, AClickInStepThreeOnAnOrdinaryElementBeepsAndKeepsTheCandidates) {
  Add(LineFrom(0, 0, 10, 0));
  Add(LineFrom(0, 0, 0, 10));
  Menu("mnuCLineLine");
  Click(5, 0);
  Click(0, 5);
  Values({"2"});
  ASSERT_EQ(Step(), 3);
  EXPECT_EQ(Prompt(), "Pick Arc Required");
  const std::size_t offered = Candidates().size();
  EXPECT_EQ(offered, 4u);
  Click(8, 0);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Step(), 3);
  EXPECT_EQ(Candidates().size(), offered);
}

TEST_F(CommandFlowTest, ANewCommandWhileCandidatesShowStartsAtStepOneAndPicksTheDrawing) {
  Add(LineFrom(0, 0, 10, 0));
  Add(LineFrom(0, 0, 0, 10));
  Menu("mnuCLineLine");
  Click(5, 0);
  Click(0, 5);
  Values({"2"});
  Menu("mnuPLineLine");
  EXPECT_EQ(Step(), 1);
  // Starting another command leaves the fillet candidates in their scratch slots, but the picks
  // below still land on the drawing's lines.
  EXPECT_EQ(Candidates().size(), 4u);  // they stay until Escape
  Click(5, 0);
  Click(0, 5);
  // The lines (0,0)-(10,0) and (0,0)-(0,10) meet at the origin, so the point-at-intersection
  // command makes PointAt(0, 0).
  EXPECT_SHAPES(Live(), LineFrom(0, 0, 10, 0), LineFrom(0, 0, 0, 10), PointAt(0, 0));
  Key(key::kEscape);
  EXPECT_TRUE(Candidates().empty());
}

// Sketch makes a point at each click; EndPoint makes one at the line end nearest the click, so (9,
// 0) gives (10, 0) and (1, 0) gives (0, 0).
TEST_F(CommandFlowTest, SketchAndEndPointStayAtStepOneWhateverRepeatLastSays) {
  ws.menus.SetChecked("mnuWRepeatLast", false);
  Add(LineFrom(0, 0, 10, 0));
  Menu("mnuPSketch");
  Click(3, 4);
  Click(6, 8);
  EXPECT_EQ(Step(), 1);
  Menu("mnuPEndPoint");
  Click(9, 0);
  Click(1, 0);
  EXPECT_EQ(Step(), 1);
  EXPECT_SHAPES(Live(), LineFrom(0, 0, 10, 0), PointAt(3, 4), PointAt(6, 8), PointAt(10, 0), PointAt(0, 0));
}

TEST_F(CommandFlowTest, TheTrimToggleChangesTheTrimPromptAtOnce) {
  Add(LineFrom(0, 0, 10, 0));
  Add(LineFrom(5, -5, 5, 5));
  Menu("mnuMTrim");
  EXPECT_EQ(Prompt(), "[Single] Pick Element to Trim");
  // barToggle3 flips TrimDouble, and the waiting prompt is rewritten at once, without restarting
  // the trim.
  Menu("barToggle3");
  EXPECT_TRUE(ws.command.toggles.TrimDouble);
  EXPECT_EQ(Prompt(), "[Double] Pick First element to Trim");
  Menu("barToggle3");
  EXPECT_EQ(Prompt(), "[Single] Pick Element to Trim");
}

TEST_F(CommandFlowTest, TheLKeyTogglesRepeatLastAsTheMenuItemDoes) {
  // The test begins by asserting that Repeat Last starts checked; 'L' and the menu item each flip
  // the same check.
  EXPECT_TRUE(ws.menus.Checked("mnuWRepeatLast"));
  Key('L');
  EXPECT_FALSE(ws.menus.Checked("mnuWRepeatLast"));
  Menu("mnuWRepeatLast");
  EXPECT_TRUE(ws.menus.Checked("mnuWRepeatLast"));
}

TEST_F(CommandFlowTest, ARightClickOpensThePopupUnlessNoEscMenuCancelsAtOnce) {
  int popups = 0;
  ws.hooks.showPopup = [&] { ++popups; };
  Add(LineFrom(0, 0, 10, 0));
  Menu("mnuPEndPoint");
  // While EndPoint waits, a right click calls the popup hook and leaves the command running; once
  // NoEscMenu is 1, the same click cancels the command without calling the hook.
  Click(5, 5, MouseButton::Right);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(ws.command.CommandCode, command::kEndPoint);
  ws.options.NoEscMenu = 1;
  Click(5, 5, MouseButton::Right);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(ws.command.CommandCode, 0);
}

TEST_F(CommandFlowTest, ConstructionItemsFollowTheElementCounters) {
  // Find returns the menu item by id, and Enabled reports the state that the element counters
  // decide.
  const auto enabled = [&](const char* id) { return ws.menus.Find(id)->Enabled(); };
  EXPECT_TRUE(enabled("mnuPSketch"));
  EXPECT_FALSE(enabled("mnuPEndPoint"));
  EXPECT_FALSE(enabled("mnuMTrim"));
  Add(LineFrom(0, 0, 10, 0));
  EXPECT_TRUE(enabled("mnuPEndPoint"));
  EXPECT_TRUE(enabled("mnuLDelete"));
  EXPECT_FALSE(enabled("mnuPLineLine"));
  EXPECT_FALSE(enabled("mnuMTrim"));
  EXPECT_FALSE(enabled("mnuCThreePoints"));
  Add(ArcAt(0, 0, 5, 0, 90));
  EXPECT_TRUE(enabled("mnuMTrim"));
  EXPECT_TRUE(enabled("mnuPLineArc"));
  EXPECT_TRUE(enabled("mnuCThreePoints"));
  EXPECT_FALSE(enabled("mnuPArcArc"));
  EXPECT_FALSE(enabled("mnuPDelete"));
  // A disabled item does nothing.
  Menu("mnuPArcArc");
  EXPECT_EQ(ws.command.CommandCode, 0);
}

TEST_F(CommandFlowTest, CtrlOStartsAnEmptyAnalysisLogAndSaysSo) {
  // Ctrl+O opens the log and truncates it, so the old text is gone. A second Ctrl+O closes it, and
  // each of the two presses beeps once.
  const std::filesystem::path log = folder / "ANALYSE.TXT";
  folder.Write("ANALYSE.TXT", "old analysis\n");
  Key('O', true);
  EXPECT_TRUE(ws.command.analysisLog);
  EXPECT_EQ(std::filesystem::file_size(log), 0u);
  EXPECT_EQ(platform.LastStatus(), "ANALYSE.TXT file OPENED");
  Key('O', true);
  EXPECT_EQ(platform.LastStatus(), "ANALYSE.TXT file CLOSED");
  EXPECT_EQ(platform.Beeps(), 2);
}

TEST_F(CommandFlowTest, AValueThatCannotBeReadIsReportedAndActsAsZero) {
  // With no point in the drawing to snap to, the item does not start, so CommandCode stays 0.
  Menu("mnuCCentrePoint");  // needs a snap point
  EXPECT_EQ(ws.command.CommandCode, 0);
  Add(PointAt(1, 1));
  Menu("mnuCCentrePoint");
  Click(1, 1);
  Values({"1/0"});
  // "1/0" first reports the division, then is treated as a radius of 0, which raises the second
  // box. Nothing is made, and the command returns to step 1.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Division by zero", "Zero Radius not allowed"}));
  EXPECT_SHAPES(Live(), PointAt(1, 1));
  EXPECT_EQ(Step(), 1);
}

// With DOS-style input on, the dialog's fields are asked one by one in the input line. Length 10
// and angle "45*2" (90 degrees) from (1, 2) give a line to (1, 12).
TEST_F(CommandFlowTest, DosStyleInputAsksTheDialogValuesInTheMessageBar) {
  Menu("mnuHDosStyle");
  Add(PointAt(1, 2));
  Menu("mnuLPointAngle");
  Click(1, 2);
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_TRUE(ws.command.dialog->typedInput);
  EXPECT_EQ(ws.command.InputKind, input_kind::kSingleValue);
  EXPECT_EQ(Prompt(), "Line Point Angle");
  EXPECT_EQ(ws.command.input.label, "Length");
  engine->InputLineEnter("10");
  EXPECT_EQ(ws.command.input.label, "Angle");
  engine->InputLineEnter("45*2");
  EXPECT_EQ(ws.command.InputKind, input_kind::kNone);
  EXPECT_SHAPES(Live(), PointAt(1, 2), LineFrom(1, 2, 1, 12));
}

// "10,20" is read as x, y; "X10Z5" names its coordinates, and the unnamed y becomes 0. For a
// circle, "50,50" then radius 10 gives a full circle from 0 to 360. In the five-value form, an end
// angle of 0 is stored as 360.
TEST_F(CommandFlowTest, DosStylePointAndCircleValuesAreTypedAsCoordinates) {
  Menu("mnuHDosStyle");
  Menu("mnuPValues");
  EXPECT_EQ(ws.command.InputKind, input_kind::kPointValues);
  EXPECT_EQ(ws.command.input.label, "Enter Values >");
  engine->InputLineEnter("10,20");
  engine->InputLineEnter("X10Z5");
  Menu("mnuCValues");
  engine->InputLineEnter("50,50");
  EXPECT_EQ(ws.command.input.label, "Enter Radius >");
  engine->InputLineEnter("10");
  engine->InputLineEnter("0,0,10,90,0");
  EXPECT_SHAPES(Live(), PointAt(10, 20), PointAt(10, 0, 5), ArcAt(50, 50, 10, 0, 360), ArcAt(0, 0, 10, 90, 360));
  EXPECT_EQ(Prompt(), "Hit Esc to End Input");
}

}  // namespace
}  // namespace nvx::test
