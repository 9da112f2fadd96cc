// The Modify menu driven through the command machine: Trim or Extend (single and double),
// Break at a point and at the middle, Delete Duplicate, the grid items, errors and Escape.
#include <cmath>
#include <numbers>
#include <optional>

#include "CommandFixture.h"
#include "interaction/CommandCodes.h"

namespace nvx::test {
namespace {

double Deg(double y, double x) { return std::atan2(y, x) * 180 / std::numbers::pi; }

// A point of the circle (cx, cy) r at `degrees`.
Gesture OnCircle(double cx, double cy, double r, double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return Gesture::At(cx + r * std::cos(radians), cy + r * std::sin(radians));
}

const double t = Deg(3, 4);  // 36.87: (4,3) seen from the origin

const Shape kBase = LineFrom(0, 0, 10, 0);    // a line along the X axis
const Shape kCross = LineFrom(5, -5, 5, 5);   // crossing it at (5,0)

class ModifyCommandsTest : public CommandFixture {
 protected:
  // The last primitive drawn along the line `line` of the drawing, as the screen shows it.
  std::optional<Primitive> LastDrawnAlong(const Shape& line) const {
    const ViewPoint a = ToPixel(ws.views[0], line.P[0], line.P[1]);
    const ViewPoint b = ToPixel(ws.views[0], line.P[3], line.P[4]);
    const auto at = [](double x, double y, const ViewPoint& p) { return std::hypot(x - p.u, y - p.v) < 1; };
    std::optional<Primitive> last;
    for (const Primitive& p : surface.Lines()) {
      if ((at(p.x1, p.y1, a) && at(p.x2, p.y2, b)) || (at(p.x1, p.y1, b) && at(p.x2, p.y2, a))) last = p;
    }
    return last;
  }
};

// ---- Trim or Extend ----

struct TrimCase {
  const char* name;
  std::vector<Shape> drawing;
  bool trimDouble;
  Gesture first;   // the element to trim
  Gesture second;  // the trimming element
  std::vector<Shape> expected;
};

// A trimmed line runs from the crossing to the end on the side where it was picked.
const TrimCase kTrimCases[] = {
    {"line_picked_right_of_the_crossing", {kBase, kCross}, false, Gesture::At(8, 0), Gesture::At(5, 3),
     {LineFrom(5, 0, 10, 0), kCross}},
    {"line_picked_left_of_the_crossing", {kBase, kCross}, false, Gesture::At(2, 0), Gesture::At(5, 3),
     {LineFrom(5, 0, 0, 0), kCross}},
    // The end nearer the pick (3,0) moves out to the crossing; the far end stays.
    {"short_line_extended", {LineFrom(0, 0, 3, 0), kCross}, false, Gesture::At(2, 0), Gesture::At(5, 3),
     {LineFrom(5, 0, 0, 0), kCross}},
    // Double: the second line is trimmed to the first as well, on the side it was picked.
    {"double_cuts_both", {kBase, kCross}, true, Gesture::At(8, 0), Gesture::At(5, 3),
     {LineFrom(5, 0, 10, 0), LineFrom(5, 0, 5, 5)}},
    {"double_extends_both", {LineFrom(0, 0, 3, 0), LineFrom(5, 2, 5, 9)}, true, Gesture::At(2, 0), Gesture::At(5, 4),
     {LineFrom(5, 0, 0, 0), LineFrom(5, 0, 5, 9)}},
    // The circle (5,0) r 3 crosses the line at (2,0) and (8,0); the one nearer the pick on the
    // circle (at 135 degrees) is taken.
    {"line_to_circle", {kBase, ArcAt(5, 0, 3, 0, 360)}, false, Gesture::At(1, 0), OnCircle(5, 0, 3, 135),
     {LineFrom(2, 0, 0, 0), ArcAt(5, 0, 3, 0, 360)}},
    // The line y = 3 crosses the upper half circle r 5 at (4,3) and (-4,3); the one nearer the
    // pick on the line is (4,3), and the arc keeps the side of it where it was picked.
    {"arc_to_line", {ArcAt(0, 0, 5, 0, 180), LineFrom(-10, 3, 10, 3)}, false, Gesture::At(0, 5), Gesture::At(6, 3),
     {ArcAt(0, 0, 5, t, 180), LineFrom(-10, 3, 10, 3)}},
    // The quarter 90..180 reaches the line x = 4 at (4,3) by growing its start back to t.
    {"arc_extended_to_line", {ArcAt(0, 0, 5, 90, 180), LineFrom(4, -10, 4, 10)}, false, OnCircle(0, 0, 5, 135),
     Gesture::At(4, 6), {ArcAt(0, 0, 5, t, 180), LineFrom(4, -10, 4, 10)}},
    // Two quarters of one circle join, and the second goes.
    {"concentric_arcs_of_one_radius_merge", {ArcAt(0, 0, 5, 0, 90), ArcAt(0, 0, 5, 90, 180)}, false,
     OnCircle(0, 0, 5, 45), OnCircle(0, 0, 5, 135), {ArcAt(0, 0, 5, 0, 180)}},
};

class Trim : public ModifyCommandsTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(Trim, KeepsThePickedSideAndWaitsForTheNextElement) {
  const TrimCase& c = GetParam();
  Draw(c.drawing);
  if (c.trimDouble) Menu("barToggle3");
  Menu("mnuMTrim");
  Perform(c.first);
  EXPECT_EQ(Step(), 2);
  EXPECT_EQ(Prompt(), "Pick Trimming Element");
  Perform(c.second);
  EXPECT_SHAPES(Live(), c.expected);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(platform.Beeps(), 0);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), c.trimDouble ? "[Double] Pick First element to Trim" : "[Single] Pick Element to Trim");
  EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0);
}

