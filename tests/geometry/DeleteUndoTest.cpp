// Deleting by type, the UnDelete commands, Undelete Last Delete and Undo Last Operation.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/DeleteElements.h"
#include "geometry/ElementCreators.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

using Params = std::array<double, 7>;

// What a drawing hook saw: the element's type, first parameters and colour.
struct Seen {
  // "draw" or "erase", as passed by Note.
  std::string hook;
  int type;
  Params P;
  int colour;
};

// Every draw and erase hook records a copy of CurrentElement at the moment it runs, so tests can
// check both the order of calls and what was on screen. Menu refreshes are only counted.
class DeleteTest : public ::testing::Test {
 protected:
  DeleteTest() {
    ws.messages.SetFirstDefaults();
    // Colour 7 is the colour later expected for a free element when it is drawn back.
    ws.layers.CurrentColour = 7;
    ws.hooks.drawCurrentElement = [this] { Note("draw"); };
    ws.hooks.eraseCurrentElement = [this] { Note("erase"); };
    ws.hooks.enableMenus = [this] { ++menuRuns; };
  }

  void Note(const std::string& hook) {
    const ElementBuffer& e = ws.CurrentElement;
    seen.push_back({hook, e.type, e.P, e.colour});
  }

  int Type(int index) const { return DecodeType(ws.store[index].code); }
  int Tag(int index) const { return ws.store[index].tag; }
  const Params& P(int index) const { return ws.store[index].P; }
  // Find must know the menu id; the result is used without a null check.
  bool Available(const char* id) const { return ws.menus.Find(id)->available; }

  // A hand-rough line has no creator here: it is saved and counted as a reader would.
  int AddHandLine() {
    ElementBuffer& e = ws.CurrentElement;
    e = ElementBuffer{};
    e.type = element_type::kHandLine;
    e.P = {0, 0, 0, 0, 5, 5, 0.5};
    // NewSlot must run first: the element is saved at the ElementCount it leaves, and that index
    // is returned.
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
    CountElement(ws.counts, e.type, +1);
    return ws.store.ElementCount;
  }

  // The part of the trim, chamfer and fillet commands that changes an element in place.
  void MoveEnd(int index, double x, double y) {
    // Changes the end x and y in the store only: no hook runs and no counter moves.
    LoadElem(ws, index);
    ws.CurrentElement.P[4] = x;
    ws.CurrentElement.P[5] = y;
    SaveElem(ws, index);
  }

  // Clears what setup recorded, so that assertions see only the action under test.
  void Clear() {
    seen.clear();
    platform.events.clear();
    menuRuns = 0;
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  std::vector<Seen> seen;
  int menuRuns = 0;
};

struct CounterCase {
  const char* name;
  // Also the index into the UnDelete menu ids below.
  int commandType;  // 0 P-Delete, 1 L-Delete, 2 C-Delete
  int elementType;
  // EndPoint, Point, Line, Arc, Hatch and Annotation counts, in that order. Deleting the line or
  // the hand-rough line both reduce LineCount.
  ElementCounts after;  // EndPoint, Point, Line, Arc, Hatch, Annotation
};

// Each drawing holds one point, one line, one hand-rough line and one arc:
// 1 + 2 + 2 + 2 = 7 snap points before the delete.
const CounterCase kCounterCases[] = {
    {"point", 0, element_type::kPoint, {6, 0, 2, 1, 0, 0}},
    {"line", 1, element_type::kLine, {5, 1, 1, 1, 0, 0}},
    {"hand_rough_line_by_l_delete", 1, element_type::kHandLine, {5, 1, 1, 1, 0, 0}},
    {"arc", 2, element_type::kArc, {5, 1, 2, 0, 0, 0}},
};

class DeleteCountersTest : public DeleteTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(DeleteCountersTest, MarksErasesCountsDownAndBecomesTheUndoElement) {
  const CounterCase& c = GetParam();
  // Indexed by type: 0 point, 1 line, 2 arc, 3 hand-rough line.
  const int slots[] = {AddPoint(ws, 1, 1, 0), AddLine(ws, 0, 0, 0, 9, 0, 0), AddArc(ws, 0, 0, 0, 3, 0, 90).index,
                       AddHandLine()};
  // The element type doubles as the index into slots, matching the order in which they were added.
  const int index = slots[c.elementType];
  // Nonzero values, so the test can see that a single delete clears both.
  ws.command.undo.modified1 = 30;
  ws.command.undo.modified2 = 31;
  ws.DrawingModified = false;
  Clear();

