// The Circles menu driven through the command machine: picks, radius dialogs, candidates,
// circles made at once, offsets, typed circle values, errors and Escape.
#include <cmath>
#include <numbers>
#include <optional>

#include "CommandFixture.h"
#include "interaction/CommandCodes.h"

namespace nvx::test {
namespace {

// Degrees of the direction (x, y), anticlockwise from +X.
double Deg(double y, double x) { return std::atan2(y, x) * 180 / std::numbers::pi; }

// The angles that recur below: 3-4-5, 5-12-13 and 12-5-13 triangles.
const double t = Deg(3, 4);    // 36.87
const double g = Deg(5, 12);   // 22.62
const double a = Deg(12, 5);   // 67.38

const Shape kLineX = LineFrom(-10, 0, 10, 0);  // the X axis from -10 to 10
const Shape kLineY = LineFrom(0, -10, 0, 10);  // the Y axis from -10 to 10

class CircleCommandsTest : public CommandFixture {};

// ---- Constructions that offer candidates ----

struct CandidateCase {
  const char* name;
  std::vector<Shape> drawing;
  const char* item;
  std::vector<Gesture> picks;  // the clicks before the radius
  const char* radius;
  bool arcOver180;
  std::vector<Shape> offered;  // in the order they are written
  Gesture choice;              // a click on one of them
  std::size_t chosen;          // which
  const char* restartPrompt;
};

// Each candidate is the arc of the wanted radius between its two tangent points, the shorter
// way round unless ArcOver180 asks for the longer one.
const CandidateCase kCandidateCases[] = {
    // Points (0,0) and (10,0), R 13: centres (5, +-12); from (5,12) the points lie at 180+a and
    // 360-a, from (5,-12) at 180-a and a.
    {"two_points",
     {PointAt(0, 0), PointAt(10, 0)},
     "mnuCTwoPoints",
     {Gesture::At(0, 0), Gesture::At(10, 0)},
     "13",
     false,
     {ArcAt(5, 12, 13, 180 + a, 360 - a), ArcAt(5, -12, 13, a, 180 - a)},
     Gesture::At(5, 1),  // the top of the lower circle
     1,
     "Pick First Point"},
    // R is half the distance: one centre (5,0) and its two semicircles.
    {"two_points_semicircles",
     {PointAt(0, 0), PointAt(10, 0)},
     "mnuCTwoPoints",
     {Gesture::At(0, 0), Gesture::At(10, 0)},
     "5",
     false,
     {ArcAt(5, 0, 5, 0, 180), ArcAt(5, 0, 5, 180, 360)},
     Gesture::At(5, -5),
     1,
     "Pick First Point"},
    // Through (0,0) and touching the circle (12,0) r 8 from outside, R 5: centres on |M| = 5 and
    // |M - (12,0)| = 13, so (0, +-5); each touches the circle on the line of centres, at
    // 360-g (from (0,5)) and at g (from (0,-5)), and passes through the point at 270 or 90.
    {"point_arc",
     {PointAt(0, 0), ArcAt(12, 0, 8, 0, 360)},
     "mnuCPointArc",
     {Gesture::At(0, 0), Gesture::At(4, 0)},
     "5",
     false,
     {ArcAt(0, 5, 5, 270, 360 - g), ArcAt(0, -5, 5, g, 90)},
     Gesture::At(2.5, 5 - 2.5 * std::sqrt(3.0)),  // 300 degrees on the first
     0,
     "Pick Point"},
    // Circles (0,0) r 8 and (24,0) r 8, R 5: outside both, centres (12, +-5) at 13 from each.
    {"arc_arc",
     {ArcAt(0, 0, 8, 0, 360), ArcAt(24, 0, 8, 0, 360)},
     "mnuCArcArc",
     {Gesture::At(0, 8), Gesture::At(24, 8)},
     "5",
     false,
     {ArcAt(12, 5, 5, 180 + g, 360 - g), ArcAt(12, -5, 5, g, 180 - g)},
     Gesture::At(9.5, 5 - 2.5 * std::sqrt(3.0)),  // 240 degrees on the first
     0,
     "Pick First Arc"},
    // The same with ArcOver180: the complementary arcs between the same tangent points.
    {"arc_arc_over_180",
     {ArcAt(0, 0, 8, 0, 360), ArcAt(24, 0, 8, 0, 360)},
     "mnuCArcArc",
     {Gesture::At(0, 8), Gesture::At(24, 8)},
     "5",
     true,
     {ArcAt(12, 5, 5, 360 - g, 540 + g), ArcAt(12, -5, 5, 180 - g, 360 + g)},
     Gesture::At(12, 10),  // 90 degrees on the first, outside its short arc
     0,
     "Pick First Arc"},
    // Two crossing lines, R 2: one fillet in each quadrant. A positive offset moves a line to
    // its right (the X axis down, the Y axis to +X): (+,+) (2,-2), (-,+) (2,2), (-,-) (-2,2),
    // (+,-) (-2,-2); each touches the X axis at 90 or 270 and the Y axis at 180 or 0.
    {"line_line",
     {kLineX, kLineY},
     "mnuCLineLine",
     {Gesture::At(6, 0), Gesture::At(0, 6)},
     "2",
     false,
     {ArcAt(2, -2, 2, 90, 180), ArcAt(2, 2, 2, 180, 270), ArcAt(-2, 2, 2, 270, 360), ArcAt(-2, -2, 2, 0, 90)},
     Gesture::At(2 - std::sqrt(2.0), 2 - std::sqrt(2.0)),  // 225 degrees on the second
     1,
     "Pick First Line"},
    // The X axis and the circle (0,6) r 2, R 3: centres on y = 3 at 5 from (0,6), so (-4,3)
    // and (4,3); they touch the line straight below (270) and the circle towards its centre.
    {"line_arc",
     {kLineX, ArcAt(0, 6, 2, 0, 360)},
     "mnuCLineArc",
     {Gesture::At(5, 0), Gesture::At(0, 8)},
     "3",
     false,
     {ArcAt(-4, 3, 3, 270, 360 + t), ArcAt(4, 3, 3, 180 - t, 270)},
     Gesture::At(-2.5, 3 - 1.5 * std::sqrt(3.0)),  // 300 degrees on the first
     0,
     "Pick Line"},
    // The X axis and the point (0,2), R 5: centres on y = 5 at 5 from the point, (-4,5), (4,5).
    {"line_point",
     {kLineX, PointAt(0, 2)},
     "mnuCLinePoint",
     {Gesture::At(5, 0), Gesture::At(0, 2)},
     "5",
     false,
     {ArcAt(-4, 5, 5, 270, 360 - t), ArcAt(4, 5, 5, 180 + t, 270)},
     Gesture::At(1.5, 5 - 2.5 * std::sqrt(3.0)),  // 240 degrees on the second
     1,
     "Pick Line"},
};

class CircleCandidates : public CircleCommandsTest, public ::testing::WithParamInterface<CandidateCase> {
 protected:
  void Offer() {
    const CandidateCase& c = GetParam();
    Draw(c.drawing);
    ws.command.toggles.ArcOver180 = c.arcOver180;
    Menu(c.item);
    Perform(c.picks);
    Values({c.radius});
  }
};

TEST_P(CircleCandidates, TheRadiusOffersEveryTangentArc) {
  Offer();
  const CandidateCase& c = GetParam();
  EXPECT_EQ(Step(), 3);
  EXPECT_EQ(Prompt(), "Pick Arc Required");
  EXPECT_SHAPES(Candidates(), c.offered);
  EXPECT_SHAPES(Live(), c.drawing);
  EXPECT_TRUE(Boxes().empty());
}

TEST_P(CircleCandidates, TheClickedCandidateBecomesTheArcAndTheCommandStartsAgain) {
  Offer();
  const CandidateCase& c = GetParam();
  Perform(c.choice);
  std::vector<Shape> expected = c.drawing;
  expected.push_back(c.offered[c.chosen]);
  EXPECT_SHAPES(Live(), expected);
  EXPECT_TRUE(Candidates().empty());
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), c.restartPrompt);
  EXPECT_EQ(ws.command.undo.created, ws.store.LastSlot());
  EXPECT_EQ(platform.Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Circles, CircleCandidates, ::testing::ValuesIn(kCandidateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Constructions made at once ----

struct AtOnceCase {
  const char* name;
  std::vector<Shape> drawing;
  const char* item;
  std::vector<Gesture> gestures;
  Shape made;
  const char* restartPrompt;
};

const AtOnceCase kAtOnceCases[] = {
    {"centre_point",
     {PointAt(3, 4)},
     "mnuCCentrePoint",
     {Gesture::At(3, 4), Gesture::Typed({"2.5"})},
     ArcAt(3, 4, 2.5, 0, 360),
     "Pick Centre Point"},
    {"centre_point_negative_radius_is_its_size",
     {PointAt(3, 4)},
     "mnuCCentrePoint",
     {Gesture::At(3, 4), Gesture::Typed({"-2.5"})},
     ArcAt(3, 4, 2.5, 0, 360),
     "Pick Centre Point"},
    // Radius 0: the circle on the two points as diameter.
    {"two_points_radius_0",
     {PointAt(0, 0), PointAt(10, 0)},
     "mnuCTwoPoints",
     {Gesture::At(0, 0), Gesture::At(10, 0), Gesture::Typed({"0"})},
     ArcAt(5, 0, 5, 0, 360),
     "Pick First Point"},
    // The centre (5,5) is 5 * sqrt 2 from all three.
    {"three_points",
     {PointAt(0, 0), PointAt(10, 0), PointAt(0, 10)},
     "mnuCThreePoints",
     {Gesture::At(0, 0), Gesture::At(10, 0), Gesture::At(0, 10)},
     ArcAt(5, 5, 5 * std::sqrt(2.0), 0, 360),
     "Pick First Point"},
    // Radius 0: centred on the point, reaching the circle: 12 - 8.
    {"point_arc_radius_0",
     {PointAt(0, 0), ArcAt(12, 0, 8, 0, 360)},
     "mnuCPointArc",
     {Gesture::At(0, 0), Gesture::At(4, 0), Gesture::Typed({"0"})},
     ArcAt(0, 0, 4, 0, 360),
     "Pick Point"},
    // Radius 0: the gap 24 - 8 - 8 between the circles filled on their centre line.
    {"arc_arc_radius_0",
     {ArcAt(0, 0, 8, 0, 360), ArcAt(24, 0, 8, 0, 360)},
     "mnuCArcArc",
     {Gesture::At(0, 8), Gesture::At(24, 8), Gesture::Typed({"0"})},
     ArcAt(12, 0, 4, 0, 360),
     "Pick First Arc"},
    // Radius 0: centred on the arc's centre, touching the line.
    {"line_arc_radius_0",
     {kLineX, ArcAt(0, 6, 2, 0, 360)},
     "mnuCLineArc",
     {Gesture::At(5, 0), Gesture::At(0, 8), Gesture::Typed({"0"})},
     ArcAt(0, 6, 6, 0, 360),
     "Pick Line"},
    {"line_point_radius_0",
     {kLineX, PointAt(0, 2)},
     "mnuCLinePoint",
     {Gesture::At(5, 0), Gesture::At(0, 2), Gesture::Typed({"0"})},
     ArcAt(0, 2, 2, 0, 360),
     "Pick Line"},
    // An unreadable radius is reported and acts as 0, which here asks for the diameter circle.
    {"two_points_unreadable_radius_acts_as_0",
     {PointAt(0, 0), PointAt(10, 0)},
     "mnuCTwoPoints",
     {Gesture::At(0, 0), Gesture::At(10, 0), Gesture::Typed({"(("})},
     ArcAt(5, 0, 5, 0, 360),
     "Pick First Point"},
};

class CirclesAtOnce : public CircleCommandsTest, public ::testing::WithParamInterface<AtOnceCase> {};

TEST_P(CirclesAtOnce, MakesTheCircleAndWaitsForTheNextRound) {
  const AtOnceCase& c = GetParam();
  Draw(c.drawing);
  Menu(c.item);
  Perform(c.gestures);
  std::vector<Shape> expected = c.drawing;
  expected.push_back(c.made);
  EXPECT_SHAPES(Live(), expected);
  EXPECT_TRUE(Candidates().empty());
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), c.restartPrompt);
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0);
}

