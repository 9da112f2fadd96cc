// Deleting through the command machine: P-, L- and C-Delete, Ctrl+A, Delete Elements by the
// side button and the Delete key, the UnDelete items, Undelete Last Delete and Undo (Insert).
#include "CommandFixture.h"
#include "interaction/CommandCodes.h"

namespace nvx::test {
namespace {

// kArcA is a full circle, so (23, 0) lies on it. kArcB is the upper half circle around (-20, 0),
// so (-20, 3) lies on it. kLineB runs parallel to kLineA, five units above.
const Shape kLineA = LineFrom(0, 0, 10, 0);
const Shape kLineB = LineFrom(0, 5, 10, 5);
const Shape kArcA = ArcAt(20, 0, 3, 0, 360);
const Shape kArcB = ArcAt(-20, 0, 3, 0, 180);

class DeleteUndoCommandsTest : public CommandFixture {
 protected:
  // Find is dereferenced directly, so the id must name an existing menu item.
  bool Enabled(const char* id) const { return ws.menus.Find(id)->Enabled(); }
  // Puts element `index` in chain 1.
  void Chain(int index) { ws.store[index].tag = 1; }
};

// ---- P-, L- and C-Delete ----

struct DeleteCase {
  const char* name;
  const char* item;
  const char* unDeleteItem;
  const char* prompt;
  // The first two elements are the ones first and second delete, in that order; every element from
  // position 2 on must survive each test.
  std::vector<Shape> drawing;  // two elements of the kind, then others
  Gesture first;
  Gesture second;
  // Must fall on a drawn element that the delete item does not take, so that the delete is refused
  // and beeps.
  Gesture wrongKind;  // a click on an element of another kind
};

// The points case clicks at (1.2, 1.1), off its point, so that pick relies on the pick radius. The
// wrong-kind clicks land on kLineA, on the top of kArcA and on kLineA again.
const DeleteCase kDeleteCases[] = {
    {"points", "mnuPDelete", "mnuPUnDelete", "Pick Point", {PointAt(1, 1), PointAt(5, 8), kLineA, kArcA},
     Gesture::At(1.2, 1.1), Gesture::At(5, 8), Gesture::At(5, 0)},
    {"lines", "mnuLDelete", "mnuLUnDelete", "Pick Line to delete", {kLineA, kLineB, PointAt(3, 3), kArcA},
     Gesture::At(8, 0), Gesture::At(3, 5), Gesture::At(20, 3)},
    {"arcs", "mnuCDelete", "mnuCUnDelete", "Pick Arc to delete", {kArcA, kArcB, kLineA, PointAt(3, 3)},
     Gesture::At(23, 0), Gesture::At(-20, 3), Gesture::At(8, 0)},
};

class DeleteByType : public DeleteUndoCommandsTest, public ::testing::WithParamInterface<DeleteCase> {};

// After the second delete no element of the kind remains: the item disables itself and the command
// goes idle. The extra clicks then run under no command, so they neither beep nor change anything.
TEST_P(DeleteByType, DeletesUntilNoneIsLeftThenDisablesItselfAndGoesIdle) {
  const DeleteCase& c = GetParam();
  Draw(c.drawing);
  ws.DrawingModified = false;
  const std::vector<Shape> others(c.drawing.begin() + 2, c.drawing.end());
  EXPECT_FALSE(Enabled(c.unDeleteItem));
  Menu(c.item);
  EXPECT_EQ(Prompt(), c.prompt);
  Perform(c.first);
  std::vector<Shape> expected = {c.drawing[1]};
  expected.insert(expected.end(), others.begin(), others.end());
  EXPECT_SHAPES(Live(), expected);
  EXPECT_TRUE(Enabled(c.unDeleteItem));
  EXPECT_TRUE(Enabled(c.item));
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), c.prompt);
  EXPECT_TRUE(ws.DrawingModified);

  Perform(c.second);
  EXPECT_SHAPES(Live(), others);
  EXPECT_FALSE(Enabled(c.item));
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Prompt(), "");
  Perform(c.first);
  Perform(c.wrongKind);
  EXPECT_EQ(platform.Beeps(), 0);
  EXPECT_SHAPES(Live(), others);
  EXPECT_TRUE(Boxes().empty());
}