TEST_P(Trim, UndoLastOperationRestoresWhatTheTrimChanged) {
  const TrimCase& c = GetParam();
  Draw(c.drawing);
  if (c.trimDouble) Menu("barToggle3");
  Menu("mnuMTrim");
  Perform(c.first);
  Perform(c.second);
  Menu("cmdOops");
  // A merge deletes the second arc, which is a delete no trim undo brings back.
  if (std::string(c.name) == "concentric_arcs_of_one_radius_merge") {
    EXPECT_SHAPES(Live(), c.drawing[0]);
  } else {
    EXPECT_SHAPES(Live(), c.drawing);
  }
  // Nothing is left to undo.
  Menu("cmdOops");
  EXPECT_EQ(Live().size(), std::string(c.name) == "concentric_arcs_of_one_radius_merge" ? 1u : c.drawing.size());
}

INSTANTIATE_TEST_SUITE_P(Modify, Trim, ::testing::ValuesIn(kTrimCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TrimErrorCase {
  const char* name;
  std::vector<Shape> drawing;
  Gesture first;
  Gesture second;
  const char* box;
};

const TrimErrorCase kTrimErrorCases[] = {
    {"line_to_a_circle_it_misses", {kBase, ArcAt(5, 10, 3, 0, 360)}, Gesture::At(8, 0), Gesture::At(5, 13),
     "Line and Circle not intersecting"},
    {"arc_to_a_line_it_misses", {ArcAt(5, 10, 3, 0, 360), kBase}, Gesture::At(5, 13), Gesture::At(8, 0),
     "Line and Circle not intersecting"},
    {"parallel_lines", {kBase, LineFrom(0, 5, 10, 5)}, Gesture::At(8, 0), Gesture::At(8, 5), "Parallel Lines"},
    {"circles_apart", {ArcAt(0, 0, 2, 0, 360), ArcAt(10, 0, 2, 0, 360)}, Gesture::At(2, 0), Gesture::At(8, 0),
     "Circles not intersecting"},
    {"concentric_arcs_of_two_radii", {ArcAt(0, 0, 5, 0, 90), ArcAt(0, 0, 3, 0, 90)}, OnCircle(0, 0, 5, 45),
     OnCircle(0, 0, 3, 45), "Concentric circles"},
};

class TrimErrors : public ModifyCommandsTest, public ::testing::WithParamInterface<TrimErrorCase> {};

TEST_P(TrimErrors, AreShownAndChangeNothing) {
  const TrimErrorCase& c = GetParam();
  Draw(c.drawing);
  Menu("mnuMTrim");
  Perform(c.first);
  Perform(c.second);
  EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
  EXPECT_EQ(platform.Messages()[0].title, "Geometry Error");
  EXPECT_SHAPES(Live(), c.drawing);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), "[Single] Pick Element to Trim");
  EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0);
}

