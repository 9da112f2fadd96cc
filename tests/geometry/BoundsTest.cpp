// Exact boxes of arcs: end points plus the quadrant points the sweep passes.
#include <gtest/gtest.h>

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