  const DeleteOutcome outcome = DeleteByType(ws, c.commandType, index, DeleteMode::Interactive);

  EXPECT_TRUE(outcome.deleted);
  // A deleted element keeps its kind as -(type + 10): a point gives -10 and a hand-rough line
  // gives -13.
  EXPECT_EQ(Type(index), -c.elementType - 10);
  EXPECT_EQ(Tag(index), 0) << "an interactive delete carries no restore mark";
  EXPECT_TRUE(ws.DrawingModified);
  EXPECT_EQ(ws.counts.EndPointCount, c.after.EndPointCount);
  EXPECT_EQ(ws.counts.PointCount, c.after.PointCount);
  EXPECT_EQ(ws.counts.LineCount, c.after.LineCount);
  EXPECT_EQ(ws.counts.ArcCount, c.after.ArcCount);
  // The deleted element becomes the one UndoLastOperation would bring back, replacing any edit
  // recorded in modified1 and modified2.
  EXPECT_EQ(ws.command.undo.deletedElement, index);
  EXPECT_EQ(ws.command.undo.modified1, 0);
  EXPECT_EQ(ws.command.undo.modified2, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].hook, "erase");
  // The erase hook runs before the type is negated, so it sees the live type.
  EXPECT_EQ(seen[0].type, c.elementType) << "erased as it was drawn";
  EXPECT_EQ(menuRuns, 1);
  const char* unDelete[] = {"mnuPUnDelete", "mnuLUnDelete", "mnuCUnDelete"};
  EXPECT_TRUE(Available(unDelete[c.commandType]));
  // One of a kind: none is left, so the Delete item goes off.
  const bool lineLeft = c.commandType == 1;  // the other kind of line is still there
  // Only L-Delete leaves a line behind, because the line and the hand-rough line are both counted
  // as lines.
  EXPECT_EQ(outcome.anyLeft, lineLeft);
}

