// The offset of an outline's area: what the kerf cannot enter is filled over, a hole split by a
// neck gives a cut per piece, arcs stay within the tolerance, and cuts keep the outline's sense.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "chains/ProfileMeasure.h"
#include "offset/AreaOffset.h"

namespace nvx {
namespace {

// A closed profile of lines through `corners`, back to the first.
Profile Polygon(const std::vector<Point2>& corners) {
  Profile p;
  p.Reset(static_cast<int>(corners.size()) + 2);
  ProfileSegment& start = p.Append();
  start.kind = chain_record::kStart;
  start.values = {0, corners[0].x, corners[0].y, 0, corners[0].x, corners[0].y, 0, 0, 0};
  for (std::size_t k = 1; k <= corners.size(); ++k) {
    const Point2 from = corners[k - 1], to = corners[k % corners.size()];
    ProfileSegment& line = p.Append();
    line.kind = chain_record::kLine;
    line.colour = 3;
    line.values = {0, from.x, from.y, 0, to.x, to.y, 0, 0, 0};
  }
  return p;
}

// A circle about (cx, cy), anticlockwise when the radius is positive, as two half arcs.
Profile CircleOf(double cx, double cy, double radius) {
  Profile p;
  p.Reset(4);
  const double r = std::fabs(radius);
  ProfileSegment& start = p.Append();
  start.kind = chain_record::kStart;
  start.values = {0, cx + r, cy, 0, cx + r, cy, 0, 0, 0};
  const double turn = radius > 0 ? 180 : -180;
  for (const double from : {0.0, turn}) {
    ProfileSegment& arc = p.Append();
    arc.kind = chain_record::kArc;
    arc.values = {0, 0, 0, cx, cy, 0, radius, from, from + turn};
    const Point3 end = SegmentEnd(arc);
    arc.values[1] = end.x;
    arc.values[2] = end.y;
  }
  return p;
}

std::vector<Point2> Reversed(std::vector<Point2> corners) { return {corners.rbegin(), corners.rend()}; }

// Two 20 x 20 squares joined by a neck `neck` wide and 10 long, anticlockwise.
std::vector<Point2> Dumbbell(double neck) {
  const double low = 10 - neck / 2, high = 10 + neck / 2;
  return {{0, 0}, {20, 0}, {20, low}, {30, low}, {30, 0}, {50, 0}, {50, 20}, {30, 20}, {30, high}, {20, high}, {20, 20}, {0, 20}};
}

double AreaOfAll(const std::vector<Profile>& cuts) {
  double area = 0;
  for (const Profile& cut : cuts) area += SignedArea(cut);
  return area;
}

TEST(AreaOffsetTest, AHoleSplitByANarrowNeckGivesOneCutPerPiece) {
  // Shrunk by 1 (to the left of an anticlockwise outline): the neck of 1 closes, each square
  // keeps 18 x 18 and a sliver of the neck's mouth (0.04: the points a unit from both of its
  // corners); a neck of 4 stays 2 wide and 12 long and the hole is one cut, widened where the
  // neck meets the squares by the round about each of the four corners (1 - pi/4 each).
  const std::vector<Profile> split = OffsetByArea(Polygon(Dumbbell(1)), 1);
  ASSERT_EQ(split.size(), 2U);
  for (const Profile& cut : split) EXPECT_NEAR(SignedArea(cut), 324.04, 0.01);
  const std::vector<Profile> whole = OffsetByArea(Polygon(Dumbbell(4)), 1);
  ASSERT_EQ(whole.size(), 1U);
  EXPECT_NEAR(SignedArea(whole[0]), 2 * 324 + 12 * 2 + 4 * (1 - std::numbers::pi / 4), 1e-2);
}

TEST(AreaOffsetTest, CutsRunTheWayTheOutlineDoes) {
  // Clockwise, the left is the outside: the same distance grows the square, and the cut runs
  // clockwise too; its corners are rounded unless a mitre limit asks for sharp ones.
  const std::vector<Point2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<Profile> grown = OffsetByArea(Polygon(Reversed(square)), 1);
  ASSERT_EQ(grown.size(), 1U);
  EXPECT_NEAR(SignedArea(grown[0]), -(100 + 40 + std::numbers::pi), 1e-2);
  EXPECT_EQ(grown[0][2].colour, 3);
  AreaOffsetOptions sharp;
  sharp.mitreLimit = 4;
  const std::vector<Profile> mitred = OffsetByArea(Polygon(Reversed(square)), 1, sharp);
  ASSERT_EQ(mitred.size(), 1U);
  EXPECT_NEAR(SignedArea(mitred[0]), -144, 1e-3);
}

TEST(AreaOffsetTest, ANotchNarrowerThanTheDistanceIsFilledOver) {
  // A 40 x 20 part, clockwise so its outside lies to the left, with a notch 1 wide and 10 deep
  // in its top: grown by 1 the notch is filled and the cut runs over it, dipping by 0.13
  // between the rounds of its two corners.
  const std::vector<Point2> notched{{0, 0}, {0, 20}, {19.5, 20}, {19.5, 10}, {20.5, 10}, {20.5, 20}, {40, 20}, {40, 0}};
  const std::vector<Profile> grown = OffsetByArea(Polygon(notched), 1);
  ASSERT_EQ(grown.size(), 1U);
  EXPECT_NEAR(SignedArea(grown[0]), -(42 * 22 - 4 + std::numbers::pi), 0.1);
  const ProfileExtents box = ExtentsOf(grown[0]);
  EXPECT_NEAR(box.ymax, 21, 1e-6);
  EXPECT_TRUE(ProfileContains(grown[0], {20, 15}));  // the notch lies inside the cut
  EXPECT_TRUE(ProfileContains(grown[0], {20, 20.8}));
}

TEST(AreaOffsetTest, ArcsStayWithinTheToleranceAndNothingIsLeftOfWhatCollapses) {
  // A circle of radius 5 grown by 1 and shrunk by 1: every point of the cut lies on the true
  // circle or, by no more than the tolerance, inside it.
  const AreaOffsetOptions options;
  for (const auto& [distance, radius] : {std::pair{-1.0, 6.0}, std::pair{1.0, 4.0}}) {
    const std::vector<Profile> cuts = OffsetByArea(CircleOf(10, 10, 5), distance, options);
    ASSERT_EQ(cuts.size(), 1U);
    const Profile& cut = cuts[0];
    for (int i = 1; i <= cut.count; ++i) {
      const double d = std::hypot(cut[i].values[4] - 10, cut[i].values[5] - 10);
      EXPECT_LE(d, radius + 1e-5);
      EXPECT_GE(d, radius - options.tolerance - 1e-5);
    }
    EXPECT_NEAR(SignedArea(cut), std::numbers::pi * radius * radius, 0.01);
  }
  EXPECT_TRUE(OffsetByArea(CircleOf(0, 0, 0.9), 1).empty());
}

// A figure of eight bounds two areas turning opposite ways: which side is the part cannot be
// told, and no cut is made of it; a square touching nothing is one area.
TEST(AreaOffsetTest, AnOutlineCrossingItselfGivesNoCut) {
  const Profile eight = Polygon({{0, 0}, {10, 10}, {20, 0}, {20, 10}, {10, 0}, {0, 10}});
  EXPECT_TRUE(OutlineCrossesItself(eight));
  EXPECT_TRUE(OffsetByArea(eight, 1).empty());
  EXPECT_FALSE(OutlineCrossesItself(Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}})));
  EXPECT_FALSE(OutlineCrossesItself(CircleOf(0, 0, 5)));
}

}  // namespace
}  // namespace nvx