INSTANTIATE_TEST_SUITE_P(Circles, CirclesAtOnce, ::testing::ValuesIn(kAtOnceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Refusals and geometry errors ----

struct ErrorCase {
  const char* name;
  std::vector<Shape> drawing;
  const char* item;
  std::vector<Gesture> gestures;
  std::vector<std::string> boxes;  // every message box, in order
  const char* restartPrompt;
};

const ErrorCase kErrorCases[] = {
    {"centre_point_zero_radius",
     {PointAt(3, 4)},
     "mnuCCentrePoint",
     {Gesture::At(3, 4), Gesture::Typed({"0"})},
     {"Zero Radius not allowed"},
     "Pick Centre Point"},
    {"centre_point_radius_above_maximum",
     {PointAt(3, 4)},
     "mnuCCentrePoint",
     {Gesture::At(3, 4), Gesture::Typed({"100001"})},
     {"Radius Greater than Maximum Rad"},
     "Pick Centre Point"},
    {"centre_point_division_by_zero",
     {PointAt(3, 4)},
     "mnuCCentrePoint",
     {Gesture::At(3, 4), Gesture::Typed({"1/0"})},
     {"Division by zero", "Zero Radius not allowed"},
     "Pick Centre Point"},
    {"centre_point_unbalanced_brackets",
     {PointAt(3, 4)},
     "mnuCCentrePoint",
     {Gesture::At(3, 4), Gesture::Typed({"(("})},
     {"Invalid Math Function", "Zero Radius not allowed"},
     "Pick Centre Point"},
    {"centre_point_number_out_of_range",
     {PointAt(3, 4)},
     "mnuCCentrePoint",
     {Gesture::At(3, 4), Gesture::Typed({"1e999"})},
     {"Number outside Range", "Zero Radius not allowed"},
     "Pick Centre Point"},
    {"centre_point_empty_field",
     {PointAt(3, 4)},
     "mnuCCentrePoint",
     {Gesture::At(3, 4), Gesture::Typed({""})},
     {"Zero Radius not allowed"},
     "Pick Centre Point"},
    // Radius 4 < half of 10: the two circles of radius 4 round the points do not meet.
    {"two_points_radius_below_half_the_distance",
     {PointAt(0, 0), PointAt(10, 0)},
     "mnuCTwoPoints",
     {Gesture::At(0, 0), Gesture::At(10, 0), Gesture::Typed({"4"})},
     {"Circles not intersecting"},
     "Pick First Point"},
    {"two_points_the_same_point",
     {PointAt(0, 0), PointAt(10, 0)},
     "mnuCTwoPoints",
     {Gesture::At(0, 0), Gesture::At(0, 0), Gesture::Typed({"5"})},
     {"Concentric circles"},
     "Pick First Point"},
    {"two_points_the_same_point_radius_0",
     {PointAt(0, 0), PointAt(10, 0)},
     "mnuCTwoPoints",
     {Gesture::At(0, 0), Gesture::At(0, 0), Gesture::Typed({"0"})},
     {"Concentric circles"},
     "Pick First Point"},
    {"three_points_on_a_line",
     {PointAt(0, 0), PointAt(10, 0), PointAt(20, 0)},
     "mnuCThreePoints",
     {Gesture::At(0, 0), Gesture::At(10, 0), Gesture::At(20, 0)},
     {"Points make a Line"},
     "Pick First Point"},
    // A click far outside the drawing is taken as it is: the circle through (0,0), (10,0) and
    // (1e6,1e6) has a radius near 1e6.
    {"three_points_one_far_outside",
     {PointAt(0, 0), PointAt(10, 0), PointAt(0, 10)},
     "mnuCThreePoints",
     {Gesture::At(0, 0), Gesture::At(10, 0), Gesture::At(1e6, 1e6)},
     {"Radius Greater than Maximum Rad"},
     "Pick First Point"},
    // Circles (0,0) r 1 and (12,0) r 9 or 7 are apart.
    {"point_arc_out_of_reach",
     {PointAt(0, 0), ArcAt(12, 0, 8, 0, 360)},
     "mnuCPointArc",
     {Gesture::At(0, 0), Gesture::At(4, 0), Gesture::Typed({"1"})},
     {"Circles not intersecting"},
     "Pick Point"},
    // Centres 24 apart, offset circles of radius 10 and 6 at most.
    {"arc_arc_out_of_reach",
     {ArcAt(0, 0, 8, 0, 360), ArcAt(24, 0, 8, 0, 360)},
     "mnuCArcArc",
     {Gesture::At(0, 8), Gesture::At(24, 8), Gesture::Typed({"2"})},
     {"Circles not intersecting"},
     "Pick First Arc"},
    {"arc_arc_concentric",
     {ArcAt(0, 0, 8, 0, 360), ArcAt(0, 0, 3, 0, 360)},
     "mnuCArcArc",
     {Gesture::At(0, 8), Gesture::At(0, 3), Gesture::Typed({"2"})},
     {"Operation not possible"},
     "Pick First Arc"},
    {"arc_arc_concentric_radius_0",
     {ArcAt(0, 0, 8, 0, 360), ArcAt(0, 0, 3, 0, 360)},
     "mnuCArcArc",
     {Gesture::At(0, 8), Gesture::At(0, 3), Gesture::Typed({"0"})},
     {"Operation not possible"},
     "Pick First Arc"},
    {"line_line_parallel",
     {LineFrom(0, 0, 10, 0), LineFrom(0, 5, 10, 5)},
     "mnuCLineLine",
     {Gesture::At(5, 0), Gesture::At(5, 5), Gesture::Typed({"1"})},
     {"Parallel Lines"},
     "Pick First Line"},
    // The offset lines y = +-1 stay 5 or more from the centre (0,6), beyond radius 3 or 1.
    {"line_arc_out_of_reach",
     {kLineX, ArcAt(0, 6, 2, 0, 360)},
     "mnuCLineArc",
     {Gesture::At(5, 0), Gesture::At(0, 8), Gesture::Typed({"1"})},
     {"Line and Circle not intersecting"},
     "Pick Line"},
    {"line_point_out_of_reach",
     {kLineX, PointAt(0, 20)},
     "mnuCLinePoint",
     {Gesture::At(5, 0), Gesture::At(0, 20), Gesture::Typed({"5"})},
     {"Line and Circle not intersecting"},
     "Pick Line"},
    // Shrinking radius 5 by 5 leaves nothing.
    {"offset_greater_than_radius",
     {ArcAt(0, 0, 5, 0, 360)},
     "mnuCOffset",
     {Gesture::At(0, 5), Gesture::At(1, 0), Gesture::Typed({"5"})},
     {"Offset Greater than Radius"},
     "Pick Arc to Offset"},
    {"offset_above_maximum_radius",
     {ArcAt(0, 0, 5, 0, 360)},
     "mnuCOffset",
     {Gesture::At(0, 5), Gesture::At(9, 0), Gesture::Typed({"100000"})},
     {"Radius Greater than Maximum Rad"},
     "Pick Arc to Offset"},
};

class CircleErrors : public CircleCommandsTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CircleErrors, AreShownAndTheCommandStartsAgainWithNothingMade) {
  const ErrorCase& c = GetParam();
  Draw(c.drawing);
  const int count = ws.store.ElementCount;
  Menu(c.item);
  Perform(c.gestures);
  EXPECT_EQ(Boxes(), c.boxes);
  for (const ShownEvent& box : platform.Messages()) EXPECT_EQ(box.title, "Geometry Error");
  EXPECT_GE(platform.Beeps(), 1);
  EXPECT_SHAPES(Live(), c.drawing);
  EXPECT_TRUE(Candidates().empty());
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), c.restartPrompt);
  EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0);
  EXPECT_EQ(ws.store.ElementCount, count);
}