INSTANTIATE_TEST_SUITE_P(Modify, TrimErrors, ::testing::ValuesIn(kTrimErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused trim draws both picked elements plainly again, as every geometry error does.
TEST_F(ModifyCommandsTest, AFailedTrimTakesTheHighlightOffBothPicks) {
  const Shape parallel = LineFrom(0, 5, 10, 5);
  Draw({kBase, parallel});
  const std::optional<Primitive> plainBase = LastDrawnAlong(kBase);
  const std::optional<Primitive> plainParallel = LastDrawnAlong(parallel);
  ASSERT_TRUE(plainBase && plainParallel);
  Menu("mnuMTrim");
  Click(8, 0);
  Click(8, 5);
  ASSERT_EQ(Boxes(), std::vector<std::string>{"Parallel Lines"});
  for (const auto& [line, plain] : {std::pair{kBase, *plainBase}, std::pair{parallel, *plainParallel}}) {
    const std::optional<Primitive> last = LastDrawnAlong(line);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->colour, plain.colour) << line;
    EXPECT_EQ(last->mode, plain.mode) << line;
  }
}

TEST_F(ModifyCommandsTest, TrimRefusesTheSameElementTwiceAPointAndNothing) {
  Draw({kBase, kCross, PointAt(20, 20)});
  Menu("mnuMTrim");
  Click(20, 20);  // points are no elements to trim
  Click(30, -20);
  EXPECT_EQ(platform.Beeps(), 2);
  EXPECT_EQ(Step(), 1);
  Click(8, 0);
  Click(8, 0);  // the element to trim again
  Click(2, 0);  // elsewhere on it
  EXPECT_EQ(platform.Beeps(), 4);
  EXPECT_EQ(Step(), 2);
  EXPECT_EQ(Prompt(), "Pick Trimming Element");
  EXPECT_SHAPES(Live(), kBase, kCross, PointAt(20, 20));
  Click(5, 3);
  EXPECT_SHAPES(Live(), LineFrom(5, 0, 10, 0), kCross, PointAt(20, 20));
}

TEST_F(ModifyCommandsTest, EscapeAtEitherTrimStepLeavesTheDrawingAsItWas) {
  Draw({kBase, kCross});
  for (int picks = 0; picks <= 1; ++picks) {
    Menu("mnuMTrim");
    if (picks == 1) Click(8, 0);
    Key(key::kEscape);
    EXPECT_EQ(ws.command.CommandCode, 0);
    EXPECT_EQ(ws.command.firstPick, 0);
    Click(5, 3);
    EXPECT_SHAPES(Live(), kBase, kCross);
  }
}

TEST_F(ModifyCommandsTest, TheTKeyAndTheSmallTrimButtonStartTrim) {
  Draw({kBase, kCross});
  Key('t');
  EXPECT_EQ(ws.command.CommandCode, command::kTrim);
  Key(key::kEscape);
  Menu("barFour1");
  EXPECT_EQ(ws.command.CommandCode, command::kTrim);
  EXPECT_EQ(Prompt(), "[Single] Pick Element to Trim");
}

// ---- Break ----

struct BreakCase {
  const char* name;
  std::vector<Shape> drawing;
  const char* item;
  std::vector<Gesture> gestures;
  std::vector<Shape> expected;  // the drawing unchanged when the break is refused
  const char* restartPrompt;
};

const BreakCase kBreakCases[] = {
    {"line_at_a_point_element", {kBase, PointAt(4, 0)}, "mnuMBreakPoint", {Gesture::At(8, 0), Gesture::At(4, 0)},
     {LineFrom(0, 0, 4, 0), PointAt(4, 0), LineFrom(4, 0, 10, 0)}, "Pick Element to Break at Point"},
    // A point beside the line breaks it at the foot of the perpendicular.
    {"line_beside_the_line", {kBase}, "mnuMBreakPoint", {Gesture::At(8, 0), Gesture::At(4, 2)},
     {LineFrom(0, 0, 4, 0), LineFrom(4, 0, 10, 0)}, "Pick Element to Break at Point"},
    {"arc_at_a_point_seen_from_its_centre", {ArcAt(0, 0, 5, 0, 180)}, "mnuMBreakPoint",
     {OnCircle(0, 0, 5, 45), Gesture::At(0, 8)}, {ArcAt(0, 0, 5, 0, 90), ArcAt(0, 0, 5, 90, 180)},
     "Pick Element to Break at Point"},
    {"line_middle", {kBase}, "mnuMBreakMiddle", {Gesture::At(3, 0)}, {LineFrom(0, 0, 5, 0), LineFrom(5, 0, 10, 0)},
     "Pick Element to Break at Mid Point"},
    {"arc_middle", {ArcAt(0, 0, 5, 0, 90)}, "mnuMBreakMiddle", {OnCircle(0, 0, 5, 10)},
     {ArcAt(0, 0, 5, 0, 45), ArcAt(0, 0, 5, 45, 90)}, "Pick Element to Break at Mid Point"},
    // A full circle breaks at 180 into two half circles.
    {"full_circle_middle", {ArcAt(0, 0, 5, 0, 360)}, "mnuMBreakMiddle", {Gesture::At(0, 5)},
     {ArcAt(0, 0, 5, 0, 180), ArcAt(0, 0, 5, 180, 360)}, "Pick Element to Break at Mid Point"},
};

class Break : public ModifyCommandsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Break, SplitsTheElementInTwo) {
  const BreakCase& c = GetParam();
  Draw(c.drawing);
  Menu(c.item);
  Perform(c.gestures);
  EXPECT_SHAPES(Live(), c.expected);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), c.restartPrompt);
  EXPECT_EQ(ws.command.firstPick, 0);
}