INSTANTIATE_TEST_SUITE_P(Types, DeleteCountersTest, ::testing::ValuesIn(kCounterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeleteTest, WrongTypeOrDeletedElementIsLeftAlone) {
  const int line = AddLine(ws, 0, 0, 0, 9, 0, 0);
  const int point = AddPoint(ws, 1, 1, 0);
  Clear();
  // Command 0 refuses a line and command 2 refuses a point.
  EXPECT_FALSE(DeleteByType(ws, 0, line, DeleteMode::Interactive).deleted);
  EXPECT_FALSE(DeleteByType(ws, 2, point, DeleteMode::Interactive).deleted);
  ASSERT_TRUE(DeleteByType(ws, 0, point, DeleteMode::Interactive).deleted);
  // Deleting it again would apply the self-inverse mark once more and bring it back.
  EXPECT_FALSE(DeleteByType(ws, 0, point, DeleteMode::Interactive).deleted);
  EXPECT_EQ(Type(point), -10);
  EXPECT_EQ(Type(line), element_type::kLine);
  EXPECT_EQ(ws.counts.PointCount, 0);
  EXPECT_EQ(ws.counts.LineCount, 1);
}

// A positive tag marks chain membership. The delete is refused with one beep and one information
// message, and the counts and undo state stay as they were.
TEST_F(DeleteTest, ChainedPointIsRefusedAndNothingChanges) {
  const int point = AddPoint(ws, 1, 1, 0);
  ws.store[point].tag = 3;  // member of chain 3
  ws.command.undo.modified1 = 30;
  Clear();

  const DeleteOutcome outcome = DeleteByType(ws, 0, point, DeleteMode::Interactive);

  EXPECT_FALSE(outcome.deleted);
  EXPECT_TRUE(outcome.anyLeft);
  EXPECT_EQ(Type(point), element_type::kPoint);
  EXPECT_EQ(ws.counts.PointCount, 1);
  EXPECT_EQ(ws.command.undo.modified1, 30);
  EXPECT_EQ(ws.command.undo.deletedElement, 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(platform.Beeps(), 1);
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Chain Error");
  EXPECT_EQ(platform.Messages()[0].text, "Can't Delete Element while Chained");
  EXPECT_EQ(platform.Messages()[0].icon, Icon::Information);
}

// Deleting the last line turns the Delete item off. Undo keeps one level: it brings back only the
// second line and draws it again, while the first waits for UnDelete.
TEST_F(DeleteTest, TwoLineDeletesThenUndoBringsBackTheSecondAndUnDeleteTheFirst) {
  const int first = AddLine(ws, 0, 0, 0, 9, 0, 0);
  const int second = AddLine(ws, 0, 5, 0, 9, 5, 0);
  ws.menus.SetAvailable("mnuLDelete", true);
  EXPECT_TRUE(DeleteByType(ws, 1, first, DeleteMode::Interactive).anyLeft);
  EXPECT_TRUE(Available("mnuLDelete"));
  const DeleteOutcome last = DeleteByType(ws, 1, second, DeleteMode::Interactive);
  EXPECT_FALSE(last.anyLeft);
  EXPECT_FALSE(Available("mnuLDelete"));
  Clear();

  EXPECT_TRUE(UndoLastOperation(ws));
  EXPECT_EQ(Type(second), element_type::kLine);
  EXPECT_EQ(Type(first), -11);
  EXPECT_EQ(ws.counts.LineCount, 1);
  EXPECT_EQ(ws.counts.EndPointCount, 2);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].hook, "draw");
  EXPECT_EQ(seen[0].P[2], 5) << "the second line is drawn again";
  EXPECT_EQ(ws.command.undo.deletedElement, 0);
  EXPECT_FALSE(UndoLastOperation(ws)) << "one level only";

  // UnDeleteType returns how many it restored. With no deleted lines left, the UnDelete item goes
  // off.
  EXPECT_EQ(UnDeleteType(ws, 1), 1);
  EXPECT_EQ(Type(first), element_type::kLine);
  EXPECT_EQ(ws.counts.LineCount, 2);
  EXPECT_EQ(ws.counts.EndPointCount, 4);
  EXPECT_FALSE(Available("mnuLUnDelete"));
}

// UnDelete restores both arcs, whichever mode deleted them, leaves the deleted point alone, and
// lifts the restore mark from a's tag.
TEST_F(DeleteTest, UnDeleteBringsBackEveryDeletedElementOfItsTypeOnly) {
  const int a = AddArc(ws, 0, 0, 0, 1, 0, 90).index;
  const int b = AddArc(ws, 5, 0, 0, 1, 0, 90).index;
  const int point = AddPoint(ws, 1, 1, 0);
  DeleteByType(ws, 0, point, DeleteMode::Interactive);
  DeleteByType(ws, 2, a, DeleteMode::CurrentElement);  // carries the restore mark
  DeleteByType(ws, 2, b, DeleteMode::Interactive);
  Clear();

  EXPECT_EQ(UnDeleteType(ws, 2), 2);
  EXPECT_EQ(Type(a), element_type::kArc);
  EXPECT_EQ(Type(b), element_type::kArc);
  EXPECT_EQ(Tag(a), 0) << "brought back, so no longer waiting for Undelete Last Delete";
  EXPECT_EQ(Type(point), -10);
  EXPECT_EQ(ws.counts.ArcCount, 2);
  EXPECT_EQ(ws.counts.EndPointCount, 4);
  EXPECT_EQ(seen.size(), 2u);

  // The single delete's undo finds its element back already and leaves it be: the mark is
  // self-inverse, so restoring it once more would delete it.
  EXPECT_TRUE(UndoLastOperation(ws));
  // The arc count stays at 2, so b was not counted up a second time.
  EXPECT_EQ(Type(b), element_type::kArc);
  EXPECT_EQ(ws.counts.ArcCount, 2);
  EXPECT_EQ(Type(point), -10);
}