INSTANTIATE_TEST_SUITE_P(Circles, CircleErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Line Line takes no radius 0 and no unreadable one: a beep, the round is given up.
TEST_F(CircleCommandsTest, LineLineRefusesRadiusZeroWithABeep) {
  Draw({kLineX, kLineY});
  const std::vector<std::pair<std::string, std::vector<std::string>>> inputs = {
      {"0", {}}, {"", {}}, {"1/0", {"Division by zero"}}, {"((", {"Invalid Math Function"}},
      {"1e999", {"Number outside Range"}}};
  for (const auto& [text, boxes] : inputs) {
    platform.events.clear();
    Menu("mnuCLineLine");
    Click(6, 0);
    Click(0, 6);
    Values({text});
    EXPECT_EQ(Boxes(), boxes) << text;
    EXPECT_GE(platform.Beeps(), 1) << text;
    EXPECT_TRUE(Candidates().empty()) << text;
    EXPECT_EQ(Step(), 1) << text;
    EXPECT_EQ(Prompt(), "Pick First Line") << text;
  }
  EXPECT_SHAPES(Live(), kLineX, kLineY);
}

// ---- Flow: prompts, steps, Escape at every step ----

struct FlowStep {
  Gesture gesture;
  int step;
  const char* prompt;  // nullptr: not checked (a dialog is open)
};

struct FlowCase {
  const char* name;
  std::vector<Shape> drawing;
  const char* item;
  const char* firstPrompt;
  std::vector<FlowStep> steps;  // up to, not including, the gesture that completes the command
};

const FlowCase kFlowCases[] = {
    {"centre_point", {PointAt(3, 4)}, "mnuCCentrePoint", "Pick Centre Point", {{Gesture::At(3, 4), 0, nullptr}}},
    {"two_points",
     {PointAt(0, 0), PointAt(10, 0)},
     "mnuCTwoPoints",
     "Pick First Point",
     {{Gesture::At(0, 0), 2, "Pick Second Point"},
      {Gesture::At(10, 0), 0, nullptr},
      {Gesture::Typed({"13"}), 3, "Pick Arc Required"}}},
    {"three_points",
     {PointAt(0, 0), PointAt(10, 0), PointAt(0, 10)},
     "mnuCThreePoints",
     "Pick First Point",
     {{Gesture::At(0, 0), 2, "Pick Second Point"}, {Gesture::At(10, 0), 3, "Pick Last Point"}}},
    {"point_arc",
     {PointAt(0, 0), ArcAt(12, 0, 8, 0, 360)},
     "mnuCPointArc",
     "Pick Point",
     {{Gesture::At(0, 0), 2, "Pick Arc"}, {Gesture::At(4, 0), 0, nullptr}, {Gesture::Typed({"5"}), 3, "Pick Arc Required"}}},
    {"arc_arc",
     {ArcAt(0, 0, 8, 0, 360), ArcAt(24, 0, 8, 0, 360)},
     "mnuCArcArc",
     "Pick First Arc",
     {{Gesture::At(0, 8), 2, "Pick Second Arc"},
      {Gesture::At(24, 8), 0, nullptr},
      {Gesture::Typed({"5"}), 3, "Pick Arc Required"}}},
    {"line_line",
     {kLineX, kLineY},
     "mnuCLineLine",
     "Pick First Line",
     {{Gesture::At(6, 0), 2, "Pick Second Line"},
      {Gesture::At(0, 6), 0, nullptr},
      {Gesture::Typed({"2"}), 3, "Pick Arc Required"}}},
    {"line_arc",
     {kLineX, ArcAt(0, 6, 2, 0, 360)},
     "mnuCLineArc",
     "Pick Line",
     {{Gesture::At(5, 0), 2, "Pick Arc"}, {Gesture::At(0, 8), 0, nullptr}, {Gesture::Typed({"3"}), 3, "Pick Arc Required"}}},
    {"line_point",
     {kLineX, PointAt(0, 2)},
     "mnuCLinePoint",
     "Pick Line",
     {{Gesture::At(5, 0), 2, "Pick Point"}, {Gesture::At(0, 2), 0, nullptr}, {Gesture::Typed({"5"}), 3, "Pick Arc Required"}}},
    {"offset",
     {ArcAt(0, 0, 5, 0, 360)},
     "mnuCOffset",
     "Pick Arc to Offset",
     {{Gesture::At(0, 5), 2, "Indicate Offset Side"}, {Gesture::At(9, 0), 0, nullptr}}},
};

class CircleFlow : public CircleCommandsTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(CircleFlow, EachStepShowsItsPrompt) {
  const FlowCase& c = GetParam();
  Draw(c.drawing);
  Menu(c.item);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), c.firstPrompt);
  for (const FlowStep& step : c.steps) {
    Perform(step.gesture);
    EXPECT_EQ(Step(), step.step);
    if (step.prompt != nullptr) {
      EXPECT_EQ(Prompt(), step.prompt);
    }
    EXPECT_EQ(ws.command.dialog.has_value(), step.step == 0);
  }
  EXPECT_EQ(platform.Beeps(), 0);
}

