// Xform of one 60,000-element group: three repetitions in place, and three copies of a group
// small enough for its copies to fit the store.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchFolder.h"
#include "chains/ChainNumbers.h"
#include "core/QuietPlatform.h"
#include "core/Workspace.h"
#include "geometry/ElementCreators.h"
#include "transform/Transforms.h"

namespace nvx {
namespace {

struct Drawing {
  bench::BenchFolder folder{"transform"};
  QuietPlatform platform;
  std::unique_ptr<Workspace> ws;
};

// A grid of short lines and small arcs, every one a member of group 1.
void FreshDrawing(Drawing& drawing, int elements) {
  drawing.ws = std::make_unique<Workspace>(drawing.platform);
  Workspace& ws = *drawing.ws;
  ws.messages.SetFirstDefaults();
  ws.options.TemporaryDirectory = drawing.folder.Path();
  ws.menus.SetChecked("mnuWAutoFit", false);
  ClearChainTable(ws);
  AllocateChainNumber(ws);
  ws.store.Reserve(kScratchSlots + 4 * elements);
  for (int k = 0; k < elements; ++k) {
    const double x = k % 300, y = k / 300;
    const int slot = k % 2 == 0 ? AddLine(ws, x, y, 0, x + 0.5, y + 0.5, 0) : AddArc(ws, x, y, 0, 0.25, 0, 90).index;
    ws.store[slot].tag = -1;
  }
}

void Transform(benchmark::State& state, int elements, bool copy) {
  Drawing drawing;
  TransformRequest request;
  request.dx = 10;
  request.dy = -5;
  request.scale = 1.5;
  request.angle = 30;
  request.repetitions = 3;
  request.copy = copy;
  for (auto _ : state) {
    state.PauseTiming();
    FreshDrawing(drawing, elements);
    state.ResumeTiming();
    const TransformOutcome outcome = TransformSelection(*drawing.ws, request);
    benchmark::DoNotOptimize(outcome.processed);
    state.PauseTiming();
    if (outcome.refused || outcome.processed != 3 * elements) state.SkipWithError("the group was not transformed");
    state.ResumeTiming();
  }
}

void MoveGroupBench(benchmark::State& state) { Transform(state, 60000, false); }
BENCHMARK(MoveGroupBench)->Unit(benchmark::kMillisecond);

// 15,000 elements and three copies of each make 60,000 elements in all.
void CopyGroupBench(benchmark::State& state) { Transform(state, 15000, true); }
BENCHMARK(CopyGroupBench)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
