// The arc between two tangent points and the writing of candidates into the scratch slots.
#include <gtest/gtest.h>

#include <string>

#include "CandidateSlots.h"
#include "geometry/Candidates.h"

namespace nvx {
namespace {

// One row of the arc rule: the two tangent-point angles in degrees, the toggle for the arc over
// 180 degrees, and the span expected back as a start and an end that is never below the start.
struct ArcRuleCase {
  const char* name;
  double first, second;
  bool arcOver180;
  double start, end;
};

// The expected spans keep the end above the start, so an arc across 0 ends above 360. For example,
// 350 and 10 give 350..370, a 20-degree arc, and with the toggle they give 10..350 instead. Equal
// angles give a full turn (90..450). Angles of 380 and 500 come back as 20..140.
const ArcRuleCase kArcRuleCases[] = {
    {"quarter_given_in_reverse", 270, 180, false, 180, 270},
    {"toggle_gives_three_quarters", 270, 180, true, 270, 540},
    {"short_way_round_crosses_zero", 0, 270, false, 270, 360},
    {"short_way_round_ends_above_360", 350, 10, false, 350, 370},
    {"toggle_goes_the_long_way", 350, 10, true, 10, 350},
    {"exactly_half_stays", 200, 20, false, 20, 200},
    {"same_point_is_a_full_circle", 90, 90, false, 90, 450},
    {"angles_above_a_turn", 380, 500, false, 20, 140},
};

class ArcBetweenTest : public ::testing::TestWithParam<ArcRuleCase> {};

// Each row of kArcRuleCases runs as its own test, named by the row's name field so that a failure
// points at the case.
TEST_P(ArcBetweenTest, Span) {
  const ArcRuleCase& c = GetParam();
  const ArcSpan span = ArcBetween(c.first, c.second, c.arcOver180);
  // Compared within 1e-9 because the span comes out of floating arithmetic and need not be
  // bit-exact.
  EXPECT_NEAR(span.start, c.start, 1e-9);
  EXPECT_NEAR(span.end, c.end, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rule, ArcBetweenTest, ::testing::ValuesIn(kArcRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CandidateWriterTest = test::CandidateSlotsTest;

// While the writer is open, the drawing's count waits in SavedCount and ElementCount follows the
// candidates. When the block ends, ElementCount goes back to kDrawingCount and SavedCount holds
// kScratchSlots.
TEST_F(CandidateWriterTest, ArcLandsInSlotTwoHighlightedWhileTheDrawingCountIsKeptAside) {
  {
    CandidateWriter writer(ws);
    EXPECT_EQ(ws.store.SavedCount, kDrawingCount);
    // The radius of -2.5 is stored as 2.5. Tangent angles 270 and 180 become the quarter 180..270,
    // as in the first arc rule.
    ASSERT_TRUE(writer.AddArcCandidate({3, 4, 7}, -2.5, 270, 180, false));
    // The first candidate goes to slot 2, so the store now ends there.
    EXPECT_EQ(ws.store.ElementCount, 2);
    EXPECT_EQ(writer.Result().count, 1);
    EXPECT_EQ(writer.Result().error, GeometryError::None);
  }
  EXPECT_EQ(ws.store.ElementCount, kDrawingCount);
  EXPECT_EQ(ws.store.SavedCount, kScratchSlots);
  const test::SlotElement arc = Slot(2);
  EXPECT_EQ(arc.type, element_type::kArc);
  EXPECT_EQ(arc.layer, kHighlightLayer);
  EXPECT_EQ(arc.colour, kColour);
  // expected[0] only pads the array so that expected[k] lines up with P[k]. The loop never
  // compares P0.
  const double expected[] = {0, 3, 4, 7, 2.5, 180, 270};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(arc.P[k], expected[k]) << "P" << k;
}

// Centres are compared after rounding to five places. 1.000004 and 1.999996 round to 1 and 2 and
// are refused even though the angles differ, while a change of 0.00001 in either coordinate is a
// new candidate.
TEST_F(CandidateWriterTest, CentreEqualToFivePlacesIsADuplicate) {
  CandidateWriter writer(ws);
  ASSERT_TRUE(writer.AddArcCandidate({1, 2, 0}, 1, 0, 90, false));
  EXPECT_FALSE(writer.AddArcCandidate({1.000004, 1.999996, 0}, 1, 90, 180, false));
  EXPECT_TRUE(writer.AddArcCandidate({1.00001, 2, 0}, 1, 90, 180, false));
  EXPECT_TRUE(writer.AddArcCandidate({1, 2.00001, 0}, 1, 90, 180, false));
  // Arcs that share a centre on purpose skip the test.
  EXPECT_TRUE(writer.WriteArcCandidate({1, 2, 0}, 1, {180, 270}));
  // Four candidates: three accepted by AddArcCandidate and one written directly.
  EXPECT_EQ(writer.Count(), 4);
}

// Twelve lines are offered but only nine are kept, in slots 2..10. Slot 11, the first drawing
// slot, is seeded with a point so that any overflow into the drawing would show.
TEST_F(CandidateWriterTest, NineCandidatesAtMostAndTheDrawingBeyondIsUntouched) {
  ws.store[11].code = EncodeCode(element_type::kPoint, 3);
  ws.store[11].P = {0, 5, 6, 7, 0, 0, 0};
  const ElementRecord before = ws.store[11];
  CandidateResult result;
  {
    CandidateWriter writer(ws);
    // Line i ends at x = i + 1, so the ninth accepted line (i = 8) lands in slot 10 with P4 = 9.
    for (int i = 0; i < 12; ++i) writer.AddLineCandidate({0, 0, 0}, {double(i + 1), 0, 0});
    result = writer.Result();
  }
  EXPECT_EQ(result.count, 9);
  EXPECT_EQ(ws.store[11].code, before.code);
  EXPECT_EQ(ws.store[11].P, before.P);
  EXPECT_EQ(Slot(10).P[4], 9);
}

// With nothing written, the result carries OperationImpossible until a Fail is recorded, and after
// that the latest Fail. Once one candidate is written, the error reads None whatever fails later.
TEST_F(CandidateWriterTest, ResultCarriesTheLastErrorOnlyWhenNothingWasWritten) {
  CandidateWriter writer(ws);
  EXPECT_EQ(writer.Result().error, GeometryError::OperationImpossible);  // nothing tried
  writer.Fail(GeometryError::CirclesApart);
  writer.Fail(GeometryError::TangencyImpossible);
  EXPECT_EQ(writer.Result().count, 0);
  EXPECT_EQ(writer.Result().error, GeometryError::TangencyImpossible);
  writer.AddLineCandidate({0, 0, 0}, {1, 1, 0});
  writer.Fail(GeometryError::CirclesApart);
  EXPECT_EQ(writer.Result().count, 1);
  EXPECT_EQ(writer.Result().error, GeometryError::None);
}

// A centre at 2e9 is refused and does not keep its slot: the next accepted arc still lands in slot
// 2.
TEST_F(CandidateWriterTest, AnswerBeyondTheCoordinateLimitIsNotOfferedAndFreesItsSlot) {
  CandidateWriter writer(ws);
  EXPECT_FALSE(writer.AddArcCandidate({2e9, 0, 0}, 1, 0, 90, false));
  EXPECT_TRUE(writer.AddArcCandidate({5, 0, 0}, 1, 0, 90, false));
  EXPECT_EQ(writer.Count(), 1);
  EXPECT_EQ(Slot(2).P[1], 5);
  EXPECT_EQ(Slot(2).type, element_type::kArc);
}

// Each accepted candidate goes through the highlight hook on the highlight layer and never through
// the plain draw hook. The refused duplicate reaches neither, so the three calls are the arc, the
// line and the point.
TEST_F(CandidateWriterTest, EachOfferedCandidateIsDrawnHighlighted) {
  int drawn = 0;
  int highlighted = 0;
  ws.hooks.drawCurrentElement = [&] { ++drawn; };
  ws.hooks.highlightCurrentElement = [&] {
    EXPECT_EQ(ws.CurrentElement.layer, kHighlightLayer);
    ++highlighted;
  };
  CandidateWriter writer(ws);
  writer.AddArcCandidate({0, 0, 0}, 1, 0, 90, false);
  writer.AddArcCandidate({0, 0, 0}, 1, 0, 90, false);  // duplicate: not drawn
  writer.AddLineCandidate({0, 0, 0}, {1, 0, 0});
  writer.AddPointCandidate({2, 0, 0});
  EXPECT_EQ(highlighted, 3);
  EXPECT_EQ(drawn, 0);
}

// The count already put aside is not overwritten by the 3 left from earlier candidates, so the
// writer ends with ElementCount back at kDrawingCount.
TEST_F(CandidateWriterTest, WriterOpenedWhileTheCountIsAlreadyAsideRestoresTheDrawingCount) {
  ws.store.SavedCount = kDrawingCount;
  ws.store.ElementCount = 3;  // candidates of an earlier step are still shown
  {
    CandidateWriter writer(ws);
    writer.AddLineCandidate({0, 0, 0}, {1, 0, 0});
  }
  EXPECT_EQ(ws.store.ElementCount, kDrawingCount);
}

// Here the count restored is kScratchSlots, the end of an empty drawing, not the 0 found in
// SavedCount.
TEST_F(CandidateWriterTest, EmptyDrawingGetsItsCountBack) {
  ws.store.ElementCount = kScratchSlots;
  ws.store.SavedCount = 0;
  {
    CandidateWriter writer(ws);
    writer.AddLineCandidate({0, 0, 0}, {1, 0, 0});
  }
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
}

}  // namespace
}  // namespace nvx
