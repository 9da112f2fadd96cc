// The offset engine: shapes offset inwards and outwards with sharp and rolled corners, open
// paths, loops cut out, joints that fail, the state kept between calls, progress and Escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "chains/ProfileReverse.h"
#include "core/NumericLibrary.h"
#include "core/ToolData.h"
#include "core/Workspace.h"
#include "geometry/ArcPoints.h"
#include "offset/OffsetCorners.h"
#include "offset/OffsetProfile.h"
#include "offset/OffsetWork.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

// What every caller adds to the distance it wants.
constexpr double kCallerNudge = 3.17e-12;
constexpr int kStopColour = 16;

// ---------------------------------------------------------------------------------------------
// Building profiles

class Shape {
 public:
  Shape(double x, double y) {
    profile_.Reset(2000);
    ProfileSegment& start = profile_.Append();
    start.kind = chain_record::kStart;
    start.values = {0, x, y, 0, x, y, 0, 0, 0};
    at_ = {x, y, 0};
  }

  Shape& Line(double x, double y, int colour = 0, double z = 0) {
    ProfileSegment& line = profile_.Append();
    line.kind = chain_record::kLine;
    line.colour = static_cast<std::int16_t>(colour);
    line.values = {0, at_.x, at_.y, at_.z, x, y, z, 0, 0};
    at_ = {x, y, z};
    return *this;
  }

  // An arc from the current point round (cx, cy): signed radius, angles in the order of travel.
  Shape& Arc(double cx, double cy, double radius, double a1, double a2, int colour = 0) {
    const Point2 end = PointOnArc(Circle{cx, cy, std::fabs(radius)}, a2);
    ProfileSegment& arc = profile_.Append();
    arc.kind = chain_record::kArc;
    arc.colour = static_cast<std::int16_t>(colour);
    arc.values = {0, end.x, end.y, cx, cy, 0, radius, a1, a2};
    at_ = {end.x, end.y, 0};
    return *this;
  }

  operator Profile() const { return profile_; }

 private:
  Profile profile_;
  Point3 at_;
};

// 100 x 50, anticlockwise from the origin.
Profile Rectangle() { return Shape(0, 0).Line(100, 0).Line(100, 50).Line(0, 50).Line(0, 0); }

// A full circle of radius 10 round the origin, anticlockwise from (10, 0).
Profile Circle10() { return Shape(10, 0).Arc(0, 0, 10, 0, 360); }

// Centre line (0, 0) to (20, 0), half width 5, anticlockwise from (0, -5).
Profile Slot() {
  return Shape(0, -5).Line(20, -5).Arc(20, 0, 5, 270, 450).Line(0, 5).Arc(0, 0, 5, 90, 270);
}

// The rectangle with a notch 4 wide and 10 deep cut up into its bottom edge at x = 40..44.
Profile NotchedRectangle() {
  return Shape(0, 0).Line(40, 0).Line(40, 10).Line(44, 10).Line(44, 0)  // the notch
      .Line(100, 0).Line(100, 50).Line(0, 50).Line(0, 0);
}

// The same, started in the notch: the notch's top is the last segment and its right wall the first.
Profile NotchedRectangleFromTheNotch() {
  return Shape(44, 10).Line(44, 0).Line(100, 0).Line(100, 50).Line(0, 50).Line(0, 0)
      .Line(40, 0).Line(40, 10).Line(44, 10);
}

// A quarter of radius 3 round the origin, anticlockwise from (3, 0) to (0, 3): open.
Profile QuarterArc() { return Shape(3, 0).Arc(0, 0, 3, 0, 90); }

// Open: along x to (10, 0), then up to (10, 10).
Profile LPath() { return Shape(0, 0).Line(10, 0).Line(10, 10); }

// A regular polygon of `sides` round the origin, anticlockwise.
Profile Polygon(int sides, double radius) {
  Shape shape(radius, 0);
  for (int n = 1; n <= sides; ++n) {
    const double angle = 2 * kPi * n / sides;
    shape.Line(radius * std::cos(angle), radius * std::sin(angle));
  }
  return shape;
}

// ---------------------------------------------------------------------------------------------
// Measuring results