TEST_P(CircleFlow, EscapeAtEveryStepLeavesTheDrawingAsItWas) {
  const FlowCase& c = GetParam();
  Draw(c.drawing);
  const int count = ws.store.ElementCount;
  for (std::size_t done = 0; done <= c.steps.size(); ++done) {
    Menu(c.item);
    for (std::size_t i = 0; i < done; ++i) Perform(c.steps[i].gesture);
    Key(key::kEscape);
    EXPECT_EQ(ws.command.CommandCode, 0) << done;
    EXPECT_EQ(Step(), 0) << done;
    EXPECT_EQ(Prompt(), "") << done;
    EXPECT_FALSE(ws.command.dialog.has_value()) << done;
    EXPECT_TRUE(Candidates().empty()) << done;
    EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0) << done;
    EXPECT_EQ(ws.store.ElementCount, count) << done;
    // Clicks do nothing until a command is chosen again.
    Click(0, 0);
    EXPECT_SHAPES(Live(), c.drawing);
  }
  EXPECT_EQ(platform.Beeps(), 0);
}

// The dialog's Cancel gives up the round: the command waits for its first pick again.
TEST_P(CircleFlow, CancellingTheDialogStartsTheRoundAgain) {
  const FlowCase& c = GetParam();
  Draw(c.drawing);
  Menu(c.item);
  for (const FlowStep& step : c.steps) {
    Perform(step.gesture);
    if (ws.command.dialog) break;
  }
  if (!ws.command.dialog) return;  // Three Points asks for no value
  engine->CloseDialog();
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), c.firstPrompt);
  EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0);
  EXPECT_TRUE(ws.command.points.empty());
  EXPECT_SHAPES(Live(), c.drawing);
}