// The menu item unchecks Repeat Last, which starts checked; the delete still waits at step 1 and
// goes idle only when none of its kind is left.
TEST_P(DeleteByType, StaysAtTheFirstStepWhateverRepeatLastSays) {
  const DeleteCase& c = GetParam();
  Draw(c.drawing);
  Menu("mnuWRepeatLast");
  ASSERT_FALSE(ws.menus.Checked("mnuWRepeatLast"));
  Menu(c.item);
  Perform(c.first);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), c.prompt);
  Perform(c.second);
  EXPECT_EQ(Step(), 0);
}

// Four beeps, one per failed pick: the point already gone, an element of the wrong kind, empty
// space, and a point far off every element.
TEST_P(DeleteByType, WrongKindsMissesAndDeletedElementsBeep) {
  const DeleteCase& c = GetParam();
  Draw(c.drawing);
  Menu(c.item);
  Perform(c.first);
  Perform(c.first);       // it is gone
  Perform(c.wrongKind);   // not of the kind
  Click(35, -25);         // nothing
  Click(1e6, 1e6);        // far outside the drawing
  EXPECT_EQ(platform.Beeps(), 4);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Live().size(), c.drawing.size() - 1);
}

// A tag of 1 puts the first drawn element in a chain. Deleting it is refused with a "Chain Error"
// box and a beep, and the command stays at step 1.
TEST_P(DeleteByType, AChainedElementIsRefusedAndStays) {
  const DeleteCase& c = GetParam();
  Draw(c.drawing);
  Chain(kFirstDrawingSlot);
  Menu(c.item);
  Perform(c.first);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Chain Error");
  EXPECT_EQ(platform.Messages()[0].text, "Can't Delete Element while Chained");
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_SHAPES(Live(), c.drawing);
  EXPECT_FALSE(Enabled(c.unDeleteItem));
  EXPECT_EQ(Step(), 1);
  // Nothing was deleted, so there is nothing to undo.
  Menu("cmdOops");
  EXPECT_SHAPES(Live(), c.drawing);
}

// Undo restores only the most recent delete. The per-kind UnDelete restores the other one into its
// old slot, so Live() matches the drawing's original order.
TEST_P(DeleteByType, UndoBringsBackOnlyTheLastAndUnDeleteTheRest) {
  const DeleteCase& c = GetParam();
  Draw(c.drawing);
  const std::vector<Shape> others(c.drawing.begin() + 2, c.drawing.end());
  Menu(c.item);
  Perform(c.first);
  Perform(c.second);
  Menu("cmdOops");
  std::vector<Shape> expected = {c.drawing[1]};
  expected.insert(expected.end(), others.begin(), others.end());
  EXPECT_SHAPES(Live(), expected);
  EXPECT_TRUE(Enabled(c.item));
  // The first delete carries no restore mark: Undelete Last Delete leaves it.
  Menu("cmdUndelete");
  EXPECT_SHAPES(Live(), expected);
  Menu(c.unDeleteItem);
  EXPECT_SHAPES(Live(), c.drawing);
  EXPECT_FALSE(Enabled(c.unDeleteItem));
  // A second undo has nothing left to do.
  Menu("cmdOops");
  EXPECT_SHAPES(Live(), c.drawing);
}

