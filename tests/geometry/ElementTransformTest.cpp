// Element transforms: the point map of each repetition on every element kind, the mirror rules,
// and the number and places of the lines that replace an arc.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "geometry/ElementTransform.h"

namespace nvx {
namespace {

constexpr double kMarker = kAngleDimensionMarker;
constexpr double kNear = 1e-9;

ElementValues Values(double p1, double p2, double p3, double p4, double p5, double p6) {
  return {0, p1, p2, p3, p4, p5, p6};
}

void ExpectValues(const ElementValues& actual, const ElementValues& expected) {
  for (std::size_t k = 1; k <= 6; ++k) EXPECT_NEAR(actual[k], expected[k], kNear) << "P" << k;
}

struct TransformCase {
  const char* name;
  int type;
  int colour;
  ElementValues input;
  TransformStep step;
  int repetition;
  ElementValues expected;
};

TransformStep Step(double dx, double dy, double dz, double scale, double angle, ScaleAxisMode mode, double cx,
                   double cy) {
  TransformStep step;
  step.dx = dx;
  step.dy = dy;
  step.dz = dz;
  step.scale = scale;
  step.angleDegrees = angle;
  step.mode = mode;
  step.centreX = cx;
  step.centreY = cy;
  return step;
}

constexpr auto kBoth = ScaleAxisMode::Both;
// Turned 90 degrees about the origin and doubled: (x, y) goes to (-2y, 2x).
const TransformStep kTurnAndDouble = Step(0, 0, 0, 2, 90, kBoth, 0, 0);

const TransformCase kTransformCases[] = {
    // r = 10 from the centre at 0 degrees, turned to 90 degrees: (10, 10).
    {"point_turned_about_the_rotation_centre", element_type::kPoint, 1, Values(20, 0, 3, 0, 0, 0),
     Step(0, 0, 0, 1, 90, kBoth, 10, 0), 1, Values(10, 10, 3, 0, 0, 0)},
    // Three repetitions of (10, -2, 1) without scale: three times the offsets, z too.
    {"offsets_grow_with_the_repetition", element_type::kLine, 1, Values(0, 0, 1, 5, 0, 1),
     Step(10, -2, 1, 1, 0, kBoth, 7, 7), 3, Values(30, -6, 4, 35, -6, 4)},
    // Scale 2, second repetition: factor 1 + 2(2 - 1) = 3 about (5, 5); (0, 0) is 5 below and
    // left of it and goes to 15 below and left, (10, 0) to 15 right and below.
    {"scale_grows_linearly_about_the_centre", element_type::kLine, 1, Values(0, 0, 0, 10, 0, 0),
     Step(0, 0, 0, 2, 0, kBoth, 5, 5), 2, Values(-10, -10, 0, 20, -10, 0)},
    // Centre (10, 0) turned to (0, 10), doubled to (0, 20); radius 10; angles turned by 90.
    {"arc_turned_and_scaled", element_type::kArc, 1, Values(10, 0, 0, 5, 0, 90), kTurnAndDouble, 1,
     Values(0, 20, 0, 10, 90, 180)},
    // 300..350 turned by 90 is 390..440, normalised to 30..80.
    {"arc_angles_wrap_past_a_turn", element_type::kArc, 1, Values(0, 0, 0, 1, 300, 350),
     Step(0, 0, 0, 1, 90, kBoth, 0, 0), 1, Values(0, 0, 0, 1, 30, 80)},
    // Mode 1: x = 3x + 1 + (1 - 3) * 1 = 3x - 1; y, z untouched, the angle and dz ignored.
    {"x_only_scales_and_offsets_x", element_type::kLine, 1, Values(2, 3, 7, 4, 5, 7),
     Step(1, 4, 9, 3, 45, ScaleAxisMode::XOnly, 1, 1), 1, Values(5, 3, 7, 11, 5, 7)},
    // Mode 2 ("2X"): y distances from y = 1 doubled: y = 2y - 1.
    {"y_only_scales_y_about_the_centre", element_type::kLine, 1, Values(2, 3, 0, 4, 5, 0),
     Step(0, 0, 0, 2, 0, ScaleAxisMode::YOnly, 0, 1), 1, Values(2, 5, 0, 4, 9, 0)},
    {"hand_line_half_width_scales", element_type::kHandLine, 1, Values(0, 0, 2, 10, 0, 0.5),
     Step(0, 0, 0, 2, 0, kBoth, 0, 0), 1, Values(0, 0, 4, 20, 0, 1)},
    {"hatch_line_moves_as_a_line", element_type::kHatch, 1, Values(0, 1, 0, 2, 1, 0),
     Step(0, 0, 0, 1, 90, kBoth, 0, 0), 1, Values(-1, 0, 0, -1, 2, 0)},
    // Only the insertion point moves; the height in P3 stays.
    {"text_keeps_its_height", element_type::kText, 1, Values(1, 1, 5, 0, 0, 0), kTurnAndDouble, 1,
     Values(-2, 2, 5, 0, 0, 0)},
    {"linear_dimension_moves_all_three_points", element_type::kDimension, 3, Values(1, 0, 3, 0, 2, 1),
     kTurnAndDouble, 1, Values(0, 2, 0, 6, -2, 4)},
    {"angle_dimension_turns_its_angles_and_scales_its_radius", element_type::kDimension2, 3,
     Values(1, 0, 10, 100, 4, kMarker), kTurnAndDouble, 1, Values(0, 2, 100, 190, 8, kMarker)},
    {"angle_dimension_of_type_5_is_told_by_its_marker", element_type::kDimension, 3,
     Values(1, 0, 10, 100, 4, kMarker), kTurnAndDouble, 1, Values(0, 2, 100, 190, 8, kMarker)},
    {"radius_leader_moves_centre_and_label_and_scales_the_radius", element_type::kDimension, 1003,
     Values(1, 0, 0, 5, 3, 0), kTurnAndDouble, 1, Values(0, 2, 0, 10, 0, 6)},
    {"length_leader_turns_its_direction_in_radians", element_type::kDimension2, 1003, Values(1, 0, 0.5, 7, 0, 1),
     kTurnAndDouble, 1, Values(0, 2, 0.5 + kPi / 2, 14, -2, 0)},
};

class ElementTransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(ElementTransformTest, MovesTheElementAsWorkedByHand) {
  const TransformCase& c = GetParam();
  ElementValues P = c.input;
  TransformElement(RepetitionMap(c.step, c.repetition), c.type, c.colour, P);
  ExpectValues(P, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ElementTransformTest, ::testing::ValuesIn(kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ElementTransform, QuarterTurnsLeaveNoResidue) {
  // cos(90 degrees) in doubles is 6e-17: a point 1e6 away would pick up 6e-11.
  double x = 1e6, y = 0;
  MapPoint(RepetitionMap(Step(0, 0, 0, 1, 90, kBoth, 0, 0), 3), x, y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, -1e6);
}

TEST(ElementTransform, DimensionsMoveOnlyWhenBothAxesScale) {
  for (const int type : {element_type::kDimension, element_type::kDimension2}) {
    EXPECT_TRUE(TransformMoves(type, ScaleAxisMode::Both));
    EXPECT_FALSE(TransformMoves(type, ScaleAxisMode::XOnly));
    EXPECT_FALSE(TransformMoves(type, ScaleAxisMode::YOnly));
  }
  EXPECT_FALSE(TransformMoves(element_type::kWideArc, ScaleAxisMode::Both));
  EXPECT_FALSE(TransformMoves(element_type::kChainStart, ScaleAxisMode::Both));
  EXPECT_TRUE(TransformMoves(element_type::kArc, ScaleAxisMode::YOnly));
}

struct MirrorCase {
  const char* name;
  int type;
  int colour;
  ElementValues input;
  bool x, y;
  ElementValues expected;
};

// Every case mirrors about (5, 2).
const MirrorCase kMirrorCases[] = {
    {"arc_in_x_only", element_type::kArc, 1, Values(0, 0, 0, 1, 0, 90), true, false, Values(10, 0, 0, 1, 90, 180)},
    // The first-quadrant arc reflected in y = 2 runs from 270 to 360 about (0, 4).
    {"arc_in_y_only", element_type::kArc, 1, Values(0, 0, 0, 1, 0, 90), false, true, Values(0, 4, 0, 1, 270, 360)},
    {"arc_in_both_turns_half_a_turn", element_type::kArc, 1, Values(0, 0, 0, 1, 0, 90), true, true,
     Values(10, 4, 0, 1, 180, 270)},
    {"line_in_both", element_type::kLine, 1, Values(0, 0, 3, 1, 2, 3), true, true, Values(10, 4, 3, 9, 2, 3)},
    {"point_keeps_its_unused_values", element_type::kPoint, 1, Values(1, 1, 0, 0, 0, 0), true, false,
     Values(9, 1, 0, 0, 0, 0)},
    {"text_moves_its_insertion_point", element_type::kText, 1, Values(1, 1, 5, 0, 0, 0), false, true,
     Values(1, 3, 5, 0, 0, 0)},
    {"linear_dimension_all_three_points", element_type::kDimension, 1, Values(0, 0, 4, 0, 2, 1), true, false,
     Values(10, 0, 6, 0, 8, 1)},
    {"radius_leader_keeps_its_radius", element_type::kDimension, 1001, Values(0, 0, 0, 3, 1, 1), false, true,
     Values(0, 4, 0, 3, 1, 3)},
    {"length_leader_in_x", element_type::kDimension2, 1001, Values(0, 0, 0.5, 3, 1, 1), true, false,
     Values(10, 0, kPi - 0.5, 3, 9, 1)},
    {"length_leader_in_y", element_type::kDimension2, 1001, Values(0, 0, 0.5, 3, 1, 1), false, true,
     Values(0, 4, 2 * kPi - 0.5, 3, 1, 3)},
    // Y first (2 pi - 0.5), then X: pi - (2 pi - 0.5) = 0.5 - pi, the direction turned half a turn.
    {"length_leader_in_both", element_type::kDimension2, 1001, Values(0, 0, 0.5, 3, 1, 1), true, true,
     Values(10, 4, 0.5 - kPi, 3, 9, 3)},
    {"angle_dimension_type_6_in_x_negates_the_radius", element_type::kDimension2, 1,
     Values(1, 0, 10, 100, 4, kMarker), true, false, Values(9, 0, 170, 80, -4, kMarker)},
    {"angle_dimension_type_6_in_both", element_type::kDimension2, 1, Values(1, 0, 10, 100, 4, kMarker), true, true,
     Values(9, 4, 190, 280, 4, kMarker)},
    {"angle_dimension_type_5_in_x_exchanges_its_angles", element_type::kDimension, 1,
     Values(1, 0, 10, 100, 4, kMarker), true, false, Values(9, 0, 80, 170, 4, kMarker)},
    // Y first: 350 and 260; then X: -170 and -80; both axes, so no exchange.
    {"angle_dimension_type_5_in_both", element_type::kDimension, 1, Values(1, 0, 10, 100, 4, kMarker), true, true,
     Values(9, 4, -170, -80, 4, kMarker)},
};

class MirrorElementTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorElementTest, ReflectsAsWorkedByHand) {
  const MirrorCase& c = GetParam();
  ElementValues P = c.input;
  MirrorElement({c.x, c.y, 5, 2}, c.type, c.colour, P);
  ExpectValues(P, c.expected);
}

// A reflection is its own inverse: orientation faults (angles not exchanged, signs lost) show.
TEST_P(MirrorElementTest, MirroringTwiceGivesTheElementBack) {
  const MirrorCase& c = GetParam();
  ElementValues P = c.input;
  const MirrorAxes axes{c.x, c.y, 5, 2};
  MirrorElement(axes, c.type, c.colour, P);
  MirrorElement(axes, c.type, c.colour, P);
  // Angles may come back whole turns apart: degrees of arcs and angle dimensions, radians of a
  // length leader's direction.
  const ElementValues& expected = c.input;
  std::vector<std::size_t> angles;
  double turn = 360;
  if (c.type == element_type::kArc) {
    angles = {5, 6};
  } else if (c.type == element_type::kDimension || c.type == element_type::kDimension2) {
    const DimensionKind kind = DimensionKindOf(c.type, c.colour, expected[6]);
    if (kind == DimensionKind::Angle) angles = {3, 4};
    if (kind == DimensionKind::LengthLeader) {
      angles = {3};
      turn = 2 * kPi;
    }
  }
  for (const std::size_t k : angles) P[k] = expected[k] + std::remainder(P[k] - expected[k], turn);
  ExpectValues(P, expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MirrorElementTest, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcLineCount, FollowsTheChordalDeviation) {
  // delta = angle of (9.9, 2 sqrt(100 - 98.01)) = atan(2.821347 / 9.9) = 0.277625 rad.
  // A quarter: 1 + 1.570796 / 0.277625 = 6.658, so 7 lines; the whole circle 23.63, so 24.
  EXPECT_EQ(ArcLineCount(10, 90, 0.1), 7);
  EXPECT_EQ(ArcLineCount(10, 360, 0.1), 24);
  // Radius 100, half a turn: delta = atan(2 sqrt(19.99) / 99.9) = 0.089272; 1 + 35.19 = 36.19.
  EXPECT_EQ(ArcLineCount(-100, 180, 0.1), 36);
  // No larger than the deviation: one line.
  EXPECT_EQ(ArcLineCount(0.1, 90, 0.1), 1);
  EXPECT_EQ(ArcLineCount(0.05, 360, 0.1), 1);
  // A huge arc asks for more lines than any store holds: capped, not overflowed.
  EXPECT_EQ(ArcLineCount(1e300, 360, 1e-300, 1000), 1000);
}

TEST(ArcChordPoints, RunFromTheStartToTheEndOnTheCircle) {
  const std::vector<ChordPoint> points = ArcChordPoints(1, 2, 10, 0, 90, 3);
  ASSERT_EQ(points.size(), 4u);
  // Every 30 degrees from (11, 2) to (1, 12).
  const double c30 = std::sqrt(3.0) / 2 * 10;
  const double expected[4][2] = {{11, 2}, {1 + c30, 7}, {6, 2 + c30}, {1, 12}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(points[k].x, expected[k][0], kNear) << k;
    EXPECT_NEAR(points[k].y, expected[k][1], kNear) << k;
  }
}

}  // namespace
}  // namespace nvx