INSTANTIATE_TEST_SUITE_P(Modify, Break, ::testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BreakRefusalCase {
  const char* name;
  Shape element;
  Gesture pick;
  Gesture at;
};

// Each break point snaps to, or lies at, an end or the centre: nothing would be left.
const BreakRefusalCase kBreakRefusals[] = {
    {"line_at_its_end", kBase, Gesture::At(3, 0), Gesture::At(9.7, 0.3)},
    // Beside the end: the foot of the perpendicular is the end itself.
    {"line_beside_its_end", kBase, Gesture::At(3, 0), Gesture::At(10, 2)},
    {"arc_at_its_start_angle", ArcAt(0, 0, 5, 0, 180), OnCircle(0, 0, 5, 45), Gesture::At(8, 0)},
    {"arc_at_its_end_angle", ArcAt(0, 0, 5, 0, 180), OnCircle(0, 0, 5, 45), Gesture::At(-8, 0)},
    {"arc_at_its_centre", ArcAt(0, 0, 5, 0, 180), OnCircle(0, 0, 5, 45), Gesture::At(0, 0)},
};

class BreakRefusals : public ModifyCommandsTest, public ::testing::WithParamInterface<BreakRefusalCase> {};

TEST_P(BreakRefusals, SayZeroLengthAndChangeNothing) {
  const BreakRefusalCase& c = GetParam();
  Add(c.element);
  Menu("mnuMBreakPoint");
  Perform(c.pick);
  EXPECT_EQ(Prompt(), "Pick Break Point");
  Perform(c.at);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Zero Length not allowed"});
  EXPECT_EQ(platform.Messages()[0].title, "Geometry Error");
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_SHAPES(Live(), c.element);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), "Pick Element to Break at Point");
}

INSTANTIATE_TEST_SUITE_P(Modify, BreakRefusals, ::testing::ValuesIn(kBreakRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModifyCommandsTest, ARefusedBreakDrawsTheLinePlainlyAgain) {
  Add(kBase);
  const std::optional<Primitive> plain = LastDrawnAlong(kBase);
  ASSERT_TRUE(plain.has_value());
  Menu("mnuMBreakPoint");
  Click(3, 0);
  Click(9.7, 0.3);
  ASSERT_EQ(Boxes(), std::vector<std::string>{"Zero Length not allowed"});
  const std::optional<Primitive> last = LastDrawnAlong(kBase);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->colour, plain->colour);
  EXPECT_EQ(last->mode, plain->mode);
}

TEST_F(ModifyCommandsTest, BreakPicksMissingALineOrArcBeepAndEscapeEndsIt) {
  Draw({kBase, PointAt(20, 20)});
  for (const char* item : {"mnuMBreakPoint", "mnuMBreakMiddle"}) {
    platform.events.clear();
    Menu(item);
    Click(20, 20);
    Click(-30, 25);
    EXPECT_EQ(platform.Beeps(), 2) << item;
    EXPECT_EQ(Step(), 1) << item;
  }
  Menu("mnuMBreakPoint");
  Click(8, 0);
  Key(key::kEscape);
  Click(4, 2);
  EXPECT_SHAPES(Live(), kBase, PointAt(20, 20));
  EXPECT_EQ(ws.command.CommandCode, 0);
}

