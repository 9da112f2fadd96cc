// The Points menu driven through the command machine: points at the cursor, on elements, at
// intersections (made at once or chosen), around pitch circles, along lines, polar, on centres
// and from typed values; wrong picks, geometry errors, bad values and Escape at every step.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "CommandFixture.h"
#include "core/ElementStore.h"
#include "geometry/DeleteElements.h"
#include "interaction/CommandCodes.h"

namespace nvx::test {
namespace {

// Used in expected coordinates at 30 and 60 degrees. For example, On PCD from centre (10, 5) at
// radius 10 and 30 degrees gives x = 10 + 10·cos 30 = 10 + 5·sqrt(3).
const double kRoot3 = std::sqrt(3.0);
// Used for the midpoint of a quarter arc of radius 5. At 45 degrees each offset from the centre is
// 5·cos 45 = 2.5·sqrt(2).
const double kRoot2 = std::sqrt(2.0);

// A point of the circle (cx, cy) r at `degrees`.
Gesture OnCircle(double cx, double cy, double r, double degrees) {
  // The cosine and sine are not rounded, so 270 degrees on a circle of radius 5 gives an x of
  // about 1e-16 rather than exactly 0. The gesture is aimed at the ring, not at an exact
  // coordinate.
  const double radians = degrees * std::numbers::pi / 180;
  // Only the plane position is clicked. Which element and which z a pick gets is left to the
  // command's own picking.
  return Gesture::At(cx + r * std::cos(radians), cy + r * std::sin(radians));
}

// Builds the line record directly with both end z values. This lets Mid Point be checked for
// averaging z (2 and 6 give 4), and On Line for putting every point at the nearer end's z.
Shape LineWithZ(double x1, double y1, double z1, double x2, double y2, double z2) {
  // The six values are in record order: start x, y, z, then end x, y, z.
  return {element_type::kLine, {x1, y1, z1, x2, y2, z2}};
}
// The third value is the centre's z. Centre expects the point it makes to keep it, e.g. 1.5 for
// the arc at (5, -5).
Shape ArcWithZ(double cx, double cy, double cz, double r, double start, double end) {
  return {element_type::kArc, {cx, cy, cz, r, start, end}};
}

// Running from 0 to 360 makes it a whole circle, so a pick at any angle, such as 270, lands on it.
// It is shared by the Line Arc, Arc Arc, On Line and Escape tables.
const Shape kCircle5 = ArcAt(0, 0, 5, 0, 360);  // centre (0,0), radius 5

// Test cases print as their names in the test output.
template <typename Case>
  requires requires(const Case& c) { std::string(c.name); }
// The requires-clause limits this template to case types whose name converts to a string. A
// failing parameter is then reported by its name instead of a dump of its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// Adds nothing to CommandFixture. Every test here uses the fixture's workspace, engine and helpers
// unchanged, under a suite name of its own.
class PointCommandsTest : public CommandFixture {};

// ---- One run of a command: what it makes, offers, says and where it stops ----

const CommandRun kPointCases[] = {
    // ---- Sketch ----
    // The cursor itself: the end of the line nearby is no snap for Sketch.
    {.name = "sketch_at_the_cursor",
     .drawing = {LineFrom(0, 0, 10, 0)},
     .item = "mnuPSketch",
     .gestures = {Gesture::At(3.25, -4.5), Gesture::At(10.3, 0.2)},
     .made = {PointAt(3.25, -4.5), PointAt(10.3, 0.2)},
     .prompt = "Sketch Point",
     .step = 1},
    // Grid 2.5: x' = floor((x + 1.25) / 2.5) * 2.5, so 3.7 -> 2.5, -1.3 -> -2.5 (not 0),
    // -6.2 -> -5, 8.74 -> 7.5.
    {.name = "sketch_on_the_snap_grid",
     .item = "mnuMGridSnap",
     .gestures = {Gesture::Typed({"2.5"}), Gesture::Item("mnuPSketch"), Gesture::At(3.7, -1.3),
                  Gesture::At(-6.2, 8.74)},
     .made = {PointAt(2.5, -2.5), PointAt(-5, 7.5)},
     .prompt = "Sketch Point",
     .step = 1},
    {.name = "sketch_ignores_a_guide_grid",
     .item = "mnuMGridGuide",
     .gestures = {Gesture::Typed({"2.5"}), Gesture::Item("mnuPSketch"), Gesture::At(3.7, -1.3)},
     .made = {PointAt(3.7, -1.3)},
     .prompt = "Sketch Point",
     .step = 1},
    // Far outside the drawing a point is still made; beyond the store's coordinate limit none.
    {.name = "sketch_far_outside_the_drawing",
     .item = "mnuPSketch",
     .gestures = {Gesture::At(5e8, -5e8), Gesture::At(2e9, 0)},
     .made = {PointAt(5e8, -5e8)},
     .beeps = -1,
     .prompt = "Sketch Point",
     .step = 1},

    // ---- End Point, Mid Point, Centre ----
    {.name = "end_point_takes_the_nearer_end",
     .drawing = {LineFrom(0, 0, 10, 0), ArcAt(20, 0, 5, 0, 90)},
     .item = "mnuPEndPoint",
     .gestures = {Gesture::At(8, 0), Gesture::At(3, 0), OnCircle(20, 0, 5, 80)},
     .made = {PointAt(10, 0), PointAt(0, 0), PointAt(20, 5)},
     .prompt = "Pick End Point",
     .step = 1},
    // The arc (20,0) r 5 from 0 to 90 has its midpoint at 45 degrees.
    {.name = "end_point_with_the_midpoint_toggle",
     .drawing = {LineFrom(0, 0, 10, 0), ArcAt(20, 0, 5, 0, 90)},
     .item = "mnuPEndPoint",
     .gestures = {Gesture::Item("barToggle2"), Gesture::At(8, 0), OnCircle(20, 0, 5, 80)},
     .made = {PointAt(5, 0), PointAt(20 + 2.5 * kRoot2, 2.5 * kRoot2)},
     .prompt = "Pick End Point",
     .step = 1},
    {.name = "end_point_beeps_on_a_point_and_on_nothing",
     .drawing = {PointAt(5, 5), LineFrom(0, 0, 10, 0)},
     .item = "mnuPEndPoint",
     .gestures = {Gesture::At(5, 5), Gesture::At(30, 20)},
     .beeps = 2,
     .prompt = "Pick End Point",
     .step = 1},
    // The line's midpoint averages z too; the arc 350..370 has its middle at 0 degrees.
    {.name = "mid_point_of_a_line_and_of_an_arc_across_zero",
     .drawing = {LineWithZ(0, 0, 2, 10, 4, 6), ArcAt(0, 0, 10, 350, 370)},
     .item = "mnuPMidPoint",
     .gestures = {Gesture::At(2.5, 1), OnCircle(0, 0, 10, 355)},
     .made = {PointAt(5, 2, 4), PointAt(10, 0)},
     .prompt = "Pick Mid Point",
     .step = 1},
    {.name = "mid_point_beeps_on_a_point",
     .drawing = {PointAt(3, 3), LineFrom(0, 0, 10, 0)},
     .item = "mnuPMidPoint",
     .gestures = {Gesture::At(3, 3)},
     .beeps = 1,
     .prompt = "Pick Mid Point",
     .step = 1},
    {.name = "centre_of_an_arc_and_a_beep_on_a_line",
     .drawing = {ArcWithZ(5, -5, 1.5, 3, 0, 180), LineFrom(-10, 10, 10, 10)},
     .item = "mnuPCentre",
     .gestures = {Gesture::At(5, -2), Gesture::At(0, 10)},
     .made = {PointAt(5, -5, 1.5)},
     .beeps = 1,
     .prompt = "Pick Arc",
     .step = 1},

    // ---- Line Line ----
    {.name = "line_line_second_pick",
     .drawing = {LineFrom(0, 0, 10, 10), LineFrom(0, 10, 10, 0)},
     .item = "mnuPLineLine",
     .gestures = {Gesture::At(2, 2)},
     .prompt = "Pick Second Line",
     .step = 2},
    {.name = "line_line_crossing",
     .drawing = {LineFrom(0, 0, 10, 10), LineFrom(0, 10, 10, 0)},
     .item = "mnuPLineLine",
     .gestures = {Gesture::At(2, 2), Gesture::At(8, 2)},
     .made = {PointAt(5, 5)},
     .prompt = "Pick First Line",
     .step = 1},
    // The lines y = 0 and x = 10 meet beyond both of them.
    {.name = "line_line_meet_when_extended",
     .drawing = {LineFrom(0, 0, 4, 0), LineFrom(10, 2, 10, 8)},
     .item = "mnuPLineLine",
     .gestures = {Gesture::At(2, 0), Gesture::At(10, 5)},
     .made = {PointAt(10, 0)},
     .prompt = "Pick First Line",
     .step = 1},
    {.name = "line_line_parallel",
     .drawing = {LineFrom(0, 0, 10, 0), LineFrom(0, 5, 10, 5)},
     .item = "mnuPLineLine",
     .gestures = {Gesture::At(2, 0), Gesture::At(2, 5)},
     .boxes = {"Parallel Lines"},
     .beeps = 1,
     .prompt = "Pick First Line",
     .step = 1},
    {.name = "line_line_the_same_line_twice",
     .drawing = {LineFrom(0, 0, 10, 0), LineFrom(0, 5, 10, 5)},
     .item = "mnuPLineLine",
     .gestures = {Gesture::At(2, 0), Gesture::At(7, 0)},
     .boxes = {"Parallel Lines"},
     .beeps = 1,
     .prompt = "Pick First Line",
     .step = 1},
    {.name = "line_line_second_on_an_arc_and_on_nothing",
     .drawing = {LineFrom(0, 0, 10, 0), LineFrom(0, 5, 10, 5), ArcAt(20, 0, 3, 0, 360)},
     .item = "mnuPLineLine",
     .gestures = {Gesture::At(2, 0), Gesture::At(23, 0), Gesture::At(50, 50), Gesture::At(1e7, 1e7)},
     .beeps = 3,
     .prompt = "Pick Second Line",
     .step = 2},
    // The first line is deleted: a click on it finds nothing.
    {.name = "line_line_deleted_line_is_not_picked",
     .drawing = {LineFrom(0, 0, 10, 10), LineFrom(0, 10, 10, 0), LineFrom(0, 5, 10, 5)},
     .deleted = {0},
     .item = "mnuPLineLine",
     .gestures = {Gesture::At(2, 2), Gesture::At(2, 8), Gesture::At(8, 5)},
     .made = {PointAt(5, 5)},
     .beeps = 1,
     .prompt = "Pick First Line",
     .step = 1},

    // ---- Line Arc ----
    // y = 3 crosses the circle r 5 at x = +-4; the crossing further back along the line's
    // direction comes first.
    {.name = "line_arc_offers_both_crossings",
     .drawing = {LineFrom(-10, 3, 10, 3), kCircle5},
     .item = "mnuPLineArc",
     .gestures = {Gesture::At(-8, 3), OnCircle(0, 0, 5, 270)},
     .offered = {PointAt(-4, 3), PointAt(4, 3)},
     .prompt = "Pick Point Required",
     .step = 3},
    {.name = "line_arc_the_chosen_crossing_becomes_the_point",
     .drawing = {LineFrom(-10, 3, 10, 3), kCircle5},
     .item = "mnuPLineArc",
     .gestures = {Gesture::At(-8, 3), OnCircle(0, 0, 5, 270), Gesture::At(4.3, 2.8)},
     .made = {PointAt(4, 3)},
     .prompt = "Pick Line",
     .step = 1},
    // In step 3 only a candidate will do: the circle itself and empty space beep.
    {.name = "line_arc_choice_on_the_drawing_beeps",
     .drawing = {LineFrom(-10, 3, 10, 3), kCircle5},
     .item = "mnuPLineArc",
     .gestures = {Gesture::At(-8, 3), OnCircle(0, 0, 5, 270), Gesture::At(0, -5), Gesture::At(20, 20)},
     .offered = {PointAt(-4, 3), PointAt(4, 3)},
     .beeps = 2,
     .prompt = "Pick Point Required",
     .step = 3},
    {.name = "line_arc_tangent_gives_the_point_at_once",
     .drawing = {LineFrom(-10, 5, 10, 5), kCircle5},
     .item = "mnuPLineArc",
     .gestures = {Gesture::At(-8, 5), OnCircle(0, 0, 5, 270)},
     .made = {PointAt(0, 5)},
     .prompt = "Pick Line",
     .step = 1},
    // Missing the circle by 1e-4, less than the geometric tolerance 2e-4: the foot of the
    // perpendicular, at once.
    {.name = "line_arc_nearly_tangent_counts_as_tangent",
     .drawing = {LineFrom(-10, 5.0001, 10, 5.0001), kCircle5},
     .item = "mnuPLineArc",
     .gestures = {Gesture::At(-8, 5.0001), OnCircle(0, 0, 5, 270)},
     .made = {PointAt(0, 5.0001)},
     .prompt = "Pick Line",
     .step = 1},
    {.name = "line_arc_miss",
     .drawing = {LineFrom(-10, 6, 10, 6), kCircle5},
     .item = "mnuPLineArc",
     .gestures = {Gesture::At(-8, 6), OnCircle(0, 0, 5, 270)},
     .boxes = {"Line and Circle not intersecting"},
     .beeps = 1,
     .prompt = "Pick Line",
     .step = 1},
    {.name = "line_arc_wrong_kinds",
     .drawing = {LineFrom(-10, 6, 10, 6), kCircle5},
     .item = "mnuPLineArc",
     .gestures = {OnCircle(0, 0, 5, 270), Gesture::At(-8, 6), Gesture::At(-9, 6)},
     .beeps = 2,
     .prompt = "Pick Arc",
     .step = 2},

    // ---- Arc Arc ----
    // Radius 5 at (0,0) and (6,0): the chord lies at x = 3, half-length sqrt(25 - 9) = 4; the
    // crossing left of the direction from the first centre to the second comes first.
    {.name = "arc_arc_offers_both_crossings",
     .drawing = {kCircle5, ArcAt(6, 0, 5, 0, 360)},
     .item = "mnuPArcArc",
     .gestures = {Gesture::At(-5, 0), Gesture::At(11, 0)},
     .offered = {PointAt(3, 4), PointAt(3, -4)},
     .prompt = "Pick Point Required",
     .step = 3},
    {.name = "arc_arc_the_chosen_crossing_becomes_the_point",
     .drawing = {kCircle5, ArcAt(6, 0, 5, 0, 360)},
     .item = "mnuPArcArc",
     .gestures = {Gesture::At(-5, 0), Gesture::At(11, 0), Gesture::At(3.2, -3.7)},
     .made = {PointAt(3, -4)},
     .prompt = "Pick First Arc",
     .step = 1},
    {.name = "arc_arc_touching_gives_the_point_at_once",
     .drawing = {kCircle5, ArcAt(10, 0, 5, 0, 360)},
     .item = "mnuPArcArc",
     .gestures = {Gesture::At(-5, 0), Gesture::At(15, 0)},
     .made = {PointAt(5, 0)},
     .prompt = "Pick First Arc",
     .step = 1},
    {.name = "arc_arc_apart",
     .drawing = {ArcAt(0, 0, 3, 0, 360), ArcAt(10, 0, 3, 0, 360)},
     .item = "mnuPArcArc",
     .gestures = {Gesture::At(-3, 0), Gesture::At(13, 0)},
     .boxes = {"Circles not intersecting"},
     .beeps = 1,
     .prompt = "Pick First Arc",
     .step = 1},
    {.name = "arc_arc_one_inside_the_other",
     .drawing = {ArcAt(0, 0, 10, 0, 360), ArcAt(1, 0, 2, 0, 360)},
     .item = "mnuPArcArc",
     .gestures = {Gesture::At(-10, 0), Gesture::At(3, 0)},
     .boxes = {"Circles not intersecting"},
     .beeps = 1,
     .prompt = "Pick First Arc",
     .step = 1},
    {.name = "arc_arc_concentric_with_different_radii",
     .drawing = {ArcAt(0, 0, 3, 0, 360), kCircle5},
     .item = "mnuPArcArc",
     .gestures = {Gesture::At(-3, 0), Gesture::At(-5, 0)},
     .boxes = {"Concentric circles"},
     .beeps = 1,
     .prompt = "Pick First Arc",
     .step = 1},
    {.name = "arc_arc_line_is_the_wrong_kind",
     .drawing = {kCircle5, ArcAt(6, 0, 5, 0, 360), LineFrom(-10, 10, 10, 10)},
     .item = "mnuPArcArc",
     .gestures = {Gesture::At(0, 10), Gesture::At(-5, 0), Gesture::At(2, 10)},
     .beeps = 2,
     .prompt = "Pick Second Arc",
     .step = 2},

    // ---- On PCD: centre (10, 5, 2) ----
    // Increment 0 spreads 4 points evenly from 30 degrees: 30, 120, 210, 300.
    {.name = "on_pcd_increment_zero_spreads_the_points",
     .drawing = {PointAt(10, 5, 2)},
     .item = "mnuPOnPcd",
     .gestures = {Gesture::At(10, 5), Gesture::Typed({"10", "4", "30", "0"})},
     .made = {PointAt(10 + 5 * kRoot3, 10, 2), PointAt(5, 5 + 5 * kRoot3, 2), PointAt(10 - 5 * kRoot3, 0, 2),
              PointAt(15, 5 - 5 * kRoot3, 2)},
     .prompt = "Pick Centre Point",
     .step = 1},
    // Increment 30 with 4 points covers 90 degrees only: 0, 30, 60, 90.
    {.name = "on_pcd_increment_thirty",
     .drawing = {PointAt(10, 5, 2)},
     .item = "mnuPOnPcd",
     .gestures = {Gesture::At(10, 5), Gesture::Typed({"10", "4", "0", "30"})},
     .made = {PointAt(20, 5, 2), PointAt(10 + 5 * kRoot3, 10, 2), PointAt(15, 5 + 5 * kRoot3, 2), PointAt(10, 15, 2)},
     .prompt = "Pick Centre Point",
     .step = 1},
    // 2.6 points round to 3, 120 degrees apart from 90: 90, 210, 330 at radius 6.
    {.name = "on_pcd_count_is_rounded",
     .drawing = {PointAt(10, 5, 2)},
     .item = "mnuPOnPcd",
     .gestures = {Gesture::At(10, 5), Gesture::Typed({"6", "2.6", "90", "0"})},
     .made = {PointAt(10, 11, 2), PointAt(10 - 3 * kRoot3, 2, 2), PointAt(10 + 3 * kRoot3, 2, 2)},
     .prompt = "Pick Centre Point",
     .step = 1},
    {.name = "on_pcd_zero_radius_beeps",
     .drawing = {PointAt(10, 5, 2)},
     .item = "mnuPOnPcd",
     .gestures = {Gesture::At(10, 5), Gesture::Typed({"0", "4", "0", "0"})},
     .beeps = 1,
     .prompt = "Pick Centre Point",
     .step = 1},
    {.name = "on_pcd_count_rounding_to_zero_beeps",
     .drawing = {PointAt(10, 5, 2)},
     .item = "mnuPOnPcd",
     .gestures = {Gesture::At(10, 5), Gesture::Typed({"10", "0.4", "0", "0"})},
     .beeps = 1,
     .prompt = "Pick Centre Point",
     .step = 1},
    {.name = "on_pcd_unreadable_radius",
     .drawing = {PointAt(10, 5, 2)},
     .item = "mnuPOnPcd",
     .gestures = {Gesture::At(10, 5), Gesture::Typed({"((", "4", "0", "0"})},
     .boxes = {"Invalid Math Function"},
     .beeps = 2,
     .prompt = "Pick Centre Point",
     .step = 1},
    {.name = "on_pcd_empty_count",
     .drawing = {PointAt(10, 5, 2)},
     .item = "mnuPOnPcd",
     .gestures = {Gesture::At(10, 5), Gesture::Typed({"10", "", "0", "0"})},
     .beeps = 1,
     .prompt = "Pick Centre Point",
     .step = 1},
    // A centre far from everything is the cursor itself.
    {.name = "on_pcd_centre_far_outside_the_drawing",
     .drawing = {PointAt(10, 5, 2)},
     .item = "mnuPOnPcd",
     .gestures = {Gesture::At(1e6, 1e6), Gesture::Typed({"10", "2", "0", "0"})},
     .made = {PointAt(1e6 + 10, 1e6), PointAt(1e6 - 10, 1e6)},
     .prompt = "Pick Centre Point",
     .step = 1},

    // ---- On Line ----
    {.name = "on_line_two_points_are_its_ends",
     .drawing = {LineFrom(0, 0, 10, 5)},
     .item = "mnuPOnLine",
     .gestures = {Gesture::At(9, 4.5), Gesture::Typed({"2"})},
     .made = {PointAt(10, 5), PointAt(0, 0)},
     .prompt = "Pick Line",
     .step = 1},
    // From the end nearer the pick, every 12 / 3 = 4, all at that end's z.
    {.name = "on_line_four_points_from_the_nearer_end",
     .drawing = {LineWithZ(0, 0, 1, 12, 0, 7)},
     .item = "mnuPOnLine",
     .gestures = {Gesture::At(11, 0), Gesture::Typed({"4"})},
     .made = {PointAt(12, 0, 7), PointAt(8, 0, 7), PointAt(4, 0, 7), PointAt(0, 0, 7)},
     .prompt = "Pick Line",
     .step = 1},
    // The midpoint toggle moves a pick's snap point, not the end the points start from.
    {.name = "on_line_with_the_midpoint_toggle_starts_at_the_nearer_end",
     .drawing = {LineFrom(0, 0, 12, 0)},
     .item = "mnuPOnLine",
     .gestures = {Gesture::Item("barToggle2"), Gesture::At(2, 0), Gesture::Typed({"3"})},
     .made = {PointAt(0, 0), PointAt(6, 0), PointAt(12, 0)},
     .prompt = "Pick Line",
     .step = 1},
    {.name = "on_line_one_point_beeps",
     .drawing = {LineFrom(0, 0, 12, 0)},
     .item = "mnuPOnLine",
     .gestures = {Gesture::At(2, 0), Gesture::Typed({"1"})},
     .beeps = 1,
     .prompt = "Pick Line",
     .step = 1},
    {.name = "on_line_count_out_of_range",
     .drawing = {LineFrom(0, 0, 12, 0)},
     .item = "mnuPOnLine",
     .gestures = {Gesture::At(2, 0), Gesture::Typed({"1e999"})},
     .boxes = {"Number outside Range"},
     .beeps = 2,
     .prompt = "Pick Line",
     .step = 1},
    {.name = "on_line_arc_is_the_wrong_kind",
     .drawing = {LineFrom(0, 0, 12, 0), kCircle5},
     .item = "mnuPOnLine",
     .gestures = {OnCircle(0, 0, 5, 90)},
     .beeps = 1,
     .prompt = "Pick Line",
     .step = 1},

    // ---- Polar Point: from the point (1, 2, 4); the point made lies at z 0 ----
    {.name = "polar_point",
     .drawing = {PointAt(1, 2, 4)},
     .item = "mnuPPolarPoint",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"2", "210"})},
     .made = {PointAt(1 - kRoot3, 1)},
     .prompt = "Pick Point",
     .step = 1},
    {.name = "polar_point_at_90_degrees",
     .drawing = {PointAt(1, 2, 4)},
     .item = "mnuPPolarPoint",
     .gestures = {Gesture::At(1.2, 2.3), Gesture::Typed({"10", "90"})},
     .made = {PointAt(1, 12)},
     .prompt = "Pick Point",
     .step = 1},
    {.name = "polar_zero_radius_refused",
     .drawing = {PointAt(1, 2, 4)},
     .item = "mnuPPolarPoint",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"0", "45"})},
     .boxes = {"Zero Radius not allowed"},
     .beeps = 1,
     .prompt = "Pick Point",
     .step = 1},
    {.name = "polar_negative_radius_refused",
     .drawing = {PointAt(1, 2, 4)},
     .item = "mnuPPolarPoint",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"-3", "45"})},
     .boxes = {"Zero Radius not allowed"},
     .beeps = 1,
     .prompt = "Pick Point",
     .step = 1},
    {.name = "polar_radius_divided_by_zero",
     .drawing = {PointAt(1, 2, 4)},
     .item = "mnuPPolarPoint",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"1/0", "45"})},
     .boxes = {"Division by zero", "Zero Radius not allowed"},
     .beeps = 2,
     .prompt = "Pick Point",
     .step = 1},
    {.name = "polar_radius_out_of_range",
     .drawing = {PointAt(1, 2, 4)},
     .item = "mnuPPolarPoint",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"1e999", "0"})},
     .boxes = {"Number outside Range", "Zero Radius not allowed"},
     .beeps = 2,
     .prompt = "Pick Point",
     .step = 1},
    {.name = "polar_radius_empty",
     .drawing = {PointAt(1, 2, 4)},
     .item = "mnuPPolarPoint",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"", "0"})},
     .boxes = {"Zero Radius not allowed"},
     .beeps = 1,
     .prompt = "Pick Point",
     .step = 1},
    // An angle that cannot be read counts as 0 after its message.
    {.name = "polar_angle_unreadable",
     .drawing = {PointAt(1, 2, 4)},
     .item = "mnuPPolarPoint",
     .gestures = {Gesture::At(1, 2), Gesture::Typed({"5", "(("})},
     .made = {PointAt(6, 2)},
     .boxes = {"Invalid Math Function"},
     .beeps = 1,
     .prompt = "Pick Point",
     .step = 1},
    // The deleted point is no snap: the pick is the cursor.
    {.name = "polar_from_where_a_deleted_point_was",
     .drawing = {PointAt(1, 2), PointAt(20, 20)},
     .deleted = {0},
     .item = "mnuPPolarPoint",
     .gestures = {Gesture::At(1.3, 2.2), Gesture::Typed({"10", "0"})},
     .made = {PointAt(11.3, 2.2)},
     .prompt = "Pick Point",
     .step = 1},

    // ---- On Centres ----
    // Radius 10 exactly: not the arc of 10.0000001, not the deleted one, not the one of 5.
    {.name = "on_centres_of_every_arc_of_that_radius",
     .drawing = {ArcAt(0, 0, 10, 0, 360), ArcAt(30, 0, 10, 0, 90), ArcAt(0, 25, 10.0000001, 0, 360),
                 ArcAt(-25, 0, 10, 180, 270), ArcAt(25, 20, 5, 0, 360), ArcAt(-20, 20, 10, 0, 360)},
     .deleted = {5},
     .item = "mnuPOnCentres",
     .gestures = {OnCircle(0, 0, 10, 270)},
     .made = {PointAt(0, 0), PointAt(30, 0), PointAt(-25, 0)},
     .prompt = "Pick Arc",
     .step = 1},
    {.name = "on_centres_line_is_the_wrong_kind",
     .drawing = {ArcAt(0, 0, 10, 0, 360), LineFrom(-20, 20, 20, 20)},
     .item = "mnuPOnCentres",
     .gestures = {Gesture::At(0, 20)},
     .beeps = 1,
     .prompt = "Pick Arc",
     .step = 1},
};