struct Extents {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Segment count (start not counted), signed area (positive anticlockwise), length, extents.
struct Summary {
  int segments = 0;
  double area = 0;
  double length = 0;
  Extents extents;
};

Point2 StartOf(const ProfileSegment& s) {
  const auto& v = s.values;
  if (s.kind != chain_record::kArc) return {v[1], v[2]};
  return PointOnArc(Circle{v[3], v[4], std::fabs(v[6])}, v[7]);
}

Point2 EndOf(const ProfileSegment& s) {
  const Point3 end = SegmentEnd(s);
  return {end.x, end.y};
}

void Include(Extents& e, Point2 p, bool first) {
  if (first) {
    e = {p.x, p.y, p.x, p.y};
    return;
  }
  e.minX = std::min(e.minX, p.x);
  e.minY = std::min(e.minY, p.y);
  e.maxX = std::max(e.maxX, p.x);
  e.maxY = std::max(e.maxY, p.y);
}

double Cross(Point2 a, Point2 b) { return 0.5 * (a.x * b.y - b.x * a.y); }

// Also checks what every result must be: segments that follow on from one another (a moved
// arc's ends lie within its seed radius of the lines it meets), from the start entry on, and
// arcs whose angles run in their direction of travel. The area counts the hairline gaps at the
// joints as straight pieces and closes an open profile with the straight way back to its start.
Summary Summarise(const Profile& profile) {
  Summary summary;
  if (profile.count == 0) return summary;
  summary.segments = profile.count - 1;
  const Point2 start{profile[1].values[1], profile[1].values[2]};
  Point2 previous = start;
  for (int n = 2; n <= profile.count; ++n) {
    const ProfileSegment& s = profile[n];
    const auto& v = s.values;
    const Point2 from = StartOf(s);
    const Point2 to = EndOf(s);
    summary.area += Cross(previous, from);
    EXPECT_NEAR(from.x, previous.x, 1e-4) << "segment " << n << " starts off the end of the one before";
    EXPECT_NEAR(from.y, previous.y, 1e-4) << "segment " << n << " starts off the end of the one before";
    Include(summary.extents, from, n == 2);
    Include(summary.extents, to, false);
    if (s.kind == chain_record::kArc) {
      const double r = std::fabs(v[6]);
      const double a = PBDEGTORAD(v[7]);
      const double b = PBDEGTORAD(v[8]);
      EXPECT_TRUE(v[6] > 0 ? v[8] >= v[7] : v[8] <= v[7]) << "arc " << n << " runs against its radius";
      // Half the integral of x dy - y dx along the arc.
      summary.area +=
          0.5 * (r * r * (b - a) + r * v[3] * (std::sin(b) - std::sin(a)) - r * v[4] * (std::cos(b) - std::cos(a)));
      summary.length += r * std::fabs(b - a);
      for (double q = std::ceil(std::min(v[7], v[8]) / 90) * 90; q <= std::max(v[7], v[8]); q += 90) {
        Include(summary.extents, PointOnArc(Circle{v[3], v[4], r}, q), false);
      }
    } else {
      summary.area += Cross(from, to);
      summary.length += std::hypot(to.x - from.x, to.y - from.y);
    }
    previous = to;
  }
  summary.area += Cross(previous, start);
  return summary;
}

void ExpectSummary(const Summary& actual, const Summary& expected, double tolerance) {
  EXPECT_EQ(actual.segments, expected.segments);
  EXPECT_NEAR(actual.area, expected.area, tolerance) << "area";
  EXPECT_NEAR(actual.length, expected.length, tolerance) << "length";
  EXPECT_NEAR(actual.extents.minX, expected.extents.minX, tolerance) << "min x";
  EXPECT_NEAR(actual.extents.minY, expected.extents.minY, tolerance) << "min y";
  EXPECT_NEAR(actual.extents.maxX, expected.extents.maxX, tolerance) << "max x";
  EXPECT_NEAR(actual.extents.maxY, expected.extents.maxY, tolerance) << "max y";
}

bool IsClosed(const Profile& profile) {
  const Point2 end = EndOf(profile[profile.count]);
  return std::fabs(end.x - profile[1].values[1]) < 1e-4 && std::fabs(end.y - profile[1].values[2]) < 1e-4;
}

// ---------------------------------------------------------------------------------------------

enum class Corners { Sharp, Rolled };

struct Engine {
  Engine() { ws.messages.SetFirstDefaults(); }

