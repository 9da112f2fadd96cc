// Breaking lines and arcs in two, at a point and at the middle.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/Break.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

using Params = std::array<double, 7>;

// A test element is a type plus seven parameters with P[0] left 0. Lines hold two end points in
// P[1..6], hand lines keep one z in P[3] and a half width in P[6], and arcs hold centre, z, radius
// and start and end degrees.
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
Shape Arc(double cx, double cy, double cz, double r, double start, double end) {
  return {element_type::kArc, {0, cx, cy, cz, r, start, end}};
}

// On radius 5 about (1, 2), 30 degrees is (1 + 5 * kCos30, 2 + 5 * 0.5) = (1 + 5 * kCos30, 4.5);
// about the origin, (2.5, 5 * kCos30) is 60 degrees.
constexpr double kCos30 = 0.86602540378443865;

// The element is drawn on layer 3 in colour 4 and belongs to chain 5; new elements would go
// on layer 0 in colour 1.
constexpr int kLayer = 3;
constexpr int kColour = 4;
constexpr int kChain = 5;
constexpr int kCurrentLayer = 0;
constexpr int kCurrentColour = 1;

// Each test gets a fresh workspace on a scripted platform whose events record beeps and messages,
// while the hook lambdas record erases, draws and marks instead of drawing.
class BreakFixture : public ::testing::Test {
 protected:
  BreakFixture() {
    ws.messages.SetFirstDefaults();
    ws.layers.CurrentLayer = kCurrentLayer;
    ws.layers.CurrentColour = kCurrentColour;
    // Each call is logged with the current element's P[1], which is its start x or centre x; the
    // tests only look at the erase or draw prefix.
    ws.hooks.eraseCurrentElement = [this] { calls.push_back("erase " + std::to_string(ws.CurrentElement.P[1])); };
    ws.hooks.drawCurrentElement = [this] { calls.push_back("draw " + std::to_string(ws.CurrentElement.P[1])); };
    ws.hooks.markPoint = [this](double x, double y, double z) { marks.push_back({x, y, z}); };
  }

  // NewSlot moves ElementCount to a fresh slot, so SaveElem writes there and the same count is
  // returned as the new element's index. Layer, colour and chain are fixed so both pieces can be
  // checked for inheriting them.
  int Add(const Shape& s) {
    NewSlot(ws);
    ws.CurrentElement = {};
    ws.CurrentElement.type = s.type;
    ws.CurrentElement.layer = kLayer;
    ws.CurrentElement.colour = kColour;
    ws.CurrentElement.tag = kChain;
    ws.CurrentElement.P = s.P;
    SaveElem(ws, ws.store.ElementCount);
    // Counts are kept here so tests can compare them before and after a break.
    CountElement(ws.counts, s.type, +1);
    return ws.store.ElementCount;
  }