TEST_F(ModifyCommandsTest, TheMAndPKeysStartTheBreaks) {
  Add(kBase);
  Key('m');
  EXPECT_EQ(ws.command.CommandCode, command::kBreakMiddle);
  EXPECT_EQ(Prompt(), "Pick Element to Break at Mid Point");
  Key('p');
  EXPECT_EQ(ws.command.CommandCode, command::kBreakPoint);
  EXPECT_EQ(Prompt(), "Pick Element to Break at Point");
}

// ---- Delete Duplicate ----

TEST_F(ModifyCommandsTest, DeleteDuplicateRemovesCopiesAndUndeleteLastDeleteBringsThemBack) {
  const std::vector<Shape> drawing = {
      kBase,
      LineFrom(10, 0, 0, 0),          // the same line drawn the other way
      kBase,                          // drawn twice
      LineFrom(0, 0, 10.000001, 0),   // equal to 5 places
      LineFrom(0, 0, 10.00001, 0),    // not equal to 5 places
      ArcAt(0, 0, 5, 0, 90),
      ArcAt(0, 0, 5, 0, 90),
      ArcAt(0, 0, 5, 90, 180),        // same circle, another arc
      PointAt(1, 1),
      PointAt(1, 1),
  };
  Draw(drawing);
  Menu("mnuMDeleteDuplicate");
  EXPECT_SHAPES(Live(), kBase, LineFrom(0, 0, 10.00001, 0), ArcAt(0, 0, 5, 0, 90), ArcAt(0, 0, 5, 90, 180),
                PointAt(1, 1));
  EXPECT_EQ(platform.LastStatus(), "Deleted 5 Duplicate(s)");
  EXPECT_EQ(ws.counts.LineCount, 2);
  EXPECT_EQ(ws.counts.ArcCount, 2);
  EXPECT_EQ(ws.counts.PointCount, 1);

  Menu("cmdUndelete");
  EXPECT_SHAPES(Live(), drawing[0], drawing[1], drawing[2], drawing[3], drawing[4], drawing[5], drawing[6],
                drawing[7], drawing[8], drawing[9]);
  EXPECT_EQ(ws.counts.LineCount, 5);
  EXPECT_EQ(ws.counts.ArcCount, 3);
  EXPECT_EQ(ws.counts.PointCount, 2);
  // The marks are gone with the restore: a second Undelete changes nothing.
  Menu("cmdUndelete");
  EXPECT_EQ(Live().size(), drawing.size());
}

TEST_F(ModifyCommandsTest, DeleteDuplicateLeavesTheCommandInProgressAsItWas) {
  Draw({kBase, kCross, kCross});
  Menu("mnuMTrim");
  Click(8, 0);
  Menu("mnuMDeleteDuplicate");
  EXPECT_EQ(ws.command.CommandCode, command::kTrim);
  EXPECT_EQ(Step(), 2);
  Click(5, 3);
  EXPECT_SHAPES(Live(), LineFrom(5, 0, 10, 0), kCross);
}

// ---- The grid ----

TEST_F(ModifyCommandsTest, TheGridItemsSetTheGridAndKeepExactlyOneChecked) {
  const auto checks = [&] {
    return std::vector<bool>{ws.menus.Checked("mnuMGridOff"), ws.menus.Checked("mnuMGridSnap"),
                             ws.menus.Checked("mnuMGridGuide")};
  };
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));

  Menu("mnuMGridSnap");
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.dialog->caption, "Grid Snap");
  EXPECT_EQ(ws.command.dialog->fields[0].label, "Grid Value");
  Values({"-5"});  // its size
  EXPECT_EQ(ws.views.gridValue, 5);
  EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_FALSE(ws.command.dialog.has_value());

  Menu("mnuMGridGuide");
  EXPECT_EQ(ws.command.dialog->caption, "Grid Guide");
  EXPECT_EQ(ws.command.dialog->fields[0].text, "5");
  Values({"3"});
  EXPECT_EQ(ws.views.gridValue, -3);
  EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));

  Menu("mnuMGridSnap");
  EXPECT_EQ(ws.command.dialog->fields[0].text, "3");
  Values({"0"});
  EXPECT_EQ(ws.views.gridValue, 0);
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));

  Menu("mnuMGridSnap");
  Values({"2"});
  Menu("mnuMGridOff");
  EXPECT_EQ(ws.views.gridValue, 0);
  EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(ws.command.CommandCode, 0);
}

