// The element and point pickers: tolerances, skip rules, tie rules, snaps, and the snap grid.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "display/SurfaceSet.h"
#include "interaction/CommandCodes.h"
#include "interaction/Picking.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr int kHiddenLayer = 3;
constexpr int kNone = -1;
constexpr int kOrigin = -2;  // expected: the origin snap, one past the last element

// An element of a test drawing. Every drawing is picked with a pick radius of 1.
struct Shape {
  int type = element_type::kLine;
  std::array<double, 6> P{};
  int layer = 0;
  int colour = 1;
  int tag = 0;
  std::string text;
};

Shape Make(int type, std::array<double, 6> P) {
  Shape s;
  s.type = type;
  s.P = P;
  return s;
}
Shape Line(double x1, double y1, double z1, double x2, double y2, double z2) {
  return Make(element_type::kLine, {x1, y1, z1, x2, y2, z2});
}
Shape Arc(double cx, double cy, double cz, double r, double start, double end) {
  return Make(element_type::kArc, {cx, cy, cz, r, start, end});
}
Shape Point(double x, double y, double z) { return Make(element_type::kPoint, {x, y, z, 0, 0, 0}); }
Shape HandLine(double x1, double y1, double z, double x2, double y2, double halfWidth) {
  return Make(element_type::kHandLine, {x1, y1, z, x2, y2, halfWidth});
}
// A linear dimension between (x1, y1) and (x2, y2), its label above them.
Shape Dimension(double x1, double y1, double x2, double y2) {
  return Make(element_type::kDimension, {x1, y1, x2, y2, (x1 + x2) / 2, y1 + 3});
}
Shape Text(double x, double y, double height, std::string text) {
  Shape s = Make(element_type::kText, {x, y, height, 0, 0, 0});
  s.text = std::move(text);
  return s;
}
Shape With(Shape s, int layer, int colour, int tag) {
  s.layer = layer;
  s.colour = colour;
  s.tag = tag;
  return s;
}
Shape Typed(Shape s, int type) {
  s.type = type;
  return s;
}

class PickingTest : public ::testing::Test {
 protected:
  PickingTest() {
    ws.messages.SetFirstDefaults();
    ws.views[0].pickRadius = 1;
    ws.layers.LayerVisible[kHiddenLayer] = false;
    // Start-up leaves the scratch slots empty; a fresh store would hold points at the origin.
    for (int slot = 1; slot <= kScratchSlots; ++slot) ws.store[slot].code = EncodeCode(element_type::kEmpty, 0);
  }