  // Type, layer and colour are compared exactly, and P[1..6] to within 1e-9; P[0] is not compared.
  void ExpectStored(int index, const Shape& expected, const std::string& what) const {
    const ElementRecord& record = ws.store[index];
    EXPECT_EQ(DecodeType(record.code), expected.type) << what;
    EXPECT_EQ(DecodeLayer(record.code), kLayer) << what;
    EXPECT_EQ(record.colour, kColour) << what;
    for (std::size_t k = 1; k <= 6; ++k) EXPECT_NEAR(record.P[k], expected.P[k], 1e-9) << what << " P" << k;
    // Near is not enough at 0 degrees: a start a hair below 0 is out of normal form.
    if (expected.type == element_type::kArc) {
      EXPECT_GE(record.P[5], 0) << what;
      EXPECT_LT(record.P[5], 360) << what;
    }
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  std::vector<std::string> calls;
  std::vector<Point3> marks;
};

struct BreakCase {
  const char* name;
  Shape element;
  Point3 at;
  Shape kept, added;
  Point3 mark;
};

// Lets gtest print a failing parameter by its name instead of by its raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

// Each row gives the element, the picked point, the expected kept and added pieces and the mark.
// An arc's mark takes the centre z of 3, and a line's mark takes the z found along the line,
// whatever z the pick had.
const BreakCase kBreaks[] = {
    {"line_at_a_point_on_it", Line(0, 0, 0, 10, 0, 2), {4, 0, 1}, Line(0, 0, 0, 4, 0, 1), Line(4, 0, 1, 10, 0, 2),
     {4, 0, 1}},
    // The foot of (4, 3) is (4, 0), four tenths along, where the line's z is 0.8.
    {"point_beside_a_line_moves_to_the_foot", Line(0, 0, 0, 10, 0, 2), {4, 3, 7}, Line(0, 0, 0, 4, 0, 0.8),
     Line(4, 0, 0.8, 10, 0, 2), {4, 0, 0.8}},
    // (0, 5) projects onto (0,0)-(6,8) at t = (5 * 8) / 100 = 0.4, the point (2.4, 3.2).
    {"point_beside_an_oblique_line", Line(0, 0, 0, 6, 8, 0), {0, 5, 0}, Line(0, 0, 0, 2.4, 3.2, 0),
     Line(2.4, 3.2, 0, 6, 8, 0), {2.4, 3.2, 0}},
    // Half widths stay; both pieces lie at the start z.
    {"hand_line_keeps_its_half_width", HandLine(0, 0, 2, 10, 0, 0.5), {4, 0, 2}, HandLine(0, 0, 2, 4, 0, 0.5),
     HandLine(4, 0, 2, 10, 0, 0.5), {4, 0, 2}},
    {"full_circle_at_180_degrees", Arc(1, 2, 3, 5, 0, 360), {-4, 2, 0}, Arc(1, 2, 3, 5, 0, 180),
     Arc(1, 2, 3, 5, 180, 360), {-4, 2, 3}},
    // 300..420 crosses 0: a break at 0 degrees (taken as 360) leaves 300..360 and 0..60.
    {"arc_across_zero_broken_at_zero", Arc(1, 2, 3, 5, 300, 420), {6, 2, 0}, Arc(1, 2, 3, 5, 300, 360),
     Arc(1, 2, 3, 5, 0, 60), {6, 2, 3}},
    // A computed point a hair below the axis is still the direction 0, not 359.99999999999:
    // the new piece must not start a hair below 0.
    {"arc_broken_a_hair_below_zero_degrees", Arc(1, 2, 3, 5, 300, 420), {6, 2 - 1e-12, 0},
     Arc(1, 2, 3, 5, 300, 360), Arc(1, 2, 3, 5, 0, 60), {6, 2, 3}},
    {"arc_across_zero_broken_at_30_degrees", Arc(1, 2, 3, 5, 300, 420), {1 + 5 * kCos30, 4.5, 0},
     Arc(1, 2, 3, 5, 300, 390), Arc(1, 2, 3, 5, 30, 60), {1 + 5 * kCos30, 4.5, 3}},
    // Only the direction from the centre counts; the mark goes onto the arc.
    {"point_inside_an_arc_breaks_at_its_angle", Arc(0, 0, 0, 5, 0, 180), {0, 2, 0}, Arc(0, 0, 0, 5, 0, 90),
     Arc(0, 0, 0, 5, 90, 180), {0, 5, 0}},
};

class BreakCaseTest : public BreakFixture, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakCaseTest, SplitsIntoTwoPieces) {
  const BreakCase& c = GetParam();
  const int element = Add(c.element);
  const ElementCounts before = ws.counts;
  // The kept piece stays at the element's index, and the added piece is appended right after it.
  const int added = BreakElement(ws, element, c.at);
  // This is an assert because the checks below index the store with added.
  ASSERT_EQ(added, element + 1);
  EXPECT_EQ(ws.store.ElementCount, added);
  ExpectStored(element, c.kept, "kept");
  ExpectStored(added, c.added, "added");
  EXPECT_EQ(ws.store[element].tag, kChain);
  EXPECT_EQ(ws.store[added].tag, 0) << "the new piece is in no chain";
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks[0].x, c.mark.x, 1e-9);
  EXPECT_NEAR(marks[0].y, c.mark.y, 1e-9);
  EXPECT_NEAR(marks[0].z, c.mark.z, 1e-9);
  // The break point becomes an end of both pieces, which gives two more end points. The new piece
  // adds one to lines plus arcs, and the two are summed so either counter may take it.
  EXPECT_EQ(ws.counts.EndPointCount, before.EndPointCount + 2);
  EXPECT_EQ(ws.counts.LineCount + ws.counts.ArcCount, before.LineCount + before.ArcCount + 1);
  // Both pieces are stored on layer 3 in colour 4, yet the current layer and colour must be left
  // at 0 and 1.
  EXPECT_EQ(ws.layers.CurrentLayer, kCurrentLayer);
  EXPECT_EQ(ws.layers.CurrentColour, kCurrentColour);
  // A successful break makes no beep and shows no message.
  EXPECT_TRUE(platform.events.empty());
  // Erased whole, then both pieces drawn.
  ASSERT_EQ(calls.size(), 3u);
  // An rfind at position 0 is a prefix test.
  EXPECT_EQ(calls[0].rfind("erase", 0), 0u);
  EXPECT_EQ(calls[1].rfind("draw", 0), 0u);
  EXPECT_EQ(calls[2].rfind("draw", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rules, BreakCaseTest, ::testing::ValuesIn(kBreaks),
                         [](const auto& info) { return std::string(info.param.name); });

// A pick that must be refused, with the element expected back unchanged.
struct RefusedCase {
  const char* name;
  Shape element;
  Point3 at;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase kRefused[] = {
    {"line_end", Line(0, 0, 0, 10, 0, 2), {10, 0, 0}},
    {"line_start_to_four_places", Line(0, 0, 0, 10, 0, 2), {0.00004, -0.00004, 0}},
    // (10, 3) is off the line; its foot is the end (10, 0).
    {"point_whose_foot_is_an_end", Line(0, 0, 0, 10, 0, 2), {10, 3, 0}},
    {"hand_line_end", HandLine(0, 0, 2, 10, 0, 0.5), {0, 0, 2}},
    {"arc_centre_to_three_places", Arc(0, 0, 0, 5, 0, 180), {0.0004, -0.0004, 0}},
    {"arc_start", Arc(0, 0, 0, 5, 0, 180), {5, 0, 0}},
    {"arc_end", Arc(0, 0, 0, 5, 0, 180), {-5, 0, 0}},
    // A full circle starts and ends at 0 degrees.
    {"full_circle_at_zero", Arc(0, 0, 0, 5, 0, 360), {5, 0, 0}},
    // The end 420 of 300..420 is the direction 60 degrees.
    {"arc_end_past_360", Arc(0, 0, 0, 5, 300, 420), {2.5, 5 * kCos30, 0}},
};

class RefusedBreakTest : public BreakFixture, public ::testing::WithParamInterface<RefusedCase> {};

// A refusal returns 0, appends nothing and leaves the element as stored. The element is still
// erased and drawn again, and the user gets one beep and one information message.
TEST_P(RefusedBreakTest, LeavesTheElementWholeAndSaysZeroLength) {
  const RefusedCase& c = GetParam();
  const int element = Add(c.element);
  const ElementCounts before = ws.counts;
  EXPECT_EQ(BreakElement(ws, element, c.at), 0);
  ExpectStored(element, c.element, "element");
  EXPECT_EQ(ws.store.ElementCount, element);
  EXPECT_EQ(ws.counts.EndPointCount, before.EndPointCount);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(calls.size(), 2u) << "erased and drawn again";
  EXPECT_EQ(ws.layers.CurrentLayer, kCurrentLayer);
  EXPECT_EQ(ws.layers.CurrentColour, kCurrentColour);
  EXPECT_EQ(platform.Beeps(), 1);
  const auto messages = platform.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Geometry Error");
  EXPECT_EQ(messages[0].text, "Zero Length not allowed");
  EXPECT_EQ(messages[0].icon, Icon::Information);
}

INSTANTIATE_TEST_SUITE_P(Rules, RefusedBreakTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

struct MiddleCase {
  const char* name;
  Shape element;
  Shape kept, added;
};

void PrintTo(const MiddleCase& c, std::ostream* os) { *os << c.name; }

// An arc's middle halves its sweep: 0..360 splits at 180, and 300..420 splits at 360, stored as
// 300..360 and 0..60.
const MiddleCase kMiddles[] = {
    {"full_circle_gives_two_halves", Arc(0, 0, 0, 5, 0, 360), Arc(0, 0, 0, 5, 0, 180), Arc(0, 0, 0, 5, 180, 360)},
    {"line_at_its_middle_z", Line(0, 0, 0, 10, 0, 2), Line(0, 0, 0, 5, 0, 1), Line(5, 0, 1, 10, 0, 2)},
    // The middle of a hand-rough line takes its start z, not the average with its half width.
    {"hand_line_at_its_start_z", HandLine(0, 0, 2, 10, 0, 0.5), HandLine(0, 0, 2, 5, 0, 0.5),
     HandLine(5, 0, 2, 10, 0, 0.5)},
    {"arc_across_zero", Arc(0, 0, 0, 5, 300, 420), Arc(0, 0, 0, 5, 300, 360), Arc(0, 0, 0, 5, 0, 60)},
};

class BreakAtMiddleTest : public BreakFixture, public ::testing::WithParamInterface<MiddleCase> {};

TEST_P(BreakAtMiddleTest, SplitsIntoHalves) {
  const MiddleCase& c = GetParam();
  const int element = Add(c.element);
  // BreakAtMiddle finds the middle itself, so no point is passed and only the stored pieces are
  // checked.
  const int added = BreakAtMiddle(ws, element);
  ASSERT_EQ(added, element + 1);
  ExpectStored(element, c.kept, "kept");
  ExpectStored(added, c.added, "added");
}

INSTANTIATE_TEST_SUITE_P(Rules, BreakAtMiddleTest, ::testing::ValuesIn(kMiddles),
                         [](const auto& info) { return std::string(info.param.name); });

// Both break calls refuse a point element with 0. A line rewritten as deleted is refused too, with
// no slot added, no hook called and no beep or message, unlike the zero-length refusal.
TEST_F(BreakFixture, OnlyLinesAndArcsBreak) {
  NewSlot(ws);
  ws.CurrentElement = {};
  ws.CurrentElement.type = element_type::kPoint;
  ws.CurrentElement.P = {0, 1, 1, 0, 0, 0, 0};
  SaveElem(ws, ws.store.ElementCount);
  const int point = ws.store.ElementCount;
  EXPECT_EQ(BreakAtMiddle(ws, point), 0);
  EXPECT_EQ(BreakElement(ws, point, {1, 1, 0}), 0);
  const int line = Add(Line(0, 0, 0, 10, 0, 0));
  // Only the packed code is rewritten, keeping layer 3, so the record becomes a deleted line with
  // its parameters untouched.
  ws.store[line].code = EncodeCode(DeletedType(element_type::kLine), kLayer);
  EXPECT_EQ(BreakElement(ws, line, {5, 0, 0}), 0);
  EXPECT_EQ(ws.store.ElementCount, line);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(platform.events.empty());
}

}  // namespace
}  // namespace nvx