// A CurrentElement delete takes kRestoreMarkOffset off the tag: tag 0 becomes -kRestoreMarkOffset
// and -40003 becomes -kRestoreMarkOffset - 40003. UndeleteLastDelete reverses only those marked
// deletes and returns their number, and the menus are refreshed once.
TEST_F(DeleteTest, DeleteFromTheLayerDialogsIsTakenBackByUndeleteLastDelete) {
  const int free = AddLine(ws, 0, 0, 0, 9, 0, 0);
  const int grouped = AddArc(ws, 0, 0, 0, 2, 0, 180).index;
  const int plain = AddPoint(ws, 3, 3, 0);
  // A negative tag here means membership of a group.
  ws.store[grouped].tag = -40003;  // member of group 40003, beyond any 16-bit number
  DeleteByType(ws, 1, free, DeleteMode::CurrentElement);
  DeleteByType(ws, 2, grouped, DeleteMode::CurrentElement);
  DeleteByType(ws, 0, plain, DeleteMode::Interactive);
  EXPECT_EQ(Tag(free), -kRestoreMarkOffset);
  EXPECT_EQ(Tag(grouped), -kRestoreMarkOffset - 40003);
  Clear();

  EXPECT_EQ(UndeleteLastDelete(ws), 2);

  EXPECT_EQ(Type(free), element_type::kLine);
  EXPECT_EQ(Tag(free), 0);
  EXPECT_EQ(Type(grouped), element_type::kArc);
  EXPECT_EQ(Tag(grouped), -40003);
  EXPECT_EQ(Type(plain), -10) << "an interactive delete is not marked for this";
  EXPECT_EQ(ws.counts.LineCount, 1);
  EXPECT_EQ(ws.counts.ArcCount, 1);
  EXPECT_EQ(ws.counts.PointCount, 0);
  ASSERT_EQ(seen.size(), 2u);
  // The free line is drawn in CurrentColour, and the group member is drawn in 18 while its stored
  // colour stays 7.
  EXPECT_EQ(seen[0].colour, 7) << "a free element in its own colour";
  EXPECT_EQ(seen[1].colour, 18) << "a member in the group colour";
  EXPECT_EQ(ws.store[grouped].colour, 7) << "the stored colour is its own";
  EXPECT_EQ(menuRuns, 1);

  EXPECT_EQ(UndeleteLastDelete(ws), 0) << "nothing is marked any more";
}

// A live element's negative group tag is not read as a restore mark, so nothing is brought back or
// counted.
TEST_F(DeleteTest, UndeleteLastDeleteLeavesALiveGroupNumberedAbove1000Alone) {
  const int member = AddLine(ws, 0, 0, 0, 9, 0, 0);
  ws.store[member].tag = -1500;
  EXPECT_EQ(UndeleteLastDelete(ws), 0);
  EXPECT_EQ(Type(member), element_type::kLine);
  EXPECT_EQ(Tag(member), -1500);
  EXPECT_EQ(ws.counts.LineCount, 1);
}

// Chained points are skipped and the chain message is shown once for both. The undo element keeps
// the line, and P-UnDelete becomes available.
TEST_F(DeleteTest, DeleteAllSkipsChainedElementsAndTellsOnce) {
  const int a = AddPoint(ws, 0, 0, 0);
  const int chained1 = AddPoint(ws, 1, 0, 0);
  const int b = AddPoint(ws, 2, 0, 0);
  const int chained2 = AddPoint(ws, 3, 0, 0);
  const int line = AddLine(ws, 0, 0, 0, 9, 0, 0);
  ws.store[chained1].tag = 1;
  ws.store[chained2].tag = 2;
  ws.command.undo.deletedElement = line;
  Clear();

  const DeleteAllOutcome outcome = DeleteAllOfType(ws, element_type::kPoint);

  EXPECT_EQ(outcome.deleted, 2);
  EXPECT_EQ(outcome.skippedChained, 2);
  EXPECT_TRUE(outcome.anyLeft);
  EXPECT_EQ(Type(a), -10);
  EXPECT_EQ(Type(b), -10);
  EXPECT_EQ(Type(chained1), element_type::kPoint);
  EXPECT_EQ(Type(chained2), element_type::kPoint);
  EXPECT_EQ(Type(line), element_type::kLine);
  EXPECT_EQ(ws.counts.PointCount, 2);
  EXPECT_EQ(ws.command.undo.deletedElement, line) << "a bulk delete is not the undo element";
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text, "Can't Delete Element while Chained");
  EXPECT_TRUE(Available("mnuPUnDelete"));
}

