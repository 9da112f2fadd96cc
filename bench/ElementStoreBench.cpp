// Appending elements to the store the way creators and importers do: NewSlot, fill, SaveElem.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QuietPlatform.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"

namespace nvx {
namespace {

// Lines, arcs and points in turn, with coordinates that need rounding like real input does.
void FillElement(ElementBuffer& e, int i) {
  const double x = i * 0.125 + 0.1;
  const double y = i * 0.0625 + 0.2;
  e = ElementBuffer{};
  e.layer = i % 10;
  e.colour = i % 16;
  switch (i % 3) {
    case 0:
      e.type = element_type::kLine;
      e.P = {0, x, y, 0, x + 10.3, y + 5.7, 0};
      break;
    case 1:
      e.type = element_type::kArc;
      e.P = {0, x, y, 0, 2.5 + i % 7, 0, 270};
      break;
    default:
      e.type = element_type::kPoint;
      e.P = {0, x, y, 0, 0, 0, 0};
      break;
  }
}

void BM_AppendElements(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QuietPlatform platform;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = std::make_unique<Workspace>(platform);
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      NewSlot(*ws);
      FillElement(ws->CurrentElement, i);
      SaveElem(*ws, ws->store.ElementCount);
    }
    benchmark::DoNotOptimize(ws->store.ElementCount);
    if (ws->store.ElementCount != kScratchSlots + n) state.SkipWithError("an element was refused");
    state.PauseTiming();
    ws.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_AppendElements)->Arg(1000)->Arg(8000)->Arg(32000)->Arg(65000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace nvx
