// Trimming and extending lines and arcs to one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/CommandState.h"
#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/Trim.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

using Params = std::array<double, 7>;

struct Shape {
  int type = element_type::kLine;
  Params P{};
};

Shape Line(double x1, double y1, double z1, double x2, double y2, double z2) {
  return {element_type::kLine, {0, x1, y1, z1, x2, y2, z2}};
}
Shape HandLine(double x1, double y1, double z, double x2, double y2, double halfWidth) {
  return {element_type::kHandLine, {0, x1, y1, z, x2, y2, halfWidth}};
}
Shape Arc(double cx, double cy, double r, double start, double end) {
  return {element_type::kArc, {0, cx, cy, 0, r, start, end}};
}
Shape Point(double x, double y) { return {element_type::kPoint, {0, x, y, 0, 0, 0, 0}}; }
Shape Deleted(Shape s) {
  s.type = DeletedType(s.type);
  return s;
}

constexpr double kPi = 3.14159265358979323846;

Point2 OnCircle(double cx, double cy, double r, double degrees) {
  return {cx + r * std::cos(degrees * kPi / 180), cy + r * std::sin(degrees * kPi / 180)};
}

// What the element picker reports for a click at `cursor` on `e`: for a line the nearer end as
// snap point, the other end, and the point as far from the snap point along the line as the
// cursor is from it; for an arc its start and end points and the cursor's angle on it, start
// and end exchanged and the radius negated when the cursor is nearer the end. (A line's
// crossing with the tolerance circle is left out: trimming does not read it.)
PickResult PickOn(int index, const Shape& e, const Point2& cursor) {
  PickResult r;
  r.element = index;
  r.type = e.type;
  const Params& P = e.P;
  if (e.type == element_type::kLine || e.type == element_type::kHandLine) {
    const PickPoint3 start{P[1], P[2], P[3]};
    const PickPoint3 end{P[4], P[5], e.type == element_type::kHandLine ? P[3] : P[6]};
    const double d1 = std::hypot(cursor.x - start.x, cursor.y - start.y);
    const double d2 = std::hypot(cursor.x - end.x, cursor.y - end.y);
    r.snap = d1 <= d2 ? start : end;
    r.other = d1 <= d2 ? end : start;
    const double along = std::min(d1, d2) / std::hypot(r.other.x - r.snap.x, r.other.y - r.snap.y);
    r.projectionX = r.snap.x + along * (r.other.x - r.snap.x);
    r.projectionY = r.snap.y + along * (r.other.y - r.snap.y);
  } else if (e.type == element_type::kArc) {
    double alpha = std::atan2(cursor.y - P[2], cursor.x - P[1]) * 180 / kPi;
    if (alpha < 0) alpha += 360;
    if (P[6] > 360 && alpha < P[5]) alpha += 360;  // the pass over arcs that cross 0 degrees
    auto at = [&P](double degrees) {
      const Point2 p = OnCircle(P[1], P[2], P[4], degrees);
      return PickPoint3{p.x, p.y, P[3]};
    };
    r.snap = at(P[5]);
    r.other = at(P[6]);
    r.projectionX = at(alpha).x;
    r.projectionY = at(alpha).y;
    r.radius = P[4];
    r.start = P[5];
    r.end = P[6];
    if (alpha - P[5] > P[6] - alpha) {
      std::swap(r.snap, r.other);
      std::swap(r.start, r.end);
      r.radius = -r.radius;
    }
  } else {
    r.snap = r.other = {P[1], P[2], P[3]};
    r.projectionX = P[1];
    r.projectionY = P[2];
  }
  return r;
}

// What the drawing hooks were asked to do, with the element they saw.
struct HookCall {
  std::string hook;
  int type;
  Params P;
};

class TrimFixture : public ::testing::Test {
 protected:
  TrimFixture() {
    ws.messages.SetFirstDefaults();
    ws.hooks.eraseCurrentElement = [this] { Note("erase"); };
    ws.hooks.drawCurrentElement = [this] { Note("draw"); };
  }

