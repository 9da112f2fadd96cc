// Exact boxes of arcs: end points plus the quadrant points the sweep passes.
#include <gtest/gtest.h>

#include <utility>

#include "core/ElementStore.h"
#include "geometry/Bounds.h"

namespace nvx {
namespace {

struct ArcBoxCase {
  const char* name;
  double start, end;
  Bounds expected;  // for an arc of radius 10 about (100, 50)
};

const ArcBoxCase kCases[] = {
    {"full_circle", 0, 360, {90, 40, 110, 60}},
    {"first_quadrant", 0, 90, {100, 50, 110, 60}},
    {"crossing_zero", 315, 405, {100 + 7.0710678118654755, 50 - 7.0710678118654755, 110, 50 + 7.0710678118654755}},
    {"upper_half", 0, 180, {90, 50, 110, 60}},
    {"small_arc_inside_one_quadrant", 10, 20, {100 + 9.396926207859083, 50 + 1.7364817766693033, 100 + 9.84807753012208, 50 + 3.420201433256687}},
    {"three_quarters_from_90", 90, 360, {90, 40, 110, 60}},
};

class ArcBoundsTest : public ::testing::TestWithParam<ArcBoxCase> {};

TEST_P(ArcBoundsTest, EndPointsAndPassedQuadrants) {
  ElementBuffer arc;
  arc.type = element_type::kArc;
  arc.P = {0, 100, 50, 0, 10, GetParam().start, GetParam().end};
  const Bounds box = ElementBounds(arc);
  const Bounds& want = GetParam().expected;
  EXPECT_NEAR(box.xmin, want.xmin, 1e-9);
  EXPECT_NEAR(box.ymin, want.ymin, 1e-9);
  EXPECT_NEAR(box.xmax, want.xmax, 1e-9);
  EXPECT_NEAR(box.ymax, want.ymax, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArcBoundsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A sweep past all four quadrant points has the circle's box whatever its end points are; the
// box is exactly centre +- radius, as the quadrant points give it.
TEST(BoundsTest, SweepsPastFourQuadrantPointsHaveTheCircleBox) {
  const std::pair<double, double> sweeps[] = {{0, 360}, {45, 405}, {10, 370}, {90, 450}, {350, 710}, {30, 390.5}};
  for (const auto& [start, end] : sweeps) {
    SCOPED_TRACE(testing::Message() << start << " to " << end);
    ElementBuffer arc;
    arc.type = element_type::kArc;
    arc.P = {0, 100.1, -50.3, 0, 7.7, start, end};
    const Bounds box = ElementBounds(arc);
    EXPECT_EQ(box.xmin, 100.1 - 7.7);
    EXPECT_EQ(box.xmax, 100.1 + 7.7);
    EXPECT_EQ(box.ymin, -50.3 - 7.7);
    EXPECT_EQ(box.ymax, -50.3 + 7.7);
  }
}

// Three quadrant points are not enough: the end point decides the fourth side. From 0 to 269.5
// degrees the sweep passes 0, 90 and 180 and ends just short of 270, so the bottom is
// cy - r * cos(0.5 degrees) rather than cy - r. Radius 0 has only its centre.
TEST(BoundsTest, ArcsShortOfFourQuadrantsUseTheirEnds) {
  ElementBuffer arc;
  arc.type = element_type::kArc;
  arc.P = {0, 100, 50, 0, 10, 0, 269.5};
  Bounds box = ElementBounds(arc);
  EXPECT_EQ(box.xmin, 90);
  EXPECT_EQ(box.xmax, 110);
  EXPECT_EQ(box.ymax, 60);
  EXPECT_NEAR(box.ymin, 50 - 10 * 0.9999619230641713, 1e-12);

  arc.P = {0, 3, 4, 0, 0, 0, 360};
  box = ElementBounds(arc);
  EXPECT_EQ(box.xmin, 3);
  EXPECT_EQ(box.xmax, 3);
  EXPECT_EQ(box.ymin, 4);
  EXPECT_EQ(box.ymax, 4);
}

TEST(BoundsTest, LinesPointsAndLengths) {
  ElementBuffer line;
  line.type = element_type::kLine;
  line.P = {0, 3, 4, 9, 0, 0, -9};
  const Bounds box = ElementBounds(line);
  EXPECT_EQ(box.xmin, 0);
  EXPECT_EQ(box.ymax, 4);
  EXPECT_DOUBLE_EQ(ElementLength(line), 5) << "length in the XY plane";

  ElementBuffer arc;
  arc.type = element_type::kArc;
  arc.P = {0, 0, 0, 0, 2, 90, 270};
  EXPECT_NEAR(ElementLength(arc), 2 * 3.141592653589793, 1e-12);

  ElementBuffer text;
  text.type = element_type::kText;
  EXPECT_TRUE(ElementBounds(text).Empty());
}

}  // namespace
}  // namespace nvx