// Each instance is named after its case, giving names such as
// Delete/DeleteByType.DeletesUntilNoneIsLeftThenDisablesItselfAndGoesIdle/lines.
INSTANTIATE_TEST_SUITE_P(Delete, DeleteByType, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Slot 12 holds the second element drawn, here kLineB; its type is changed to a hand line while
// its layer is kept.
TEST_F(DeleteUndoCommandsTest, LUnDeleteBringsBackBothKindsOfLine) {
  Draw({kLineA, kLineB, kArcA});
  ws.store[12].code = EncodeCode(element_type::kHandLine, DecodeLayer(ws.store[12].code));
  Menu("mnuLDelete");
  Click(8, 0);
  Click(8, 5);
  EXPECT_SHAPES(Live(), kArcA);
  EXPECT_FALSE(Enabled("mnuLDelete"));
  Menu("mnuLUnDelete");
  ASSERT_EQ(Live().size(), 3u);
  // The restored element keeps its hand-line type, and LineCount returns to 2.
  EXPECT_EQ(Live()[1].type, element_type::kHandLine);
  EXPECT_EQ(ws.counts.LineCount, 2);
  EXPECT_TRUE(Enabled("mnuLDelete"));
}

TEST_F(DeleteUndoCommandsTest, EscapeEndsADeleteCommand) {
  Draw({kLineA, kLineB});
  Menu("mnuLDelete");
  Key(key::kEscape);
  EXPECT_EQ(ws.command.CommandCode, 0);
  Click(8, 0);
  EXPECT_SHAPES(Live(), kLineA, kLineB);
}

// The arc is the only element of its kind, so deleting it disables the items that need an arc and
// enables C-UnDelete; undeleting it enables them again.
TEST_F(DeleteUndoCommandsTest, DeletingTheLastOfAKindDisablesWhatNeedsIt) {
  Draw({kLineA, kArcA, PointAt(1, 1)});
  EXPECT_TRUE(Enabled("mnuMTrim"));
  EXPECT_TRUE(Enabled("mnuCOffset"));
  EXPECT_TRUE(Enabled("mnuCLineArc"));
  Menu("mnuCDelete");
  Click(23, 0);
  EXPECT_FALSE(Enabled("mnuMTrim"));
  EXPECT_FALSE(Enabled("mnuCOffset"));
  EXPECT_FALSE(Enabled("mnuCLineArc"));
  EXPECT_FALSE(Enabled("mnuCDelete"));
  EXPECT_TRUE(Enabled("mnuCUnDelete"));
  Menu("mnuCUnDelete");
  EXPECT_TRUE(Enabled("mnuMTrim"));
  EXPECT_TRUE(Enabled("mnuCOffset"));
  EXPECT_TRUE(Enabled("mnuCDelete"));
  EXPECT_EQ(ws.counts.EndPointCount, 5);
}

// ---- Ctrl+A ----

TEST_F(DeleteUndoCommandsTest, CtrlAInPDeleteDeletesEveryPointButTheChainedOnes) {
  // Slots 12 and 15 hold PointAt(2, 2) and PointAt(4, 4), so those two are chained and survive.
  Draw({PointAt(1, 1), PointAt(2, 2), kLineA, PointAt(3, 3), PointAt(4, 4)});
  Chain(12);
  Chain(15);
  Menu("mnuPDelete");
  Key('A', true);
  // Told once, however many were skipped.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Can't Delete Element while Chained"});
  EXPECT_SHAPES(Live(), PointAt(2, 2), kLineA, PointAt(4, 4));
  EXPECT_TRUE(Enabled("mnuPUnDelete"));
  EXPECT_TRUE(Enabled("mnuPDelete"));
  EXPECT_EQ(ws.counts.PointCount, 2);
  EXPECT_EQ(Prompt(), "Pick Point");
  // Ctrl+A deletes are not the undo's single delete; UnDelete brings them back.
  Menu("cmdOops");
  EXPECT_EQ(Live().size(), 3u);
  Menu("mnuPUnDelete");
  EXPECT_EQ(Live().size(), 5u);
}

// Deleting every point disables P-Delete and clears the prompt, just as a single pick of the last
// point would.
TEST_F(DeleteUndoCommandsTest, CtrlADeletingTheLastPointClearsThePrompt) {
  Draw({PointAt(1, 1), PointAt(2, 2), kLineA});
  Menu("mnuPDelete");
  Key('A', true);
  EXPECT_SHAPES(Live(), kLineA);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(Enabled("mnuPDelete"));
  EXPECT_TRUE(Enabled("mnuPUnDelete"));
  EXPECT_EQ(Prompt(), "");
}

TEST_F(DeleteUndoCommandsTest, CtrlAInLDeleteTakesBothKindsOfLineButNotArcs) {
  Draw({kLineA, kLineB, LineFrom(0, 9, 10, 9), kArcA});
  // Slots 12 and 13 become hand lines, so the drawing mixes one line with two hand lines; Ctrl+A
  // deletes all three.
  for (const int slot : {12, 13})
    ws.store[slot].code = EncodeCode(element_type::kHandLine, DecodeLayer(ws.store[slot].code));
  Menu("mnuLDelete");
  Key('A', true);
  EXPECT_SHAPES(Live(), kArcA);
  EXPECT_EQ(ws.counts.LineCount, 0);
  EXPECT_FALSE(Enabled("mnuLDelete"));
  EXPECT_EQ(Prompt(), "");
  EXPECT_TRUE(Enabled("mnuLUnDelete"));
  Menu("mnuLUnDelete");
  EXPECT_EQ(Live().size(), 4u);
}

TEST_F(DeleteUndoCommandsTest, CtrlAOutsidePAndLDeleteDeletesNothing) {
  Draw({PointAt(1, 1), kLineA, kArcA});
  // Ctrl+A is tried in C-Delete, Sketch and Delete Elements, and again once no command is running;
  // none of these deletes anything.
  for (const char* item : {"mnuCDelete", "mnuPSketch", "cmdDelete"}) {
    Menu(item);
    Key('A', true);
  }
  Key(key::kEscape);
  Key('A', true);
  EXPECT_EQ(Live().size(), 3u);
}

// ---- Delete Elements ----

TEST_F(DeleteUndoCommandsTest, DeleteElementsTakesLinesAndArcsAndWaitsForTheNext) {
  Draw({kLineA, kArcA, PointAt(1, 1)});
  Menu("cmdDelete");
  EXPECT_EQ(ws.command.CommandCode, command::kDeleteElements);
  EXPECT_EQ(Prompt(), "Select Element to Delete");
  Click(8, 0);
  Click(23, 0);
  EXPECT_SHAPES(Live(), PointAt(1, 1));
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), "Select Element to Delete");
  EXPECT_EQ(ws.counts.LineCount, 0);
  EXPECT_EQ(ws.counts.ArcCount, 0);
  // The picker passes over points, deleted elements and empty space.
  Click(1, 1);
  Click(8, 0);
  Click(-30, -20);
  EXPECT_EQ(platform.Beeps(), 3);
  // Undo takes back the last one.
  Menu("cmdOops");
  EXPECT_SHAPES(Live(), kArcA, PointAt(1, 1));
  EXPECT_TRUE(Enabled("mnuCDelete"));
}

