// The hatch engine over chain files: scan lines, pairing, both sides, refusals, Escape, area sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "chains/ChainFile.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "hatch/HatchEngine.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using test::ScriptedPlatform;
using test::ShownEvent;
using test::TempFolder;

struct Segment {
  double x1, y1, x2, y2;
};

std::ostream& operator<<(std::ostream& out, const Segment& s) {
  return out << "(" << s.x1 << ", " << s.y1 << ") -> (" << s.x2 << ", " << s.y2 << ")";
}

// Where scan line k lies: the first is taken 0.001 in from the start point, every scan line
// sits 0.000001 beside its nominal place.
double ScanLine(int k, double spacing) { return 0.001 + k * spacing + 0.000001; }

std::string Record(int kind, Point2 p) { return ChainPointRecord(kind, {p.x, p.y, 0}, 0, 0) + "\r\n"; }

// A closed chain of lines round `corners`, starting at the first; `reversed` goes the other way
// round from the same start.
std::string PolygonChain(std::vector<Point2> corners, bool reversed = false) {
  if (reversed) std::reverse(corners.begin() + 1, corners.end());
  std::string text = Record(chain_record::kStart, corners.front());
  for (std::size_t i = 1; i < corners.size(); ++i) text += Record(chain_record::kLine, corners[i]);
  return text + Record(chain_record::kLine, corners.front());
}

std::vector<Point2> Rectangle(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
}

// A whole circle as one arc record, starting at its point at 0 degrees; reversed, it is
// travelled clockwise (negative radius, angles in the order of travel).
std::string CircleChain(double cx, double cy, double r, bool reversed = false) {
  const Point2 start{cx + r, cy};
  return Record(chain_record::kStart, start) +
         ChainArcRecord(start, {cx, cy, 0}, reversed ? -r : r, reversed ? 360 : 0, reversed ? 0 : 360, 0, 0) + "\r\n";
}

// A circle as two half arcs travelled clockwise from its point at 0 degrees, through its
// bottom to 180 degrees and back over its top; reversed, the same anticlockwise.
std::string HalvesChain(double cx, double cy, double r, bool reversed = false) {
  const Point2 right{cx + r, cy}, left{cx - r, cy};
  const Point3 centre{cx, cy, 0};
  if (reversed) {
    return Record(chain_record::kStart, right) + ChainArcRecord(left, centre, r, 0, 180, 0, 0) + "\r\n" +
           ChainArcRecord(right, centre, r, 180, 360, 0, 0) + "\r\n";
  }
  return Record(chain_record::kStart, right) + ChainArcRecord(left, centre, -r, 360, 180, 0, 0) + "\r\n" +
         ChainArcRecord(right, centre, -r, 180, 0, 0, 0) + "\r\n";
}

class HatchEngineTest : public ::testing::Test {
 protected:
  HatchEngineTest() {
    ws.messages.SetFirstDefaults();
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    for (int slot = 1; slot <= kScratchSlots; ++slot) ws.store[slot].code = EncodeCode(element_type::kEmpty, 0);
    ws.layers.CurrentColour = 5;
    ws.layers.CurrentLayer = 3;
  }

  void WriteChain(int number, const std::string& records) { folder.Write(ChainFileName(number), records); }

  HatchOutcome Run(double spacing, double angle, HatchMode mode = HatchMode::Hatch) {
    HatchRequest request;
    request.mode = mode;
    request.spacing = spacing;
    request.angleDegrees = angle;
    return HatchEngine(ws, request);
  }

  // The live hatch lines, in the order they were made.
  std::vector<Segment> Lines() const {
    std::vector<Segment> lines;
    for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
      const ElementRecord& r = ws.store[slot];
      if (DecodeType(r.code) == element_type::kHatch) lines.push_back({r.P[1], r.P[2], r.P[4], r.P[5]});
    }
    return lines;
  }

  void ExpectLines(const std::vector<Segment>& expected) const {
    const std::vector<Segment> actual = Lines();
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Segment& a = actual[i];
      const Segment& e = expected[i];
      const bool same = std::fabs(a.x1 - e.x1) < 1e-6 && std::fabs(a.y1 - e.y1) < 1e-6 &&
                        std::fabs(a.x2 - e.x2) < 1e-6 && std::fabs(a.y2 - e.y2) < 1e-6;
      EXPECT_TRUE(same) << "line " << i << ": " << a << " expected " << e;
    }
  }

  TempFolder folder;
  ScriptedPlatform platform;
  Workspace ws{platform};
};

