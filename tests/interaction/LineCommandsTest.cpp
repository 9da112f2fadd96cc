// The Lines menu driven through the command machine: lines by points and angles, tangents
// (chosen from candidates), rectangles, horizontals, verticals, perpendiculars, offsets,
// chamfers and polylines from typed values; wrong picks, geometry errors, bad values, Escape.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "CommandFixture.h"
#include "core/ElementStore.h"
#include "geometry/DeleteElements.h"
#include "interaction/CommandCodes.h"

namespace nvx::test {
namespace {

const double kRoot3 = std::sqrt(3.0);
const double kH = 2.5 * kRoot3;  // 4.33: the long leg of a 30-60-90 triangle of hypotenuse 5

// A point of the circle (cx, cy) r at `degrees`.
Gesture OnCircle(double cx, double cy, double r, double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return Gesture::At(cx + r * std::cos(radians), cy + r * std::sin(radians));
}

Shape LineWithZ(double x1, double y1, double z1, double x2, double y2, double z2) {
  return {element_type::kLine, {x1, y1, z1, x2, y2, z2}};
}

const Shape kCircle5 = ArcAt(0, 0, 5, 0, 360);  // centre (0,0), radius 5
const Shape kBase = LineFrom(0, 0, 10, 0);       // along the X axis
const Shape kUp = LineFrom(10, 0, 10, 10);       // meeting it at (10,0)
const Shape kAcross = LineFrom(0, 5, 20, 5);     // crossing kUp at (10,5)

// The four sides of the rectangle (x0,y0)-(x1,y1) anticlockwise from the bottom one.
std::vector<Shape> Rectangle(double x0, double y0, double x1, double y1) {
  return {LineFrom(x0, y0, x1, y0), LineFrom(x1, y0, x1, y1), LineFrom(x1, y1, x0, y1), LineFrom(x0, y1, x0, y0)};
}

// Test cases print as their names in the test output.
template <typename Case>
  requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class LineCommandsTest : public CommandFixture {};

// ---- One run of a command: what it makes, offers, says and where it stops ----

void OfferBothArcAngleLines(Workspace& ws) { ws.options.SelectArcAngle = 1; }

const CommandRun kLineCases[] = {
    // ---- Point Point ----
    {.name = "point_point_second_pick",
     .drawing = {PointAt(2, 3, 4)},
     .item = "mnuLPointPoint",
     .gestures = {Gesture::At(2.3, 3.2)},
     .prompt = "Pick Second Point",
     .step = 2},
    // A point element (with its z), then the end of a line.
    {.name = "point_point_snaps_to_points_and_ends",
     .drawing = {PointAt(2, 3, 4), LineFrom(10, 0, 20, 0)},
     .item = "mnuLPointPoint",
     .gestures = {Gesture::At(2.3, 3.2), Gesture::At(9.6, 0.5)},
     .made = {LineWithZ(2, 3, 4, 10, 0, 0)},
     .prompt = "Pick First Point",
     .step = 1},
    // The origin snap, then the cursor where nothing is near.
    {.name = "point_point_from_the_origin_to_the_cursor",
     .item = "mnuLPointPoint",
     .gestures = {Gesture::At(0.3, -0.2), Gesture::At(7.25, 3.5)},
     .made = {LineFrom(0, 0, 7.25, 3.5)},
     .prompt = "Pick First Point",
     .step = 1},
    {.name = "point_point_the_same_point_twice",
     .drawing = {PointAt(2, 3)},
     .item = "mnuLPointPoint",
     .gestures = {Gesture::At(2, 3), Gesture::At(2.2, 3.1)},
     .boxes = {"Zero Length not allowed"},
     .beeps = 1,
     .prompt = "Pick First Point",
     .step = 1},
    // Far outside the drawing the line is made; beyond the coordinate limit nothing is.
    {.name = "point_point_far_outside_the_drawing",
     .item = "mnuLPointPoint",
     .gestures = {Gesture::At(1, 1), Gesture::At(1e6, -1e6), Gesture::At(1, 1), Gesture::At(2e9, 0)},
     .made = {LineFrom(1, 1, 1e6, -1e6)},
     .beeps = -1,
     .prompt = "Pick First Point",
     .step = 1},

    // ---- Point Angle: from the point (1, 2, 3); the line lies at z 0 ----
    {.name = "point_angle_90_degrees",
     .drawing = {PointAt(1, 2, 3)},
     .item = "mnuLPointAngle",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"10", "90"})},
     .made = {LineFrom(1, 2, 1, 12)},
     .prompt = "Pick Point",
     .step = 1},
    // 4 at 210 degrees: (-2 sqrt 3, -2).
    {.name = "point_angle_210_degrees",
     .drawing = {PointAt(1, 2, 3)},
     .item = "mnuLPointAngle",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"4", "210"})},
     .made = {LineFrom(1, 2, 1 - 2 * kRoot3, 0)},
     .prompt = "Pick Point",
     .step = 1},
    {.name = "point_angle_zero_length_refused",
     .drawing = {PointAt(1, 2, 3)},
     .item = "mnuLPointAngle",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"0", "45"})},
     .boxes = {"Zero Length not allowed"},
     .beeps = 1,
     .prompt = "Pick Point",
     .step = 1},
    {.name = "point_angle_negative_length_refused",
     .drawing = {PointAt(1, 2, 3)},
     .item = "mnuLPointAngle",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"-5", "45"})},
     .boxes = {"Zero Length not allowed"},
     .beeps = 1,
     .prompt = "Pick Point",
     .step = 1},
    {.name = "point_angle_length_out_of_range",
     .drawing = {PointAt(1, 2, 3)},
     .item = "mnuLPointAngle",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"1e999", "45"})},
     .boxes = {"Number outside Range", "Zero Length not allowed"},
     .beeps = 2,
     .prompt = "Pick Point",
     .step = 1},
    {.name = "point_angle_empty_angle_is_zero",
     .drawing = {PointAt(1, 2, 3)},
     .item = "mnuLPointAngle",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"5", ""})},
     .made = {LineFrom(1, 2, 6, 2)},
     .prompt = "Pick Point",
     .step = 1},

    // ---- Point Arc: from (-10, 0) to the circle r 5 at the origin ----
    // The tangents touch where cos(angle) = r / d = 1/2, at 240 and 120 degrees: (-2.5, -+kH).
    // The first runs from the point to the circle, the second (roles swapped) the other way.
    {.name = "point_arc_offers_both_tangents",
     .drawing = {PointAt(-10, 0), kCircle5},
     .item = "mnuLPointArc",
     .gestures = {Gesture::At(-10, 0), Gesture::At(5, 0)},
     .offered = {LineFrom(-10, 0, -2.5, -kH), LineFrom(-2.5, kH, -10, 0)},
     .prompt = "Pick Line Required",
     .step = 3},
    {.name = "point_arc_second_prompt",
     .drawing = {PointAt(-10, 0), kCircle5},
     .item = "mnuLPointArc",
     .gestures = {Gesture::At(-10, 0)},
     .prompt = "Pick Arc",
     .step = 2},
    {.name = "point_arc_the_chosen_tangent_becomes_the_line",
     .drawing = {PointAt(-10, 0), kCircle5},
     .item = "mnuLPointArc",
     .gestures = {Gesture::At(-10, 0), Gesture::At(5, 0), Gesture::At(-6.25, kH / 2)},
     .made = {LineFrom(-2.5, kH, -10, 0)},
     .prompt = "Pick Point",
     .step = 1},
    {.name = "point_arc_choice_on_the_drawing_beeps",
     .drawing = {PointAt(-10, 0), kCircle5},
     .item = "mnuLPointArc",
     .gestures = {Gesture::At(-10, 0), Gesture::At(5, 0), Gesture::At(0, 5)},
     .offered = {LineFrom(-10, 0, -2.5, -kH), LineFrom(-2.5, kH, -10, 0)},
     .beeps = 1,
     .prompt = "Pick Line Required",
     .step = 3},
    {.name = "point_arc_point_inside_the_circle",
     .drawing = {PointAt(1, 0), kCircle5},
     .item = "mnuLPointArc",
     .gestures = {Gesture::At(1, 0), Gesture::At(-5, 0)},
     .boxes = {"Tangency not possible"},
     .beeps = 1,
     .prompt = "Pick Point",
     .step = 1},
    // From a point on the circle both tangents shrink to the point itself: no line exists.
    {.name = "point_arc_point_on_the_circle",
     .drawing = {PointAt(5, 0), kCircle5},
     .item = "mnuLPointArc",
     .gestures = {Gesture::At(5, 0), Gesture::At(0, 5)},
     .boxes = {"Tangency not possible"},
     .beeps = 1,
     .prompt = "Pick Point",
     .step = 1},
    {.name = "point_arc_line_is_the_wrong_kind",
     .drawing = {PointAt(-10, 0), kCircle5, LineFrom(-10, 10, 10, 10)},
     .item = "mnuLPointArc",
     .gestures = {Gesture::At(-10, 0), Gesture::At(0, 10), Gesture::At(30, 30)},
     .beeps = 2,
     .prompt = "Pick Arc",
     .step = 2},

    // ---- Arc Angle: circle r 5 at the origin, length 10 at 30 degrees ----
    // The tangent points of direction 30 lie at 120 degrees (-2.5, kH) and 300 degrees (2.5, -kH);
    // the line runs 10 * (cos 30, sin 30) = (5 sqrt 3, 5) from the one nearer the pick.
    {.name = "arc_angle_from_the_tangent_point_nearer_the_pick",
     .drawing = {kCircle5},
     .item = "mnuLArcAngle",
     .gestures = {OnCircle(0, 0, 5, 110), Gesture::Typed({"10", "30"})},
     .made = {LineFrom(-2.5, kH, -2.5 + 5 * kRoot3, kH + 5)},
     .prompt = "Pick Arc",
     .step = 1},
    {.name = "arc_angle_picked_near_the_other_tangent_point",
     .drawing = {kCircle5},
     .item = "mnuLArcAngle",
     .gestures = {OnCircle(0, 0, 5, 290), Gesture::Typed({"10", "30"})},
     .made = {LineFrom(2.5, -kH, 2.5 + 5 * kRoot3, 5 - kH)},
     .prompt = "Pick Arc",
     .step = 1},
    {.name = "arc_angle_offers_both_when_asked_to",
     .drawing = {kCircle5},
     .setup = OfferBothArcAngleLines,
     .item = "mnuLArcAngle",
     .gestures = {OnCircle(0, 0, 5, 110), Gesture::Typed({"10", "30"})},
     .offered = {LineFrom(-2.5, kH, -2.5 + 5 * kRoot3, kH + 5), LineFrom(2.5, -kH, 2.5 + 5 * kRoot3, 5 - kH)},
     .prompt = "Pick Line Required",
     .step = 3},
    // The middle of the second candidate is chosen, though the pick was nearer the first.
    {.name = "arc_angle_the_chosen_candidate_becomes_the_line",
     .drawing = {kCircle5},
     .setup = OfferBothArcAngleLines,
     .item = "mnuLArcAngle",
     .gestures = {OnCircle(0, 0, 5, 110), Gesture::Typed({"10", "30"}), Gesture::At(2.5 + kH, 2.5 - kH)},
     .made = {LineFrom(2.5, -kH, 2.5 + 5 * kRoot3, 5 - kH)},
     .prompt = "Pick Arc",
     .step = 1},
    {.name = "arc_angle_zero_length_refused",
     .drawing = {kCircle5},
     .item = "mnuLArcAngle",
     .gestures = {OnCircle(0, 0, 5, 110), Gesture::Typed({"0", "30"})},
     .boxes = {"Zero Length not allowed"},
     .beeps = 1,
     .prompt = "Pick Arc",
     .step = 1},
    {.name = "arc_angle_length_divided_by_zero",
     .drawing = {kCircle5},
     .item = "mnuLArcAngle",
     .gestures = {OnCircle(0, 0, 5, 110), Gesture::Typed({"1/0", "30"})},
     .boxes = {"Division by zero", "Zero Length not allowed"},
     .beeps = 2,
     .prompt = "Pick Arc",
     .step = 1},
    {.name = "arc_angle_line_is_the_wrong_kind",
     .drawing = {kCircle5, LineFrom(-10, 10, 10, 10)},
     .item = "mnuLArcAngle",
     .gestures = {Gesture::At(0, 10)},
     .beeps = 1,
     .prompt = "Pick Arc",
     .step = 1},

    // ---- Rectangle by Points ----
    {.name = "rectangle_by_points",
     .item = "mnuLRectanglePoints",
     .gestures = {Gesture::At(-3, 2), Gesture::At(4, -1)},
     .made = Rectangle(-3, -1, 4, 2),
     .prompt = "Pick First Point",
     .step = 1},
    {.name = "rectangle_by_points_without_height",
     .item = "mnuLRectanglePoints",
     .gestures = {Gesture::At(-3, 2), Gesture::At(4, 2)},
     .boxes = {"Zero Length not allowed"},
     .beeps = 1,
     .prompt = "Pick First Point",
     .step = 1},

    // ---- Horizontal and Vertical: picks (2, 3) and (9, 7); the line takes the first one's z ----
    {.name = "horizontal",
     .drawing = {PointAt(2, 3, 4)},
     .item = "mnuLHorizontal",
     .gestures = {Gesture::At(2, 3), Gesture::At(9, 7), Gesture::Typed({"5"})},
     .made = {LineWithZ(2, 5, 4, 9, 5, 4)},
     .prompt = "Pick First Point",
     .step = 1},
    {.name = "vertical",
     .drawing = {PointAt(2, 3, 4)},
     .item = "mnuLVertical",
     .gestures = {Gesture::At(2, 3), Gesture::At(9, 7), Gesture::Typed({"-1"})},
     .made = {LineWithZ(-1, 3, 4, -1, 7, 4)},
     .prompt = "Pick First Point",
     .step = 1},
    {.name = "horizontal_at_a_position_that_cannot_be_read",
     .item = "mnuLHorizontal",
     .gestures = {Gesture::At(2, 3), Gesture::At(9, 7), Gesture::Typed({"(("})},
     .made = {LineFrom(2, 0, 9, 0)},
     .boxes = {"Invalid Math Function"},
     .beeps = 1,
     .prompt = "Pick First Point",
     .step = 1},
    {.name = "horizontal_between_points_above_each_other",
     .item = "mnuLHorizontal",
     .gestures = {Gesture::At(2, 3), Gesture::At(2, 7), Gesture::Typed({"5"})},
     .boxes = {"Zero Length not allowed"},
     .beeps = 1,
     .prompt = "Pick First Point",
     .step = 1},

    // ---- Perpendicular ----
    // The foot of (2, 6) on y = x is (4, 4).
    {.name = "perpendicular",
     .drawing = {LineFrom(0, 0, 10, 10)},
     .item = "mnuLPerpendicular",
     .gestures = {Gesture::At(5, 5), Gesture::At(2, 6)},
     .made = {LineFrom(2, 6, 4, 4)},
     .prompt = "Pick Line",
     .step = 1},
    // The foot of (14, 10) lies on the line extended, at (12, 12); the line keeps the point's z.
    {.name = "perpendicular_to_the_line_extended",
     .drawing = {LineFrom(0, 0, 10, 10), PointAt(14, 10, 3)},
     .item = "mnuLPerpendicular",
     .gestures = {Gesture::At(5, 5), Gesture::At(14, 10)},
     .made = {LineWithZ(14, 10, 3, 12, 12, 3)},
     .prompt = "Pick Line",
     .step = 1},
    {.name = "perpendicular_second_prompt",
     .drawing = {LineFrom(0, 0, 10, 10)},
     .item = "mnuLPerpendicular",
     .gestures = {Gesture::At(5, 5)},
     .prompt = "Pick Point",
     .step = 2},
    {.name = "perpendicular_arc_is_the_wrong_kind",
     .drawing = {LineFrom(0, 0, 10, 10), ArcAt(-20, 0, 3, 0, 360)},
     .item = "mnuLPerpendicular",
     .gestures = {Gesture::At(-17, 0)},
     .beeps = 1,
     .prompt = "Pick Line",
     .step = 1},

    // ---- Offset ----
    {.name = "offset_side_prompt",
     .drawing = {kBase},
     .item = "mnuLOffset",
     .gestures = {Gesture::At(5, 0)},
     .prompt = "Indicate Offset Side",
     .step = 2},
    {.name = "offset_copy_towards_the_side",
     .drawing = {kBase},
     .item = "mnuLOffset",
     .gestures = {Gesture::At(5, 0), Gesture::At(3, 4), Gesture::Typed({"2"})},
     .made = {LineFrom(0, 2, 10, 2)},
     .prompt = "Pick Line to Offset",
     .step = 1},
    {.name = "offset_copy_to_the_other_side_with_a_negative_distance",
     .drawing = {kBase},
     .item = "mnuLOffset",
     .gestures = {Gesture::At(5, 0), Gesture::At(3, -4), Gesture::Typed({"-2"})},
     .made = {LineFrom(0, -2, 10, -2)},
     .prompt = "Pick Line to Offset",
     .step = 1},
    // A line running right to left goes the same way.
    {.name = "offset_of_a_reversed_line",
     .drawing = {LineFrom(10, 0, 0, 0)},
     .item = "mnuLOffset",
     .gestures = {Gesture::At(5, 0), Gesture::At(3, 4), Gesture::Typed({"2"})},
     .made = {LineFrom(10, 2, 0, 2)},
     .prompt = "Pick Line to Offset",
     .step = 1},
    {.name = "offset_moves_the_line_without_copy_mode",
     .drawing = {kBase},
     .item = "mnuLOffset",
     .gestures = {Gesture::Item("barToggle5"), Gesture::At(5, 0), Gesture::At(3, 4), Gesture::Typed({"2"})},
     .live = {LineFrom(0, 2, 10, 2)},
     .prompt = "Pick Line to Offset",
     .step = 1},
    {.name = "offset_by_zero_refused",
     .drawing = {kBase},
     .item = "mnuLOffset",
     .gestures = {Gesture::At(5, 0), Gesture::At(3, 4), Gesture::Typed({"0"})},
     .boxes = {"Zero Length not allowed"},
     .beeps = 1,
     .prompt = "Pick Line to Offset",
     .step = 1},
    {.name = "offset_by_a_distance_divided_by_zero",
     .drawing = {kBase},
     .item = "mnuLOffset",
     .gestures = {Gesture::At(5, 0), Gesture::At(3, 4), Gesture::Typed({"1/0"})},
     .boxes = {"Division by zero", "Zero Length not allowed"},
     .beeps = 2,
     .prompt = "Pick Line to Offset",
     .step = 1},
    {.name = "offset_deleted_line_is_not_picked",
     .drawing = {kBase, LineFrom(0, 5, 10, 5)},
     .deleted = {0},
     .item = "mnuLOffset",
     .gestures = {Gesture::At(5, 0), Gesture::At(5, 5), Gesture::At(3, 8), Gesture::Typed({"2"})},
     .made = {LineFrom(0, 7, 10, 7)},
     .beeps = 1,
     .prompt = "Pick Line to Offset",
     .step = 1},
    {.name = "offset_side_far_outside_the_drawing",
     .drawing = {kBase},
     .item = "mnuLOffset",
     .gestures = {Gesture::At(5, 0), Gesture::At(1e7, 1e7), Gesture::Typed({"2"})},
     .made = {LineFrom(0, 2, 10, 2)},
     .prompt = "Pick Line to Offset",
     .step = 1},

    // ---- Chamfer: picks at (4, 0) and (10, 6) ----
    // Both lines are cut back 2 from the corner (10, 0) on the side they were picked.
    {.name = "chamfer_45_degrees",
     .drawing = {kBase, kUp},
     .item = "mnuLChamfer",
     .gestures = {Gesture::At(4, 0), Gesture::At(10, 6), Gesture::Typed({"2", "2"})},
     .live = {LineFrom(0, 0, 8, 0), LineFrom(10, 2, 10, 10), LineFrom(8, 0, 10, 2)},
     .prompt = "Pick First Line",
     .step = 1},
    // Lines short of the corner are extended to their cut points.
    {.name = "chamfer_unequal_on_lines_short_of_the_corner",
     .drawing = {LineFrom(0, 0, 7, 0), LineFrom(10, 3, 10, 10)},
     .item = "mnuLChamfer",
     .gestures = {Gesture::At(4, 0), Gesture::At(10, 6), Gesture::Typed({"2", "4"})},
     .live = {LineFrom(0, 0, 8, 0), LineFrom(10, 4, 10, 10), LineFrom(8, 0, 10, 4)},
     .prompt = "Pick First Line",
     .step = 1},
    {.name = "chamfer_second_prompt",
     .drawing = {kBase, kUp},
     .item = "mnuLChamfer",
     .gestures = {Gesture::At(4, 0)},
     .prompt = "Pick Second Line",
     .step = 2},
    {.name = "chamfer_zero_beeps_and_changes_nothing",
     .drawing = {kBase, kUp},
     .item = "mnuLChamfer",
     .gestures = {Gesture::At(4, 0), Gesture::At(10, 6), Gesture::Typed({"0", "2"})},
     .beeps = 1,
     .prompt = "Pick First Line",
     .step = 1},
    {.name = "chamfer_empty_second_distance",
     .drawing = {kBase, kUp},
     .item = "mnuLChamfer",
     .gestures = {Gesture::At(4, 0), Gesture::At(10, 6), Gesture::Typed({"2", ""})},
     .beeps = 1,
     .prompt = "Pick First Line",
     .step = 1},
    {.name = "chamfer_unreadable_distance",
     .drawing = {kBase, kUp},
     .item = "mnuLChamfer",
     .gestures = {Gesture::At(4, 0), Gesture::At(10, 6), Gesture::Typed({"((", "2"})},
     .boxes = {"Invalid Math Function"},
     .beeps = 2,
     .prompt = "Pick First Line",
     .step = 1},
    {.name = "chamfer_parallel_lines",
     .drawing = {kBase, LineFrom(0, 5, 10, 5)},
     .item = "mnuLChamfer",
     .gestures = {Gesture::At(4, 0), Gesture::At(4, 5), Gesture::Typed({"2", "2"})},
     .boxes = {"Parallel Lines"},
     .beeps = 1,
     .prompt = "Pick First Line",
     .step = 1},
    {.name = "chamfer_the_same_line_twice_beeps",
     .drawing = {kBase, kUp},
     .item = "mnuLChamfer",
     .gestures = {Gesture::At(4, 0), Gesture::At(6, 0)},
     .beeps = 1,
     .prompt = "Pick Second Line",
     .step = 2},

    // ---- Arc Arc tangent lines ----
    // Radius 5 at (0,0) and (20,0): the outer tangents y = -5 and y = 5, then the two crossing
    // ones through (10,0) at +-30 degrees (sin = 5 / 10), touching at (2.5, -+kH) and (17.5, +-kH).
    {.name = "arc_arc_four_tangents_of_equal_circles_apart",
     .drawing = {kCircle5, ArcAt(20, 0, 5, 0, 360)},
     .item = "mnuLArcArc",
     .gestures = {Gesture::At(-5, 0), Gesture::At(25, 0)},
     .offered = {LineFrom(0, -5, 20, -5), LineFrom(20, 5, 0, 5), LineFrom(17.5, kH, 2.5, -kH),
                 LineFrom(17.5, -kH, 2.5, kH)},
     .prompt = "Pick Line Required",
     .step = 3},
    {.name = "arc_arc_the_chosen_tangent_becomes_the_line",
     .drawing = {kCircle5, ArcAt(20, 0, 5, 0, 360)},
     .item = "mnuLArcArc",
     .gestures = {Gesture::At(-5, 0), Gesture::At(25, 0), Gesture::At(6.25, -kH / 2)},
     .made = {LineFrom(17.5, kH, 2.5, -kH)},
     .prompt = "Pick First Arc",
     .step = 1},
    // Crossing circles have the outer tangents only.
    {.name = "arc_arc_two_tangents_of_intersecting_circles",
     .drawing = {kCircle5, ArcAt(6, 0, 5, 0, 360)},
     .item = "mnuLArcArc",
     .gestures = {Gesture::At(-5, 0), Gesture::At(11, 0)},
     .offered = {LineFrom(0, -5, 6, -5), LineFrom(6, 5, 0, 5)},
     .prompt = "Pick Line Required",
     .step = 3},
    {.name = "arc_arc_one_inside_the_other",
     .drawing = {ArcAt(0, 0, 10, 0, 360), ArcAt(1, 0, 2, 0, 360)},
     .item = "mnuLArcArc",
     .gestures = {Gesture::At(-10, 0), Gesture::At(3, 0)},
     .boxes = {"Tangency not possible"},
     .beeps = 1,
     .prompt = "Pick First Arc",
     .step = 1},
    {.name = "arc_arc_second_prompt_and_wrong_kind",
     .drawing = {kCircle5, ArcAt(20, 0, 5, 0, 360), LineFrom(-10, 10, 10, 10)},
     .item = "mnuLArcArc",
     .gestures = {Gesture::At(-5, 0), Gesture::At(0, 10)},
     .beeps = 1,
     .prompt = "Pick Second Arc",
     .step = 2},

    // ---- Values: a polyline from the point (1, 1, 5), at z 0 ----
    // Absolute; the same end again makes nothing. The dialog stays open (Repeat Last).
    {.name = "values_absolute_polyline",
     .drawing = {PointAt(1, 1, 5)},
     .item = "mnuLValues",
     .gestures = {Gesture::At(1, 1), Gesture::Typed({"5", "1"}), Gesture::Typed({"5", "4"}),
                  Gesture::Typed({"5", "4"})},
     .made = {LineFrom(1, 1, 5, 1), LineFrom(5, 1, 5, 4)},
     .prompt = "Pick Point",
     .step = 0},
    {.name = "values_unreadable_x",
     .drawing = {PointAt(1, 1, 5)},
     .item = "mnuLValues",
     .gestures = {Gesture::At(1, 1), Gesture::Typed({"1/0", "4"})},
     .made = {LineFrom(1, 1, 0, 4)},
     .boxes = {"Division by zero"},
     .beeps = 1,
     .prompt = "Pick Point",
     .step = 0},
};