  void Note(const std::string& hook) { calls.push_back({hook, ws.CurrentElement.type, ws.CurrentElement.P}); }

  int Add(const Shape& s) {
    NewSlot(ws);
    ws.CurrentElement = {};
    ws.CurrentElement.type = s.type;
    ws.CurrentElement.colour = 7;
    ws.CurrentElement.P = s.P;
    SaveElem(ws, ws.store.ElementCount);
    CountElement(ws.counts, s.type, +1);
    return ws.store.ElementCount;
  }

  Shape Stored(int index) const {
    const ElementRecord& record = ws.store[index];
    return {DecodeType(record.code), record.P};
  }

  // Picks both elements at the cursors and trims the first to the second.
  GeometryError Trim(int first, const Shape& firstShape, const Point2& firstCursor, int second,
                     const Shape& secondShape, const Point2& secondCursor, bool both, bool arcOver180) {
    TrimRequest request;
    request.first = first;
    request.firstPick = PickOn(first, firstShape, firstCursor);
    request.second = second;
    request.secondPick = PickOn(second, secondShape, secondCursor);
    request.lastProjection = {request.secondPick.projectionX, request.secondPick.projectionY};
    request.trimBoth = both;
    request.arcOver180 = arcOver180;
    return TrimToElement(ws, request);
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  std::vector<HookCall> calls;
};

void ExpectShape(const Shape& actual, const Shape& expected, const std::string& what) {
  EXPECT_EQ(actual.type, expected.type) << what;
  for (std::size_t k = 1; k <= 6; ++k) EXPECT_NEAR(actual.P[k], expected.P[k], 1e-9) << what << " P" << k;
  // Near is not enough at 0 degrees: a start a hair below 0 is out of normal form.
  if (expected.type == element_type::kArc) {
    EXPECT_GE(actual.P[5], 0) << what;
    EXPECT_LT(actual.P[5], 360) << what;
  }
}

struct TrimCase {
  const char* name;
  Shape first, second;
  Point2 firstCursor, secondCursor;
  bool both, arcOver180;
  GeometryError error;
  Shape firstAfter, secondAfter;
};

void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

// atan2(4, 3): where the circle of radius 5 about the origin meets x = 3 above the axis.
constexpr double kAt3And4 = 53.13010235415598;
const Point2 kUpperLeft = OnCircle(0, 0, 5, 150);
const Point2 kUpperRight = OnCircle(0, 0, 5, 30);
const Shape kHorizontal = Line(0, 0, 0, 10, 0, 0);
const Shape kAtX4 = Line(4, -5, 0, 4, 5, 0);
const Shape kAtX3 = Line(3, -10, 0, 3, 10, 0);
const Shape kUpperHalf = Arc(0, 0, 5, 0, 180);
const Shape kCircle = Arc(0, 0, 5, 0, 360);

const TrimCase kCases[] = {
    // Picked at x = 8: the crossing at x = 4 becomes the start, the end beyond the pick stays.
    {"line_cut_keeps_the_picked_side", kHorizontal, kAtX4, {8, 0.05}, {4, 3}, false, false,
     GeometryError::None, Line(4, 0, 0, 10, 0, 0), kAtX4},
    {"line_picked_across_the_crossing_keeps_the_other_side", kHorizontal, kAtX4, {1, -0.05}, {4, 3}, false,
     false, GeometryError::None, Line(4, 0, 0, 0, 0, 0), kAtX4},
    // The end nearer the pick, (3, 0, 2), goes out to x = 4; its z becomes the start z.
    {"short_line_extended_at_the_picked_end", Line(0, 0, 1, 3, 0, 2), kAtX4, {2.5, 0.05}, {4, 3}, false,
     false, GeometryError::None, Line(4, 0, 2, 0, 0, 1), kAtX4},
    {"short_line_extended_back_from_its_start", Line(0, 0, 0, 3, 0, 0), Line(-2, -5, 0, -2, 5, 0),
     {0.5, 0.05}, {-2, 3}, false, false, GeometryError::None, Line(-2, 0, 0, 3, 0, 0),
     Line(-2, -5, 0, -2, 5, 0)},
    // (0,0)-(6,8) meets y = 4 at (3, 4); picked at (4.5, 6), three quarters along.
    {"oblique_line_cut", Line(0, 0, 0, 6, 8, 0), Line(-10, 4, 0, 10, 4, 0), {4.5, 6}, {0, 4}, false, false,
     GeometryError::None, Line(3, 4, 0, 6, 8, 0), Line(-10, 4, 0, 10, 4, 0)},
    {"hand_line_keeps_its_half_width", HandLine(0, 0, 2, 10, 0, 0.5), kAtX4, {8, 0.05}, {4, 3}, false, false,
     GeometryError::None, HandLine(4, 0, 2, 10, 0, 0.5), kAtX4},
    // The second line, picked above the crossing, keeps its upper part.
    {"double_trim_cuts_both_lines", kHorizontal, kAtX4, {8, 0.05}, {4.05, 3}, true, false,
     GeometryError::None, Line(4, 0, 0, 10, 0, 0), Line(4, 0, 0, 4, 5, 0)},
    {"parallel_lines", kHorizontal, Line(0, 2, 0, 10, 2, 0), {8, 0.05}, {5, 2}, false, false,
     GeometryError::ParallelLines, kHorizontal, Line(0, 2, 0, 10, 2, 0)},
    // The crossing (3, 4) lies at 53.13 degrees; picked at 150 the part towards 180 stays.
    {"arc_cut_by_line_keeps_the_picked_side", kUpperHalf, kAtX3, kUpperLeft, {3.05, 4.2}, false, false,
     GeometryError::None, Arc(0, 0, 5, kAt3And4, 180), kAtX3},
    {"arc_picked_across_the_crossing_keeps_the_other_side", kUpperHalf, kAtX3, kUpperRight, {3.05, 4.2},
     false, false, GeometryError::None, Arc(0, 0, 5, 0, kAt3And4), kAtX3},
    {"arc_over_180_keeps_the_complement", kUpperHalf, kAtX3, kUpperLeft, {3.05, 4.2}, false, true,
     GeometryError::None, Arc(0, 0, 5, 180, 360 + kAt3And4), kAtX3},
    // 90..180 picked at 120 reaches back to 53.13, the shorter way round.
    {"arc_extended_back_to_a_line", Arc(0, 0, 5, 90, 180), kAtX3, OnCircle(0, 0, 5, 120), {3.05, 4.2}, false,
     false, GeometryError::None, Arc(0, 0, 5, kAt3And4, 180), kAtX3},
    // y = -3 meets the circle at (4, -3), 270 + 53.13 degrees: the quarter 0..90 grows back
    // across 0 by 36.87 degrees rather than on past 90 by 233.
    {"arc_extended_back_across_zero_degrees", Arc(0, 0, 5, 0, 90), Line(-10, -3, 0, 10, -3, 0),
     OnCircle(0, 0, 5, 45), {4.2, -3.05}, false, false, GeometryError::None, Arc(0, 0, 5, 270 + kAt3And4, 450),
     Line(-10, -3, 0, 10, -3, 0)},
    // The line crosses the circle at x = -5 and x = 5; the circle was picked near (5, 0).
    {"line_cut_at_the_crossing_picked_on_the_circle", Line(-10, 0, 0, 10, 0, 0), kCircle, {8, 0.05},
     {5.1, 0.1}, false, false, GeometryError::None, Line(5, 0, 0, 10, 0, 0), kCircle},
    {"line_cut_at_the_far_crossing_when_picked_there", Line(-10, 0, 0, 10, 0, 0), kCircle, {8, 0.05},
     {-5.1, 0.1}, false, false, GeometryError::None, Line(-5, 0, 0, 10, 0, 0), kCircle},
    {"line_missing_the_circle", Line(-10, 8, 0, 10, 8, 0), kCircle, {8, 8.05}, {5.05, 0}, false, false,
     GeometryError::LineMissesCircle, Line(-10, 8, 0, 10, 8, 0), kCircle},
    // The circles about (0, 0) and (6, 0), radius 5, cross at (3, 4) and (3, -4); the second was
    // picked at 126.87 degrees from its centre, towards (3, 4).
    {"arc_cut_by_a_circle", kUpperHalf, Arc(6, 0, 5, 0, 360), kUpperLeft, {2.97, 4.04}, false, false,
     GeometryError::None, Arc(0, 0, 5, kAt3And4, 180), Arc(6, 0, 5, 0, 360)},
    {"circles_apart", kUpperHalf, Arc(20, 0, 5, 0, 360), kUpperLeft, {15, 0.05}, false, false,
     GeometryError::CirclesApart, kUpperHalf, Arc(20, 0, 5, 0, 360)},
    {"concentric_equal_arcs_merge", Arc(0, 0, 5, 0, 90), Arc(0, 0, 5, 90, 180), OnCircle(0, 0, 5, 45),
     OnCircle(0, 0, 5, 135), false, false, GeometryError::None, Arc(0, 0, 5, 0, 180),
     Deleted(Arc(0, 0, 5, 90, 180))},
    // 300..360 and 0..60 touch at 0 degrees: one arc 300..420, not a full circle.
    {"concentric_arcs_merge_across_zero_degrees", Arc(0, 0, 5, 300, 360), Arc(0, 0, 5, 0, 60),
     OnCircle(0, 0, 5, 330), OnCircle(0, 0, 5, 30), false, false, GeometryError::None,
     Arc(0, 0, 5, 300, 420), Deleted(Arc(0, 0, 5, 0, 60))},
    {"concentric_arcs_of_different_radii", Arc(0, 0, 5, 0, 90), Arc(0, 0, 3, 90, 180), OnCircle(0, 0, 5, 45),
     OnCircle(0, 0, 3, 135), false, false, GeometryError::ConcentricCircles, Arc(0, 0, 5, 0, 90),
     Arc(0, 0, 3, 90, 180)},
    {"point_is_not_trimmed", Point(1, 1), kAtX4, {1, 1}, {4, 3}, false, false, GeometryError::None,
     Point(1, 1), kAtX4},
};

class TrimCaseTest : public TrimFixture, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimCaseTest, ChangesWhatTheRuleSays) {
  const TrimCase& c = GetParam();
  const int first = Add(c.first);
  const int second = Add(c.second);
  const int count = ws.store.ElementCount;
  EXPECT_EQ(Trim(first, c.first, c.firstCursor, second, c.second, c.secondCursor, c.both, c.arcOver180),
            c.error);
  ExpectShape(Stored(first), c.firstAfter, "first");
  ExpectShape(Stored(second), c.secondAfter, "second");
  EXPECT_EQ(ws.store.ElementCount, count);
  // The command layer shows the error; the geometry shows nothing.
  EXPECT_TRUE(platform.events.empty());
  if (c.error != GeometryError::None) {
    EXPECT_TRUE(calls.empty()) << "nothing is redrawn when the trim fails";
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, TrimCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The line rows again with the element to trim stored from its other end: which part stays
// depends on where it was picked, never on the line's direction.
std::vector<TrimCase> ReversedLineCases() {
  std::vector<TrimCase> reversed;
  for (TrimCase c : kCases) {
    if (c.first.type != element_type::kLine || c.both || c.error != GeometryError::None) continue;
    auto& P = c.first.P;
    P = {0, P[4], P[5], P[6], P[1], P[2], P[3]};
    reversed.push_back(c);
  }
  return reversed;
}

class ReversedLineTest : public TrimFixture, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(ReversedLineTest, KeepsTheSamePart) {
  const TrimCase& c = GetParam();
  const int first = Add(c.first);
  const int second = Add(c.second);
  EXPECT_EQ(Trim(first, c.first, c.firstCursor, second, c.second, c.secondCursor, false, false), c.error);
  ExpectShape(Stored(first), c.firstAfter, "first");
}

INSTANTIATE_TEST_SUITE_P(Rules, ReversedLineTest, ::testing::ValuesIn(ReversedLineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using TrimDrawingTest = TrimFixture;

TEST_F(TrimDrawingTest, TrimmedElementIsRedrawnAndTheOtherDrawnPlain) {
  const int first = Add(kHorizontal);
  const int second = Add(kAtX4);
  ASSERT_EQ(Trim(first, kHorizontal, {8, 0.05}, second, kAtX4, {4, 3}, false, false), GeometryError::None);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].hook, "erase");
  EXPECT_EQ(calls[0].P, kHorizontal.P) << "the old line is erased";
  EXPECT_EQ(calls[1].hook, "draw");
  EXPECT_EQ(calls[1].P, Line(4, 0, 0, 10, 0, 0).P);
  EXPECT_EQ(calls[2].hook, "draw");
  EXPECT_EQ(calls[2].P, kAtX4.P) << "the trimming line loses its highlight";
  EXPECT_TRUE(ws.DrawingModified);
}

TEST_F(TrimDrawingTest, MergedArcIsErasedAndTakenOffTheCounters) {
  int menuRuns = 0;
  ws.hooks.enableMenus = [&menuRuns] { ++menuRuns; };
  const Shape quarter = Arc(0, 0, 5, 0, 90);
  const Shape next = Arc(0, 0, 5, 90, 180);
  const int first = Add(quarter);
  const int second = Add(next);
  ASSERT_EQ(Trim(first, quarter, OnCircle(0, 0, 5, 45), second, next, OnCircle(0, 0, 5, 135), false, false),
            GeometryError::None);
  EXPECT_EQ(ws.counts.ArcCount, 1);
  EXPECT_EQ(ws.counts.EndPointCount, 2);
  EXPECT_EQ(menuRuns, 1);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].hook, "erase");
  EXPECT_EQ(calls[2].P, next.P);
}