  int Add(const Shape& s) {
    NewSlot(ws);
    ElementBuffer& e = ws.CurrentElement;
    e = ElementBuffer{};
    e.type = s.type;
    e.layer = s.layer;
    e.colour = s.colour;
    e.tag = s.tag;
    for (std::size_t k = 0; k < 6; ++k) e.P[k + 1] = s.P[k];
    e.text = s.text;
    SaveElem(ws, ws.store.ElementCount);
    return ws.store.ElementCount;
  }
  void AddAll(const std::vector<Shape>& drawing) {
    for (const Shape& s : drawing) Add(s);
  }
  void At(double x, double y) {
    ws.command.cursorX = x;
    ws.command.cursorY = y;
  }
  void Rotate(double xDegrees, double yDegrees) {
    ws.views[0].Xangle = ws.views.currentXangle = xDegrees * kDegree;
    ws.views[0].Yangle = ws.views.currentYangle = yDegrees * kDegree;
  }
  // The slot of the n-th element of the drawing (from 0), or the marker values as they are.
  int SlotOf(int n) const {
    if (n == kNone) return -1;
    if (n == kOrigin) return ws.store.ElementCount + 1;
    return kFirstDrawingSlot + n;
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

void ExpectPoint(const PickPoint3& actual, const PickPoint3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what << " y";
  EXPECT_NEAR(actual.z, expected.z, 1e-9) << what << " z";
}

// One pick: the drawing, the cursor, the command and the midpoint toggle; the element found
// (its place in the drawing) and the snap point.
struct PickCase {
  const char* name;
  std::vector<Shape> drawing;
  double x, y;
  int command;
  bool midpoint;
  int expected;
  PickPoint3 snap;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

const Shape kAcross = Line(-10, 0, 0, 10, 0, 0);
const Shape kUpright = Line(0, -10, 0, 0, 10, 0);
const Shape kBase = Line(0, 0, 0, 10, 0, 4);

// Cursor (0.2, 0.6) over the crossing lines: on the across line the projection lies
// 10 - sqrt(9.8^2 + 0.6^2) = 0.18 from its right end, about 0.6 from the cursor; on the
// upright line 10 - sqrt(0.2^2 + 9.4^2) from its top end, about 0.2 away. At (0.5, 0.5) the
// two are mirror images and tie.
const PickCase kElementCases[] = {
    {"crossing_lines_nearer_projection_wins", {kAcross, kUpright}, 0.2, 0.6, 0, false, 1, {0, 10, 0}},
    {"crossing_lines_in_other_order", {kUpright, kAcross}, 0.2, 0.6, 0, false, 0, {0, 10, 0}},
    {"tie_goes_to_the_later_upright", {kAcross, kUpright}, 0.5, 0.5, 0, false, 1, {0, 10, 0}},
    {"tie_goes_to_the_later_across", {kUpright, kAcross}, 0.5, 0.5, 0, false, 1, {10, 0, 0}},
    {"far_from_everything_gives_cursor", {kAcross, Arc(0, 0, 5, 10, 0, 360)}, 500, -300, 0, false, kNone,
     {500, -300, 0}},
    // The crossing with the tolerance circle nearer the middle, x = 10.5 - sqrt(0.75), is on
    // the line; beyond the end the nearer crossing is x = 11.2 - sqrt(0.99) > 10.
    {"line_end_reached_through_tolerance_circle", {kBase}, 10.5, 0.5, 0, false, 0, {10, 0, 4}},
    {"line_end_missed_beyond_it", {kBase}, 11.2, 0.1, 0, false, kNone, {11.2, 0.1, 0}},
    // A line missing the circle by less than the geometric tolerance (0.0002) touches it.
    {"line_touching_tolerance_circle", {kBase}, 5, 1.0001, 0, false, 0, {0, 0, 0}},
    {"line_beyond_tolerance_circle", {kBase}, 5, 1.001, 0, false, kNone, {5, 1.001, 0}},
    // delta = atan(1/10) = 5.71 degrees widens the 30..90 arc down to 24.29 degrees.
    {"arc_found_within_angular_margin",
     {Arc(0, 0, 0, 10, 30, 90)}, 10 * std::cos(25 * kDegree), 10 * std::sin(25 * kDegree), 0, false, 0,
     {10 * std::cos(30 * kDegree), 10 * std::sin(30 * kDegree), 0}},
    {"arc_missed_beyond_angular_margin",
     {Arc(0, 0, 0, 10, 30, 90)}, 10 * std::cos(24 * kDegree), 10 * std::sin(24 * kDegree), 0, false, kNone,
     {10 * std::cos(24 * kDegree), 10 * std::sin(24 * kDegree), 0}},
    {"arc_near_start_snaps_start", {Arc(0, 0, 2, 10, 0, 90)}, 10.5 * std::cos(40 * kDegree),
     10.5 * std::sin(40 * kDegree), 0, false, 0, {10, 0, 2}},
    {"arc_near_end_snaps_end", {Arc(0, 0, 2, 10, 0, 90)}, 10.5 * std::cos(80 * kDegree),
     10.5 * std::sin(80 * kDegree), 0, false, 0, {0, 10, 2}},
    {"arc_ring_missed_outside_tolerance", {Arc(0, 0, 2, 10, 0, 90)}, 11.1 * std::cos(45 * kDegree),
     11.1 * std::sin(45 * kDegree), 0, false, kNone,
     {11.1 * std::cos(45 * kDegree), 11.1 * std::sin(45 * kDegree), 0}},
    {"hand_line_end_keeps_start_z", {HandLine(0, 0, 2, 10, 0, 0.5)}, 9, 0.5, 0, false, 0, {10, 0, 2}},
    // Elements that are never picked, whatever the command.
    {"hidden_layer_never_picked", {With(kBase, kHiddenLayer, 1, 0)}, 9, 0.5, 0, false, kNone, {9, 0.5, 0}},
    {"deleted_never_picked", {Typed(kBase, DeletedType(element_type::kLine))}, 9, 0.5, command::kDeleteElements,
     false, kNone, {9, 0.5, 0}},
    {"plate_outline_colour_never_picked", {With(kBase, 0, 22, 0)}, 9, 0.5, 0, false, kNone, {9, 0.5, 0}},
    {"points_never_element_picked", {Point(9, 0.5, 0)}, 9, 0.5, 0, false, kNone, {9, 0.5, 0}},
    // Chain commands find only members of a chain or group.
    {"chain_command_skips_free_element", {kBase}, 9, 0.5, command::kDeleteChain, false, kNone, {9, 0.5, 0}},
    {"chain_command_finds_chain_member", {With(kBase, 0, 1, 2)}, 9, 0.5, command::kDeleteChain, false, 0,
     {10, 0, 4}},
    {"chain_command_finds_group_member", {With(kBase, 0, 1, -4)}, 9, 0.5, command::kReverseChain, false, 0,
     {10, 0, 4}},
    // Annotations: a linear dimension is picked as the line between its measured points.
    {"dimension_skipped_by_constructions", {Dimension(0, 0, 10, 0)}, 9, 0.5, command::kEndPoint, false, kNone,
     {9, 0.5, 0}},
    {"dimension_found_by_delete_elements", {Dimension(0, 0, 10, 0)}, 9, 0.5, command::kDeleteElements, false, 0,
     {10, 0, 0}},
    {"dimension_found_by_change_colour", {Dimension(0, 0, 10, 0)}, 9, 0.5, command::kChangeColour, false, 0,
     {10, 0, 0}},
    {"dimension_skipped_while_chaining", {Dimension(0, 0, 10, 0)}, 9, 0.5, command::kChain, false, kNone,
     {9, 0.5, 0}},
    {"hatch_found_by_hatch_to_lines", {Typed(kBase, element_type::kHatch)}, 9, 0.5, command::kHatchToLines, false, 0,
     {10, 0, 4}},
    {"hatch_skipped_by_constructions", {Typed(kBase, element_type::kHatch)}, 9, 0.5, command::kTrim, false, kNone,
     {9, 0.5, 0}},
    // No surface: "ABCD" at height 10 is estimated 24 x 10 pixels, 12 x 5 units at scale 2.
    {"text_found_inside_its_box", {Text(10, 10, 10, "ABCD")}, 21.9, 14.9, 0, false, 0, {10, 10, 0}},
    {"text_missed_right_of_its_box", {Text(10, 10, 10, "ABCD")}, 22.1, 12, 0, false, kNone, {22.1, 12, 0}},
    {"text_missed_below_its_anchor", {Text(10, 10, 10, "ABCD")}, 12, 9.9, 0, false, kNone, {12, 9.9, 0}},
    {"text_skipped_while_chaining", {Text(10, 10, 10, "ABCD")}, 12, 12, command::kChain, false, kNone, {12, 12, 0}},
    // The midpoint toggle, and the commands that keep the nearer end regardless.
    {"midpoint_of_line", {kBase}, 9, 0.5, 0, true, 0, {5, 0, 2}},
    {"midpoint_of_hand_line_at_start_z", {HandLine(0, 0, 2, 10, 0, 0.5)}, 9, 0.5, 0, true, 0, {5, 0, 2}},
    {"midpoint_of_arc_at_centre_z", {Arc(0, 0, 3, 10, 0, 90)}, 10.5 * std::cos(80 * kDegree),
     10.5 * std::sin(80 * kDegree), 0, true, 0, {10 * std::cos(45 * kDegree), 10 * std::sin(45 * kDegree), 3}},
    {"trim_keeps_nearer_end", {kBase}, 9, 0.5, command::kTrim, true, 0, {10, 0, 4}},
    {"line_offset_keeps_nearer_end", {kBase}, 9, 0.5, command::kLineOffset, true, 0, {10, 0, 4}},
    {"chain_keeps_nearer_end", {kBase}, 9, 0.5, command::kChain, true, 0, {10, 0, 4}},
    {"analyse_keeps_nearer_end", {kBase}, 9, 0.5, command::kAnalyse, true, 0, {10, 0, 4}},
};

class PickElementCases : public PickingTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickElementCases, FindsElementAndSnap) {
  const PickCase& c = GetParam();
  AddAll(c.drawing);
  At(c.x, c.y);
  ws.command.CommandCode = c.command;
  ws.command.toggles.SnapToMidpoint = c.midpoint;
  const PickResult r = PickElement(ws);
  EXPECT_EQ(r.element, SlotOf(c.expected));
  ExpectPoint(r.snap, c.snap, "snap");
}

INSTANTIATE_TEST_SUITE_P(Picks, PickElementCases, ::testing::ValuesIn(kElementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Square of half-width 1 around the cursor; the origin snaps only in the plan view and only
// when no point element is near; endpoints only with the midpoint toggle off.
const PickCase kPointCases[] = {
    {"point_in_square_corner_outside_circle", {Point(50.9, 50.9, 7)}, 50, 50, 0, false, 0, {50.9, 50.9, 7}},
    {"point_outside_square", {Point(51.1, 50, 0)}, 50, 50, 0, false, kNone, {50, 50, 0}},
    {"nearer_point_wins", {Point(50.5, 50, 1), Point(50, 50.3, 2)}, 50, 50, 0, false, 1, {50, 50.3, 2}},
    {"tie_keeps_first_point", {Point(50.5, 50, 1), Point(50, 50.5, 2)}, 50, 50, 0, false, 0, {50.5, 50, 1}},
    {"point_on_hidden_layer_left_to_element_pick", {With(Point(50.2, 50, 0), kHiddenLayer, 1, 0)}, 50, 50, 0, false,
     kNone, {50, 50, 0}},
    {"origin_snap", {Line(100, 100, 0, 200, 100, 0)}, 0.3, -0.4, 0, false, kOrigin, {0, 0, 0}},
    {"point_beats_nearer_origin", {Point(0.9, 0, 3)}, 0.1, 0, 0, false, 0, {0.9, 0, 3}},
    // The endpoint is 0.42 away, the origin 0.28: any endpoint replaces the origin.
    {"endpoint_beats_nearer_origin", {Line(0.5, 0.5, 0, 20, 20, 0)}, 0.2, 0.2, 0, false, 0, {0.5, 0.5, 0}},
    {"point_beats_nearer_endpoint", {Point(50.8, 50, 0), Line(50.1, 50, 0, 60, 60, 0)}, 50, 50, 0, false, 0,
     {50.8, 50, 0}},
    {"nearer_end_of_short_line", {Line(50.5, 50, 1, 50, 50.3, 2)}, 50, 50, 0, false, 0, {50, 50.3, 2}},
    {"arc_end_at_centre_z", {Arc(40, 50, 6, 10, 0, 90)}, 50.3, 50.4, 0, false, 0, {50, 50, 6}},
    {"hand_line_end_at_start_z", {HandLine(40, 50, 2, 50, 50, 0.5)}, 49.8, 50.1, 0, false, 0, {50, 50, 2}},
    {"endpoint_on_hidden_layer_ignored", {With(Line(40, 50, 0, 50, 50, 0), kHiddenLayer, 1, 0)}, 50.8, 50.8, 0,
     false, kNone, {50.8, 50.8, 0}},
    // Diagonally beyond the line's end: the endpoint square reaches it, the element pick not
    // (its nearer crossing x = 50.8 - 0.6 lies past the end).
    {"endpoint_found_beyond_line", {Line(40, 50, 0, 50, 50, 0)}, 50.8, 50.8, 0, false, 0, {50, 50, 0}},
    {"no_endpoint_snap_while_chaining", {Line(40, 50, 0, 50, 50, 0)}, 50.8, 50.8, command::kChain, false, kNone,
     {50.8, 50.8, 0}},
    {"no_origin_snap_under_analyse", {}, 0.3, 0.3, command::kAnalyse, false, kNone, {0.3, 0.3, 0}},
    {"no_origin_snap_under_chain_commands", {}, 0.3, 0.3, command::kOffsetChain, false, kNone, {0.3, 0.3, 0}},
    // With the toggle on, endpoints are not snapped at all: the element pick gives the middle.
    {"midpoint_toggle_takes_line_middle", {Line(40, 50, 0, 50, 50, 4)}, 49.8, 50.2, 0, true, 0, {45, 50, 2}},
    {"trim_keeps_nearer_end_with_midpoint_toggle", {Line(40, 50, 0, 50, 50, 4)}, 49.8, 50.2, command::kTrim, true,
     0, {50, 50, 4}},
    {"far_away_gives_cursor_at_z_0", {Point(10, 10, 5), Line(0, 0, 3, 10, 0, 3)}, 500, -300, 0, false, kNone,
     {500, -300, 0}},
};

class PickPointCases : public PickingTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickPointCases, FindsPoint) {
  const PickCase& c = GetParam();
  AddAll(c.drawing);
  At(c.x, c.y);
  ws.command.CommandCode = c.command;
  ws.command.toggles.SnapToMidpoint = c.midpoint;
  const PickResult r = PickPoint(ws);
  EXPECT_EQ(r.element, SlotOf(c.expected));
  ExpectPoint(r.snap, c.snap, "snap");
}

INSTANTIATE_TEST_SUITE_P(Picks, PickPointCases, ::testing::ValuesIn(kPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickingTest, FullCircleIsFoundAtAnyAngle) {
  Add(Arc(20, 30, 5, 10, 0, 360));
  for (const double degrees : {0.0, 45.0, 179.0, 181.0, 270.0, 359.5}) {
    SCOPED_TRACE(degrees);
    const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
    At(20 + 10.4 * c, 30 + 10.4 * s);
    const PickResult r = PickElement(ws);
    ASSERT_EQ(r.element, kFirstDrawingSlot);
    EXPECT_NEAR(r.projectionX, 20 + 10 * c, 1e-9);
    EXPECT_NEAR(r.projectionY, 30 + 10 * s, 1e-9);
    // Past half way round the circle is nearer its end angle.
    EXPECT_EQ(r.radius, degrees > 180 ? -10 : 10);
    ExpectPoint(r.snap, {30, 30, 5}, "snap");
  }
}

TEST_F(PickingTest, ArcAcrossZeroIsFoundAfterATurnWithItsRecordExchanged) {
  // 300..420 degrees: at 30 degrees the cursor angle lies outside 300..420 until it is raised
  // to 390, which is 30 short of the end and 90 past the start.
  Add(Arc(0, 0, 1, 10, 300, 420));
  At(10.2 * std::cos(30 * kDegree), 10.2 * std::sin(30 * kDegree));
  const PickResult r = PickElement(ws);
  ASSERT_EQ(r.element, kFirstDrawingSlot);
  EXPECT_EQ(r.radius, -10);
  EXPECT_EQ(r.start, 420);
  EXPECT_EQ(r.end, 300);
  ExpectPoint(r.snap, {5, 10 * std::sin(60 * kDegree), 1}, "snap");
  ExpectPoint(r.other, {5, -10 * std::sin(60 * kDegree), 1}, "other");
  EXPECT_NEAR(r.projectionX, 10 * std::cos(30 * kDegree), 1e-9);
  EXPECT_NEAR(r.projectionY, 5, 1e-9);

  At(10.2 * std::cos(200 * kDegree), 10.2 * std::sin(200 * kDegree));
  EXPECT_EQ(PickElement(ws).element, -1) << "200 degrees lies outside the arc on both turns";
}

TEST_F(PickingTest, ArcNearItsStartKeepsItsRecord) {
  Add(Arc(0, 0, 2, 10, 0, 90));
  At(10.5 * std::cos(40 * kDegree), 10.5 * std::sin(40 * kDegree));
  const PickResult r = PickElement(ws);
  EXPECT_EQ(r.radius, 10);
  EXPECT_EQ(r.start, 0);
  EXPECT_EQ(r.end, 90);
  ExpectPoint(r.other, {0, 10, 2}, "other");
}

TEST_F(PickingTest, LinePickGivesFarEndProjectionAndCrossing) {
  Add(Line(0, 0, 1, 10, 0, 4));
  At(10.5, 0.5);
  const PickResult r = PickElement(ws);
  ASSERT_EQ(r.element, kFirstDrawingSlot);
  ExpectPoint(r.other, {0, 0, 1}, "other");
  // The projection lies as far from the snap end as the cursor: sqrt(0.5^2 + 0.5^2).
  EXPECT_NEAR(r.projectionX, 10 - std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(r.projectionY, 0, 1e-9);
  // Tolerance circle around (10.5, 0.5) meets y = 0 at 10.5 -+ sqrt(0.75); the crossing
  // nearer the line's middle is kept.
  EXPECT_NEAR(r.crossingX, 10.5 - std::sqrt(0.75), 1e-9);
  EXPECT_NEAR(r.crossingY, 0, 1e-9);
}

TEST_F(PickingTest, PickLoadsElementAndKeepsProjection) {
  Add(kAcross);
  Add(kUpright);
  At(0.2, 0.6);
  PickElement(ws);
  EXPECT_EQ(ws.CurrentElement.type, element_type::kLine);
  EXPECT_EQ(ws.CurrentElement.P[2], -10) << "the upright line is loaded";
  EXPECT_NEAR(ws.command.lastProjectionX, 0, 1e-9);
  EXPECT_NEAR(ws.command.lastProjectionY, 10 - std::sqrt(0.2 * 0.2 + 9.4 * 9.4), 1e-9);

  At(300, 400);
  PickElement(ws);
  EXPECT_EQ(ws.command.lastProjectionX, 300) << "nothing found: the cursor is the projection";
  EXPECT_EQ(ws.command.lastProjectionY, 400);
}

TEST_F(PickingTest, ShownCandidatesArePickedOnlyInTheirSlots) {
  const int drawn = Add(kBase);
  // A candidate line on the highlight layer in scratch slot 2, farther from the cursor than
  // the drawing's line.
  ElementRecord& slot = ws.store[2];
  slot.code = EncodeCode(element_type::kLine, kHighlightLayer);
  slot.P = {0, 0, 0.9, 0, 10, 0.9, 0};
  At(5, 0.3);

  ws.command.candidatesShown = true;
  ws.command.CandidateCount = 1;
  EXPECT_EQ(PickElement(ws).element, 2);

  ws.command.candidatesShown = false;
  EXPECT_EQ(PickElement(ws).element, drawn);
}

TEST_F(PickingTest, OfferedBranchesAreThePickableElements) {
  const int chained = Add(With(kBase, 0, 1, 5));
  const int free = Add(Line(0, 0.2, 0, 10, 0.2, 0));
  const int unlisted = Add(Line(0, 0.4, 0, 10, 0.4, 0));
  At(5, 0.4);
  PickContext context;
  context.chain.offeringBranches = true;
  context.chain.branches = {chained, free};
  EXPECT_EQ(PickElement(ws, context).element, free) << "a chained branch is skipped; the nearer line is not listed";

  context.chain.groupToChain = true;
  EXPECT_EQ(PickElement(ws, context).element, free) << "the free line is nearer than the chained one";
  context.chain.branches = {chained};
  EXPECT_EQ(PickElement(ws, context).element, chained) << "Group to Chain may offer chained elements";
  EXPECT_EQ(PickElement(ws).element, unlisted) << "without the scope the line under the cursor";
}

TEST_F(PickingTest, ChainBeingBuiltSkipsAnnotations) {
  Add(Text(10, 10, 10, "ABCD"));
  At(12, 12);
  PickContext context;
  ws.command.CommandCode = command::kChangeColour;
  EXPECT_EQ(PickElement(ws, context).element, kFirstDrawingSlot);
  context.chain.building = true;
  ws.command.CommandCode = command::kEndPoint;
  EXPECT_EQ(PickElement(ws, context).element, -1);
  ws.command.CommandCode = command::kChangeColour;
  EXPECT_EQ(PickElement(ws, context).element, kFirstDrawingSlot) << "Change Colour lifts the type rules";
}

TEST_F(PickingTest, SecondDimensionKindIsNotPickedYet) {
  Add(Typed(Dimension(0, 0, 10, 0), element_type::kDimension2));
  At(9, 0.5);
  ws.command.CommandCode = command::kDeleteElements;
  EXPECT_EQ(PickElement(ws).element, -1);
}

// Measures every text 40 x 20 pixels, unlike the estimate.
class WideTextSurface : public test::RecordingSurface {
 public:
  WideTextSurface() : RecordingSurface(800, 600) {}
  TextSize TextExtent(const std::string&, const FontSpec&) override { return {40, 20}; }
};

TEST_F(PickingTest, TextBoxIsMeasuredOnViewportZerosSurface) {
  Add(Text(10, 10, 10, "ABCD"));
  WideTextSurface surface;
  SurfaceSet surfaces;
  surfaces.Attach(0, &surface);
  PickContext context;
  context.surfaces = &surfaces;
  // Measured: 40 x 20 pixels at scale 2 are 20 x 10 units; estimated only 12 x 5.
  At(29, 19);
  EXPECT_EQ(PickElement(ws, context).element, kFirstDrawingSlot);
  EXPECT_EQ(PickElement(ws).element, -1);
}

TEST_F(PickingTest, RotatedViewProjectsPointsAndWidensTheSquare) {
  Rotate(0, 90);  // the ZX view: x across, z up
  Add(Point(6.2, 100, 7));
  At(5, 7);  // 1.2 across: inside 1.4 times the pick radius
  const PickResult r = PickPoint(ws);
  EXPECT_EQ(r.element, kFirstDrawingSlot);
  ExpectPoint(r.snap, {6.2, 100, 7}, "snap");

  Rotate(0, 0);
  EXPECT_EQ(PickPoint(ws).element, -1) << "in the plan view the point is 93 away";
}

TEST_F(PickingTest, RotatedViewProjectsLinesAndWidensTheTolerance) {
  Rotate(0, 90);
  Add(Line(0, 50, 3, 10, 50, 3));  // seen at height 3
  At(5, 4.2);
  const PickResult r = PickElement(ws);
  ASSERT_EQ(r.element, kFirstDrawingSlot);
  ExpectPoint(r.snap, {0, 50, 3}, "snap");  // both ends equally far: the start
}

TEST_F(PickingTest, RotatedViewHasNoOriginOrEndpointSnap) {
  Rotate(315, 60);
  At(0.3, 0.3);
  const PickResult r = PickPoint(ws);
  EXPECT_EQ(r.element, -1);
  ExpectPoint(r.snap, {0.3, 0.3, 0}, "snap");
}

TEST_F(PickingTest, PointPickLoadsThePoint) {
  Add(Point(50.5, 50, 1));
  At(50, 50);
  PickPoint(ws);
  EXPECT_EQ(ws.CurrentElement.type, element_type::kPoint);
  EXPECT_EQ(ws.CurrentElement.P[1], 50.5);
  EXPECT_EQ(ws.command.lastProjectionX, 50.5);
}

struct GridCase {
  const char* name;
  double grid, x, y, snappedX, snappedY;
};

// x' = floor((x + g/2) / g) * g: the nearest grid line, a point half way going up.
const GridCase kGridCases[] = {
    {"snaps_to_nearest", 5, 7.4, -2.4, 5, 0},
    {"negative_side", 5, -2.6, -7.6, -5, -10},
    {"half_way_goes_up", 5, 2.5, -2.5, 5, 0},
    {"fine_grid", 0.25, 1.13, 1.12, 1.25, 1.0},
    {"guide_grid_does_not_snap", -5, 7.4, -2.4, 7.4, -2.4},
    {"off_does_not_snap", 0, 7.4, -2.4, 7.4, -2.4},
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class SnapToGridCases : public PickingTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(SnapToGridCases, Snaps) {
  const GridCase& c = GetParam();
  ws.views.gridValue = c.grid;
  const Point2 p = SnapToGrid(ws, c.x, c.y);
  EXPECT_DOUBLE_EQ(p.x, c.snappedX);
  EXPECT_DOUBLE_EQ(p.y, c.snappedY);
}

INSTANTIATE_TEST_SUITE_P(Grid, SnapToGridCases, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nvx