class LineRuns : public LineCommandsTest, public ::testing::WithParamInterface<CommandRun> {};

TEST_P(LineRuns, LeaveWhatTheGeometrySays) {
  ExpectRun(GetParam());
  // Only Values keeps its dialog open for the next entry.
  EXPECT_EQ(ws.command.dialog.has_value(), GetParam().item == std::string("mnuLValues"));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineRuns, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Escape at every step ----

const EscapeCase kEscapeCases[] = {
    {"point_point", {}, "mnuLPointPoint", {Gesture::At(2, 3)}},
    {"point_angle_dialog", {PointAt(1, 2)}, "mnuLPointAngle", {Gesture::At(1, 2)}},
    {"point_arc_candidates", {PointAt(-10, 0), kCircle5}, "mnuLPointArc", {Gesture::At(-10, 0), Gesture::At(5, 0)}},
    {"arc_angle_dialog", {kCircle5}, "mnuLArcAngle", {OnCircle(0, 0, 5, 110)}},
    {"rectangle_by_points", {}, "mnuLRectanglePoints", {Gesture::At(-3, 2)}},
    {"horizontal_dialog", {}, "mnuLHorizontal", {Gesture::At(2, 3), Gesture::At(9, 7)}},
    {"vertical_dialog", {}, "mnuLVertical", {Gesture::At(2, 3), Gesture::At(9, 7)}},
    {"perpendicular", {LineFrom(0, 0, 10, 10)}, "mnuLPerpendicular", {Gesture::At(5, 5)}},
    {"offset_dialog", {kBase}, "mnuLOffset", {Gesture::At(5, 0), Gesture::At(3, 4)}},
    {"chamfer_dialog", {kBase, kUp}, "mnuLChamfer", {Gesture::At(4, 0), Gesture::At(10, 6)}},
    {"arc_arc_candidates",
     {kCircle5, ArcAt(20, 0, 5, 0, 360)},
     "mnuLArcArc",
     {Gesture::At(-5, 0), Gesture::At(25, 0)}},
    {"values_dialog", {PointAt(1, 1)}, "mnuLValues", {Gesture::At(1, 1)}},
    {"rectangle_by_values_dialog", {}, "mnuLRectangleValues", {}},
};

class LineEscape : public LineCommandsTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(LineEscape, LeavesTheDrawingAsItWasAtEveryStep) {
  // The probe clicks would pick or place something for any command still waiting.
  ExpectEscapeAtEveryStep(GetParam(), Gesture::At(4, 0), Gesture::At(10, 6));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineEscape, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Dialogs ----

struct DialogCase {
  const char* name;
  std::vector<Shape> drawing;
  const char* item;
  std::vector<Gesture> gestures;  // up to the dialog
  const char* caption;
  std::vector<std::string> labels;
  std::vector<std::string> texts;  // what the fields hold when the dialog opens
  std::string optionTitle;
  std::vector<std::string> options;
};

const DialogCase kDialogCases[] = {
    {"point_angle", {PointAt(1, 2)}, "mnuLPointAngle", {Gesture::At(1, 2)}, "Line Point Angle", {"Length", "Angle"},
     {"0", "0"}, "", {}},
    {"arc_angle", {kCircle5}, "mnuLArcAngle", {Gesture::At(0, 5)}, "Line Arc Angle", {"Length", "Angle"}, {"0", "0"},
     "", {}},
    {"horizontal", {}, "mnuLHorizontal", {Gesture::At(2, 3), Gesture::At(9, 7)}, "Line Horizontal", {"Y Position"},
     {"0"}, "", {}},
    {"vertical", {}, "mnuLVertical", {Gesture::At(2, 3), Gesture::At(9, 7)}, "Line Vertical", {"X Position"}, {"0"},
     "", {}},
    {"offset", {kBase}, "mnuLOffset", {Gesture::At(5, 0), Gesture::At(3, 4)}, "Line Offset", {"Offset Distance"}, {"0"},
     "", {}},
    {"chamfer", {kBase, kUp}, "mnuLChamfer", {Gesture::At(4, 0), Gesture::At(10, 6)}, "Chamfer",
     {"First Chamfer", "Second Chamfer"}, {"0", "0"}, "", {}},
    // The fields show the picked point.
    {"values", {PointAt(1.5, -2)}, "mnuLValues", {Gesture::At(1.5, -2)}, "Endpoint Values", {"X", "Y"}, {"1.5", "-2"},
     "Position", {"Absolute", "Incremental"}},
    {"rectangle_by_values", {}, "mnuLRectangleValues", {}, "Rectangle by Values",
     {"Datum Value X", "Datum Value Y", "Length X", "Length Y", "Corner Radius"}, {"0", "0", "150", "100", "0"},
     "Datum Location", {"Lower Left", "Upper Left", "Upper Right", "Lower Right", "Centre"}},
};

class LineDialogs : public LineCommandsTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(LineDialogs, AreCaptionedLabelledAndFilled) {
  const DialogCase& c = GetParam();
  Draw(c.drawing);
  Menu(c.item);
  Perform(c.gestures);
  ASSERT_TRUE(ws.command.dialog.has_value());
  const ValueDialog& dialog = *ws.command.dialog;
  EXPECT_EQ(dialog.caption, c.caption);
  std::vector<std::string> labels, texts;
  for (const DialogField& field : dialog.fields) {
    labels.push_back(field.label);
    texts.push_back(field.text);
  }
  EXPECT_EQ(labels, c.labels);
  EXPECT_EQ(texts, c.texts);
  EXPECT_EQ(dialog.optionTitle, c.optionTitle);
  EXPECT_EQ(dialog.options, c.options);
  EXPECT_EQ(dialog.option, 0);
  EXPECT_EQ(Step(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineDialogs, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> FieldTexts(const ValueDialog& dialog) {
  std::vector<std::string> texts;
  for (const DialogField& field : dialog.fields) texts.push_back(field.text);
  return texts;
}

TEST_F(LineCommandsTest, DialogsOpenWithTheValuesUsedLast) {
  Draw({PointAt(1, 2), kBase, kUp});
  const auto opened = [&] {
    EXPECT_TRUE(ws.command.dialog.has_value());
    return ws.command.dialog ? FieldTexts(*ws.command.dialog) : std::vector<std::string>{};
  };
  using Texts = std::vector<std::string>;
  Menu("mnuLPointAngle");
  Click(1, 2);
  Values({"3", "45"});
  Click(1, 2);
  EXPECT_EQ(opened(), (Texts{"3", "45"}));
  Key(key::kEscape);

  Menu("mnuLOffset");
  Click(5, 0);
  Click(3, 4);
  Values({"-1.5"});  // kept as the distance used, 1.5
  Click(5, 0);
  Click(3, 4);
  EXPECT_EQ(opened(), (Texts{"1.5"}));
  Key(key::kEscape);

  Menu("mnuLHorizontal");
  Click(2, 3);
  Click(9, 7);
  Values({"20"});
  Click(2, 3);
  Click(9, 7);
  EXPECT_EQ(opened(), (Texts{"20"}));
}

// Cancel gives up the round and waits for the first pick again; nothing is made or changed.
TEST_F(LineCommandsTest, CancellingADialogStartsTheRoundAgain) {
  Draw({PointAt(1, 2), kBase, kUp, kCircle5});
  const struct {
    const char* item;
    std::vector<Gesture> gestures;
    const char* prompt;
  } cases[] = {
      {"mnuLPointAngle", {Gesture::At(1, 2)}, "Pick Point"},
      {"mnuLArcAngle", {OnCircle(0, 0, 5, 110)}, "Pick Arc"},
      {"mnuLHorizontal", {Gesture::At(2, 3), Gesture::At(9, 7)}, "Pick First Point"},
      {"mnuLOffset", {Gesture::At(8, 0), Gesture::At(3, 4)}, "Pick Line to Offset"},
      {"mnuLChamfer", {Gesture::At(7, 0), Gesture::At(10, 6)}, "Pick First Line"},
      {"mnuLValues", {Gesture::At(1, 2)}, "Pick Point"},
  };
  for (const auto& c : cases) {
    Menu(c.item);
    Perform(c.gestures);
    ASSERT_TRUE(ws.command.dialog.has_value()) << c.item;
    engine->CloseDialog();
    EXPECT_EQ(Step(), 1) << c.item;
    EXPECT_EQ(Prompt(), c.prompt) << c.item;
    EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0) << c.item;
  }
  EXPECT_SHAPES(Live(), PointAt(1, 2), kBase, kUp, kCircle5);
}

// ---- Chamfer and undo ----

TEST_F(LineCommandsTest, UndoAfterAChamferRestoresBothLinesAndDeletesTheChamfer) {
  Draw({kBase, kUp});
  Menu("mnuLChamfer");
  Click(4, 0);
  Click(10, 6);
  Values({"2", "3"});
  EXPECT_SHAPES(Live(), LineFrom(0, 0, 8, 0), LineFrom(10, 3, 10, 10), LineFrom(8, 0, 10, 3));
  const int chamfer = ws.store.LastSlot();
  engine->KeyUp(0, key::kInsert);
  EXPECT_SHAPES(Live(), kBase, kUp);
  EXPECT_LT(DecodeType(ws.store[chamfer].code), 0);
  // The restored lines are whole again: a second chamfer cuts them afresh.
  Click(4, 0);
  Click(10, 6);
  Values({"1", "1"});
  EXPECT_SHAPES(Live(), LineFrom(0, 0, 9, 0), LineFrom(10, 1, 10, 10), LineFrom(9, 0, 10, 1));
}

// ---- A pick deleted by Undo between the steps ----

// The chamfer line (8,0)-(10,2) is picked, then Undo Last Operation deletes it again: the next
// step must not build on it. The round starts again at once and the drawing keeps only what
// undo left.
struct GonePickCase {
  const char* name;
  const char* item;
  const char* prompt;
};

const GonePickCase kGonePickCases[] = {
    {"offset_side", "mnuLOffset", "Pick Line to Offset"},
    {"perpendicular_point", "mnuLPerpendicular", "Pick Line"},
    {"chamfer_second_line", "mnuLChamfer", "Pick First Line"},
};

class GonePicks : public LineCommandsTest, public ::testing::WithParamInterface<GonePickCase> {
 protected:
  // Chamfers the corner of kBase and kUp, starts `item` and picks the chamfer line.
  void PickTheChamferLine(const char* item) {
    Draw({kBase, kUp, kAcross});
    Menu("mnuLChamfer");
    Click(4, 0);
    Click(10, 6);
    Values({"2", "2"});
    Menu(item);
    Click(9, 1);
    ASSERT_EQ(Step(), 2);
    platform.events.clear();
  }
};

TEST_P(GonePicks, StartTheRoundAgain) {
  const GonePickCase& c = GetParam();
  PickTheChamferLine(c.item);
  engine->KeyUp(0, key::kInsert);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), c.prompt);
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.firstPick + ws.command.secondPick, 0);
  EXPECT_SHAPES(Live(), kBase, kUp, kAcross);
}

INSTANTIATE_TEST_SUITE_P(Lines, GonePicks, ::testing::ValuesIn(kGonePickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In Dos-style input the distance is typed in the message bar, where Insert still reaches the
// drawing: the typed distance finds the picked line gone.
TEST_F(GonePicks, OffsetDistanceTypedAfterTheLineWasUndone) {
  Menu("mnuHDosStyle");
  PickTheChamferLine("mnuLOffset");
  Click(3, 4);
  ASSERT_EQ(ws.command.InputKind, input_kind::kSingleValue);
  engine->KeyUp(0, key::kInsert);
  engine->InputLineEnter("1");
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), "Pick Line to Offset");
  EXPECT_SHAPES(Live(), kBase, kUp, kAcross);
}

// ---- Values ----

// Three increments of (10, 0) from the origin: three collinear lines 10 long.
TEST_F(LineCommandsTest, IncrementalValuesDrawAConnectedPolyline) {
  Draw({PointAt(0, 0)});
  Menu("mnuLValues");
  Click(0, 0);
  for (int i = 0; i < 3; ++i) Values({"10", "0"}, 1);
  Values({"0", "0"}, 1);  // no move: nothing
  Values({"-5", "2.5*2"}, 1);
  EXPECT_SHAPES(Live(), PointAt(0, 0), LineFrom(0, 0, 10, 0), LineFrom(10, 0, 20, 0), LineFrom(20, 0, 30, 0),
                LineFrom(30, 0, 25, 5));
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.dialog->option, 1);
  // Closing the dialog ends the polyline; the next point pick starts another.
  engine->CloseDialog();
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), "Pick Point");
  Click(30, 0);
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(ws.command.dialog->option, 1);
  // Incremental mode offers the last increments again.
  EXPECT_EQ(FieldTexts(*ws.command.dialog), (std::vector<std::string>{"-5", "5"}));
  Values({"0", "-10"});
  EXPECT_TRUE(SameShape(Live().back(), LineFrom(30, 0, 30, -10))) << Live().back();
}