INSTANTIATE_TEST_SUITE_P(Circles, CircleFlow, ::testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Picks that miss, hit the wrong kind, or hit deleted elements ----

struct WrongPickCase {
  const char* name;
  const char* item;
  std::vector<Gesture> before;  // the good picks first
  Gesture wrong;
  int step;  // kept
};

// Drawing: the X axis, a circle (0,6) r 2, a point (5,5).
const WrongPickCase kWrongPickCases[] = {
    {"line_line_first_on_an_arc", "mnuCLineLine", {}, Gesture::At(0, 8), 1},
    {"line_line_second_on_an_arc", "mnuCLineLine", {Gesture::At(5, 0)}, Gesture::At(0, 8), 2},
    {"line_line_first_on_nothing", "mnuCLineLine", {}, Gesture::At(20, 20), 1},
    {"line_arc_first_on_an_arc", "mnuCLineArc", {}, Gesture::At(0, 8), 1},
    {"line_arc_second_on_a_line", "mnuCLineArc", {Gesture::At(5, 0)}, Gesture::At(-5, 0), 2},
    {"line_arc_second_on_a_point", "mnuCLineArc", {Gesture::At(5, 0)}, Gesture::At(5, 5), 2},
    {"arc_arc_first_on_a_line", "mnuCArcArc", {}, Gesture::At(5, 0), 1},
    {"point_arc_second_on_a_line", "mnuCPointArc", {Gesture::At(5, 5)}, Gesture::At(-5, 0), 2},
    {"line_point_first_on_an_arc", "mnuCLinePoint", {}, Gesture::At(0, 8), 1},
    {"offset_on_a_line", "mnuCOffset", {}, Gesture::At(5, 0), 1},
    {"offset_far_outside_the_drawing", "mnuCOffset", {}, Gesture::At(1e7, -1e7), 1},
};

class CircleWrongPicks : public CircleCommandsTest, public ::testing::WithParamInterface<WrongPickCase> {};

TEST_P(CircleWrongPicks, BeepAndKeepTheStep) {
  const WrongPickCase& c = GetParam();
  // Two of each kind, so that every item of the menu is enabled.
  Draw({kLineX, ArcAt(0, 6, 2, 0, 360), PointAt(5, 5), LineFrom(30, 20, 35, 20), ArcAt(-30, 20, 1, 0, 360)});
  const std::vector<Shape> before = Live();
  Menu(c.item);
  Perform(c.before);
  ASSERT_EQ(Step(), c.step);
  const std::string prompt = Prompt();
  Perform(c.wrong);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Step(), c.step);
  EXPECT_EQ(Prompt(), prompt);
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_SHAPES(Live(), before);
}