TEST_F(DeleteUndoCommandsTest, TheDeleteKeyStartsDeleteElementsAndInsertUndoes) {
  Draw({kLineA, kLineB});
  Menu("mnuPLineLine");
  // The Delete key replaces the waiting PLineLine with Delete Elements.
  Key(key::kDelete);
  EXPECT_EQ(ws.command.CommandCode, command::kDeleteElements);
  EXPECT_EQ(Prompt(), "Select Element to Delete");
  Click(3, 5);
  EXPECT_SHAPES(Live(), kLineA);
  Key(key::kInsert);
  EXPECT_SHAPES(Live(), kLineA, kLineB);
  EXPECT_EQ(ws.counts.LineCount, 2);
  // Still deleting.
  Click(3, 0);
  EXPECT_SHAPES(Live(), kLineB);
}

// Delete Elements takes what the picker finds under it, hatch lines too, which the per-type
// deletes pass over; it carries no restore mark, so only Undo takes it back.
TEST_F(DeleteUndoCommandsTest, DeleteElementsTakesAHatchLineThatLDeleteCannotPick) {
  Draw({kLineA, kLineB});
  // Changing the code by hand bypasses the element counters, so the counts are moved from line to
  // hatch and the menus recomputed before any item is used.
  ws.store[12].code = EncodeCode(element_type::kHatch, DecodeLayer(ws.store[12].code));
  ws.store[12].tag = 1;  // its hatch set, not a chain
  CountElement(ws.counts, element_type::kLine, -1);
  CountElement(ws.counts, element_type::kHatch, +1);
  engine->EnableMenus();
  Menu("mnuLDelete");
  Click(3, 5);
  // L-Delete does not pick the hatch line, so the click beeps.
  EXPECT_EQ(platform.Beeps(), 1);
  Menu("cmdDelete");
  Click(3, 5);
  EXPECT_SHAPES(Live(), kLineA);
  EXPECT_EQ(ws.counts.HatchCount, 0);
  EXPECT_TRUE(Boxes().empty());
  // cmdUndelete does not restore it; cmdOops does, and HatchCount goes back to 1.
  Menu("cmdUndelete");
  EXPECT_SHAPES(Live(), kLineA);
  Menu("cmdOops");
  ASSERT_EQ(Live().size(), 2u);
  EXPECT_EQ(Live()[1].type, element_type::kHatch);
  EXPECT_EQ(ws.counts.HatchCount, 1);
}

