// Group to Chain on its own, the measure of the chains and burning generation over a sheet of
// 3,000 parts of 20 elements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "chains/ChainBuilder.h"
#include "core/QuietPlatform.h"
#include "core/Workspace.h"
#include "geometry/ElementCreators.h"
#include "groups/GroupToChain.h"
#include "groups/Groups.h"
#include "hatch/AreaMeasure.h"
#include "toolpath/BurnToolpath.h"

namespace nvx {
namespace {

constexpr int kParts = 3000;

// One part at (x, y): a 40 x 30 outline with four rounded corners (4 lines, 4 arcs), drawn in
// a shuffled direction, and a hole of 6 lines and 6 arcs round its middle: 20 elements.
void Part(Workspace& ws, double x, double y, int n) {
  const double w = 40, h = 30, r = 3;
  AddLine(ws, x + r, y, 0, x + w - r, y, 0);
  AddArc(ws, x + w - r, y + r, 0, r, 270, 360);
  AddLine(ws, x + w, y + h - r, 0, x + w, y + r, 0);  // drawn backwards
  AddArc(ws, x + w - r, y + h - r, 0, r, 0, 90);
  AddLine(ws, x + w - r, y + h, 0, x + r, y + h, 0);
  AddArc(ws, x + r, y + h - r, 0, r, 90, 180);
  AddLine(ws, x, y + r, 0, x, y + h - r, 0);  // drawn backwards
  AddArc(ws, x + r, y + r, 0, r, 180, 270);
  // The hole: a hexagon with its corners rounded by small arcs.
  const double cx = x + w / 2, cy = y + h / 2, R = 8, f = 1;
  for (int k = 0; k < 6; ++k) {
    const double a = (k * 60 + n % 7) * M_PI / 180, b = ((k + 1) * 60 + n % 7) * M_PI / 180;
    const double inset = f / std::tan(M_PI / 3);  // the corner arc's tangent points
    const double ax = cx + R * std::cos(a), ay = cy + R * std::sin(a);
    const double bx = cx + R * std::cos(b), by = cy + R * std::sin(b);
    const double len = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / len, uy = (by - ay) / len;
    AddLine(ws, ax + ux * inset, ay + uy * inset, 0, bx - ux * inset, by - uy * inset, 0);
    // The corner at b between this side and the next, centred inside the hexagon.
    const double centreDistance = std::hypot(inset, f);
    const double cxr = bx + (cx - bx) / R * centreDistance, cyr = by + (cy - by) / R * centreDistance;
    const double mid = ((k + 1) * 60 + n % 7);
    AddArc(ws, cxr, cyr, 0, f, mid - 30, mid + 30);
  }
}

// Accepts every toolpath and keeps the chains for the next run.
class KeepChainsPlatform : public QuietPlatform {
 public:
  Answer Ask(const std::string&, const std::string& text, Buttons, Icon) override {
    return text == "Undo Chain(s)" ? Answer::No : Answer::Yes;
  }
};

struct Sheet {
  bench::BenchFolder folder{"chains"};
  KeepChainsPlatform platform;
  std::unique_ptr<Workspace> ws;
};

std::unique_ptr<Sheet> MakeSheet() {
  auto sheet = std::make_unique<Sheet>();
  sheet->ws = std::make_unique<Workspace>(sheet->platform);
  Workspace& ws = *sheet->ws;
  ws.messages.SetFirstDefaults();
  ws.zeroLengthReport = ZeroLengthReport::Quiet;
  ws.options.TemporaryDirectory = sheet->folder.Path();
  ws.options.MaximumChains = 8192;
  for (int n = 0; n < kParts; ++n) Part(ws, (n % 60) * 50.0, (n / 60) * 40.0, n);
  return sheet;
}

void GroupToChainAutomaticBench(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::unique_ptr<Sheet> sheet = MakeSheet();
    Workspace& ws = *sheet->ws;
    ResetChains(ws);
    MakeGroupOfEverything(ws);
    state.ResumeTiming();
    GroupToChainOptions options;
    options.orientation = ChainOrientation::Containment;
    const GroupToChainResult result = GroupToChainAutomatic(ws, options);
    benchmark::DoNotOptimize(result.chains);
    state.PauseTiming();
    if (result.chains != 2 * kParts) state.SkipWithError("the sheet did not give two chains per part");
    state.ResumeTiming();
  }
}
BENCHMARK(GroupToChainAutomaticBench)->Unit(benchmark::kMillisecond);

// What `nvx-cli measure` does after reading: the sheet chained with the chain texts kept in
// memory, then nested and measured.
void MeasureSheetBench(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::unique_ptr<Sheet> sheet = MakeSheet();
    Workspace& ws = *sheet->ws;
    ResetChains(ws);
    MakeGroupOfEverything(ws);
    state.ResumeTiming();
    std::map<int, std::string> texts;
    GroupToChainOptions options;
    options.orientation = ChainOrientation::Containment;
    options.keepTexts = &texts;
    GroupToChainAutomatic(ws, options);
    const ChainAreaMeasure measure = MeasureChainTexts(ws, texts);
    benchmark::DoNotOptimize(measure.area);
    state.PauseTiming();
    if (measure.parts != kParts || measure.holes != kParts) state.SkipWithError("the sheet did not measure as parts with holes");
    state.ResumeTiming();
  }
}
BENCHMARK(MeasureSheetBench)->Unit(benchmark::kMillisecond);

void GenerateBurnToolpathBench(benchmark::State& state) {
  const std::unique_ptr<Sheet> sheet = MakeSheet();
  Workspace& ws = *sheet->ws;
  ResetChains(ws);
  MakeGroupOfEverything(ws);
  GroupToChainOptions options;
  options.orientation = ChainOrientation::Containment;
  GroupToChainAutomatic(ws, options);
  ws.tool[tool_value::kKerf] = 2;
  ws.tool[tool_value::kEntryRadius] = 2;
  ws.tool[tool_value::kExitRadius] = 2;
  ws.tool[tool_value::kClearance] = 1;
  ws.tool[tool_value::kFeedrate] = 1000;
  const std::string out = sheet->folder.Path() + "sheet.cnk";
  for (auto _ : state) {
    const BurnRun run = GenerateBurnToolpath(ws, out, false);
    if (!run.accepted) state.SkipWithError("the toolpath was not written");
  }
}
BENCHMARK(GenerateBurnToolpathBench)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