INSTANTIATE_TEST_SUITE_P(Circles, CircleWrongPicks, ::testing::ValuesIn(kWrongPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CircleCommandsTest, ADeletedArcCannotBePicked) {
  Draw({kLineX, ArcAt(0, 6, 2, 0, 360), ArcAt(20, 0, 2, 0, 360)});
  Menu("mnuCDelete");
  Click(0, 8);
  Menu("mnuCLineArc");
  Click(5, 0);
  Click(0, 8);  // where the deleted circle was
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Step(), 2);
  Click(20, 2);
  EXPECT_TRUE(ws.command.dialog.has_value());
}

// ---- Fillets and undo ----

TEST_F(CircleCommandsTest, AFilletWithAutoTrimTrimsBothLinesAndUndoTakesItAllBack) {
  Draw({kLineX, kLineY});
  Menu("barToggle4");
  ASSERT_TRUE(ws.command.toggles.AutoTrim);
  Menu("mnuCLineLine");
  Click(6, 0);
  Click(0, 6);
  Values({"2"});
  Click(2 - std::sqrt(2.0), 2 - std::sqrt(2.0));  // the fillet centred (2,2)
  // The fillet touches the X axis at (2,0) and the Y axis at (0,2); each line keeps the part on
  // the side it was picked and now starts where the fillet touches it.
  EXPECT_SHAPES(Live(), LineFrom(2, 0, 10, 0), LineFrom(0, 2, 0, 10), ArcAt(2, 2, 2, 180, 270));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Prompt(), "Pick First Line");
  EXPECT_EQ(Step(), 1);

  Menu("cmdOops");
  EXPECT_SHAPES(Live(), kLineX, kLineY);
  EXPECT_EQ(ws.counts.ArcCount, 0);
  EXPECT_EQ(ws.counts.LineCount, 2);
  EXPECT_FALSE(ws.menus.Find("mnuCDelete")->Enabled());
  // Nothing is left to undo.
  Menu("cmdOops");
  EXPECT_SHAPES(Live(), kLineX, kLineY);
}