// With nothing drawn, the item is disabled, and the Delete key starts no command.
TEST_F(DeleteUndoCommandsTest, DeleteElementsWithNothingToPickIsDisabled) {
  EXPECT_FALSE(Enabled("cmdDelete"));
  Key(key::kDelete);
  EXPECT_EQ(ws.command.CommandCode, 0);
}

// ---- Undo and undelete across commands ----

TEST_F(DeleteUndoCommandsTest, ANewTrimReplacesTheUndoOfADelete) {
  // The trim keeps the part of kLineA from the vertical line at x = 5 to (10, 0). The trim's undo
  // record replaces the one from the earlier L-Delete.
  Draw({kLineA, LineFrom(5, -5, 5, 5), kLineB});
  Menu("mnuLDelete");
  Click(3, 5);
  Menu("mnuMTrim");
  Click(8, 0);
  Click(5, 3);
  EXPECT_SHAPES(Live(), LineFrom(5, 0, 10, 0), LineFrom(5, -5, 5, 5));
  Key(key::kInsert);
  // The trim is undone; the deleted line stays deleted.
  EXPECT_SHAPES(Live(), kLineA, LineFrom(5, -5, 5, 5));
  // Only the trim was recorded, so a second Insert changes nothing.
  Key(key::kInsert);
  EXPECT_SHAPES(Live(), kLineA, LineFrom(5, -5, 5, 5));
  // L-UnDelete brings kLineB back in its original slot, after the other two lines.
  Menu("mnuLUnDelete");
  EXPECT_SHAPES(Live(), kLineA, LineFrom(5, -5, 5, 5), kLineB);
}

TEST_F(DeleteUndoCommandsTest, UndoWithNothingRecordedDoesNothing) {
  Draw({kLineA});
  ws.DrawingModified = false;
  // With no undo recorded, all three ways to undo give no box and no beep, and they leave
  // DrawingModified false.
  Menu("cmdOops");
  Key(key::kInsert);
  Menu("cmdUndelete");
  EXPECT_SHAPES(Live(), kLineA);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(platform.Beeps(), 0);
  EXPECT_FALSE(ws.DrawingModified);
}

TEST_F(DeleteUndoCommandsTest, TheUnDeleteItemsAreDisabledUntilSomethingOfTheirKindIsDeleted) {
  Draw({PointAt(1, 1), kLineA, kArcA});
  for (const char* item : {"mnuPUnDelete", "mnuLUnDelete", "mnuCUnDelete"}) EXPECT_FALSE(Enabled(item)) << item;
  // Delete Elements enables the UnDelete item only for the kind of element each pick deleted.
  Menu("cmdDelete");
  Click(8, 0);
  EXPECT_TRUE(Enabled("mnuLUnDelete"));
  EXPECT_FALSE(Enabled("mnuPUnDelete"));
  EXPECT_FALSE(Enabled("mnuCUnDelete"));
  Click(23, 0);
  EXPECT_TRUE(Enabled("mnuCUnDelete"));
}

}  // namespace
}  // namespace nvx::test