TEST_F(LineCommandsTest, ValuesWithoutRepeatLastMakeOneLineAndClose) {
  Draw({PointAt(0, 0)});
  Menu("mnuWRepeatLast");
  Menu("mnuLValues");
  Click(0, 0);
  Values({"4", "3"}, 0);
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Prompt(), "");
  EXPECT_SHAPES(Live(), PointAt(0, 0), LineFrom(0, 0, 4, 3));
}

// ---- Rectangle by Values ----

struct RectangleCase {
  const char* name;
  std::vector<std::string> fields;  // datum X, datum Y, width, height, corner radius
  int datum;                        // 0 lower left, 1 upper left, 2 upper right, 3 lower right, 4 centre
  std::vector<Shape> made;
  std::vector<std::string> boxes;
};

// Datum (10, 20), 40 wide and 20 high, unless the case says otherwise.
const RectangleCase kRectangleCases[] = {
    {"lower_left", {"10", "20", "40", "20", "0"}, 0, Rectangle(10, 20, 50, 40), {}},
    {"upper_left", {"10", "20", "40", "20", "0"}, 1, Rectangle(10, 0, 50, 20), {}},
    {"upper_right", {"10", "20", "40", "20", "0"}, 2, Rectangle(-30, 0, 10, 20), {}},
    {"lower_right", {"10", "20", "40", "20", "0"}, 3, Rectangle(-30, 20, 10, 40), {}},
    {"centre", {"10", "20", "40", "20", "0"}, 4, Rectangle(-10, 10, 30, 30), {}},
    {"negative_lengths_count_as_positive", {"10", "20", "-40", "-20", ""}, 0, Rectangle(10, 20, 50, 40), {}},
    // Corner radius 5 at (0,0): each side shortened by 5 at both ends, a quarter arc per corner.
    {"corner_radius",
     {"0", "0", "40", "20", "-5"},
     0,
     {LineFrom(5, 0, 35, 0), ArcAt(35, 5, 5, 270, 360), LineFrom(40, 5, 40, 15), ArcAt(35, 15, 5, 0, 90),
      LineFrom(35, 20, 5, 20), ArcAt(5, 15, 5, 90, 180), LineFrom(0, 15, 0, 5), ArcAt(5, 5, 5, 180, 270)},
     {}},
    // Width 10 = 2r: no top or bottom line, only the sides between the arcs.
    {"width_twice_the_radius",
     {"0", "0", "10", "20", "5"},
     0,
     {ArcAt(5, 5, 5, 270, 360), LineFrom(10, 5, 10, 15), ArcAt(5, 15, 5, 0, 90), ArcAt(5, 15, 5, 90, 180),
      LineFrom(0, 15, 0, 5), ArcAt(5, 5, 5, 180, 270)},
     {}},
    // a = b = 2r: a full circle in four quarters, no line.
    {"square_of_twice_the_radius",
     {"0", "0", "10", "10", "5"},
     0,
     {ArcAt(5, 5, 5, 270, 360), ArcAt(5, 5, 5, 0, 90), ArcAt(5, 5, 5, 90, 180), ArcAt(5, 5, 5, 180, 270)},
     {}},
    {"width_below_twice_the_radius", {"0", "0", "8", "20", "5"}, 0, {}, {"Radius must be less than Length"}},
    {"height_below_twice_the_radius", {"0", "0", "40", "9.99", "5"}, 4, {}, {"Radius must be less than Length"}},
    {"width_divided_by_zero", {"0", "0", "1/0", "20", "0"}, 0, {}, {"Division by zero", "Zero Length not allowed"}},
    {"datum_out_of_range", {"1e999", "0", "40", "20", "0"}, 0, Rectangle(0, 0, 40, 20), {"Number outside Range"}},
};

