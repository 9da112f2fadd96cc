// Hatching a 1,000 x 1,000 plate with 200 round holes at spacing 1, stored and as an area sum.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "chains/ChainFile.h"
#include "core/QuietPlatform.h"
#include "core/Workspace.h"
#include "hatch/HatchEngine.h"

namespace nvx {
namespace {

// Writes a chain's records into the bench folder, under the file name ChainFileName gives for that
// number.
void WriteChain(const bench::BenchFolder& folder, int number, const std::string& records) {
  std::ofstream(folder.Path() + ChainFileName(number), std::ios::binary) << records;
}

// One chain point record of the given kind at (x, y, 0), ended with CR LF.
std::string Point(int kind, double x, double y) { return ChainPointRecord(kind, {x, y, 0}, 0, 0) + "\r\n"; }

// The plate as chain 1 and a 20 x 10 grid of holes of radius 15 (50 apart across, 100 up) as
// chains 2 to 201, each one whole arc.
void WritePlate(const bench::BenchFolder& folder) {
  // Chain 1 is the 1000 x 1000 square, started at the origin and closed by returning to it.
  WriteChain(folder, 1,
             Point(chain_record::kStart, 0, 0) + Point(chain_record::kLine, 1000, 0) +
                 Point(chain_record::kLine, 1000, 1000) + Point(chain_record::kLine, 0, 1000) +
                 Point(chain_record::kLine, 0, 0));
  // Hole chains are numbered from 2 because chain 1 is the plate.
  int number = 2;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 20; ++column) {
      // Centres run from (25, 50) to (975, 950). So every hole of radius 15 is at least 10 clear
      // of the plate edge and 20 from the next hole across.
      const double cx = 25 + 50 * column, cy = 50 + 100 * row, r = 15;
      WriteChain(folder, number++,
                 Point(chain_record::kStart, cx + r, cy) +
                     ChainArcRecord({cx + r, cy}, {cx, cy, 0}, r, 0, 360, 0, 0) + "\r\n");
    }
  }
}

struct Plate {
  bench::BenchFolder folder{"hatch"};
  QuietPlatform platform;
  std::unique_ptr<Workspace> ws;
};

// Only the workspace is replaced, so each run starts afresh while the chain files written once by
// WritePlate stay in place.
void FreshWorkspace(Plate& plate) {
  plate.ws = std::make_unique<Workspace>(plate.platform);
  plate.ws->messages.SetFirstDefaults();
  plate.ws->options.TemporaryDirectory = plate.folder.Path();
}

void Hatch(benchmark::State& state, HatchMode mode) {
  Plate plate;
  WritePlate(plate.folder);
  HatchRequest request;
  request.mode = mode;
  request.spacing = 1;
  request.angleDegrees = 45;
  for (auto _ : state) {
    state.PauseTiming();
    FreshWorkspace(plate);
    state.ResumeTiming();
    const HatchOutcome outcome = HatchEngine(*plate.ws, request);
    benchmark::DoNotOptimize(outcome.lines);
    state.PauseTiming();
    // A run fails if it did not complete or gave fewer than 1000 lines. A 45-degree sweep at
    // spacing 1 crosses the square's diagonal of about 1414 in about 1414 lines.
    if (!outcome.completed || outcome.lines < 1000) state.SkipWithError("the plate was not hatched");
    state.counters["lines"] = outcome.lines;
    state.ResumeTiming();
  }
}

void HatchPlateBench(benchmark::State& state) { Hatch(state, HatchMode::Hatch); }
BENCHMARK(HatchPlateBench)->Unit(benchmark::kMillisecond);

// Same setup and checks as HatchPlateBench; only the mode passed to HatchEngine differs.
void AreaPlateBench(benchmark::State& state) { Hatch(state, HatchMode::Area); }
BENCHMARK(AreaPlateBench)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
