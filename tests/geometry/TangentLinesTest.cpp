// Common tangents of two circles, or of a point and a circle, and their line candidates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CandidateSlots.h"
#include "geometry/TangentLines.h"

namespace nvx {
namespace {

// sqrt(0.96): the crossing tangents of unit circles 10 apart touch at (+-0.2, +-sqrt(0.96)) from
// their centres, since the tangent passes through the midpoint (5, 0) at distance 5.
const double kQ = std::sqrt(0.96);

void ExpectPoint(const Point2& actual, const Point2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(TangentLineTest, SignedRadiiChooseTheTangent) {
  const struct {
    const char* name;
    Circle first, second;
    Point2 onFirst, onSecond;
  } cases[] = {
      {"outer_below_going_right", {0, 0, 1}, {10, 0, 1}, {0, -1}, {10, -1}},
      {"outer_above_going_left", {10, 0, 1}, {0, 0, 1}, {10, 1}, {0, 1}},
      {"crossing_far_side_of_second", {10, 0, 1}, {0, 0, -1}, {9.8, kQ}, {0.2, -kQ}},
      {"crossing_far_side_of_first", {10, 0, -1}, {0, 0, 1}, {9.8, -kQ}, {0.2, kQ}},
      // From the origin to the circle of radius 6 at (10, 0): tangent length 8, a 6-8-10 triangle.
      {"point_to_circle", {0, 0, 0}, {10, 0, 6}, {0, 0}, {6.4, -4.8}},
      {"circle_to_point", {10, 0, 6}, {0, 0, 0}, {6.4, 4.8}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TangentPoints t = TangentLine(c.first, c.second);
    ASSERT_TRUE(t.Found());
    ExpectPoint(t.onFirst, c.onFirst);
    ExpectPoint(t.onSecond, c.onSecond);
  }
}

TEST(TangentLineTest, NoTangentForSameCentreOrACircleInsideTheOther) {
  EXPECT_EQ(TangentLine({3, 3, 1}, {3, 3, 2}).error, GeometryError::TangencyImpossible);
  EXPECT_EQ(TangentLine({3, 3, 0}, {3, 3, 0}).error, GeometryError::TangencyImpossible);
  EXPECT_EQ(TangentLine({0, 0, 10}, {1, 0, 2}).error, GeometryError::TangencyImpossible);
  EXPECT_EQ(TangentLine({0, 0, 0}, {1, 0, 6}).error, GeometryError::TangencyImpossible);  // point inside
}

struct LineSeen {
  Point2 start, end;
};

struct TangentCandidatesCase {
  const char* name;
  Circle first, second;
  GeometryError error;
  std::vector<LineSeen> lines;  // in the order offered
};

const TangentCandidatesCase kCandidateCases[] = {
    {"equal_circles_side_by_side_two_outer_two_crossing",
     {0, 0, 1},
     {10, 0, 1},
     GeometryError::None,
     {{{0, -1}, {10, -1}}, {{10, 1}, {0, 1}}, {{9.8, kQ}, {0.2, -kQ}}, {{9.8, -kQ}, {0.2, kQ}}}},
    {"intersecting_circles_only_outer",
     {0, 0, 5},
     {6, 0, 5},
     GeometryError::None,
     {{{0, -5}, {6, -5}}, {{6, 5}, {0, 5}}}},
    {"circle_inside_circle_none", {0, 0, 10}, {1, 0, 2}, GeometryError::TangencyImpossible, {}},
    // Touching at (5, 0): both crossing tangents shrink to that point and are no lines.
    {"touching_circles_only_outer",
     {0, 0, 5},
     {10, 0, 5},
     GeometryError::None,
     {{{0, -5}, {10, -5}}, {{10, 5}, {0, 5}}}},
    {"point_on_the_circle_none", {6, 0, 0}, {0, 0, 6}, GeometryError::TangencyImpossible, {}},
    {"point_and_circle_two",
     {0, 0, 0},
     {10, 0, 6},
     GeometryError::None,
     {{{0, 0}, {6.4, -4.8}}, {{6.4, 4.8}, {0, 0}}}},
    {"point_inside_circle_none", {0, 0, 0}, {1, 0, 6}, GeometryError::TangencyImpossible, {}},
};

class TangentLineCandidatesTest : public test::CandidateSlotsTest,
                                  public ::testing::WithParamInterface<TangentCandidatesCase> {};

TEST_P(TangentLineCandidatesTest, LinesOffered) {
  const TangentCandidatesCase& c = GetParam();
  const CandidateResult result = TangentLineCandidates(ws, c.first, 0, c.second, 0);
  EXPECT_EQ(result.error, c.error);
  ASSERT_EQ(result.count, static_cast<int>(c.lines.size()));
  const auto lines = Candidates(result);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].type, element_type::kLine);
    EXPECT_EQ(lines[i].layer, kHighlightLayer);
    EXPECT_EQ(lines[i].colour, kColour);
    ExpectPoint({lines[i].P[1], lines[i].P[2]}, c.lines[i].start);
    ExpectPoint({lines[i].P[4], lines[i].P[5]}, c.lines[i].end);
  }
  EXPECT_EQ(ws.store.ElementCount, kDrawingCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, TangentLineCandidatesTest, ::testing::ValuesIn(kCandidateCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TangentLineZTest : public test::CandidateSlotsTest {};

TEST_F(TangentLineZTest, EndsTakeTheZOfTheirOwnCircle) {
  const CandidateResult result = TangentLineCandidates(ws, {0, 0, 1}, 1.5, {10, 0, 1}, -2);
  ASSERT_EQ(result.count, 4);
  // The first runs from the first circle to the second, the others start on the second.
  const double startZ[] = {1.5, -2, -2, -2};
  const double endZ[] = {-2, 1.5, 1.5, 1.5};
  const auto lines = Candidates(result);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].P[3], startZ[i]) << i;
    EXPECT_EQ(lines[i].P[6], endZ[i]) << i;
  }
}

}  // namespace
}  // namespace nvx
