// Posting a 100,000-record burning toolpath for a plasma machine: reading the records, mapping
// them to G-code with its arcs and time estimate, and writing the program beside its target.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>

#include "BenchFolder.h"
#include "core/QuietPlatform.h"
#include "core/Workspace.h"
#include "post/PostJob.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {
namespace {

constexpr int kRecords = 100000;

std::string Record(int code, std::initializer_list<RecordValue> values) {
  return std::to_string(code) + "\r\n" + BuildValueLine(values) + "\r\n";
}

// Parts in rows as generation writes them: a lead-in centre, the rapid to the pierce, a
// quarter-arc lead-in, a cut of eight lines and four rounded corners, a lead-out arc, marks.
// Each part is 22 records; parts follow until the file holds kRecords.
void WriteToolpath(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << Record(10, {1, 1, 2, 1, 0, 0, "5", 0, 2500, 0, 0, 0, 0, 0, 0, 0, 0, 2500});
  int records = 1;
  for (int part = 0; records < kRecords; ++part) {
    const double x = 60.0 * (part % 40) + 0.123;
    const double y = 60.0 * (part / 40) + 0.456;
    out << Record(31, {0, x + 5, y - 2, 0, 0});
    out << Record(0, {0, x + 3, y - 2, 0, 0});
    out << Record(2, {0, 0, x + 5, y, x + 5, y - 2, 0, 2500});
    out << Record(13, {kStartOfCut});
    // Four sides of 40 in two lines each, anticlockwise, each followed by a corner of radius
    // 5 about the point 5 to its left, which ends 5 further along the side's direction.
    const double dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
    double cx = x + 5, cy = y;
    for (int side = 0; side < 4; ++side) {
      for (int half = 0; half < 2; ++half) {
        cx += 20 * dx[side], cy += 20 * dy[side];
        out << Record(1, {0, cx, cy, 0, 2500});
      }
      const double centreX = cx - 5 * dy[side], centreY = cy + 5 * dx[side];
      cx = centreX + 5 * dx[side], cy = centreY + 5 * dy[side];
      out << Record(3, {0, 0, cx, cy, centreX, centreY, 0, 2500});
    }
    out << Record(99, {kLastFeedText});
    out << Record(2, {0, 0, cx + 2, cy - 2, cx, cy - 2, 0, 2500});
    out << Record(13, {kEndOfCut});
    out << Record(4, {"Comp.Off"});
    records += 21;
  }
}

void BM_PostBurningToolpath(benchmark::State& state) {
  bench::BenchFolder folder("post");
  const std::string toolpath = folder.Path() + "sheet.cnk";
  const std::string program = folder.Path() + "sheet.ngc";
  WriteToolpath(toolpath);
  QuietPlatform platform;
  Workspace ws(platform);
  ws.messages.SetFirstDefaults();
  const std::string machine = std::string(NVX_POSTS_DIR) + "/linuxcnc-plasma.post";
  for (auto _ : state) {
    const PostOutcome outcome = PostToolpathFile(ws, toolpath, machine, program);
    if (!outcome.ok || !outcome.summary.warnings.empty()) state.SkipWithError(outcome.error.c_str());
    benchmark::DoNotOptimize(outcome.summary.timeSeconds);
  }
  state.counters["records"] = kRecords;
}
BENCHMARK(BM_PostBurningToolpath)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