// Each row of kPointCases becomes one test of this class through the parameter interface.
class PointRuns : public PointCommandsTest, public ::testing::WithParamInterface<CommandRun> {};

// ExpectRun compares the run with every field its row sets: points made, candidates offered,
// message boxes, beeps, prompt and step.
TEST_P(PointRuns, LeaveWhatTheGeometrySays) {
  ExpectRun(GetParam());
  // Checked for every row: no row may leave a value dialog open. The rows that type values must
  // therefore end back at a pick step, as their step fields show.
  EXPECT_FALSE(ws.command.dialog.has_value());
}

// The generator names each test after its row. Row names must therefore stay unique and made only
// of letters, digits and underscores, or the instantiation is rejected.
INSTANTIATE_TEST_SUITE_P(Points, PointRuns, ::testing::ValuesIn(kPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Escape at every step ----

const EscapeCase kEscapeCases[] = {
    {"sketch", {}, "mnuPSketch", {}},
    {"end_point", {LineFrom(0, 0, 10, 0)}, "mnuPEndPoint", {}},
    {"line_line", {LineFrom(0, 0, 10, 10), LineFrom(0, 10, 10, 0)}, "mnuPLineLine", {Gesture::At(2, 2)}},
    {"line_arc_candidates",
     {LineFrom(-10, 3, 10, 3), kCircle5},
     "mnuPLineArc",
     {Gesture::At(-8, 3), OnCircle(0, 0, 5, 270)}},
    {"arc_arc_candidates", {kCircle5, ArcAt(6, 0, 5, 0, 360)}, "mnuPArcArc", {Gesture::At(-5, 0), Gesture::At(11, 0)}},
    {"on_pcd_dialog", {PointAt(10, 5)}, "mnuPOnPcd", {Gesture::At(10, 5)}},
    {"on_line_dialog", {LineFrom(0, 0, 12, 0)}, "mnuPOnLine", {Gesture::At(2, 0)}},
    {"polar_dialog", {PointAt(1, 2)}, "mnuPPolarPoint", {Gesture::At(1, 2)}},
    {"on_centres", {ArcAt(0, 0, 10, 0, 360)}, "mnuPOnCentres", {}},
    {"point_values_dialog", {}, "mnuPValues", {}},
};

// Each EscapeCase row gives a name, a drawing, the menu item and the gestures that lead to the
// deepest step being tested.
class PointEscape : public PointCommandsTest, public ::testing::WithParamInterface<EscapeCase> {};

// Gesture lists range from none, where Escape comes straight after the menu choice, to the two
// picks that leave Line Arc or Arc Arc offering candidate crossings.
TEST_P(PointEscape, LeavesTheDrawingAsItWasAtEveryStep) {
  // The probe clicks would pick or place something for any command still waiting.
  ExpectEscapeAtEveryStep(GetParam(), Gesture::At(0, 0), Gesture::At(2, 0));
}

// Named after each row's name, like the run table above.
INSTANTIATE_TEST_SUITE_P(Points, PointEscape, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Dialogs ----

struct DialogCase {
  // The test's name, which PrintTo also uses in failure output.
  const char* name;
  // Drawn before the menu item is chosen.
  std::vector<Shape> drawing;
  // The menu item that starts the command.
  const char* item;
  std::vector<Gesture> gestures;  // up to the dialog
  // Compared with the dialog's caption exactly.
  const char* caption;
  // The field labels in the order the dialog lists them.
  std::vector<std::string> labels;
  // The option button names. The list is empty for a dialog that offers none.
  std::vector<std::string> options;
};

// On PCD and On Line offer a choice between Chain and Points. Polar Point and Point Values offer
// none, and Point Values opens with no pick at all.
const DialogCase kDialogCases[] = {
    {"on_pcd", {PointAt(1, 2)}, "mnuPOnPcd", {Gesture::At(1, 2)}, "Pitch Circle Diameter",
     {"Radius", "Number of Points", "Start Angle", "Angular Increment"}, {"Chain", "Points"}},
    {"on_line", {LineFrom(0, 0, 10, 0)}, "mnuPOnLine", {Gesture::At(2, 0)}, "Points on Line", {"Number of Points"},
     {"Chain", "Points"}},
    {"polar_point", {PointAt(1, 2)}, "mnuPPolarPoint", {Gesture::At(1, 2)}, "Polar Point", {"Radius", "Angle"}, {}},
    {"point_values", {}, "mnuPValues", {}, "Point Values", {"X Position", "Y Position", "Z Position"}, {}},
};

// Each DialogCase row becomes one test of this class.
class PointDialogs : public PointCommandsTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(PointDialogs, AreCaptionedAndLabelled) {
  const DialogCase& c = GetParam();
  // Draw, choose the item, then perform the gestures up to the dialog. The order matches how a
  // user reaches it.
  Draw(c.drawing);
  Menu(c.item);
  Perform(c.gestures);
  // ASSERT rather than EXPECT: the dereference below would be invalid without a dialog.
  ASSERT_TRUE(ws.command.dialog.has_value());
  const ValueDialog& dialog = *ws.command.dialog;
  EXPECT_EQ(dialog.caption, c.caption);
  std::vector<std::string> labels;
  // Only the labels are compared here. The field texts are checked by the tests further down.
  for (const DialogField& field : dialog.fields) labels.push_back(field.label);
  EXPECT_EQ(labels, c.labels);
  EXPECT_EQ(dialog.options, c.options);
  // This holds for the two dialogs without options as well, whose option also reads 0.
  EXPECT_EQ(dialog.option, 0);  // "Chain" is the default
  // For every item in the table, the command's step reads 0 while its dialog is open.
  EXPECT_EQ(Step(), 0);
}

INSTANTIATE_TEST_SUITE_P(Points, PointDialogs, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Returns the text each field currently shows, in field order. The tests use it to see what a
// dialog reopens with.
std::vector<std::string> FieldTexts(const ValueDialog& dialog) {
  std::vector<std::string> texts;
  for (const DialogField& field : dialog.fields) texts.push_back(field.text);
  return texts;
}

TEST_F(PointCommandsTest, PolarPointAndOnPcdDialogsOpenWithTheValuesUsedLast) {
  Draw({PointAt(1, 2)});
  Menu("mnuPPolarPoint");
  Click(1, 2);
  // The angle is typed as the expression "30*7". The reopened dialog shows "210", so the value
  // kept is the evaluated number, not the typed text.
  Values({"2", "30*7"});
  // A second click on the same point starts the next round, which reopens the dialog.
  Click(1, 2);
  ASSERT_TRUE(ws.command.dialog.has_value());
  EXPECT_EQ(FieldTexts(*ws.command.dialog), (std::vector<std::string>{"2", "210"}));
  // Escape leaves Polar Point before On PCD is chosen.
  Key(key::kEscape);

  Menu("mnuPOnPcd");
  Click(1, 2);
  // The second argument chooses option 1, "Points" in this dialog. The next round is checked to
  // keep it.
  Values({"10", "4", "0", "30"}, 1);
  Click(1, 2);
  ASSERT_TRUE(ws.command.dialog.has_value());
  // Plain numbers come back exactly as typed.
  EXPECT_EQ(FieldTexts(*ws.command.dialog), (std::vector<std::string>{"10", "4", "0", "30"}));
  EXPECT_EQ(ws.command.dialog->option, 1);
}

// Cancel gives up the round and waits for a new pick; nothing is made.
TEST_F(PointCommandsTest, CancellingADialogStartsTheRoundAgain) {
  // The point serves the Polar Point and On PCD picks; the line serves On Line.
  Draw({PointAt(1, 2), LineFrom(0, 0, 12, 0)});
  for (const char* item : {"mnuPPolarPoint", "mnuPOnPcd", "mnuPOnLine"}) {
    Menu(item);
    // On Line is clicked at (6, 0) on the line, and the other two at the point (1, 2).
    Click(item == std::string("mnuPOnLine") ? 6 : 1, item == std::string("mnuPOnLine") ? 0 : 2);
    ASSERT_TRUE(ws.command.dialog.has_value()) << item;
    // This prompt is read while the dialog is open. After the cancel, the prompt shown must equal
    // it.
    const std::string firstPrompt = ws.command.savedPrompt;
    // Closing the dialog without submitting values acts as Cancel.
    engine->CloseDialog();
    EXPECT_EQ(Step(), 1) << item;
    EXPECT_EQ(Prompt(), firstPrompt) << item;
    // The first pick is cleared, so the next round cannot reuse the element picked before the
    // cancel.
    EXPECT_EQ(ws.command.firstPick, 0) << item;
  }
  // After three cancelled rounds the drawing holds exactly what was drawn.
  EXPECT_SHAPES(Live(), PointAt(1, 2), LineFrom(0, 0, 12, 0));
}

// ---- Point Values ----

TEST_F(PointCommandsTest, PointValuesStaysOpenWithRepeatLastAndClosesWithout) {
  // Point Values opens its dialog at once, with no pick, at step 0.
  Menu("mnuPValues");
  // The first set makes the point (1.5, -2, 3), and the dialog stays open for more.
  Values({"1.5", "-2", "3"});
  ASSERT_TRUE(ws.command.dialog.has_value());
  // The fields keep what was typed, for the next point.
  EXPECT_EQ(FieldTexts(*ws.command.dialog), (std::vector<std::string>{"1.5", "-2", "3"}));
  // "5*2" evaluates to 10 and the empty z counts as 0. This gives the point (4, 10, 0) and the
  // fields "4", "10", "0" seen when the dialog reopens.
  Values({"4", "5*2", ""});
  ASSERT_TRUE(ws.command.dialog.has_value());
  // Closing the dialog ends the command, so the step returns to 0.
  engine->CloseDialog();
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(Step(), 0);

  // Choosing Repeat Last switches that setting. From then on, one set of values makes a single
  // point and closes the dialog.
  Menu("mnuWRepeatLast");
  Menu("mnuPValues");
  ASSERT_TRUE(ws.command.dialog.has_value());
  // It opens with the values used last.
  EXPECT_EQ(FieldTexts(*ws.command.dialog), (std::vector<std::string>{"4", "10", "0"}));
  Values({"7", "8", "9"});
  // With the setting switched, submitting closes the dialog and ends the command.
  EXPECT_FALSE(ws.command.dialog.has_value());
  EXPECT_EQ(Step(), 0);
  // Three submissions made three points, each built from its own set of values.
  EXPECT_SHAPES(Live(), PointAt(1.5, -2, 3), PointAt(4, 10, 0), PointAt(7, 8, 9));
}

TEST_F(PointCommandsTest, PointValuesThatCannotBeReadAreReportedAndCountAsZero) {
  Menu("mnuPValues");
  // 1e999 is beyond the range of a double. It is reported, and x becomes 0 while y and z are kept.
  Values({"1e999", "2", "3"});
  // Division by zero and the unreadable "((" are each reported, and both count as 0. The point
  // still made is (0, 0, 4).
  Values({"1/0", "((", "4"});
  // The boxes come in field order across the two submissions.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Number outside Range", "Division by zero", "Invalid Math Function"}));
  EXPECT_SHAPES(Live(), PointAt(0, 2, 3), PointAt(0, 0, 4));
  // Unreadable fields do not close the dialog: each submission still made its point, and the
  // dialog waits for more.
  EXPECT_TRUE(ws.command.dialog.has_value());
}

// ---- A pick deleted by Undo between the steps ----

// The chamfer line (8,0)-(10,2) is picked as the first line, then Undo Last Operation deletes it
// again: the second pick starts the round again instead of crossing the deleted line.
TEST_F(PointCommandsTest, LineLineStartsAgainWhenUndoDeletedTheFirstLine) {
  // These are the bottom edge, the right edge meeting it at the corner (10, 0), and the line y =
  // 5, which crosses the right edge at (10, 5).
  const std::vector<Shape> drawing = {LineFrom(0, 0, 10, 0), LineFrom(10, 0, 10, 10), LineFrom(0, 5, 20, 5)};
  Draw(drawing);
  // The first click picks the bottom edge and the second the right edge. Values 2 and 2 cut back 2
  // from the corner (10, 0) along each, giving the ends (8, 0) and (10, 2).
  Menu("mnuLChamfer");
  Click(4, 0);
  Click(10, 6);
  Values({"2", "2"});
  Menu("mnuPLineLine");
  // (9, 1) is the middle of the chamfer line (8, 0)-(10, 2), so this pick takes it as the first
  // line.
  Click(9, 1);
  // The Insert key-up undoes the chamfer while Line Line waits for its second pick. The chamfer
  // line is deleted and the trimmed edges are restored, as the shape check below shows.
  engine->KeyUp(0, key::kInsert);
  // The picked chamfer line is gone: the round starts again at once.
  EXPECT_EQ(platform.Beeps(), 1);
  // The command is back at the first pick, not at the second.
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), "Pick First Line");
  // The live drawing is the original again: the chamfer line is gone and both edges are whole.
  EXPECT_SHAPES(Live(), drawing);
  // The next round picks afresh.
  Click(15, 5);
  Click(10, 8);
  EXPECT_SHAPES(Live(), drawing[0], drawing[1], drawing[2], PointAt(10, 5));
}

// ---- Menu enabling ----

TEST_F(PointCommandsTest, ItemsAreEnabledByWhatTheDrawingHolds) {
  // Collects the listed items that are enabled, in listing order, so each expectation below is
  // order-sensitive.
  const auto enabled = [&] {
    std::vector<std::string> on;
    for (const char* id : {"mnuPSketch", "mnuPEndPoint", "mnuPMidPoint", "mnuPCentre", "mnuPLineLine", "mnuPLineArc",
                           "mnuPArcArc", "mnuPOnPcd", "mnuPOnLine", "mnuPPolarPoint", "mnuPOnCentres", "mnuPValues",
                           "mnuPDelete"})
      if (ws.menus.Find(id)->Enabled()) on.push_back(id);
    return on;
  };
  using Items = std::vector<std::string>;
  // With an empty drawing only Sketch and Point Values are enabled, since neither needs an
  // element.
  EXPECT_EQ(enabled(), (Items{"mnuPSketch", "mnuPValues"}));
  Add(PointAt(1, 1));  // a snap point, and a point
  // One point enables the point-based commands On PCD and Polar Point, and also Delete.
  EXPECT_EQ(enabled(), (Items{"mnuPSketch", "mnuPOnPcd", "mnuPPolarPoint", "mnuPValues", "mnuPDelete"}));
  Add(LineFrom(0, 0, 10, 0));
  // One line adds End Point, Mid Point and On Line. Line Line still needs a second line.
  EXPECT_EQ(enabled(), (Items{"mnuPSketch", "mnuPEndPoint", "mnuPMidPoint", "mnuPOnPcd", "mnuPOnLine",
                              "mnuPPolarPoint", "mnuPValues", "mnuPDelete"}));
  Add(ArcAt(0, 0, 5, 0, 360));
  // One arc adds Centre, On Centres and Line Arc, which needs one line and one arc. Arc Arc still
  // needs a second arc.
  EXPECT_EQ(enabled(), (Items{"mnuPSketch", "mnuPEndPoint", "mnuPMidPoint", "mnuPCentre", "mnuPLineArc", "mnuPOnPcd",
                              "mnuPOnLine", "mnuPPolarPoint", "mnuPOnCentres", "mnuPValues", "mnuPDelete"}));
  Add(LineFrom(0, 5, 10, 5));
  Add(ArcAt(20, 0, 5, 0, 360));
  // A second line and a second arc enable Line Line and Arc Arc too, so every listed item is on.
  EXPECT_EQ(enabled(), (Items{"mnuPSketch", "mnuPEndPoint", "mnuPMidPoint", "mnuPCentre", "mnuPLineLine",
                              "mnuPLineArc", "mnuPArcArc", "mnuPOnPcd", "mnuPOnLine", "mnuPPolarPoint",
                              "mnuPOnCentres", "mnuPValues", "mnuPDelete"}));
  // Deleting the second line takes Line Line away again.
  Menu("mnuLDelete");
  // The click at (5, 5) lies on the line y = 5, which is deleted. One line remains, so Line Line
  // is off again, while Line Arc still has a line and an arc.
  Click(5, 5);
  EXPECT_FALSE(ws.menus.Find("mnuPLineLine")->Enabled());
  EXPECT_TRUE(ws.menus.Find("mnuPLineArc")->Enabled());
}

}  // namespace
}  // namespace nvx::test