// ---- Shapes whose hatch lines are worked out line by line ----

struct HatchCase {
  const char* name;
  std::vector<std::vector<Point2>> chains;  // chain files 1, 2, ... as closed polygons
  double angle;
  double spacing;
  std::vector<Segment> expected;  // in the order made
};

// Horizontal lines: forward runs from smaller x (the base point lies behind the start point,
// against the hatch direction); every other scan line pairs from the far end.
Segment Across(double y, double x1, double x2, bool forward) {
  return forward ? Segment{x1, y, x2, y} : Segment{x2, y, x1, y};
}

// The square of side 100 from its lower left corner at 0 degrees, spacing 10: scan lines at
// 0.001 ... 90.001, each one line across, directions alternating.
std::vector<Segment> SquareAtZero() {
  std::vector<Segment> lines;
  for (int k = 0; k < 10; ++k) lines.push_back(Across(ScanLine(k, 10), 0, 100, k % 2 == 0));
  return lines;
}

// At 90 degrees the side to the left of the hatch direction (x < 0) holds nothing: the scan
// turns to the right and hatches at x = 0.001 ... 90.001, upwards first.
std::vector<Segment> SquareAtNinety() {
  std::vector<Segment> lines;
  for (int k = 0; k < 10; ++k) {
    const double x = ScanLine(k, 10);
    lines.push_back(k % 2 == 0 ? Segment{x, 0, x, 100} : Segment{x, 100, x, 0});
  }
  return lines;
}

// A hole from 25 to 75 splits the scan lines at 30.001 ... 70.001 into two lines each, paired
// from the far end (100 to 75, then 25 to 0) on every other scan line.
std::vector<Segment> SquareWithHole() {
  std::vector<Segment> lines;
  for (int k = 0; k < 10; ++k) {
    const double y = ScanLine(k, 10);
    const bool forward = k % 2 == 0;
    if (y < 25 || y > 75) {
      lines.push_back(Across(y, 0, 100, forward));
    } else if (forward) {
      lines.push_back(Across(y, 0, 25, true));
      lines.push_back(Across(y, 75, 100, true));
    } else {
      lines.push_back(Across(y, 75, 100, false));
      lines.push_back(Across(y, 0, 25, false));
    }
  }
  return lines;
}

// A chain starting half way up the left edge: the upper side first (50.001 ... 90.001, taken
// 0.001 in), then the lower side one spacing below the upper side's first line (40.000999 ...
// 0.000999, 9.999 + 0.000001 + 10k below the start), the directions alternating on through both.
std::vector<Segment> SquareFromMidEdge() {
  std::vector<Segment> lines;
  int made = 0;
  for (int k = 0; k < 5; ++k) lines.push_back(Across(50 + ScanLine(k, 10), 0, 100, made++ % 2 == 0));
  for (int k = 0; k < 5; ++k) lines.push_back(Across(50 - (9.999 + 10 * k + 0.000001), 0, 100, made++ % 2 == 0));
  return lines;
}

// Two plates one above the other, 20 apart: the scan goes on across the gap and hatches the
// second plate on the same spacing (40.001 ... 56.001).
std::vector<Segment> TwoPlatesWithAGap() {
  std::vector<Segment> lines;
  int made = 0;
  for (int k = 0; k < 5; ++k) lines.push_back(Across(ScanLine(k, 4), 0, 50, made++ % 2 == 0));
  for (int k = 10; k < 15; ++k) lines.push_back(Across(ScanLine(k, 4), 0, 50, made++ % 2 == 0));
  return lines;
}