class RectangleByValues : public LineCommandsTest, public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(RectangleByValues, MakesTheOutlineFromTheDatum) {
  const RectangleCase& c = GetParam();
  Menu("mnuLRectangleValues");
  Values(c.fields, c.datum);
  EXPECT_SHAPES(Live(), c.made);
  EXPECT_EQ(Boxes(), c.boxes);
  for (const ShownEvent& box : platform.Messages()) EXPECT_EQ(box.title, "Geometry Error");
  // Repeat Last keeps the dialog open for the next rectangle, refused or not.
  EXPECT_TRUE(ws.command.dialog.has_value());
}

INSTANTIATE_TEST_SUITE_P(Lines, RectangleByValues, ::testing::ValuesIn(kRectangleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineCommandsTest, RectangleByValuesOpensWithTheLastValuesAndClosesWithoutRepeatLast) {
  Menu("mnuLRectangleValues");
  Values({"1", "2", "30", "-20", "4"}, 2);
  engine->CloseDialog();
  Menu("mnuWRepeatLast");
  Menu("mnuLRectangleValues");
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(FieldTexts(*ws.command.dialog), (std::vector<std::string>{"1", "2", "30", "20", "4"}));
  EXPECT_EQ(ws.command.dialog->option, 2);
  Values({"0", "0", "10", "10", "0"}, 0);
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Live().size(), 8u + 4u);
}

