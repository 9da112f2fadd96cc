// Arcs written for a controller: quarter, half and full circles in both formats, arcs too small
// to write, and rounding that must keep a controller's radius check passing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "post/ArcBlocks.h"
#include "post/GcodeText.h"
#include "toolpath/ToolpathArc.h"

namespace nvx {
namespace {

constexpr double kUnit = 0.001;  // the last place at 3 decimals

ToolpathArc MakeArc(Point2 start, Point2 end, Point2 centre, bool clockwise) {
  ToolpathRecord record;
  record.code = clockwise ? 2 : 3;
  record.values[2] = end.x, record.values[3] = end.y;
  record.values[4] = centre.x, record.values[5] = centre.y;
  record.values[7] = 100;
  record.valueCount = 8;
  return *InterpretArc({start.x, start.y, 0}, record);
}

double Distance(Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct ExpectedBlock {
  bool straight;
  Point2 end;
  double i, j, r;  // i and j for ij, r for r
};

struct ArcCase {
  const char* name;
  ArcFormat format;
  Point2 start, end, centre;
  bool clockwise;
  std::vector<ExpectedBlock> blocks;
};

class ArcFormatTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcFormatTest, WritesTheBlocksWorkedOutByHand) {
  const ArcCase& c = GetParam();
  const ArcBlocks plan = PlanArc(c.start, MakeArc(c.start, c.end, c.centre, c.clockwise), c.format, 3);
  ASSERT_EQ(plan.count, static_cast<int>(c.blocks.size()));
  for (std::size_t k = 0; k < c.blocks.size(); ++k) {
    const ArcBlock& got = plan.blocks[k];
    const ExpectedBlock& want = c.blocks[k];
    EXPECT_EQ(got.straight, want.straight) << k;
    EXPECT_NEAR(got.end.x, want.end.x, 1e-12) << k;
    EXPECT_NEAR(got.end.y, want.end.y, 1e-12) << k;
    if (want.straight) continue;
    EXPECT_EQ(got.clockwise, c.clockwise) << k;
    if (c.format == ArcFormat::CentreIncremental) {
      EXPECT_NEAR(got.i, want.i, 1e-12) << k;
      EXPECT_NEAR(got.j, want.j, 1e-12) << k;
    } else {
      EXPECT_NEAR(got.r, want.r, 1e-12) << k;
    }
  }
}

// A radius of 10 about the origin unless said otherwise. sin 45 x 10 = 7.0710678 rounds to 7.071.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcFormatTest,
    ::testing::Values(
        ArcCase{"quarter_ij", ArcFormat::CentreIncremental, {10, 0}, {0, 10}, {0, 0}, false, {{false, {0, 10}, -10, 0, 0}}},
        ArcCase{"quarter_clockwise_ij", ArcFormat::CentreIncremental, {0, 10}, {10, 0}, {0, 0}, true,
                {{false, {10, 0}, 0, -10, 0}}},
        ArcCase{"half_ij", ArcFormat::CentreIncremental, {10, 0}, {-10, 0}, {0, 0}, false, {{false, {-10, 0}, -10, 0, 0}}},
        // A full circle is one block that ends where it starts.
        ArcCase{"full_ij", ArcFormat::CentreIncremental, {10, 0}, {10, 0}, {0, 0}, true, {{false, {10, 0}, -10, 0, 0}}},
        ArcCase{"quarter_r", ArcFormat::Radius, {10, 0}, {0, 10}, {0, 0}, false, {{false, {0, 10}, 0, 0, 10}}},
        // Exactly half a turn still fits one R block.
        ArcCase{"half_r", ArcFormat::Radius, {10, 0}, {-10, 0}, {0, 0}, false, {{false, {-10, 0}, 0, 0, 10}}},
        // A full circle from (10, 0): to the opposite point and back.
        ArcCase{"full_r", ArcFormat::Radius, {10, 0}, {10, 0}, {0, 0}, false,
                {{false, {-10, 0}, 0, 0, 10}, {false, {10, 0}, 0, 0, 10}}},
        // Radius 0.005 is half a hundredth: too small for a controller's arc; the chord is cut.
        ArcCase{"tiny_ij_is_a_line", ArcFormat::CentreIncremental, {0.005, 0}, {0, 0.005}, {0, 0}, false,
                {{true, {0, 0.005}, 0, 0, 0}}},
        ArcCase{"tiny_r_is_a_line", ArcFormat::Radius, {0.005, 0}, {0, 0.005}, {0, 0}, false, {{true, {0, 0.005}, 0, 0, 0}}},
        // A tiny full circle ends where it starts: there is nothing to cut.
        ArcCase{"tiny_full_circle_is_nothing", ArcFormat::CentreIncremental, {0.004, 0}, {0.004, 0}, {0, 0}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three quarters anticlockwise from (10, 0) to (0, -10) go in halves that meet at 135 degrees,
// (-7.0710678, 7.0710678) rounded. That point is 9.9999986 from the centre, so neither half is
// exactly of radius 10; each R must still reach across its rounded chord.
TEST(ArcFormatTest, HalvesOfAnRArcNeverFallShortOfTheirChord) {
  const ArcBlocks plan = PlanArc({10, 0}, MakeArc({10, 0}, {0, -10}, {0, 0}, false), ArcFormat::Radius, 3);
  ASSERT_EQ(plan.count, 2);
  const Point2 middle = plan.blocks[0].end;
  EXPECT_EQ(middle.x, -7.071);
  EXPECT_EQ(middle.y, 7.071);
  EXPECT_EQ(plan.blocks[1].end.x, 0);
  EXPECT_EQ(plan.blocks[1].end.y, -10);
  for (const ArcBlock& half : plan.blocks) {
    EXPECT_FALSE(half.clockwise);
    EXPECT_NEAR(half.r, 10, 2 * kUnit);
  }
  EXPECT_GE(2 * plan.blocks[0].r, Distance({10, 0}, middle));
  EXPECT_GE(2 * plan.blocks[1].r, Distance(middle, {0, -10}));
}

// Ends that round together: a sliver is nothing (as one block a controller would cut a whole
// circle), a circle short of closing by less than a unit is the whole circle. A turn of 0.002
// degrees on radius 10 moves 0.00035, which rounds away; it is still more than the thousandth
// of a degree below which the toolpath itself reads a full circle.
TEST(ArcFormatTest, EndsThatRoundTogetherAreNothingOrAWholeCircle) {
  const double r = 10;
  const double sliver = 0.002 * std::numbers::pi / 180;
  const Point2 start{r, 0};
  const ArcBlocks nothing =
      PlanArc(start, MakeArc(start, {r * std::cos(sliver), r * std::sin(sliver)}, {0, 0}, false), ArcFormat::CentreIncremental, 3);
  EXPECT_EQ(nothing.count, 0);
  const ArcBlocks whole = PlanArc(
      start, MakeArc(start, {r * std::cos(-sliver), r * std::sin(-sliver)}, {0, 0}, false), ArcFormat::CentreIncremental, 3);
  ASSERT_EQ(whole.count, 1);
  EXPECT_EQ(whole.blocks[0].end.x, r);
  EXPECT_EQ(whole.blocks[0].end.y, 0);
  EXPECT_NEAR(whole.blocks[0].i, -r, 1e-12);
  const ArcBlocks wholeR = PlanArc(
      start, MakeArc(start, {r * std::cos(-sliver), r * std::sin(-sliver)}, {0, 0}, false), ArcFormat::Radius, 3);
  EXPECT_EQ(wholeR.count, 2);
}

// A quarter turn anticlockwise whose start (-0.0004, -0.0004) the machine holds at (0, 0):
// centre (3.0002, 3.9999), end (7.0005, 0.9993), radius 5.0005 to both. Rounding each number
// on its own gives I3 J4 and the end (7.001, 0.999): radii 5 and
// sqrt(4.001^2 + 3.001^2) = 5.0014, 1.4 units apart. The centre is placed so they agree to a unit.
TEST(ArcFormatTest, RoundingKeepsTheStartAndEndRadiiWithinAUnit) {
  const Point2 machine{0, 0};
  const ToolpathArc arc = MakeArc({-0.0004, -0.0004}, {7.0005, 0.9993}, {3.0002, 3.9999}, false);
  const ArcBlocks plan = PlanArc(machine, arc, ArcFormat::CentreIncremental, 3);
  ASSERT_EQ(plan.count, 1);
  const ArcBlock& block = plan.blocks[0];
  EXPECT_EQ(block.end.x, 7.001);
  EXPECT_EQ(block.end.y, 0.999);
  const Point2 centre{machine.x + block.i, machine.y + block.j};
  EXPECT_LE(std::abs(std::hypot(block.i, block.j) - Distance(block.end, centre)), kUnit * 1.0001);
  EXPECT_LE(Distance(centre, {3.0002, 3.9999}), 3 * kUnit);
}

// Arcs chosen for awkward numbers: fractions of a unit in every value, sweeps near a half
// turn where an R arc's centre hangs most on its ends, near a whole turn and short ones where
// the radii are hardest to bring together, radii from a twentieth to five hundred.
struct AwkwardArc {
  Point2 centre;
  double radius, startDegrees, sweepDegrees;
};
const AwkwardArc kAwkwardArcs[] = {
    {{0.00049, 0.00051}, 5.00049, 10, 90},       {{12.3456, -7.8915}, 0.1234, 200, 179.9},
    {{-100.0005, 50.0005}, 50.00049, 33, 180},   {{3.14159, 2.71828}, 17.5, 271.3, 120.7},
    {{250.00025, 0.99975}, 499.99951, 1, 178.5}, {{-0.00033, 0.00066}, 1.0001, 45, 359},
    {{7.7777, 8.8888}, 0.0501, 0, 181},          {{1000.0004, 1000.0004}, 25.00051, 90, 10},
    {{-3.0001, 4.0004}, 5.00051, 100, 3},        {{40.00049, -40.00049}, 80.00049, 300, 330},
};

// How far the arc a controller makes of `block`, started at `from`, strays from the circle of
// radius `r` about `centre`: its radius is the distance from its centre to its start.
double LargestStray(Point2 from, const ArcBlock& block, Point2 centre, double r) {
  const double radius = Distance(from, block.centre);
  const double a = std::atan2(from.y - block.centre.y, from.x - block.centre.x);
  double b = std::atan2(block.end.y - block.centre.y, block.end.x - block.centre.x);
  if (block.clockwise && b >= a) b -= 2 * std::numbers::pi;
  if (!block.clockwise && b <= a) b += 2 * std::numbers::pi;
  double largest = 0;
  for (int k = 0; k <= 16; ++k) {
    const double t = a + (b - a) * k / 16;
    const Point2 p{block.centre.x + radius * std::cos(t), block.centre.y + radius * std::sin(t)};
    largest = std::max(largest, std::abs(Distance(p, centre) - r));
  }
  return largest;
}

TEST(ArcFormatTest, WrittenArcsPassARadiusCheckAndKeepTheirShape) {
  for (const bool clockwise : {false, true}) {
    for (const AwkwardArc& a : kAwkwardArcs) {
      const double from = a.startDegrees * std::numbers::pi / 180;
      const double to = from + (clockwise ? -1 : 1) * a.sweepDegrees * std::numbers::pi / 180;
      const Point2 start{a.centre.x + a.radius * std::cos(from), a.centre.y + a.radius * std::sin(from)};
      const Point2 end{a.centre.x + a.radius * std::cos(to), a.centre.y + a.radius * std::sin(to)};
      const ToolpathArc arc = MakeArc(start, end, a.centre, clockwise);
      const Point2 machine{RoundToDecimals(start.x, 3), RoundToDecimals(start.y, 3)};
      for (const ArcFormat format : {ArcFormat::CentreIncremental, ArcFormat::Radius}) {
        const std::string what = std::to_string(a.radius) + (format == ArcFormat::Radius ? " r" : " ij") +
                                 (clockwise ? " clockwise" : "");
        const ArcBlocks plan = PlanArc(machine, arc, format, 3);
        ASSERT_GE(plan.count, 1) << what;
        Point2 blockStart = machine;
        for (int k = 0; k < plan.count; ++k) {
          const ArcBlock& b = plan.blocks[static_cast<std::size_t>(k)];
          ASSERT_FALSE(b.straight) << what;
          if (format == ArcFormat::CentreIncremental) {
            // The controller's check: the radius to the start (I, J) and to the end agree; to
            // a unit except on the shortest and longest sweeps.
            const Point2 c{blockStart.x + b.i, blockStart.y + b.j};
            const bool middling = a.sweepDegrees >= 30 && a.sweepDegrees <= 330;
            EXPECT_LE(std::abs(std::hypot(b.i, b.j) - Distance(b.end, c)), (middling ? 1.0001 : 1.5) * kUnit) << what;
          } else {
            // The controller's check: R reaches from one end to the other.
            EXPECT_GE(2 * b.r, Distance(blockStart, b.end)) << what;
          }
          // The cut keeps its shape: within a few units of the true circle all along.
          EXPECT_LE(LargestStray(blockStart, b, a.centre, a.radius), 4 * kUnit) << what << " block " << k;
          blockStart = b.end;
        }
        EXPECT_EQ(blockStart.x, RoundToDecimals(end.x, 3)) << what;
        EXPECT_EQ(blockStart.y, RoundToDecimals(end.y, 3)) << what;
      }
    }
  }
}

TEST(GcodeNumberTest, NumbersCarryThePointAndTheirPlaces) {
  EXPECT_EQ(NumberText(10, 3), "10.000");
  EXPECT_EQ(NumberText(-0.0004, 3), "0.000");  // no "-0.000"
  EXPECT_EQ(NumberText(-0.0005, 3), "-0.001");  // halves round away from zero
  EXPECT_EQ(NumberText(2.5, 0), "3.");
  EXPECT_EQ(NumberText(1234.56789, 4), "1234.5679");
  EXPECT_EQ(NumberText(1e300, 3), "1000000000000.000");  // held to the largest coordinate
  EXPECT_EQ(NumberText(1e12, 9), "9000000000.000000000");  // held where 9 places still fit 64 bits
  EXPECT_EQ(RoundToDecimals(7.0005, 3), 7.001);
}

}  // namespace
}  // namespace nvx
