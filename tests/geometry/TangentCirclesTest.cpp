// Candidate circles of a given radius tangent to two elements: centres, arcs and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "CandidateSlots.h"
#include "geometry/TangentCircles.h"

namespace nvx {
namespace {

using test::SlotElement;

// An element a candidate has to touch: a line, a circle, or a point (a circle of radius 0).
using Touched = std::variant<LineNormalForm, Circle>;

double Gap(const Touched& element, const Point2& p) {
  if (const auto* line = std::get_if<LineNormalForm>(&element)) return test::DistanceFromLine(*line, p);
  return test::DistanceFromCircle(std::get<Circle>(element), p);
}

// Every candidate must start on one of the two elements and end on the other, and its circle
// must touch both: its centre lies R from a line, R from a point, r + R or |r - R| from a circle.
void ExpectTouchesBoth(const SlotElement& arc, const Touched& a, const Touched& b, double R) {
  EXPECT_EQ(arc.type, element_type::kArc);
  EXPECT_NEAR(arc.P[4], R, 1e-12);
  const Point2 start = test::ArcEndPoint(arc, arc.P[5]);
  const Point2 end = test::ArcEndPoint(arc, arc.P[6]);
  const bool startOnA = Gap(a, start) < 1e-9 && Gap(b, end) < 1e-9;
  const bool startOnB = Gap(b, start) < 1e-9 && Gap(a, end) < 1e-9;
  EXPECT_TRUE(startOnA || startOnB) << "arc at (" << arc.P[1] << ", " << arc.P[2] << ") from " << arc.P[5]
                                    << " to " << arc.P[6];
  EXPECT_GT(arc.P[6], arc.P[5]);
  EXPECT_LE(arc.P[6] - arc.P[5], 180 + 1e-9);
}

struct Expected {
  double x, y;        // centre
  double start, end;  // arc; NAN when only the touching is checked
};

class TangentCirclesTest : public test::CandidateSlotsTest {
 protected:
  void ExpectCandidates(const CandidateResult& result, const Touched& a, const Touched& b, double R,
                        const std::vector<Expected>& expected) {
    EXPECT_EQ(result.error, GeometryError::None);
    ASSERT_EQ(result.count, static_cast<int>(expected.size()));
    const auto arcs = Candidates(result);
    for (std::size_t i = 0; i < arcs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(arcs[i].P[1], expected[i].x, 1e-9);
      EXPECT_NEAR(arcs[i].P[2], expected[i].y, 1e-9);
      EXPECT_EQ(arcs[i].P[3], kZ);
      if (!std::isnan(expected[i].start)) {
        EXPECT_NEAR(arcs[i].P[5], expected[i].start, 1e-4);
        EXPECT_NEAR(arcs[i].P[6], expected[i].end, 1e-4);
      }
      // A candidate whose two tangent points coincide is a full circle; only its centre counts.
      if (arcs[i].P[6] - arcs[i].P[5] < 360) ExpectTouchesBoth(arcs[i], a, b, R);
    }
    EXPECT_EQ(ws.store.ElementCount, kDrawingCount);
  }

