// Where cuts start and how they are led in and out: every lead keeps half the kerf from the parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "toolpath/LeadPlacement.h"
#include "toolpath/MaterialIndex.h"

namespace nvx {
namespace {

constexpr double kPi = std::numbers::pi;

// A closed profile through `corners` in order, as lines.
Profile Polygon(const std::vector<Point2>& corners) {
  Profile p;
  p.Reset(static_cast<int>(corners.size()) + 1);
  ProfileSegment& start = p.Append();
  start.kind = chain_record::kStart;
  start.values = {0, corners[0].x, corners[0].y, 0, corners[0].x, corners[0].y, 0, 0, 0};
  for (std::size_t k = 1; k <= corners.size(); ++k) {
    const Point2 from = corners[k - 1], to = corners[k % corners.size()];
    ProfileSegment& s = p.Append();
    s.kind = chain_record::kLine;
    s.values = {0, from.x, from.y, 0, to.x, to.y, 0, 0, 0};
  }
  return p;
}

// A whole circle about (cx, cy) from angle 0, as two half arcs, anticlockwise unless `clockwise`.
Profile Circle(double cx, double cy, double r, bool clockwise = false) {
  Profile p;
  p.Reset(3);
  ProfileSegment& start = p.Append();
  start.kind = chain_record::kStart;
  start.values = {0, cx + r, cy, 0, cx + r, cy, 0, 0, 0};
  const double sign = clockwise ? -1 : 1;
  for (const double half : {0.0, 1.0}) {
    ProfileSegment& s = p.Append();
    s.kind = chain_record::kArc;
    const double a1 = sign * 180 * half, a2 = sign * 180 * (half + 1);
    s.values = {0, cx + r * std::cos(a2 * kPi / 180), cy + r * std::sin(a2 * kPi / 180), cx, cy, 0, sign * r, a1, a2};
  }
  return p;
}

// Points along the lead-in the plan writes (approach, then arc or straight line to the start).
std::vector<Point2> LeadInPoints(const LeadPlan& plan, Point2 start) {
  std::vector<Point2> points;
  const auto line = [&points](Point2 a, Point2 b) {
    for (int k = 0; k <= 100; ++k) points.push_back({a.x + (b.x - a.x) * k / 100, a.y + (b.y - a.y) * k / 100});
  };
  if (plan.in == LeadShape::Arc) {
    line(plan.entry.pierce, plan.entry.arcStart);
    const Point2 c = plan.entry.centre;
    const double r = std::hypot(start.x - c.x, start.y - c.y);
    double a1 = std::atan2(plan.entry.arcStart.y - c.y, plan.entry.arcStart.x - c.x);
    double sweep = std::atan2(start.y - c.y, start.x - c.x) - a1;
    if (plan.inRadius > 0) {
      while (sweep <= 0) sweep += 2 * kPi;
    } else {
      while (sweep >= 0) sweep -= 2 * kPi;
    }
    for (int k = 0; k <= 100; ++k)
      points.push_back({c.x + r * std::cos(a1 + sweep * k / 100), c.y + r * std::sin(a1 + sweep * k / 100)});
  } else if (plan.in != LeadShape::None) {
    line(plan.entry.pierce, start);
  }
  return points;
}

// A plate round everything else, so that a hole is a hole.
Profile Plate() { return Polygon({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}); }

struct LeadCase {
  const char* name;
  std::function<Profile()> outline;  // the part's outline or hole, as drawn
  bool inPlate;                      // a hole: the plate round it is material too
  Profile (*cut)();                  // its cut: the outline offset by half the kerf into scrap
  double entryRadius;                // signed: positive, scrap on the left of the cut
  bool movable;
  LeadShape shape;
  double radius;  // of the lead-in arc chosen
  bool moved;
  // The distance of a point from the outline, worked out by hand for the shape.
  std::function<double(Point2)> distance;
};

// A 20 x 10 rectangular hole at the origin, its cut 1 inside, anticlockwise from a corner.
Profile RectangleHole() { return Polygon({{0, 0}, {20, 0}, {20, 10}, {0, 10}}); }
Profile RectangleHoleCut() { return Polygon({{1, 1}, {19, 1}, {19, 9}, {1, 9}}); }
double FromRectangleHole(Point2 p) { return std::min({p.x, 20 - p.x, p.y, 10 - p.y}); }

// A round hole of diameter `d` at the origin, cut 1 inside.
double FromRoundHole(Point2 p, double d) { return d / 2 - std::hypot(p.x, p.y); }

const LeadCase kLeadCases[] = {
    // Chosen freely, the start goes to the middle of the longest side, where the arc of 3 fits.
    {"hole_start_chosen_in_the_longest_side", RectangleHole, true, RectangleHoleCut, 3, true, LeadShape::Arc, 3, true,
     FromRectangleHole},
    // Picked at a corner, where the lead would swing out of the hole into the part: moved.
    {"picked_corner_start_moved_where_the_lead_fits", RectangleHole, true, RectangleHoleCut, 3, false, LeadShape::Arc, 3,
     true, FromRectangleHole},
    // The outside of a 20 x 10 part run clockwise, picked at a corner: the arc lies in the open
    // and the start is kept.
    {"picked_outline_corner_kept", [] { return Polygon({{0, 0}, {0, 10}, {20, 10}, {20, 0}}); }, false,
     [] { return Polygon({{-1, -1}, {-1, 11}, {21, 11}, {21, -1}}); }, 3, false, LeadShape::Arc, 3, false,
     [](Point2 p) {
       const double dx = std::max({-p.x, p.x - 20, 0.0}), dy = std::max({-p.y, p.y - 10, 0.0});
       return std::hypot(dx, dy) > 0 ? std::hypot(dx, dy) : -std::min({p.x, 20 - p.x, p.y, 10 - p.y});
     }},
    // A hole of 8: its cut has radius 3; an arc of 3 would run along the cut, one of 1.5 stays
    // inside it.
    {"small_hole_takes_a_smaller_arc", [] { return Circle(0, 0, 4); }, true, [] { return Circle(0, 0, 3); }, 3, true,
     LeadShape::Arc, 1.5, true, [](Point2 p) { return FromRoundHole(p, 8); }},
    // A hole of 3: its cut has radius 0.5, no arc and no straight lead fits; one from the centre does.
    {"tiny_hole_is_entered_from_its_centre", [] { return Circle(0, 0, 1.5); }, true, [] { return Circle(0, 0, 0.5); }, 3,
     true, LeadShape::FromCentre, 0, true, [](Point2 p) { return FromRoundHole(p, 3); }},
};

class LeadPlacementTest : public ::testing::TestWithParam<LeadCase> {};

TEST_P(LeadPlacementTest, TheLeadInKeepsHalfTheKerfFromThePart) {
  const LeadCase& c = GetParam();
  const Profile outline = c.outline(), plate = Plate();
  MaterialIndex material;
  material.Add(outline);
  if (c.inPlate) material.Add(plate);
  material.Build();
  Profile cut = c.cut();
  LeadRules rules;
  rules.clearance = 1;
  rules.entryRadius = c.entryRadius;
  rules.exitRadius = c.entryRadius;
  rules.approach = 1;
  const LeadPlan plan = PlanLeads(cut, material, rules, c.movable);
  EXPECT_EQ(plan.in, c.shape);
  EXPECT_DOUBLE_EQ(std::fabs(plan.inRadius), c.radius);
  EXPECT_EQ(plan.moved, c.moved);
  EXPECT_FALSE(plan.noRoom);
  // The cut still begins and ends at one point, on the old cut.
  const Point2 start{cut[1].values[1], cut[1].values[2]};
  const Point3 end = SegmentEnd(cut[cut.count]);
  EXPECT_NEAR(start.x, end.x, 1e-9);
  EXPECT_NEAR(start.y, end.y, 1e-9);
  // On the cut: half the kerf from the part, more at a sharp outside corner.
  EXPECT_GE(c.distance(start), 1 - 1e-9);
  for (const Point2 p : LeadInPoints(plan, start)) EXPECT_GE(c.distance(p), 1 - 1e-9) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LeadPlacementTest, ::testing::ValuesIn(kLeadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeadPlacementTest, WhereNoLeadFitsTheCutIsPiercedOnItselfAndSaysSo) {
  // A hole of 2.2 with a kerf of 2: its cut of radius 0.1 leaves no room even from its centre,
  // which lies 1.1 from the part.
  const Profile hole = Circle(0, 0, 1.1), plate = Plate();
  MaterialIndex material;
  material.Add(hole);
  material.Add(plate);
  material.Build();
  Profile cut = Circle(0, 0, 0.1);
  LeadRules rules;
  rules.clearance = 1.5;  // more than the centre keeps
  rules.entryRadius = 3;
  const LeadPlan plan = PlanLeads(cut, material, rules, true);
  EXPECT_TRUE(plan.noRoom);
  EXPECT_EQ(plan.in, LeadShape::None);
  EXPECT_NEAR(plan.entry.pierce.x, 0.1, 1e-12);
  EXPECT_NEAR(plan.entry.pierce.y, 0, 1e-12);
}

TEST(LeadPlacementTest, APieceInsideAHoleIsKeptClearOf) {
  // A round hole of radius 30 in a plate with a 10 x 10 piece in its middle: the hole's lead-in,
  // inside the hole, keeps 1 from the piece as well as from the hole.
  const Profile plate = Plate(), hole = Circle(0, 0, 30), piece = Polygon({{-5, -5}, {-5, 5}, {5, 5}, {5, -5}});
  MaterialIndex material;
  material.Add(plate);
  material.Add(hole);
  material.Add(piece);
  material.Build();
  EXPECT_TRUE(material.InMaterial({0, 0})) << "inside the piece: material again";
  EXPECT_FALSE(material.InMaterial({20, 0}));
  Profile cut = Circle(0, 0, 29);
  LeadRules rules;
  rules.clearance = 1;
  rules.entryRadius = 12;  // an arc that would reach the piece from most starts
  rules.approach = 2;
  const LeadPlan plan = PlanLeads(cut, material, rules, true);
  ASSERT_FALSE(plan.noRoom);
  const Point2 start{cut[1].values[1], cut[1].values[2]};
  for (const Point2 p : LeadInPoints(plan, start)) {
    const double fromPiece = std::hypot(std::max(std::fabs(p.x) - 5, 0.0), std::max(std::fabs(p.y) - 5, 0.0));
    EXPECT_GE(fromPiece, 1 - 1e-9) << p.x << ", " << p.y;
    EXPECT_GE(30 - std::hypot(p.x, p.y), 1 - 1e-9) << p.x << ", " << p.y;
  }
}

}  // namespace
}  // namespace nvx