const HatchCase kCases[] = {
    {"square_at_0_degrees", {Rectangle(0, 0, 100, 100)}, 0, 10, SquareAtZero()},
    {"square_at_90_degrees_turns_to_the_other_side", {Rectangle(0, 0, 100, 100)}, 90, 10, SquareAtNinety()},
    {"square_with_square_hole", {Rectangle(0, 0, 100, 100), Rectangle(25, 25, 75, 75)}, 0, 10, SquareWithHole()},
    {"chain_from_mid_edge_scans_both_sides",
     {{{0, 50}, {0, 0}, {100, 0}, {100, 100}, {0, 100}}},
     0,
     10,
     SquareFromMidEdge()},
    {"plates_apart_are_all_hatched", {Rectangle(0, 0, 50, 20), Rectangle(0, 40, 50, 60)}, 0, 4, TwoPlatesWithAGap()},
};

class HatchShapes : public HatchEngineTest, public ::testing::WithParamInterface<HatchCase> {
 protected:
  void WriteChains(bool reversed) {
    int number = 1;
    for (const std::vector<Point2>& corners : GetParam().chains) WriteChain(number++, PolygonChain(corners, reversed));
  }
};

TEST_P(HatchShapes, MakeTheLinesWorkedOut) {
  WriteChains(false);
  const HatchOutcome outcome = Run(GetParam().spacing, GetParam().angle);
  EXPECT_TRUE(outcome.completed);
  EXPECT_EQ(outcome.lines, static_cast<int>(GetParam().expected.size()));
  EXPECT_EQ(outcome.hatchSet, 1);
  ExpectLines(GetParam().expected);
  EXPECT_EQ(ws.counts.HatchCount, static_cast<int>(GetParam().expected.size()));
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    EXPECT_EQ(ws.store[slot].tag, 1);
    EXPECT_EQ(ws.store[slot].colour, 5);
    EXPECT_EQ(DecodeLayer(ws.store[slot].code), 3);
  }
  EXPECT_EQ(platform.Beeps(), 0);
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(platform.LastStatus(), "");
}

// The direction a chain runs round must not matter: the same lines, in the same order.
TEST_P(HatchShapes, ReversedChainsMakeTheSameLines) {
  WriteChains(true);
  Run(GetParam().spacing, GetParam().angle);
  ExpectLines(GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HatchShapes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Arcs ----

// A 200 x 100 plate with a hole of radius 20 at (50, 50) and one of radius 30 at (150, 50),
// hatched at 0 degrees with spacing 10. The scan lines at y = 0.001 + 10k meet the small hole
// for 30 < y < 70 (k = 3..6) and the large one for 20 < y < 80 (k = 2..7), so they give
// 1, 1, 2, 3, 3, 3, 3, 2, 1, 1 lines.
TEST_F(HatchEngineTest, PlateWithTwoRoundHoles) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "holes travelled the other way" : "holes as drawn");
    WriteChain(1, PolygonChain(Rectangle(0, 0, 200, 100), reversed));
    WriteChain(2, CircleChain(50, 50, 20, reversed));
    WriteChain(3, HalvesChain(150, 50, 30, reversed));
    const int before = static_cast<int>(Lines().size());

    const HatchOutcome outcome = Run(10, 0);
    ASSERT_EQ(outcome.lines, 20);
    const std::vector<Segment> all = Lines();
    const std::vector<Segment> lines(all.begin() + before, all.end());
    std::map<int, int> perScanLine;
    for (const Segment& s : lines) ++perScanLine[static_cast<int>(std::floor(s.y1 / 10))];
    EXPECT_EQ(perScanLine, (std::map<int, int>{{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 2}, {8, 1}, {9, 1}}));

    // Scan line 5 (the 11th to 13th lines), 0.001001 above the centres, runs from the far end:
    // 200 to the large hole, across between the holes, the small hole to 0.
    const double d = ScanLine(5, 10) - 50;
    const double small = std::sqrt(400 - d * d), large = std::sqrt(900 - d * d);
    const double y = ScanLine(5, 10);
    const Segment expected[] = {{200, y, 150 + large, y}, {150 - large, y, 50 + small, y}, {50 - small, y, 0, y}};
    for (int i = 0; i < 3; ++i) {
      const Segment& a = lines[static_cast<std::size_t>(10 + i)];
      EXPECT_NEAR(a.x1, expected[i].x1, 1e-6) << i;
      EXPECT_NEAR(a.x2, expected[i].x2, 1e-6) << i;
      EXPECT_NEAR(a.y1, y, 1e-9) << i;
    }
  }
}