  static constexpr double kZ = 2.5;
  WantedCircle Wanted(double R, bool arcOver180 = false) const { return {R, kZ, arcOver180}; }
};

const LineNormalForm kXAxis = MakeLineNormalForm(0, 0, 10, 0);
const LineNormalForm kYAxis = MakeLineNormalForm(0, 0, 0, 10);
const double kRoot5 = std::sqrt(5.0);
const double kRoot21 = std::sqrt(21.0);
const double kRoot20_16 = std::sqrt(20.16);

// ---- line and line

TEST_F(TangentCirclesTest, FilletCirclesInTheCornerOfTwoPerpendicularLines) {
  // Offsets: +2 moves the X axis to y = -2 and the Y axis to x = 2 (right of their directions).
  const CandidateResult result = TangentCirclesLineLine(ws, kXAxis, kYAxis, Wanted(2));
  ExpectCandidates(result, kXAxis, kYAxis, 2,
                   {{2, -2, 90, 180}, {2, 2, 180, 270}, {-2, 2, 270, 360}, {-2, -2, 0, 90}});
}

TEST_F(TangentCirclesTest, FilletAtAnAngleTouchesBothLines) {
  const LineNormalForm a = MakeLineNormalForm(1, 1, 9, 3);
  const LineNormalForm b = MakeLineNormalForm(4, -3, 2, 8);
  const CandidateResult result = TangentCirclesLineLine(ws, a, b, Wanted(1.5));
  ASSERT_EQ(result.count, 4);
  for (const SlotElement& arc : Candidates(result)) ExpectTouchesBoth(arc, a, b, 1.5);
}

TEST_F(TangentCirclesTest, ParallelLinesOfferNothingAndSayWhy) {
  const CandidateResult result =
      TangentCirclesLineLine(ws, kXAxis, MakeLineNormalForm(0, 4, 10, 4), Wanted(2));
  EXPECT_EQ(result.count, 0);
  EXPECT_EQ(result.error, GeometryError::ParallelLines);
  EXPECT_EQ(ws.store.ElementCount, kDrawingCount);
}

TEST_F(TangentCirclesTest, ArcOver180ToggleTurnsTheQuarterIntoTheThreeQuarterArc) {
  const CandidateResult result = TangentCirclesLineLine(ws, kXAxis, kYAxis, Wanted(2, true));
  ASSERT_EQ(result.count, 4);
  const SlotElement corner = Candidates(result)[1];  // the one at (2, 2)
  EXPECT_NEAR(corner.P[5], 270, 1e-9);
  EXPECT_NEAR(corner.P[6], 540, 1e-9);
}

// ---- line and circle, line and point

TEST_F(TangentCirclesTest, LineAndCircleAboveIt) {
  // Circle r = 2 at (0, 3), R = 1: only the line moved up to y = 1 meets a curve, the circle of
  // radius 3, at x = -+sqrt(9 - 4). atan(2 / sqrt 5) = 41.8103 degrees.
  const Circle circle{0, 3, 2};
  const CandidateResult result = TangentCirclesLineCircle(ws, kXAxis, circle, Wanted(1));
  ExpectCandidates(result, kXAxis, circle, 1,
                   {{-kRoot5, 1, 270, 401.8103149}, {kRoot5, 1, 138.1896851, 270}});
}

TEST_F(TangentCirclesTest, LineAndCircleTouchingIt) {
  // Circle r = 2 at (5, 2) touches the X axis at (5, 0). R = 1: one circle below the line, two
  // beside the circle, one inside it; tangency gives one centre for both selectors.
  const Circle circle{5, 2, 2};
  const double nan = std::nan("");
  const CandidateResult result = TangentCirclesLineCircle(ws, kXAxis, circle, Wanted(1));
  ExpectCandidates(result, kXAxis, circle, 1,
                   {{5, -1, 90, 450},
                    {5 - 2 * std::sqrt(2.0), 1, nan, nan},
                    {5 + 2 * std::sqrt(2.0), 1, nan, nan},
                    {5, 1, 270, 630}});
}

TEST_F(TangentCirclesTest, LineAndPoint) {
  // Point (0, 2), R = 2: centres on y = 2 at distance 2 from the point.
  const Circle point{0, 2, 0};
  const CandidateResult result = TangentCirclesLinePoint(ws, kXAxis, {0, 2}, Wanted(2));
  ExpectCandidates(result, kXAxis, point, 2, {{-2, 2, 270, 360}, {2, 2, 180, 270}});
}

TEST_F(TangentCirclesTest, LineCircleAndLinePointFailures) {
  const CandidateResult farCircle = TangentCirclesLineCircle(ws, kXAxis, {0, 5, 2}, Wanted(1));
  EXPECT_EQ(farCircle.count, 0);
  EXPECT_EQ(farCircle.error, GeometryError::LineMissesCircle);
  const CandidateResult farPoint = TangentCirclesLinePoint(ws, kXAxis, {0, 5}, Wanted(2));
  EXPECT_EQ(farPoint.count, 0);
  EXPECT_EQ(farPoint.error, GeometryError::LineMissesCircle);
}

// ---- circle and circle, point and circle

TEST_F(TangentCirclesTest, CircleCircleCountsWorkedByHand) {
  const Circle a{0, 0, 5};
  const Circle b{20, 0, 5};
  // R = 5: only the radii 10 and 10 meet, touching at (10, 0); the other sums are 0 and apart.
  ExpectCandidates(TangentCirclesCircleCircle(ws, a, b, Wanted(5)), a, b, 5, {{10, 0, 180, 360}});
  // R = 6: radii 11 and 11 cross at (10, +-sqrt(121 - 100)); atan(sqrt 21 / 10) = 24.61998.
  ExpectCandidates(TangentCirclesCircleCircle(ws, a, b, Wanted(6)), a, b, 6,
                   {{10, kRoot21, 204.61998, 335.38002}, {10, -kRoot21, 24.61998, 155.38002}});
}

TEST_F(TangentCirclesTest, CircleInsideACircleTouchesTheOuterFromWithin) {
  // Big r = 10 at the origin, small r = 2 at (3, 0), R = 3: centres 7 from the origin and 5 from
  // (3, 0): x = 5.5, y = +-sqrt(18.75); atan(sqrt 18.75 / 5.5) = 38.2132 degrees.
  const Circle big{0, 0, 10};
  const Circle small{3, 0, 2};
  const double y = std::sqrt(18.75);
  ExpectCandidates(TangentCirclesCircleCircle(ws, big, small, Wanted(3)), big, small, 3,
                   {{5.5, y, 240, 398.2132}, {5.5, -y, 321.7868, 480}});
}

TEST_F(TangentCirclesTest, ArcOver180ToggleOffersTheComplementBetweenTheSameTangentPoints) {
  const Circle big{0, 0, 10};
  const Circle small{3, 0, 2};
  const auto shortArcs = Candidates(TangentCirclesCircleCircle(ws, big, small, Wanted(3)));
  const auto longArcs = Candidates(TangentCirclesCircleCircle(ws, big, small, Wanted(3, true)));
  ASSERT_EQ(longArcs.size(), shortArcs.size());
  for (std::size_t i = 0; i < longArcs.size(); ++i) {
    EXPECT_NEAR(std::fmod(longArcs[i].P[5], 360), std::fmod(shortArcs[i].P[6], 360), 1e-9);
    EXPECT_NEAR(std::fmod(longArcs[i].P[6], 360), std::fmod(shortArcs[i].P[5], 360), 1e-9);
    EXPECT_NEAR(longArcs[i].P[6] - longArcs[i].P[5], 360 - (shortArcs[i].P[6] - shortArcs[i].P[5]), 1e-9);
  }
}

TEST_F(TangentCirclesTest, PointAndCircle) {
  // Point at the origin, circle r = 4 at (10, 0), R = 5: centres 5 from the point and 9 from
  // the circle's centre: x = (100 + 25 - 81) / 20 = 2.2, y = +-sqrt(25 - 2.2^2).
  const Circle point{0, 0, 0};
  const Circle circle{10, 0, 4};
  const double nan = std::nan("");
  ExpectCandidates(TangentCirclesPointCircle(ws, {0, 0}, circle, Wanted(5)), point, circle, 5,
                   {{2.2, kRoot20_16, nan, nan}, {2.2, -kRoot20_16, nan, nan}});
}

TEST_F(TangentCirclesTest, CircleCircleFailures) {
  const struct {
    const char* name;
    Circle a, b;
    double R;
    GeometryError error;
  } cases[] = {
      {"same_centre", {1, 1, 5}, {1, 1, 3}, 2, GeometryError::OperationImpossible},
      {"radius_too_small_for_the_gap", {0, 0, 10}, {3, 0, 2}, 2, GeometryError::CirclesApart},
      {"zero_radius", {0, 0, 5}, {20, 0, 5}, 0, GeometryError::OperationImpossible},
  };
  for (const auto& c : cases) {
    const CandidateResult result = TangentCirclesCircleCircle(ws, c.a, c.b, Wanted(c.R));
    EXPECT_EQ(result.count, 0) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name;
  }
  EXPECT_EQ(ws.store.ElementCount, kDrawingCount);
}

TEST_F(TangentCirclesTest, UnusableNumbersOfferNothingAndKeepTheDrawingCount) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  const LineNormalForm infinite = MakeLineNormalForm(0, 0, inf, 1);
  const CandidateResult results[] = {
      TangentCirclesLineLine(ws, kXAxis, infinite, Wanted(1)),
      TangentCirclesLineCircle(ws, kXAxis, {nan, 0, 1}, Wanted(1)),
      TangentCirclesLinePoint(ws, kXAxis, {0, 1}, Wanted(nan)),
      TangentCirclesCircleCircle(ws, {0, 0, 1}, {1e300, 0, 1}, Wanted(1)),
      TangentCirclesPointCircle(ws, {0, 0}, {5, 0, inf}, Wanted(1)),
      TangentCirclesCircleCircle(ws, {0, 0, 1}, {3, 0, 1}, Wanted(inf)),
  };
  for (const CandidateResult& r : results) {
    EXPECT_EQ(r.count, 0);
    EXPECT_NE(r.error, GeometryError::None);
  }
  EXPECT_EQ(ws.store.ElementCount, kDrawingCount);
}

}  // namespace
}  // namespace nvx
