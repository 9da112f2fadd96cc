// The order of the cuts: every cut after what lies inside it, with rapids no longer than a plain
// nearest-neighbour tour and close to the best there is on a regular plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "toolpath/CutOrder.h"

namespace nvx {
namespace {

// A plain nearest-neighbour tour that respects the order inside-before-outside, found by
// looking at every cut each time: the yardstick the ordering must never lose to.
double PlainNearestNeighbour(const std::vector<CutStop>& cuts, Point2 home) {
  std::vector<int> waiting(cuts.size(), 0);
  for (const CutStop& c : cuts)
    if (c.after >= 0) ++waiting[static_cast<std::size_t>(c.after)];
  std::vector<char> done(cuts.size(), 0);
  Point2 at = home;
  double length = 0;
  for (std::size_t step = 0; step < cuts.size(); ++step) {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      if (done[i] || waiting[i] > 0) continue;
      const double d = std::hypot(cuts[i].pierce.x - at.x, cuts[i].pierce.y - at.y);
      if (d < bestDistance) {
        bestDistance = d;
        best = static_cast<int>(i);
      }
    }
    done[static_cast<std::size_t>(best)] = 1;
    if (cuts[static_cast<std::size_t>(best)].after >= 0) --waiting[static_cast<std::size_t>(cuts[static_cast<std::size_t>(best)].after)];
    length += bestDistance;
    at = cuts[static_cast<std::size_t>(best)].end;
  }
  return length;
}

// A plate of `across` x `up` parts 50 apart, each with `holes` holes, in shuffled order. Each
// part's outline is pierced at its lower left and each hole about its middle.
std::vector<CutStop> PlateOfParts(int across, int up, int holes, unsigned seed) {
  std::vector<CutStop> cuts;
  for (int i = 0; i < across; ++i) {
    for (int j = 0; j < up; ++j) {
      const Point2 corner{50.0 * i, 50.0 * j};
      const int outline = static_cast<int>(cuts.size());
      cuts.push_back({corner, corner, -1});
      for (int h = 0; h < holes; ++h) {
        const Point2 hole{corner.x + 10 + 10 * h, corner.y + 20};
        cuts.push_back({hole, hole, outline});
      }
    }
  }
  std::mt19937 random(seed);
  std::vector<int> shuffled(cuts.size());
  for (std::size_t k = 0; k < shuffled.size(); ++k) shuffled[k] = static_cast<int>(k);
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  std::vector<int> where(cuts.size());
  for (std::size_t k = 0; k < shuffled.size(); ++k) where[static_cast<std::size_t>(shuffled[k])] = static_cast<int>(k);
  std::vector<CutStop> mixed(cuts.size());
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    CutStop c = cuts[k];
    if (c.after >= 0) c.after = where[static_cast<std::size_t>(c.after)];
    mixed[static_cast<std::size_t>(where[k])] = c;
  }
  return mixed;
}

void ExpectEveryCutAfterWhatIsInsideIt(const std::vector<CutStop>& cuts, const std::vector<int>& order) {
  ASSERT_EQ(order.size(), cuts.size());
  std::vector<int> position(cuts.size(), -1);
  for (std::size_t k = 0; k < order.size(); ++k) {
    ASSERT_EQ(position[static_cast<std::size_t>(order[k])], -1) << "cut " << order[k] << " twice";
    position[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
  }
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    if (cuts[i].after >= 0) {
      EXPECT_LT(position[i], position[static_cast<std::size_t>(cuts[i].after)]) << "cut " << i;
    }
  }
}

TEST(CutOrderTest, InsidesFirstAndNeverLongerThanNearestNeighbour) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const std::vector<CutStop> cuts = PlateOfParts(12, 9, 3, seed);
    const std::vector<int> order = OrderCuts(cuts, {0, 0});
    ExpectEveryCutAfterWhatIsInsideIt(cuts, order);
    EXPECT_LE(RapidLength(cuts, order, {0, 0}), PlainNearestNeighbour(cuts, {0, 0}) + 1e-9);
  }
}

TEST(CutOrderTest, AGridOfHolesIsCutNearlyAsShortAsASerpentine) {
  // 40 x 40 holes 10 apart, shuffled, in one plate: a serpentine from the corner needs 1599
  // steps of 10 and the plate's outline is cut last, back at the origin.
  std::vector<CutStop> cuts;
  cuts.push_back({{-5, -5}, {-5, -5}, -1});
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 40; ++j) cuts.push_back({{10.0 * i, 10.0 * j}, {10.0 * i, 10.0 * j}, 0});
  std::mt19937 random(7);
  std::shuffle(cuts.begin() + 1, cuts.end(), random);
  const std::vector<int> order = OrderCuts(cuts, {0, 0});
  ExpectEveryCutAfterWhatIsInsideIt(cuts, order);
  EXPECT_EQ(order.back(), 0) << "the plate's outline last";
  const double serpentine = 1599 * 10.0;
  const double rapids = RapidLength(cuts, order, {0, 0});
  EXPECT_LT(rapids, 1.12 * serpentine + 600) << rapids;  // the way back to the outline's pierce
  EXPECT_LE(rapids, PlainNearestNeighbour(cuts, {0, 0}) + 1e-9);
}

TEST(CutOrderTest, NothingAndOneCutAreTrivial) {
  EXPECT_TRUE(OrderCuts({}, {0, 0}).empty());
  const std::vector<CutStop> one{{{3, 4}, {3, 4}, -1}};
  EXPECT_EQ(OrderCuts(one, {0, 0}), std::vector<int>{0});
  EXPECT_DOUBLE_EQ(RapidLength(one, {0}, {0, 0}), 5);
}

}  // namespace
}  // namespace nvx