TEST_F(ModifyCommandsTest, SketchSnapsToTheSnapGridOnly) {
  Menu("mnuMGridSnap");
  Values({"5"});
  Menu("mnuPSketch");
  Click(6.9, 3.2);    // nearest grid point (5, 5)
  Click(-7.4, 12.6);  // (-5, 15)
  Click(7.5, -2.5);   // halfway rounds up: (10, 0)
  Menu("mnuMGridGuide");
  Values({"5"});
  Menu("mnuPSketch");
  Click(6.9, 3.2);
  Menu("mnuMGridOff");
  Menu("mnuPSketch");
  Click(-1.2, 2.4);
  EXPECT_SHAPES(Live(), PointAt(5, 5), PointAt(-5, 15), PointAt(10, 0), PointAt(6.9, 3.2), PointAt(-1.2, 2.4));
}

TEST_F(ModifyCommandsTest, AGridItemEndsTheCommandInProgress) {
  Draw({kBase, kCross});
  for (const char* item : {"mnuMGridOff", "mnuMGridSnap"}) {
    Menu("mnuMTrim");
    Click(8, 0);
    Menu(item);
    if (ws.command.dialog) Values({"1"});
    EXPECT_EQ(ws.command.CommandCode, 0) << item;
    EXPECT_EQ(Step(), 0) << item;
    EXPECT_EQ(ws.command.firstPick, 0) << item;
    const std::string status = platform.LastStatus();
    Click(5, 3);
    EXPECT_EQ(platform.LastStatus(), status) << item;
    EXPECT_SHAPES(Live(), kBase, kCross);
  }
  EXPECT_EQ(platform.Beeps(), 0);
}

TEST_F(ModifyCommandsTest, EscapingOrCancellingTheGridDialogKeepsTheGrid) {
  Menu("mnuMGridSnap");
  Values({"5"});
  Menu("mnuMGridGuide");
  Key(key::kEscape);
  Menu("mnuMGridSnap");
  engine->CloseDialog();
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.views.gridValue, 5);
  EXPECT_TRUE(ws.menus.Checked("mnuMGridSnap"));
  EXPECT_FALSE(ws.menus.Checked("mnuMGridGuide"));
  EXPECT_EQ(Step(), 0);
}

TEST_F(ModifyCommandsTest, AnUnreadableGridValueIsReportedAndTurnsTheGridOff) {
  Menu("mnuMGridSnap");
  Values({"5"});
  Menu("mnuMGridSnap");
  Values({"(("});
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Invalid Math Function"});
  EXPECT_EQ(ws.views.gridValue, 0);
  EXPECT_TRUE(ws.menus.Checked("mnuMGridOff"));
}

// ---- Menu enabling ----

TEST_F(ModifyCommandsTest, ModifyItemsFollowTheLinesAndArcs) {
  const auto enabled = [&](const char* id) { return ws.menus.Find(id)->Enabled(); };
  EXPECT_FALSE(enabled("mnuMTrim"));
  EXPECT_FALSE(enabled("mnuMBreakPoint"));
  EXPECT_FALSE(enabled("mnuMDeleteDuplicate"));
  EXPECT_TRUE(enabled("mnuMGridSnap"));
  Add(PointAt(1, 1));
  EXPECT_FALSE(enabled("mnuMBreakMiddle"));
  EXPECT_FALSE(enabled("mnuMDeleteDuplicate"));
  Add(ArcAt(0, 0, 5, 0, 90));
  EXPECT_TRUE(enabled("mnuMBreakPoint"));
  EXPECT_TRUE(enabled("mnuMBreakMiddle"));
  EXPECT_TRUE(enabled("mnuMDeleteDuplicate"));
  EXPECT_FALSE(enabled("mnuMTrim"));
  Add(kBase);
  EXPECT_TRUE(enabled("mnuMTrim"));
  // A break adds a piece, so Trim is open to a single line broken in two.
  Menu("mnuCDelete");
  Click(0, 5);
  EXPECT_FALSE(enabled("mnuMTrim"));
  Menu("mnuMBreakMiddle");
  Click(2, 0);
  EXPECT_TRUE(enabled("mnuMTrim"));
}

}  // namespace
}  // namespace nvx::test
