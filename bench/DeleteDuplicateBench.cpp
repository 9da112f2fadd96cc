// Delete Duplicate over a large drawing in which one element in ten repeats an earlier one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>

#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/QuietPlatform.h"
#include "core/Workspace.h"
#include "geometry/DeleteDuplicate.h"

namespace nvx {
namespace {

// Lines, arcs and points with coordinates of many decimals (as computed or imported geometry
// has them), so that rounding takes its slow path; every tenth element repeats an earlier one:
// as an exact copy, as the same line reversed, or off by 1e-9, which rounds the same.
struct BenchDrawing {
  ElementStore store;
  ElementCounts counts;
  int duplicates = 0;
};

void Fill(ElementBuffer& e, int n) {
  const double x = n * 0.7310204 + std::sin(n) * 3.3;
  const double y = n * 0.1732051 + std::cos(n) * 2.2;
  e = ElementBuffer{};
  e.layer = n % 10;
  e.colour = n % 16;
  switch (n % 3) {
    case 0:
      e.type = element_type::kLine;
      e.P = {0, x, y, 0, x + 10.3 * std::cos(n * 0.01), y + 10.3 * std::sin(n * 0.01), 0};
      break;
    case 1:
      e.type = element_type::kArc;
      e.P = {0, x, y, 0, 2.5 + std::fmod(n * 0.37, 7.0), std::fmod(n * 13.7, 360.0), 360};
      break;
    default:
      e.type = element_type::kPoint;
      e.P = {0, x, y, std::sin(n * 0.5), 0, 0, 0};
      break;
  }
}

std::unique_ptr<BenchDrawing> MakeDrawing(int count) {
  QuietPlatform platform;
  Workspace ws(platform);
  ws.zeroLengthReport = ZeroLengthReport::Quiet;
  int duplicates = 0;
  for (int n = 0; n < count; ++n) {
    if (n % 10 == 9) {
      const int source = kFirstDrawingSlot + n - 1 - (n * 7919) % (n - 1);
      LoadElem(ws, source);
      ElementBuffer& e = ws.CurrentElement;
      switch ((n / 10) % 3) {
        case 0: break;
        case 1:
          if (e.type == element_type::kLine) {
            std::swap(e.P[1], e.P[4]);
            std::swap(e.P[2], e.P[5]);
          }
          break;
        default: e.P[1] += 1e-9; break;
      }
      ++duplicates;
    } else {
      Fill(ws.CurrentElement, n);
    }
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
    CountElement(ws.counts, ws.CurrentElement.type, +1);
  }
  return std::make_unique<BenchDrawing>(BenchDrawing{ws.store, ws.counts, duplicates});
}

void BM_DeleteDuplicates(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::unique_ptr<BenchDrawing> drawing = MakeDrawing(count);
  QuietPlatform platform;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = std::make_unique<Workspace>(platform);
    ws->store = drawing->store;
    ws->counts = drawing->counts;
    state.ResumeTiming();
    const DuplicateResult result = DeleteDuplicates(*ws);
    benchmark::DoNotOptimize(result.deleted);
    if (result.deleted != drawing->duplicates) state.SkipWithError("not every repeated element was found");
    state.PauseTiming();
    ws.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_DeleteDuplicates)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