TEST_F(CircleCommandsTest, WithoutAutoTrimAFilletLeavesTheLinesAndUndoDeletesIt) {
  Draw({kLineX, kLineY});
  Menu("mnuCLineLine");
  Click(6, 0);
  Click(0, 6);
  Values({"2"});
  Click(2 - std::sqrt(2.0), 2 - std::sqrt(2.0));
  EXPECT_SHAPES(Live(), kLineX, kLineY, ArcAt(2, 2, 2, 180, 270));
  Key(key::kInsert);
  EXPECT_SHAPES(Live(), kLineX, kLineY);
}

// The point is no element to trim or restore, but the arc picked after it is both.
TEST_F(CircleCommandsTest, APointArcFilletWithAutoTrimIsUndoneToo) {
  const Shape halfCircle = ArcAt(12, 0, 8, 90, 270);  // the half of (12,0) r 8 facing the point
  Draw({PointAt(0, 0), halfCircle});
  Menu("barToggle4");
  Menu("mnuCPointArc");
  Click(0, 0);
  Click(4, 0);
  Values({"5"});
  Click(2.5, 5 - 2.5 * std::sqrt(3.0));  // the candidate centred (0,5)
  // It touches the half circle at 180 - g seen from (12,0); the half circle keeps the side of
  // that point on which it was picked (180 degrees).
  EXPECT_SHAPES(Live(), PointAt(0, 0), ArcAt(12, 0, 8, 180 - g, 270), ArcAt(0, 5, 5, 270, 360 - g));
  Menu("cmdOops");
  EXPECT_SHAPES(Live(), PointAt(0, 0), halfCircle);
}

// ---- Offset ----

struct OffsetCase {
  const char* name;
  Shape arc;
  Gesture side;
  const char* distance;
  bool copy;
  std::vector<Shape> expected;
};

const OffsetCase kOffsetCases[] = {
    {"copy_outwards", ArcAt(0, 0, 5, 0, 90), Gesture::At(9, 9), "2", true,
     {ArcAt(0, 0, 5, 0, 90), ArcAt(0, 0, 7, 0, 90)}},
    {"copy_inwards", ArcAt(0, 0, 5, 0, 90), Gesture::At(1, 1), "2", true,
     {ArcAt(0, 0, 5, 0, 90), ArcAt(0, 0, 3, 0, 90)}},
    {"negative_distance_is_its_size", ArcAt(0, 0, 5, 0, 90), Gesture::At(9, 9), "-2", true,
     {ArcAt(0, 0, 5, 0, 90), ArcAt(0, 0, 7, 0, 90)}},
    {"move_outwards", ArcAt(0, 0, 5, 0, 90), Gesture::At(9, 9), "2", false, {ArcAt(0, 0, 7, 0, 90)}},
    {"move_inwards", ArcAt(0, 0, 5, 0, 90), Gesture::At(1, 1), "4.5", false, {ArcAt(0, 0, 0.5, 0, 90)}},
};

class CircleOffset : public CircleCommandsTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(CircleOffset, GrowsOrShrinksTheRadiusTowardsTheSide) {
  const OffsetCase& c = GetParam();
  Add(c.arc);
  if (!c.copy) Menu("barToggle5");
  ASSERT_EQ(ws.command.toggles.CopyMode, c.copy);
  Menu("mnuCOffset");
  Click(5 * std::cos(std::numbers::pi / 4), 5 * std::sin(std::numbers::pi / 4));
  Perform(c.side);
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.dialog->caption, "Arc Offset");
  EXPECT_EQ(ws.command.dialog->fields[0].label, "Offset Distance");
  Values({c.distance});
  EXPECT_SHAPES(Live(), c.expected);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), "Pick Arc to Offset");
  EXPECT_EQ(ws.counts.ArcCount, static_cast<int>(c.expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Circles, CircleOffset, ::testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CircleCommandsTest, OffsetByZeroBeepsAndTheDialogOpensWithTheLastDistance) {
  Add(ArcAt(0, 0, 5, 0, 360));
  Menu("mnuCOffset");
  Click(0, 5);
  Click(9, 0);
  Values({"2.5"});
  Click(0, 5);
  Click(9, 0);
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.dialog->fields[0].text, "2.5");
  Values({"0"});
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_SHAPES(Live(), ArcAt(0, 0, 5, 0, 360), ArcAt(0, 0, 7.5, 0, 360));
  EXPECT_EQ(Step(), 1);
}

// ---- Centre Point's remembered radius ----

