// A layout of a 500-record part (cuts of lines and arcs in several chains) into 200 cells:
// reading, writing every copy to the work file, and putting it into the output toolpath.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>

#include "BenchFolder.h"
#include "core/NumericLibrary.h"
#include "core/QuietPlatform.h"
#include "core/Workspace.h"
#include "layout/LayoutHost.h"
#include "layout/LayoutRun.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {
namespace {

constexpr int kPartRecords = 500;
constexpr int kCellsAcross = 20;
constexpr int kCellsUp = 10;

// Chains of 40 moves round 24-sided outlines of radius 20, every other move an arc.
std::string PartToolpath() {
  std::string text;
  int records = 0;
  const auto add = [&](int code, const std::string& values) {
    text += std::to_string(code) + "\r\n" + values + "\r\n";
    ++records;
  };
  const auto n = [](double v) { return FormatRecordNumber(v); };
  add(10, "7 1 0 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100");
  add(11, "0 2 0 1 5");
  for (int chain = 0; records < kPartRecords; ++chain) {
    const double cx = 50.0 * chain, cy = 0, r = 20;
    const auto at = [&](int k) { return std::make_pair(cx + r * std::cos(k * kPi / 12), cy + r * std::sin(k * kPi / 12)); };
    add(31, "0 " + n(cx) + " " + n(cy) + " 0 0");
    add(0, "0 " + n(at(0).first) + " " + n(at(0).second) + " 0 0");
    add(13, "Start_C");
    for (int k = 1; k <= 40 && records < kPartRecords - 2; ++k) {
      const auto [x, y] = at(k);
      if (k % 2 == 0) {
        add(1, "0 " + n(x) + " " + n(y) + " 0 100");
      } else {
        add(3, "0 0 " + n(x) + " " + n(y) + " " + n(cx) + " " + n(cy) + " 0 100");
      }
    }
    add(13, "End_C");
    add(4, "Comp.Off");
  }
  return text;
}

void BM_Layout500RecordsInto200Cells(benchmark::State& state) {
  bench::BenchFolder folder("layout");
  const std::string input = folder.Path() + "part.cnk";
  const std::string output = folder.Path() + "sheet.cnk";
  std::ofstream(input, std::ios::binary) << PartToolpath();
  QuietPlatform platform;  // accepts the layout
  Workspace ws(platform);
  ws.options.TemporaryDirectory = folder.Path();
  LayoutFields fields;
  fields.plateWidth = "100000";
  fields.plateLength = "100000";
  fields.xScrap = fields.yScrap = "10";
  PlainLayoutHost host(kCellsAcross, kCellsUp);
  for (auto _ : state) {
    ws.layout.continued = false;  // each run replaces the output
    const LayoutResult result = RunLayout(ws, host, input, output, fields);
    if (result.end != LayoutEnd::Accepted || result.copies != kCellsAcross * kCellsUp) state.SkipWithError("layout failed");
  }
  state.SetItemsProcessed(state.iterations() * kCellsAcross * kCellsUp);
}

BENCHMARK(BM_Layout500RecordsInto200Cells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