  OffsetOutcome Offset(Profile& profile, double distance, Corners corners) {
    ws.tool[tool_value::kCornerMode] = corners == Corners::Rolled ? kRolledCorners : kSharpCorners;
    return OffsetProfile(ws, profile, distance + kCallerNudge);
  }

  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> texts;
    for (const test::ShownEvent& event : platform.events) {
      if (event.kind == test::ShownEvent::Kind::Status) texts.push_back(event.text);
    }
    return texts;
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

constexpr double kFine = 1e-6;
// Rolled corners are arcs of radius |d| + 1e-5 that meet lines |d| away: the joints may lie up
// to sqrt(2 * |d| * 1e-5) along either way, and the figures shift by about the seed radius.
constexpr double kRolled = 1e-3;

struct ShapeCase {
  const char* name;
  Profile (*shape)();
  double distance;
  Corners corners;
  Summary expected;
  double tolerance = kFine;
  bool mirrors = true;  // the reversed shape offset the other way gives the same outline
};

const ShapeCase kShapeCases[] = {
    // The rectangle moved in by 5 is 90 x 40; out by 5 it is 110 x 60.
    {"rectangle_in_sharp", Rectangle, 5, Corners::Sharp, {4, 3600, 260, {5, 5, 95, 45}}},
    {"rectangle_out_sharp", Rectangle, -5, Corners::Sharp, {4, 6600, 340, {-5, -5, 105, 55}}},
    // Inside corners get no arc.
    {"rectangle_in_rolled", Rectangle, 5, Corners::Rolled, {4, 3600, 260, {5, 5, 95, 45}}},
    // Sides of 100 and 50 pushed out by 5, four quarter circles of radius 5 round the corners:
    // area 5000 + 2 * 5 * (100 + 50) + 25 pi, length 300 + 10 pi.
    {"rectangle_out_rolled", Rectangle, -5, Corners::Rolled,
     {8, 6500 + 25 * kPi, 300 + 10 * kPi, {-5, -5, 105, 55}}, kRolled},
    {"rectangle_vanishes", Rectangle, 30, Corners::Sharp, {}},
    {"rectangle_vanishes_rolled", Rectangle, 30, Corners::Rolled, {}},
    // Radius 10 - 4 = 6 and 10 + 4 = 14.
    {"circle_in", Circle10, 4, Corners::Sharp, {1, 36 * kPi, 12 * kPi, {-6, -6, 6, 6}}},
    {"circle_in_rolled", Circle10, 4, Corners::Rolled, {1, 36 * kPi, 12 * kPi, {-6, -6, 6, 6}}},
    {"circle_out", Circle10, -4, Corners::Sharp, {1, 196 * kPi, 28 * kPi, {-14, -14, 14, 14}}},
    {"circle_vanishes", Circle10, 10, Corners::Rolled, {}},
    {"circle_vanishes_beyond", Circle10, 12, Corners::Rolled, {}},
    // With sharp corners its chord stays, of no length: a closed profile cannot be one line.
    {"circle_vanishes_sharp", Circle10, 12, Corners::Sharp, {}},
    // Half width 5 -> 7: 20 x 14 plus a circle of 7; half width 3: 20 x 6 plus a circle of 3.
    {"slot_out", Slot, -2, Corners::Sharp, {4, 280 + 49 * kPi, 40 + 14 * kPi, {-7, -7, 27, 7}}},
    {"slot_out_rolled", Slot, -2, Corners::Rolled, {4, 280 + 49 * kPi, 40 + 14 * kPi, {-7, -7, 27, 7}}},
    {"slot_in", Slot, 2, Corners::Sharp, {4, 120 + 9 * kPi, 40 + 6 * kPi, {-3, -3, 23, 3}}},
    {"slot_in_rolled", Slot, 2, Corners::Rolled, {4, 120 + 9 * kPi, 40 + 6 * kPi, {-3, -3, 23, 3}}},
    // Beyond the half width the sides cross and the ends turn into nothing.
    {"slot_vanishes", Slot, 6, Corners::Sharp, {}},
    {"slot_vanishes_rolled", Slot, 6, Corners::Rolled, {}},
    // Out by 3 the notch's walls (x 43 and 41) cross: notch top and walls are cut out and the
    // bottom runs straight across, in its two pieces: 106 x 56.
    {"notch_bridged", NotchedRectangle, -3, Corners::Sharp, {5, 106 * 56, 2 * (106 + 56), {-3, -3, 103, 53}}},
    // Cut out across the closing joint: dropping the last segment turns the first one back.
    {"notch_bridged_from_the_notch", NotchedRectangleFromTheNotch, -3, Corners::Sharp,
     {5, 106 * 56, 2 * (106 + 56), {-3, -3, 103, 53}}},
    // In by 3: 94 x 44 less the notch widened to 37..47 and deepened to y 13 (10 x 10).
    {"notch_widened", NotchedRectangle, 3, Corners::Sharp, {8, 94 * 44 - 100, 2 * (94 + 44) + 20, {3, 3, 97, 47}}},
    {"quarter_arc_vanishes_rolled", QuarterArc, 3.5, Corners::Rolled, {}},
};

class OffsetShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(OffsetShapeTest, MatchesHandWorkedOutline) {
  const ShapeCase& c = GetParam();
  Engine engine;
  Profile profile = c.shape();
  const bool closed = IsClosed(profile);
  const OffsetOutcome outcome = engine.Offset(profile, c.distance, c.corners);
  EXPECT_FALSE(outcome.aborted);
  ExpectSummary(Summarise(profile), c.expected, c.tolerance);
  if (profile.count > 0) {
    EXPECT_EQ(IsClosed(profile), closed);
    EXPECT_EQ(profile[1].kind, chain_record::kStart);
  }
  EXPECT_EQ(engine.platform.LastStatus(), "") << "the message bar is cleared at the end";
}

// Travelled the other way and offset to the other side, the outline is the same, run backwards.
TEST_P(OffsetShapeTest, ReversedShapeOffsetTheOtherWayGivesTheSameOutline) {
  const ShapeCase& c = GetParam();
  if (!c.mirrors) GTEST_SKIP();
  Engine engine;
  Profile profile = c.shape();
  ReverseProfile(profile);
  engine.Offset(profile, -c.distance, c.corners);
  Summary expected = c.expected;
  expected.area = -expected.area;
  ExpectSummary(Summarise(profile), expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OffsetShapeTest, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Results segment by segment

struct ExpectedSegment {
  int kind;
  double x1, y1, x2, y2;  // line: start and end; arc: centre and signed radius (y2 unused)
};

struct PathCase {
  const char* name;
  std::function<Profile()> shape;
  double distance;
  Corners corners;
  std::vector<ExpectedSegment> expected;
  double tolerance = kFine;
};

const double kQ = 3.5 / std::sqrt(2.0);  // 3.5 along a diagonal

const PathCase kPathCases[] = {
    // The corner is met where the moved lines cross; the free ends stay where they were moved.
    {"open_corner_sharp", LPath, 1, Corners::Sharp, {{1, 0, 1, 9, 1}, {1, 9, 1, 9, 10}}},
    {"open_inside_corner_rolled", LPath, 1, Corners::Rolled, {{1, 0, 1, 9, 1}, {1, 9, 1, 9, 10}}},
    {"open_outside_corner_rolled", LPath, -1, Corners::Rolled,
     {{1, 0, -1, 10, -1}, {2, 10, 0, 1 + 1e-5, 0}, {1, 11, 0, 11, 10}}, 5e-3},
    {"open_outside_corner_sharp", LPath, -1, Corners::Sharp, {{1, 0, -1, 11, -1}, {1, 11, -1, 11, 10}}},
    // The quarter's chord from (3, 0) to (0, 3) runs at 135 degrees; moved 3.5 towards 225.
    {"quarter_arc_becomes_chord", QuarterArc, 3.5, Corners::Sharp, {{1, 3 - kQ, -kQ, -kQ, 3 - kQ}}},
    {"collinear_lines_merge", [] { return Profile(Shape(0, 0).Line(10, 0).Line(25, 0)); }, 2, Corners::Sharp,
     {{1, 0, 2, 25, 2}}},
    {"stop_colour_keeps_collinear_lines", [] { return Profile(Shape(0, 0).Line(10, 0, kStopColour).Line(25, 0)); }, 2,
     Corners::Sharp, {{1, 0, 2, 10, 2}, {1, 10, 2, 25, 2}}},
    // Two halves of one circle are one arc again, of radius 10 - 4.
    {"concentric_halves_merge", [] { return Profile(Shape(10, 0).Arc(0, 0, 10, 0, 180).Arc(0, 0, 10, 180, 360)); }, 4,
     Corners::Sharp, {{2, 0, 0, 6, 0}}},
    // Closed, each half is the second of a joint once: both carry the stop colour.
    {"stop_colour_keeps_concentric_halves",
     [] { return Profile(Shape(10, 0).Arc(0, 0, 10, 0, 180, kStopColour).Arc(0, 0, 10, 180, 360, kStopColour)); }, 4,
     Corners::Sharp,
     {{2, 0, 0, 6, 0}, {2, 0, 0, 6, 0}}},
};

class OffsetPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(OffsetPathTest, GivesTheseSegments) {
  const PathCase& c = GetParam();
  Engine engine;
  Profile profile = c.shape();
  engine.Offset(profile, c.distance, c.corners);
  ASSERT_EQ(profile.count, static_cast<int>(c.expected.size()) + 1);
  Summarise(profile);  // joined up
  for (std::size_t n = 0; n < c.expected.size(); ++n) {
    SCOPED_TRACE("segment " + std::to_string(n + 2));
    const ExpectedSegment& e = c.expected[n];
    const auto& v = profile[static_cast<int>(n) + 2].values;
    ASSERT_EQ(profile[static_cast<int>(n) + 2].kind, e.kind);
    if (e.kind == chain_record::kLine) {
      EXPECT_NEAR(v[1], e.x1, c.tolerance);
      EXPECT_NEAR(v[2], e.y1, c.tolerance);
      EXPECT_NEAR(v[4], e.x2, c.tolerance);
      EXPECT_NEAR(v[5], e.y2, c.tolerance);
    } else {
      EXPECT_NEAR(v[3], e.x1, kFine);
      EXPECT_NEAR(v[4], e.y1, kFine);
      EXPECT_NEAR(v[6], e.x2, kFine);
    }
  }
  const Point2 first = StartOf(profile[2]);
  EXPECT_NEAR(profile[1].values[1], first.x, kFine) << "the start moves to the first segment's start";
  EXPECT_NEAR(profile[1].values[2], first.y, kFine);
}

INSTANTIATE_TEST_SUITE_P(Paths, OffsetPathTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Moved up by 1, the first line runs from (0, 1) at z 0 to (10, 1) at z 10 and meets the second
// at (9, 1): nine tenths along it, so at z 9.
TEST(OffsetProfileTest, JointTakesTheZOfTheFirstLineAtThatPoint) {
  Engine engine;
  Profile profile = Shape(0, 0).Line(10, 0, 0, 10).Line(10, 10, 0, 10);
  engine.Offset(profile, 1, Corners::Sharp);
  ASSERT_EQ(profile.count, 3);
  EXPECT_NEAR(profile[2].values[4], 9, kFine);
  EXPECT_NEAR(profile[2].values[6], 9, kFine);
  EXPECT_NEAR(profile[3].values[3], 9, kFine);
  EXPECT_NEAR(profile[3].values[6], 10, kFine);
}

// A point segment is offset as a line from the point before it, and comes back as one.
TEST(OffsetProfileTest, PointSegmentIsOffsetAsALineOfColour127) {
  Engine engine;
  Profile profile = Shape(0, 0).Line(10, 0);
  profile[2].kind = chain_record::kPoint;
  engine.Offset(profile, 1, Corners::Sharp);
  ASSERT_EQ(profile.count, 2);
  EXPECT_EQ(profile[2].kind, chain_record::kLine);
  EXPECT_EQ(profile[2].colour, 127);
  EXPECT_NEAR(profile[2].values[2], 1, kFine);
  EXPECT_NEAR(profile[2].values[5], 1, kFine);
}

TEST(OffsetProfileTest, MergedHalvesMakeOneFullCircle) {
  Engine engine;
  Profile profile = Shape(10, 0).Arc(0, 0, 10, 0, 180).Arc(0, 0, 10, 180, 360);
  engine.Offset(profile, 4, Corners::Sharp);
  ExpectSummary(Summarise(profile), {1, 36 * kPi, 12 * kPi, {-6, -6, 6, 6}}, kFine);
}

TEST(OffsetProfileTest, RolledCornersAreCentredOnTheInputCorners) {
  Engine engine;
  Profile profile = Rectangle();
  engine.Offset(profile, -5, Corners::Rolled);
  ASSERT_EQ(profile.count, 9);
  std::vector<Point2> centres;
  for (int n = 2; n <= profile.count; ++n) {
    const ProfileSegment& s = profile[n];
    // Lines and corner arcs take turns.
    EXPECT_EQ(s.kind, n % 2 == 0 ? chain_record::kLine : chain_record::kArc) << n;
    if (s.kind != chain_record::kArc) continue;
    // The seed's 1e-5 moved by 5 to the outside: anticlockwise, radius 5.00001, a quarter turn.
    EXPECT_NEAR(s.values[6], 5.00001, 1e-9);
    EXPECT_NEAR(s.values[8] - s.values[7], 90, 0.3);
    centres.push_back({s.values[3], s.values[4]});
  }
  const std::vector<Point2> corners{{100, 0}, {100, 50}, {0, 50}, {0, 0}};
  ASSERT_EQ(centres.size(), corners.size());
  for (std::size_t n = 0; n < corners.size(); ++n) {
    EXPECT_EQ(centres[n].x, corners[n].x);
    EXPECT_EQ(centres[n].y, corners[n].y);
  }
}

// ---------------------------------------------------------------------------------------------
// Joints that cannot be made as asked

// A line along x into an anticlockwise arc round (0, -5) that turns straight back. Moved up by
// 1 the line (y = 1) passes over the shrunk circle (radius 4, top at y = -1): a corner arc
// round the corner (0, 0) of radius 1 + 1e-5 goes in, clockwise from 90 to -90 degrees.
TEST(OffsetJoinTest, LineMissingAnArcGetsACornerArc) {
  Engine engine;
  Profile profile = Shape(-10, 0).Line(0, 0).Arc(0, -5, 5, 90, 180);
  const OffsetOutcome outcome = engine.Offset(profile, 1, Corners::Sharp);
  EXPECT_EQ(outcome.failure, OffsetJoinFailure::LineArc);
  ASSERT_EQ(profile.count, 4);
  Summarise(profile);  // joined up
  const auto& line = profile[2].values;
  const auto& corner = profile[3].values;
  const auto& arc = profile[4].values;
  EXPECT_EQ(profile[3].kind, chain_record::kArc);
  EXPECT_NEAR(corner[3], 0, kFine);
  EXPECT_NEAR(corner[4], 0, kFine);
  EXPECT_NEAR(corner[6], -1.00001, kFine);
  // Joints within sqrt(2 * 1e-5) of the points 1 above and 1 below the corner.
  EXPECT_NEAR(line[4], 0, 5e-3);
  EXPECT_NEAR(line[5], 1, 1e-4);
  EXPECT_NEAR(corner[7] - corner[8], 180, 1);
  EXPECT_NEAR(arc[6], 4, kFine);
  EXPECT_NEAR(arc[1], -4, kFine);  // the free end: the shrunk arc's end at 180 degrees
  EXPECT_NEAR(arc[2], -5, kFine);
}

// Two arcs meeting head on at the origin: anticlockwise round (-5, 0) coming up, anticlockwise
// round (5, 0) going down. Moved left by 1 both shrink to 4, their centres 10 apart: they no
// longer meet, and the second is dropped.
// A spike of 2 degrees pushed out by 1 with sharp corners would reach 57 beyond its tip; past
// four distances the tip is rolled round instead, and the square corners stay sharp.
TEST(OffsetJoinTest, ASharpCornerBeyondTheMitreLimitIsRolled) {
  const double rise = 100 * std::tan(2 * kPi / 180);
  Profile spike = Shape(0, 0).Line(100, 0).Line(0, rise).Line(0, 0);
  Engine engine;
  engine.Offset(spike, -1, Corners::Sharp);
  const Summary summary = Summarise(spike);
  EXPECT_NEAR(summary.extents.maxX, 101, kRolled);
  EXPECT_NEAR(summary.extents.minX, -1, kFine);
  EXPECT_NEAR(summary.extents.minY, -1, kRolled);
  EXPECT_EQ(summary.segments, 4);
  // Inwards the same corner is an inside one: its lines still meet, far inside the tip.
  Profile inside = Shape(0, 0).Line(100, 0).Line(0, rise).Line(0, 0);
  engine.Offset(inside, 0.5, Corners::Sharp);
  EXPECT_EQ(Summarise(inside).segments, 3);
}

TEST(OffsetJoinTest, ArcsThatPartLoseTheSecond) {
  Engine engine;
  Profile profile = Shape(-5, -5).Arc(-5, 0, 5, 270, 360).Arc(5, 0, 5, 180, 270);
  const OffsetOutcome outcome = engine.Offset(profile, 1, Corners::Sharp);
  EXPECT_EQ(outcome.failure, OffsetJoinFailure::ArcArc);
  ASSERT_EQ(profile.count, 2);
  const auto& arc = profile[2].values;
  EXPECT_NEAR(arc[3], -5, kFine);
  EXPECT_NEAR(arc[6], 4, kFine);
  EXPECT_NEAR(arc[1], -1, kFine);  // now the last: it ends where it was moved to
  EXPECT_NEAR(arc[2], 0, kFine);
}

// ---------------------------------------------------------------------------------------------
// State between calls

// Fillet: in by 2, out by 4, in by 2 with rolled corners rounds every corner of a 20 x 20
// square to radius 2. Area 400 - 4 (2^2 - pi 2^2 / 4) = 384 + 4 pi, length 4 * 16 + 4 pi.
TEST(OffsetStateTest, InOutInWithRolledCornersRoundsEveryCorner) {
  Engine engine;
  Profile profile = Shape(0, 0).Line(20, 0).Line(20, 20).Line(0, 20).Line(0, 0);
  engine.Offset(profile, 2, Corners::Rolled);
  engine.Offset(profile, -4, Corners::Rolled);
  engine.Offset(profile, 2, Corners::Rolled);
  ExpectSummary(Summarise(profile), {8, 384 + 4 * kPi, 64 + 4 * kPi, {0, 0, 20, 20}}, kRolled);
  for (int n = 2; n <= profile.count; ++n) {
    if (profile[n].kind == chain_record::kArc) {
      EXPECT_NEAR(profile[n].values[6], 2, 1e-4);
    }
  }
}

// The corner arcs are put in once after loading, and again when the offset changes side.
TEST(OffsetStateTest, CornerPassRunsOncePerSideAfterLoading) {
  struct Row {
    const char* name;
    bool done;
    int lastSign;
    int segments;  // 3 with the corner arc, 2 without
  };
  const Row rows[] = {
      {"fresh", false, 0, 3},
      {"done_this_side", true, -1, 2},
      {"done_other_side", true, 1, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Engine engine;
    Profile profile = LPath();
    profile.offsetCornersDone = row.done;
    profile.lastRolledSign = row.lastSign;
    engine.Offset(profile, -1, Corners::Rolled);
    EXPECT_EQ(profile.count - 1, row.segments);
    EXPECT_TRUE(profile.offsetCornersDone);
    EXPECT_EQ(profile.lastRolledSign, -1);
  }
}

TEST(OffsetStateTest, LoadingMakesTheCornerPassDueAgain) {
  Engine engine;
  test::TempFolder folder;
  Profile profile = LPath();
  const std::string path = (folder / "00001.CB$").string();
  ASSERT_TRUE(SaveProfile(profile, path));
  profile.offsetCornersDone = true;
  profile.lastRolledSign = -1;
  ASSERT_EQ(LoadProfile(engine.ws, profile, path), ProfileLoadEnd::Complete);
  EXPECT_FALSE(profile.offsetCornersDone);
  engine.Offset(profile, -1, Corners::Rolled);
  EXPECT_EQ(profile.count, 4);  // start, line, corner arc, line
}

// Sharp offsets leave the rolled-corner memory alone.
TEST(OffsetStateTest, SharpOffsetsKeepNoCornerState) {
  Engine engine;
  Profile profile = LPath();
  engine.Offset(profile, -1, Corners::Sharp);
  EXPECT_FALSE(profile.offsetCornersDone);
  EXPECT_EQ(profile.lastRolledSign, 0);
}

// With room for 6 entries (start, 4 sides) only the first corner (100, 0) gets its arc: the
// others stay sharp. Area 110 x 60 less the corner square of 5 plus its quarter circle.
TEST(OffsetStateTest, NoCornerArcBeyondMaximumElements) {
  Engine engine;
  engine.ws.options.MaximumElements = 6;
  Profile profile = Rectangle();
  engine.Offset(profile, -5, Corners::Rolled);
  ExpectSummary(Summarise(profile), {5, 6600 - 25 + 25 * kPi / 4, 340 - 10 + 2.5 * kPi, {-5, -5, 105, 55}}, kRolled);
  EXPECT_EQ(profile[3].kind, chain_record::kArc);
  EXPECT_NEAR(profile[3].values[3], 100, kFine);
  EXPECT_NEAR(profile[3].values[4], 0, kFine);
}

// ---------------------------------------------------------------------------------------------
// Progress, Escape, junk

TEST(OffsetProgressTest, MessageBarCountsBlocksOfTwentyJoints) {
  Engine engine;
  Profile profile = Polygon(45, 100);  // 45 joints, closing one included
  engine.Offset(profile, 1, Corners::Sharp);
  EXPECT_EQ(profile.count, 46);
  const std::vector<std::string> expected{"Processing Data 1", "Processing Data 2", "Processing Data 3", ""};
  EXPECT_EQ(engine.StatusTexts(), expected);
}

TEST(OffsetProgressTest, EscapeStopsTheOffsetAndLeavesTheProfileUnmoved) {
  struct EscapingPlatform : test::ScriptedPlatform {
    Workspace* ws = nullptr;
    void ProcessEvents() override {
      ScriptedPlatform::ProcessEvents();
      ws->lastEventsRun = {};  // due again at the next joint
      if (processEventsCalls == 30) ws->AbortFlag = -1;
    }
  };
  EscapingPlatform platform;
  Workspace ws(platform);
  platform.ws = &ws;
  ws.messages.SetFirstDefaults();
  const Profile input = Polygon(200, 100);
  Profile profile = input;
  const OffsetOutcome outcome = OffsetProfile(ws, profile, 1 + kCallerNudge);
  EXPECT_TRUE(outcome.aborted);
  EXPECT_EQ(ws.AbortFlag, -1) << "the caller sees the abort";
  EXPECT_EQ(platform.processEventsCalls, 30);
  ASSERT_EQ(profile.count, input.count);
  for (int n = 1; n <= input.count; ++n) {
    for (std::size_t v = 1; v <= 8; ++v) ASSERT_EQ(profile[n].values[v], input[n].values[v]) << n << " " << v;
  }
}

// 100 random lines and arcs (zero, huge and negative radii, angles anywhere) and a point.
Profile Junk(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> coordinate(-50, 50);
  std::uniform_real_distribution<double> angle(-720, 720);
  std::uniform_int_distribution<int> choice(0, 9);
  Shape shape(coordinate(random), coordinate(random));
  for (int n = 0; n < 100; ++n) {
    const int kind = choice(random);
    if (kind < 5) {
      shape.Line(coordinate(random), coordinate(random), choice(random) == 0 ? kStopColour : 0);
    } else {
      const double radius = kind == 9 ? 0 : kind == 8 ? 1e12 : coordinate(random) / 5;
      shape.Arc(coordinate(random), coordinate(random), radius, angle(random), angle(random));
    }
  }
  Profile profile = shape;
  profile[7].kind = chain_record::kPoint;
  return profile;
}

// Junk, also with values that are no numbers at all: the engine must come back with a
// well-formed profile.
TEST(OffsetJunkTest, HundredRandomSegmentsNeverBreakTheEngine) {
  for (const bool poison : {false, true}) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      Profile input = Junk(seed);
      if (poison) {
        input[20].values[4] = std::numeric_limits<double>::quiet_NaN();
        input[40].values[6] = std::numeric_limits<double>::infinity();
      }
      for (const Corners corners : {Corners::Sharp, Corners::Rolled}) {
        for (const double distance : {-3.0, 0.0, 0.5, 7.0}) {
          SCOPED_TRACE("seed " + std::to_string(seed) + " distance " + std::to_string(distance));
          Engine engine;
          Profile profile = input;
          const OffsetOutcome outcome = engine.Offset(profile, distance, corners);
          EXPECT_FALSE(outcome.aborted);
          EXPECT_TRUE(profile.count == 0 || profile.count >= 2);
          ASSERT_LE(profile.count, profile.Capacity());
          if (profile.count > 0) {
            EXPECT_EQ(profile[1].kind, chain_record::kStart);
          }
          for (int n = 2; n <= profile.count; ++n) {
            EXPECT_TRUE(profile[n].kind == chain_record::kLine || profile[n].kind == chain_record::kArc);
          }
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Loop removal joins again only around each drop; the plain way joins everything again from the
// first segment after every drop and looks again from the first. Both must give the same profile.

void RemoveLoopsPlainly(OffsetJob& job) {
  for (;;) {
    int found = -1;
    for (int n = job.head; n >= 0;) {
      if (TurnedBack(job, job.entries[static_cast<std::size_t>(n)])) {
        found = n;
        break;
      }
      n = job.entries[static_cast<std::size_t>(n)].next;
      if (n == job.head) break;
    }
    if (found < 0) return;
    job.Drop(found);
    ASSERT_TRUE(JoinAll(job));
  }
}

Profile OffsetPlainly(Workspace& ws, Profile profile, double distance, Corners corners) {
  const Point2 end = EndOf(profile[profile.count]);
  const bool closed = PBROUND(end.x, 3) == PBROUND(profile[1].values[1], 3) &&
                      PBROUND(end.y, 3) == PBROUND(profile[1].values[2], 3);
  if (corners == Corners::Rolled) PutInCornerArcs(profile, distance, closed, ws.options.MaximumElements);
  OffsetJob job(ws, distance, corners == Corners::Sharp, closed);
  MoveSegments(job, profile.segments, profile.count);
  job.LinkSurvivors();
  EXPECT_TRUE(JoinAll(job));
  RemoveLoopsPlainly(job);
  WriteBack(job, profile);
  return profile;
}

// A star of 150 points between radii 100 and 60: offset inwards its points are cut off, one
// loop after another.
Profile Star() {
  Shape shape(100, 0);
  for (int n = 1; n <= 300; ++n) {
    const double radius = n % 2 == 0 ? 100 : 60;
    const double angle = 2 * kPi * n / 300;
    shape.Line(radius * std::cos(angle), radius * std::sin(angle));
  }
  return shape;
}

// 100 teeth: radial flanks from radius 100 to 110, arcs along tips and roots (1.57 wide each).
Profile Gear() {
  Shape shape(100, 0);
  for (int tooth = 0; tooth < 100; ++tooth) {
    const double a = 3.6 * tooth;
    const double b = a + 1.8;
    const double c = a + 3.6;
    shape.Line(110 * std::cos(PBDEGTORAD(a)), 110 * std::sin(PBDEGTORAD(a)));
    shape.Arc(0, 0, 110, a, b);
    shape.Line(100 * std::cos(PBDEGTORAD(b)), 100 * std::sin(PBDEGTORAD(b)));
    shape.Arc(0, 0, 100, b, c);
  }
  return shape;
}

TEST(OffsetLoopTest, JoiningAgainAroundEachDropGivesWhatJoiningEverythingAgainGives) {
  struct Row {
    std::string name;
    Profile input;
    double distance;
    Corners corners;
  };
  std::vector<Row> rows{
      {"star_in", Star(), 12, Corners::Sharp},          {"star_in_far", Star(), 45, Corners::Sharp},
      {"star_out_rolled", Star(), -8, Corners::Rolled}, {"star_in_rolled", Star(), 12, Corners::Rolled},
      {"gear_roots_filled", Gear(), -1, Corners::Sharp}, {"gear_tips_cut", Gear(), 1, Corners::Rolled},
      {"notch", NotchedRectangle(), -3, Corners::Sharp},
      {"notch_from_the_notch", NotchedRectangleFromTheNotch(), -3, Corners::Sharp},
  };
  for (unsigned seed = 1; seed <= 12; ++seed) {
    for (const double distance : {-5.0, 3.0, 7.0}) {
      rows.push_back({"junk_" + std::to_string(seed), Junk(seed), distance, Corners::Sharp});
    }
  }
  int dropsSeen = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name + " by " + std::to_string(row.distance));
    Engine engine;
    const Profile expected = OffsetPlainly(engine.ws, row.input, row.distance + kCallerNudge, row.corners);
    Profile actual = row.input;
    engine.Offset(actual, row.distance, row.corners);
    ASSERT_EQ(actual.count, expected.count);
    for (int n = 1; n <= actual.count; ++n) {
      ASSERT_EQ(actual[n].kind, expected[n].kind) << "segment " << n;
      for (std::size_t v = 1; v <= 8; ++v) ASSERT_EQ(actual[n].values[v], expected[n].values[v]) << n << " " << v;
    }
    if (actual.count < row.input.count) ++dropsSeen;
  }
  EXPECT_GT(dropsSeen, 20) << "the rows must make the engine drop segments";
}

TEST(OffsetProfileTest, ProfileWithoutSegmentsComesBackEmpty) {
  Engine engine;
  Profile startOnly = Shape(1, 2);
  engine.Offset(startOnly, 5, Corners::Sharp);
  EXPECT_EQ(startOnly.count, 0);
  Profile none;
  engine.Offset(none, 5, Corners::Rolled);
  EXPECT_EQ(none.count, 0);
}

}  // namespace
}  // namespace nvx
