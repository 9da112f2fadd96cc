// The time estimate: single moves worked out by hand, joints, arcs, and a whole program.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "PostFixture.h"
#include "post/TimeEstimate.h"

namespace nvx {
namespace {

using test::Rec;

struct MoveCase {
  const char* name;
  double length, entry, speed, exit, acceleration, seconds;
};

class MoveSecondsTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveSecondsTest, MatchesTheHandWorking) {
  const MoveCase& c = GetParam();
  EXPECT_NEAR(MoveSeconds(c.length, c.entry, c.speed, c.exit, c.acceleration), c.seconds, 1e-12);
}

// Speeds in units per second. Ramping between 0 and v at a takes v / a seconds over
// v^2 / 2a units.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveSecondsTest,
    ::testing::Values(
        // 10 at 10 with a = 100: ramps of 0.1 s over 0.5 each, 9 at speed: 0.9 s.
        MoveCase{"trapezoid", 10, 0, 10, 0, 100, 1.1},
        // 100 at 100 with a = 100: the two ramps of 50 meet at full speed: 1 + 1 s.
        MoveCase{"ramps_meet", 100, 0, 100, 0, 100, 2},
        // 20 at 100 with a = 100: too short for full speed; peak sqrt(a L) = sqrt 2000,
        // reached after 10 units, 2 sqrt(L / a) = 2 sqrt 0.2 in all.
        MoveCase{"triangle", 20, 0, 100, 0, 100, 2 * std::sqrt(0.2)},
        // Entering at full speed and leaving at rest: 9.5 at speed and one ramp.
        MoveCase{"enters_at_speed", 10, 10, 10, 0, 100, 0.95 + 0.1},
        // Without acceleration the length at speed.
        MoveCase{"no_acceleration", 10, 0, 4, 0, 0, 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Two lines of 10 in a row at 10 per second and a = 100 run as one line of 20 (0.1 + 1.9 + 0.1);
// turned by a right angle they stop at the corner (1.1 + 1.1).
TEST(TimeEstimateTest, TangentJointsKeepTheSpeedAndCornersStop) {
  TimeEstimate straight(100);
  straight.Move(10, 600, 0, 0, 0, false);
  straight.Move(10, 600, 0, 0, 0, false);
  EXPECT_NEAR(straight.Seconds(), 2.1, 1e-12);
  TimeEstimate corner(100);
  corner.Move(10, 600, 0, 0, 0, false);
  corner.Move(10, 600, 90, 90, 0, false);
  EXPECT_NEAR(corner.Seconds(), 2.2, 1e-12);
  // Straight on, but a dwell between them: the machine stops for it.
  TimeEstimate dwell(100);
  dwell.Move(10, 600, 0, 0, 0, false);
  dwell.Dwell(0.5);
  dwell.Move(10, 600, 0, 0, 0, false);
  EXPECT_NEAR(dwell.Seconds(), 2.7, 1e-12);
}

// A circle of radius 0.25 at 10 per second with a = 100: the pull towards the centre holds it
// to sqrt(100 x 0.25) = 5. Its 2 pi 0.25 = 1.5708 units take ramps of 0.05 s over 0.125 each
// and the rest at 5.
TEST(TimeEstimateTest, SmallArcsAreHeldToWhatTheAccelerationAllows) {
  TimeEstimate estimate(100);
  const double length = 2 * std::numbers::pi * 0.25;
  estimate.Move(length, 600, 90, 90, 0.25, false);
  EXPECT_NEAR(estimate.Seconds(), 0.1 + (length - 0.25) / 5, 1e-12);
}

class ProgramTimeTest : public test::PostFixture {};

// Four 10 x 10 squares with their lower left corners at (100, 0), (300, 0), (300, 200) and
// (100, 200), each cut anticlockwise from that corner at 600 per minute: rapids at 100 per
// second and cuts at 10 per second, a = 100, half a second of pierce.
// - rapids: 100 from the origin: 2 s (the ramps meet); then 200, 200, 200: 1 + 1 + 1 s each: 11 s;
// - cuts: sixteen sides of 10 stopping at every corner: 16 x 1.1 = 17.6 s;
// - pierces: 4 x 0.5 = 2 s.
// 30.6 s in all.
TEST_F(ProgramTimeTest, ASquareWithFourPiercesTakesTheTimeWorkedOutByHand) {
  std::string toolpath;
  for (const auto& [x, y] : {std::pair{100, 0}, {300, 0}, {300, 200}, {100, 200}}) {
    const auto at = [](int px, int py) { return "0 " + std::to_string(px) + " " + std::to_string(py) + " 0"; };
    toolpath += Rec(0, at(x, y) + " 0") + Rec(13, "Start_C") + Rec(1, at(x + 10, y) + " 600") +
                Rec(1, at(x + 10, y + 10) + " 600") + Rec(1, at(x, y + 10) + " 600") + Rec(1, at(x, y) + " 600") +
                Rec(13, "End_C");
  }
  const MappedProgram program = Post(toolpath);
  ASSERT_TRUE(program.ok) << program.error;
  EXPECT_NEAR(program.summary.timeSeconds, 30.6, 1e-9);
  EXPECT_EQ(program.summary.pierces, 4);
  EXPECT_EQ(program.summary.rapids, 4);
  EXPECT_EQ(program.summary.feeds, 16);
  EXPECT_NEAR(program.summary.rapidDistance, 700, 1e-9);
  EXPECT_NEAR(program.summary.feedDistance, 160, 1e-9);
}

}  // namespace
}  // namespace nvx