// In Dos-style input the dialog does not come back after a rectangle.
TEST_F(LineCommandsTest, RectangleByValuesClosesAfterEachRectangleInDosStyleInput) {
  Menu("mnuHDosStyle");
  Menu("mnuLRectangleValues");
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_FALSE(ws.command.dialog->typedInput);  // five values and a datum: still a dialog
  Values({"0", "0", "10", "10", "0"}, 0);
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_SHAPES(Live(), Rectangle(0, 0, 10, 10));
}

// ---- Menu enabling ----

TEST_F(LineCommandsTest, ItemsAreEnabledByWhatTheDrawingHolds) {
  const auto enabled = [&] {
    std::vector<std::string> on;
    for (const char* id :
         {"mnuLPointPoint", "mnuLPointAngle", "mnuLPointArc", "mnuLArcAngle", "mnuLRectanglePoints",
          "mnuLRectangleValues", "mnuLHorizontal", "mnuLVertical", "mnuLPerpendicular", "mnuLOffset", "mnuLChamfer",
          "mnuLArcArc", "mnuLValues"})
      if (ws.menus.Find(id)->Enabled()) on.push_back(id);
    return on;
  };
  using Items = std::vector<std::string>;
  const Items always = {"mnuLPointPoint", "mnuLRectanglePoints", "mnuLRectangleValues", "mnuLHorizontal",
                        "mnuLVertical"};
  EXPECT_EQ(enabled(), always);
  Add(PointAt(1, 1));
  EXPECT_EQ(enabled(), (Items{"mnuLPointPoint", "mnuLPointAngle", "mnuLRectanglePoints", "mnuLRectangleValues",
                              "mnuLHorizontal", "mnuLVertical", "mnuLValues"}));
  Add(LineFrom(0, 0, 10, 0));
  EXPECT_EQ(enabled(), (Items{"mnuLPointPoint", "mnuLPointAngle", "mnuLRectanglePoints", "mnuLRectangleValues",
                              "mnuLHorizontal", "mnuLVertical", "mnuLPerpendicular", "mnuLOffset", "mnuLValues"}));
  Add(LineFrom(0, 5, 10, 5));
  Add(ArcAt(0, 0, 5, 0, 360));
  EXPECT_EQ(enabled(), (Items{"mnuLPointPoint", "mnuLPointAngle", "mnuLPointArc", "mnuLArcAngle",
                              "mnuLRectanglePoints", "mnuLRectangleValues", "mnuLHorizontal", "mnuLVertical",
                              "mnuLPerpendicular", "mnuLOffset", "mnuLChamfer", "mnuLValues"}));
  Add(ArcAt(20, 0, 5, 0, 360));
  EXPECT_TRUE(ws.menus.Find("mnuLArcArc")->Enabled());
}

}  // namespace
}  // namespace nvx::test