// A hatch line's positive tag numbers its hatch set, so DeleteAllOfType deletes it without the
// chain check or any message.
TEST_F(DeleteTest, DeleteAllOfHatchLinesIgnoresTheirHatchSetNumbers) {
  for (int i = 0; i < 2; ++i) {
    ElementBuffer& e = ws.CurrentElement;
    e = ElementBuffer{};
    e.type = element_type::kHatch;
    e.tag = 4;  // hatch set 4, not chain 4
    e.P = {0, 0, double(i), 0, 5, double(i), 0};
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
    CountElement(ws.counts, e.type, +1);
  }
  const DeleteAllOutcome outcome = DeleteAllOfType(ws, element_type::kHatch);
  EXPECT_EQ(outcome.deleted, 2);
  EXPECT_EQ(outcome.skippedChained, 0);
  EXPECT_FALSE(outcome.anyLeft);
  EXPECT_EQ(ws.counts.HatchCount, 0);
  EXPECT_TRUE(platform.Messages().empty());
}

// The editing commands' side of undo: snapshot, change in place, remember what they added.
struct EditCase {
  const char* name;
  // True for a fillet arc, false for a chamfer line.
  bool createsArc;  // fillet arc; otherwise a chamfer line
};

class UndoEditTest : public DeleteTest, public ::testing::WithParamInterface<EditCase> {};

// The snapshot holds both lines before the edit, and RememberCreated names the added element. Undo
// deletes the added element, erases each line as edited and redraws it as snapshotted, in that
// order, and puts the counts back.
TEST_P(UndoEditTest, BothElementsRegainTheirEndsAndTheAddedElementIsDeleted) {
  // Two lines meeting at a corner (10, 0); the edit pulls both ends back by 2 and joins them.
  const int first = AddLine(ws, 0, 0, 0, 10, 0, 0);
  const int second = AddLine(ws, 10, 10, 0, 10, 0, 0);
  // Must come before MoveEnd, or the snapshot would hold the edited ends.
  TakeUndoSnapshot(ws, first, second);
  MoveEnd(first, 8, 0);
  MoveEnd(second, 10, 2);
  const int added = GetParam().createsArc ? AddArc(ws, 8, 2, 0, 2, 270, 360).index : AddLine(ws, 8, 0, 0, 10, 2, 0);
  RememberCreated(ws, added);
  Clear();

  EXPECT_TRUE(UndoLastOperation(ws));

  // An arc comes back as -12 and a line as -11, as for any deleted element.
  EXPECT_EQ(Type(added), GetParam().createsArc ? -12 : -11);
  EXPECT_EQ(P(first), (Params{0, 0, 0, 0, 10, 0, 0}));
  EXPECT_EQ(P(second), (Params{0, 10, 10, 0, 10, 0, 0}));
  EXPECT_EQ(ws.counts.LineCount, 2);
  EXPECT_EQ(ws.counts.ArcCount, 0);
  EXPECT_EQ(ws.counts.EndPointCount, 4);
  // The added element is erased, then each line is erased as edited and drawn as it was.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].hook, "erase");
  EXPECT_EQ(seen[1].hook, "erase");
  EXPECT_EQ(seen[1].P[4], 8);
  EXPECT_EQ(seen[2].hook, "draw");
  EXPECT_EQ(seen[2].P[4], 10);
  EXPECT_EQ(seen[3].hook, "erase");
  EXPECT_EQ(seen[3].P[5], 2);
  EXPECT_EQ(seen[4].hook, "draw");
  EXPECT_EQ(seen[4].P[5], 0);
  // The snapshot is spent: a second call returns false and does not undo the restored ends.
  EXPECT_FALSE(UndoLastOperation(ws)) << "a second undo does nothing";
  EXPECT_EQ(P(first)[4], 10);
}