// ---- Refusals ----

TEST_F(HatchEngineTest, AnOpenChainIsNamedAndNothingIsHatched) {
  WriteChain(1, PolygonChain(Rectangle(0, 0, 100, 100)));
  WriteChain(2, Record(chain_record::kStart, {10, 10}) + Record(chain_record::kLine, {20, 10}) +
                    Record(chain_record::kLine, {20, 20}));
  const HatchOutcome outcome = Run(10, 0);
  EXPECT_FALSE(outcome.completed);
  EXPECT_EQ(outcome.lines, 0);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(platform.LastStatus(), "Chain [2] not closed");
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_TRUE(platform.Messages().empty());
}

// Ends agree when x and y rounded to 4 decimals do: a gap of 0.00004 closes, 0.0002 does not.
TEST_F(HatchEngineTest, ClosureIsJudgedAtFourDecimals) {
  const auto chainWithGap = [](double gap) {
    return Record(chain_record::kStart, {0, 0}) + Record(chain_record::kLine, {100, 0}) +
           Record(chain_record::kLine, {100, 100}) + Record(chain_record::kLine, {0, 100}) +
           Record(chain_record::kLine, {gap, 0});
  };
  WriteChain(1, chainWithGap(0.00004));
  EXPECT_EQ(Run(10, 0).lines, 10);
  WriteChain(1, chainWithGap(0.0002));
  EXPECT_EQ(Run(10, 0).lines, 0);
  EXPECT_EQ(platform.LastStatus(), "Chain [1] not closed");
  EXPECT_EQ(Lines().size(), 10u);
}

struct RefusalCase {
  const char* name;
  double spacing;
  int maximumElements;
  const char* title;
  const char* text;
  Icon icon;
  int beeps;
};

// The square and its hole hold 5 + 5 segments. Spacing 1e-9 across a diagonal of 141 would be
// 1.4e11 scan lines.
const RefusalCase kRefusals[] = {
    {"spacing_zero", 0, 2000, "Machining Error", "Step Size cannot be Zero!", Icon::Error, 1},
    {"spacing_far_below_the_size", 1e-9, 2000, "Machining Error", "Spacing too small: more than 1000000 hatch lines",
     Icon::Error, 1},
    {"segments_beyond_the_maximum", 10, 9, "Chain Error", "Maximum number of elements exceeded", Icon::Information, 0},
};