TEST_F(CircleCommandsTest, TheRadiusDialogOpensWithTheRadiusUsedLast) {
  Add(PointAt(3, 4));
  Menu("mnuCCentrePoint");
  Click(3, 4);
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.dialog->caption, "Arc");
  EXPECT_EQ(ws.command.dialog->fields[0].label, "Radius");
  Values({"-3*2"});
  Menu("mnuCTwoPoints");
  Click(3, 4);
  Click(0, 0);
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.dialog->fields[0].text, "6");
}

// ---- Circle Values ----

TEST_F(CircleCommandsTest, ValuesMakeArcsAndTheDialogStaysOpenWithRepeatLast) {
  Menu("mnuCValues");
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.dialog->caption, "Circle Values");
  EXPECT_EQ(Step(), 0);
  // Start 90, end 0: anticlockwise from 90 round to 360.
  Values({"0", "0", "10", "90", "0"});
  EXPECT_TRUE(ws.command.dialog.has_value());
  Values({"5", "-5", "2", "0", "360"});
  EXPECT_SHAPES(Live(), ArcAt(0, 0, 10, 90, 360), ArcAt(5, -5, 2, 0, 360));
  EXPECT_EQ(Step(), 0);

  Menu("mnuWRepeatLast");
  Values({"1", "1", "1", "-90", "90"});
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_SHAPES(Live(), ArcAt(0, 0, 10, 90, 360), ArcAt(5, -5, 2, 0, 360), ArcAt(1, 1, 1, 270, 450));
}

TEST_F(CircleCommandsTest, ValuesRefuseAZeroOrOversizeRadiusAndStayOpen) {
  Menu("mnuCValues");
  Values({"0", "0", "0", "0", "360"});
  Values({"0", "0", "100001", "0", "360"});
  Values({"0", "0", "1/0", "0", "360"});
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Zero Radius not allowed", "Radius Greater than Maximum Rad",
                                               "Division by zero", "Zero Radius not allowed"}));
  EXPECT_TRUE(Live().empty());
  EXPECT_TRUE(ws.command.dialog.has_value());
  // The dialog is still the one being answered: a click in the drawing is no pick.
  EXPECT_EQ(Step(), 0);
  const std::string status = platform.LastStatus();
  Click(3, 3);
  EXPECT_EQ(platform.LastStatus(), status);
  Values({"0", "0", "4", "0", "360"});
  EXPECT_SHAPES(Live(), ArcAt(0, 0, 4, 0, 360));
}

TEST_F(CircleCommandsTest, EscapeOrCancelClosesTheValuesDialogWithNothingMade) {
  Menu("mnuCValues");
  Key(key::kEscape);
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.CommandCode, 0);
  Menu("mnuCValues");
  engine->CloseDialog();
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Prompt(), "");
  Click(1, 1);
  EXPECT_TRUE(Live().empty());
}

// ---- Repeat Last off ----

TEST_F(CircleCommandsTest, WithoutRepeatLastACompletedOrCancelledRoundLeavesTheMachineIdle) {
  Draw({kLineX, kLineY});
  Menu("mnuWRepeatLast");
  Menu("mnuCLineLine");
  Click(6, 0);
  Click(0, 6);
  Values({"2"});
  Click(2 - std::sqrt(2.0), 2 - std::sqrt(2.0));
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(ws.command.CommandCode, command::kCircleLineLine);
  Click(6, 0);
  EXPECT_EQ(ws.command.firstPick, 0);

  Menu("mnuCLineLine");
  Click(6, 0);
  Click(0, 6);
  engine->CloseDialog();
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0);
  EXPECT_SHAPES(Live(), kLineX, kLineY, ArcAt(2, 2, 2, 180, 270));
}

// ---- Menu enabling ----

TEST_F(CircleCommandsTest, ItemsAreEnabledByWhatTheyPick) {
  const auto enabled = [&](const char* id) { return ws.menus.Find(id)->Enabled(); };
  EXPECT_TRUE(enabled("mnuCValues"));
  EXPECT_FALSE(enabled("mnuCCentrePoint"));
  Add(PointAt(0, 0));
  EXPECT_TRUE(enabled("mnuCCentrePoint"));
  EXPECT_FALSE(enabled("mnuCTwoPoints"));
  Add(PointAt(1, 0));
  EXPECT_TRUE(enabled("mnuCTwoPoints"));
  EXPECT_FALSE(enabled("mnuCThreePoints"));
  EXPECT_FALSE(enabled("mnuCLinePoint"));
  Add(kLineX);
  EXPECT_TRUE(enabled("mnuCThreePoints"));
  EXPECT_TRUE(enabled("mnuCLinePoint"));
  EXPECT_FALSE(enabled("mnuCLineLine"));
  EXPECT_FALSE(enabled("mnuCPointArc"));
  EXPECT_FALSE(enabled("mnuCOffset"));
  Add(ArcAt(0, 6, 2, 0, 360));
  EXPECT_TRUE(enabled("mnuCPointArc"));
  EXPECT_TRUE(enabled("mnuCOffset"));
  EXPECT_TRUE(enabled("mnuCLineArc"));
  EXPECT_FALSE(enabled("mnuCArcArc"));
  Add(kLineY);
  EXPECT_TRUE(enabled("mnuCLineLine"));
  Add(ArcAt(9, 9, 1, 0, 360));
  EXPECT_TRUE(enabled("mnuCArcArc"));
}

}  // namespace
}  // namespace nvx::test