INSTANTIATE_TEST_SUITE_P(Edits, UndoEditTest,
                         ::testing::Values(EditCase{"fillet", true}, EditCase{"chamfer", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cutter is in the snapshot but unchanged, so undo leaves it as it was and only the trimmed
// line regains its end.
TEST_F(DeleteTest, TrimThenUndoRestoresTheSingleTrimmedLine) {
  const int trimmed = AddLine(ws, 0, 0, 0, 10, 0, 0);
  const int cutter = AddLine(ws, 6, -5, 0, 6, 5, 0);
  TakeUndoSnapshot(ws, trimmed, cutter);
  MoveEnd(trimmed, 6, 0);
  EXPECT_TRUE(UndoLastOperation(ws));
  EXPECT_EQ(P(trimmed), (Params{0, 0, 0, 0, 10, 0, 0}));
  EXPECT_EQ(P(cutter), (Params{0, 6, -5, 0, 6, 5, 0}));
  EXPECT_EQ(ws.counts.LineCount, 2);
}

// Each new snapshot replaces the previous undo state. Here the fillet's arc and the deleted line c
// are forgotten, and only a's end comes back.
TEST_F(DeleteTest, ANewSnapshotForgetsWhatTheLastOperationDeletedOrAdded) {
  const int a = AddLine(ws, 0, 0, 0, 10, 0, 0);
  const int b = AddLine(ws, 10, 10, 0, 10, 0, 0);
  const int c = AddLine(ws, 0, 5, 0, 10, 5, 0);
  // A fillet, then a single delete, then a trim: undo takes back the trim alone.
  TakeUndoSnapshot(ws, a, b);
  const int arc = AddArc(ws, 8, 2, 0, 2, 270, 360).index;
  RememberCreated(ws, arc);
  DeleteByType(ws, 1, c, DeleteMode::Interactive);
  // The second index is 0 because the trim edits a alone.
  TakeUndoSnapshot(ws, a, 0);
  MoveEnd(a, 4, 0);

  EXPECT_TRUE(UndoLastOperation(ws));
  EXPECT_EQ(P(a)[4], 10);
  EXPECT_EQ(Type(arc), element_type::kArc);
  EXPECT_EQ(Type(c), -11);
}

// A recorded chain deletion is undone by calling restoreChain once with its number, after which
// deletedChain is cleared and a second undo has nothing to do.
TEST_F(DeleteTest, UndoOfADeletedChainGoesToTheChainHookOnce) {
  std::vector<int> restored;
  ws.hooks.restoreChain = [&](int chain) { restored.push_back(chain); };
  ws.command.undo.deletedChain = 7;
  EXPECT_TRUE(UndoLastOperation(ws));
  EXPECT_FALSE(UndoLastOperation(ws));
  EXPECT_EQ(restored, std::vector<int>{7});
  EXPECT_EQ(ws.command.undo.deletedChain, 0);
}

// While ViewBusy is set, both undo calls refuse and change nothing. Once it is cleared, the same
// undo restores the line and lifts its restore mark.
TEST_F(DeleteTest, NothingIsUndoneWhileAViewOperationIsBusy) {
  const int line = AddLine(ws, 0, 0, 0, 10, 0, 0);
  DeleteByType(ws, 1, line, DeleteMode::CurrentElement);
  ws.views.ViewBusy = true;
  EXPECT_FALSE(UndoLastOperation(ws));
  EXPECT_EQ(UndeleteLastDelete(ws), 0);
  EXPECT_EQ(Type(line), -11);
  EXPECT_EQ(ws.command.undo.deletedElement, line);
  ws.views.ViewBusy = false;
  EXPECT_TRUE(UndoLastOperation(ws));
  EXPECT_EQ(Type(line), element_type::kLine);
  EXPECT_EQ(Tag(line), 0) << "the undo lifts the restore mark too";
}

}  // namespace
}  // namespace nvx