class HatchRefusals : public HatchEngineTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HatchRefusals, TellAndMakeNothing) {
  const RefusalCase& c = GetParam();
  ws.options.MaximumElements = c.maximumElements;
  WriteChain(1, PolygonChain(Rectangle(0, 0, 100, 100)));
  WriteChain(2, PolygonChain(Rectangle(25, 25, 75, 75)));
  const HatchOutcome outcome = Run(c.spacing, 0);
  EXPECT_FALSE(outcome.completed);
  EXPECT_EQ(outcome.hatchSet, 0);
  EXPECT_TRUE(Lines().empty());
  const std::vector<ShownEvent> boxes = platform.Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, c.title);
  EXPECT_EQ(boxes[0].text, c.text);
  EXPECT_EQ(boxes[0].icon, c.icon);
  EXPECT_EQ(platform.Beeps(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Refusals, HatchRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HatchEngineTest, TenSegmentsAreWithinAMaximumOfTen) {
  ws.options.MaximumElements = 10;
  WriteChain(1, PolygonChain(Rectangle(0, 0, 100, 100)));
  WriteChain(2, PolygonChain(Rectangle(25, 25, 75, 75)));
  EXPECT_EQ(Run(10, 0).lines, 15);
}

// ---- Hatch sets ----

// Each run that makes lines numbers a new set; a run that makes none leaves the number for
// the next.
TEST_F(HatchEngineTest, RunsThatMakeNothingLeaveTheSetNumber) {
  EXPECT_EQ(Run(10, 0).hatchSet, 0);  // no chain file at all
  EXPECT_FALSE(std::filesystem::exists(folder / "Geometry NVX-V3.rf$"));

  WriteChain(1, PolygonChain(Rectangle(0, 0, 100, 100)));
  EXPECT_EQ(Run(10, 0).hatchSet, 1);
  EXPECT_TRUE(std::filesystem::exists(folder / "Geometry NVX-V3.rf$"));
  EXPECT_EQ(std::filesystem::file_size(folder / "Geometry NVX-V3.rf$"), 0u);
  EXPECT_EQ(Run(0, 0).hatchSet, 0);
  EXPECT_EQ(Run(10, 90).hatchSet, 2);
  std::filesystem::remove(folder / ChainFileName(1));
  EXPECT_EQ(Run(10, 0).hatchSet, 0);
  WriteChain(1, PolygonChain(Rectangle(0, 0, 100, 100)));
  EXPECT_EQ(Run(10, 45).hatchSet, 3);

  std::map<int, int> perSet;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) ++perSet[ws.store[slot].tag];
  EXPECT_EQ(perSet.size(), 3u);
  EXPECT_EQ(perSet[1], 10);
  EXPECT_EQ(perSet[2], 10);
}

// ---- Escape ----

// Escape while the 4th line is drawn (the first of the two on the scan line through the hole)
// stops the run after that scan line: its second line is still made.
TEST_F(HatchEngineTest, EscapeStopsAfterTheCurrentScanLine) {
  WriteChain(1, PolygonChain(Rectangle(0, 0, 100, 100)));
  WriteChain(2, PolygonChain(Rectangle(25, 25, 75, 75)));
  ws.hooks.drawCurrentElement = [this] {
    if (ws.counts.HatchCount == 4) ws.AbortFlag = -1;
  };
  const HatchOutcome outcome = Run(10, 0);
  EXPECT_TRUE(outcome.aborted);
  EXPECT_FALSE(outcome.completed);
  EXPECT_EQ(outcome.lines, 5);
  EXPECT_EQ(outcome.hatchSet, 1);
  EXPECT_EQ(Lines().size(), 5u);
  EXPECT_FALSE(ws.command.longOperation);
}

// ---- Area mode ----

// The square of side 100 at 45 degrees from its corner: on each side of the diagonal the scan
// line at level c across it holds a chord of 141.42136 - 2c (c below 70.71068). Side one takes
// c = 0.001001 + 0.4k, k = 0..176; side two goes on one spacing beyond side one's first line,
// c = 0.399001 + 0.4k, k = 0..175: 353 lines, one spacing apart everywhere.
//   side one: 177 * 141.421356 - 2 * (177 * 0.001001 + 0.4 * 176 * 177 / 2) = 12570.4257
//   side two: 176 * 141.421356 - 2 * (176 * 0.399001 + 0.4 * 175 * 176 / 2) = 12429.7103
// The area is the summed length times the spacing: 0.4 * 25000.1360 = 10000.054.
TEST_F(HatchEngineTest, AreaModeSumsTheLinesAndStoresNothing) {
  WriteChain(1, PolygonChain(Rectangle(0, 0, 100, 100)));
  const HatchOutcome outcome = Run(0.4, 45, HatchMode::Area);
  EXPECT_TRUE(outcome.completed);
  EXPECT_EQ(outcome.lines, 353);
  EXPECT_NEAR(outcome.length * 0.4, 10000.054, 0.001);
  EXPECT_EQ(outcome.hatchSet, 0);
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
  EXPECT_EQ(ws.counts.HatchCount, 0);
  EXPECT_EQ(platform.LastStatus(), "");
}

}  // namespace
}  // namespace nvx