// An accepted fillet arc of radius 2 in the corner of (0,0)-(10,0) and (10,0)-(10,10): centre
// (8, 2), touching the lines at (8, 0) and (10, 2). Each line is trimmed to it on its own, the
// second with the pick records exchanged; the arc has no pick record of its own.
TEST_F(TrimDrawingTest, AutomaticTrimToAFilletArc) {
  const Shape bottom = Line(0, 0, 0, 10, 0, 0);
  const Shape side = Line(10, 0, 0, 10, 10, 0);
  const Shape fillet = Arc(8, 2, 2, 270, 360);
  const int first = Add(bottom);
  const int second = Add(side);
  const int arc = Add(fillet);
  const PickResult bottomPick = PickOn(first, bottom, {3, 0.05});
  const PickResult sidePick = PickOn(second, side, {10.05, 7});
  const Point2 candidatePick{9.414, 0.586};  // the arc picked at its middle, 315 degrees

  TrimRequest request;
  request.first = first;
  request.firstPick = bottomPick;
  request.second = arc;
  request.lastProjection = candidatePick;
  EXPECT_EQ(TrimToElement(ws, request), GeometryError::None);
  request.first = second;
  request.firstPick = sidePick;
  EXPECT_EQ(TrimToElement(ws, request), GeometryError::None);

  ExpectShape(Stored(first), Line(8, 0, 0, 0, 0, 0), "bottom");
  ExpectShape(Stored(second), Line(10, 2, 0, 10, 10, 0), "side");
  ExpectShape(Stored(arc), fillet, "fillet");
}

}  // namespace
}  // namespace nvx
