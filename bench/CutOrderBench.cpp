// The order of the cuts of a plate with 3,200 holes and of a sheet of 10,000 cuts: the time to
// order them and the rapids against the chains' own order and a plain nearest-neighbour tour.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "toolpath/CutOrder.h"

namespace nvx {
namespace {

// `across` x `up` holes 25 apart in one plate whose outline is cut last, the holes in the
// shuffled order a drawing may hold them in.
std::vector<CutStop> PlateOfHoles(int across, int up) {
  std::vector<CutStop> cuts;
  cuts.push_back({{-10, -10}, {-10, -10}, -1});
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < up; ++j) cuts.push_back({{25.0 * i, 25.0 * j}, {25.0 * i + 1, 25.0 * j}, 0});
  std::mt19937 random(11);
  std::shuffle(cuts.begin() + 1, cuts.end(), random);
  return cuts;
}

// `parts` parts of a hole and an outline each, 40 apart in rows of 50, shuffled.
std::vector<CutStop> SheetOfParts(int parts) {
  std::vector<CutStop> cuts;
  for (int k = 0; k < parts; ++k) {
    const double x = 40.0 * (k % 50), y = 40.0 * (k / 50);
    cuts.push_back({{x, y}, {x, y}, -1});
    cuts.push_back({{x + 15, y + 15}, {x + 15, y + 15}, static_cast<int>(cuts.size()) - 1});
  }
  std::vector<int> order(cuts.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::mt19937 random(5);
  std::shuffle(order.begin(), order.end(), random);
  std::vector<int> where(cuts.size());
  for (std::size_t k = 0; k < order.size(); ++k) where[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
  std::vector<CutStop> mixed(cuts.size());
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    CutStop c = cuts[k];
    if (c.after >= 0) c.after = where[static_cast<std::size_t>(c.after)];
    mixed[static_cast<std::size_t>(where[k])] = c;
  }
  return mixed;
}

void Order(benchmark::State& state, const std::vector<CutStop>& cuts) {
  std::vector<int> order;
  for (auto _ : state) {
    order = OrderCuts(cuts, {0, 0});
    benchmark::DoNotOptimize(order);
  }
  std::vector<int> own(cuts.size());
  for (std::size_t k = 0; k < own.size(); ++k) own[k] = static_cast<int>(k);
  // Rapids in metres: as the drawing holds the chains, a plain nearest-neighbour tour, this order.
  state.counters["own_m"] = RapidLength(cuts, own, {0, 0}) / 1000;
  state.counters["nearest_m"] = RapidLength(cuts, NearestNeighbourOrder(cuts, {0, 0}), {0, 0}) / 1000;
  state.counters["ordered_m"] = RapidLength(cuts, order, {0, 0}) / 1000;
}

// 2,000 small parts scattered at random over a 3 x 1.5 m plate.
std::vector<CutStop> Scattered(int parts) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> x(0, 3000), y(0, 1500);
  std::vector<CutStop> cuts;
  for (int k = 0; k < parts; ++k) {
    const Point2 p{x(random), y(random)};
    cuts.push_back({p, p, -1});
  }
  return cuts;
}

void BM_PlateWith3200Holes(benchmark::State& state) { Order(state, PlateOfHoles(80, 40)); }
void BM_Scattered2000Parts(benchmark::State& state) { Order(state, Scattered(2000)); }
void BM_SheetOf10000Cuts(benchmark::State& state) { Order(state, SheetOfParts(5000)); }

BENCHMARK(BM_PlateWith3200Holes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetOf10000Cuts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scattered2000Parts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
