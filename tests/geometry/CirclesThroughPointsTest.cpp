// Circles of a given radius through two points, and the circle through three points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CandidateSlots.h"
#include "geometry/CirclesThroughPoints.h"
#include "geometry/Tolerance.h"

namespace nvx {
namespace {

// The centre and the start and end angles expected of one candidate arc, in the order the
// candidates are written.
struct ArcSeen {
  double x, y, start, end;
};

class TwoPointCircleTest : public test::CandidateSlotsTest {
 protected:
  // The error and count are checked first, then each candidate in slot order. Centres are compared
  // within 1e-9, but angles only within 1e-6 because they come from an arctangent. P3 must equal
  // the 4 given as the second field of each spec below. At the end the drawing's count must be
  // back, with the candidates left in the scratch slots.
  void ExpectArcs(const CandidateResult& result, const std::vector<ArcSeen>& expected) {
    EXPECT_EQ(result.error, GeometryError::None);
    ASSERT_EQ(result.count, static_cast<int>(expected.size()));
    const auto arcs = Candidates(result);
    for (std::size_t i = 0; i < arcs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(arcs[i].P[1], expected[i].x, 1e-9);
      EXPECT_NEAR(arcs[i].P[2], expected[i].y, 1e-9);
      EXPECT_EQ(arcs[i].P[3], 4);
      EXPECT_NEAR(arcs[i].P[5], expected[i].start, 1e-6);
      EXPECT_NEAR(arcs[i].P[6], expected[i].end, 1e-6);
    }
    EXPECT_EQ(ws.store.ElementCount, kDrawingCount);
  }
};

TEST_F(TwoPointCircleTest, TwoCentresEachWithTheShortArc) {
  // (0, 0) and (10, 0) with R = 13: centres (5, +-12); atan(12 / 5) = 67.380135 degrees.
  ExpectArcs(CirclesThroughTwoPoints(ws, {0, 0}, {10, 0}, {13, 4, false}),
             {{5, 12, 247.380135, 292.619865}, {5, -12, 67.380135, 112.619865}});
}

// With R equal to half the distance, the two centres coincide at (5, 0), and the two candidates
// are the upper and lower semicircles. Setting the third field reverses their order.
TEST_F(TwoPointCircleTest, PointsADiameterApartGiveTheTwoSemicirclesOfOneCentre) {
  ExpectArcs(CirclesThroughTwoPoints(ws, {0, 0}, {10, 0}, {5, 4, false}), {{5, 0, 0, 180}, {5, 0, 180, 360}});
  ExpectArcs(CirclesThroughTwoPoints(ws, {0, 0}, {10, 0}, {5, 4, true}), {{5, 0, 180, 360}, {5, 0, 0, 180}});
}

// R = 4 is below half of the 10 between the points. Points 0.0001 apart are treated as one point.
// A zero radius is refused outright. No case leaves a candidate or a changed drawing count.
TEST_F(TwoPointCircleTest, Failures) {
  const struct {
    const char* name;
    Point2 a, b;
    double R;
    GeometryError error;
  } cases[] = {
      {"radius_below_half_the_distance", {0, 0}, {10, 0}, 4, GeometryError::CirclesApart},
      {"same_point", {3, 3}, {3, 3.0001}, 5, GeometryError::ConcentricCircles},
      {"zero_radius", {0, 0}, {10, 0}, 0, GeometryError::OperationImpossible},
  };
  for (const auto& c : cases) {
    const CandidateResult result = CirclesThroughTwoPoints(ws, c.a, c.b, {c.R, 0, false});
    EXPECT_EQ(result.count, 0) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name;
  }
  EXPECT_EQ(ws.store.ElementCount, kDrawingCount);
}

// The right angle at the origin puts the centre at the hypotenuse's midpoint (3, 4) with radius 5.
// All six orders of the three points must give it to within 1e-12.
TEST(ThreePointCircleTest, CircleThroughThreePointsInAnyOrder) {
  // A right angle at the origin: the hypotenuse from (6, 0) to (0, 8) is a diameter.
  const Point2 p[] = {{0, 0}, {6, 0}, {0, 8}};
  const int orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& o : orders) {
    const CircleResult r = CircleThroughThreePoints(p[o[0]], p[o[1]], p[o[2]], kDefaultGeomTolerance);
    ASSERT_TRUE(r.Found());
    EXPECT_NEAR(r.circle.x, 3, 1e-12);
    EXPECT_NEAR(r.circle.y, 4, 1e-12);
    EXPECT_NEAR(r.circle.r, 5, 1e-12);
  }
}

// Besides exact collinearity, coincident points and a bend of 1 over 20000 are reported as
// PointsCollinear under kDefaultGeomTolerance.
TEST(ThreePointCircleTest, CollinearOrCoincidentPointsMakeALine) {
  const struct {
    const char* name;
    Point2 a, b, c;
  } cases[] = {
      {"on_a_line", {0, 0}, {1, 1}, {2, 2}},
      {"middle_outside", {0, 0}, {2, 2}, {1, 1}},
      {"two_the_same", {1, 1}, {1, 1}, {3, 4}},
      {"bend_below_tolerance", {0, 0}, {10000, 0}, {20000, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CircleThroughThreePoints(c.a, c.b, c.c, kDefaultGeomTolerance).error,
              GeometryError::PointsCollinear)
        << c.name;
  }
}

}  // namespace
}  // namespace nvx
