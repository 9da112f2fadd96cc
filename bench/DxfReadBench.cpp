// Reading a 60,000-entity DXF drawing (lines, arcs, circles; about 6 MB) into the store, and the
// tag and entity layers alone on the same text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/QuietPlatform.h"
#include "core/Workspace.h"
#include "files/DxfBlockReader.h"
#include "files/DxfEntities.h"
#include "files/DxfReader.h"
#include "files/DxfTags.h"

namespace nvx {
namespace {

// The number of entities MakeDrawing writes, and the number of elements BM_ReadDxf expects beyond
// the scratch slots.
constexpr int kEntities = 60000;

// A drawing as another CAD program writes it: header, entities with layer, colour, handle.
std::string MakeDrawing() {
  // The header holds only the version variable. The entities follow in one ENTITIES section, which
  // is closed after the loop.
  std::string out = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  char buffer[512];
  for (int i = 0; i < kEntities; ++i) {
    // The entities form a grid 250 across, spaced 12.5 in x and 9.75 in y, written with six
    // decimals. For example, entity 251 sits at (12.623456, 10.404321).
    const double x = (i % 250) * 12.5 + 0.123456;
    const double y = (i / 250) * 9.75 + 0.654321;
    // Layer and entity kind both follow i % 3, so every LINE is on OUTLINE, every ARC on HOLES and
    // every CIRCLE on layer 0.
    const char* layer = (i % 3 == 0) ? "OUTLINE" : (i % 3 == 1) ? "HOLES" : "0";
    int n = 0;
    switch (i % 3) {
      case 0:
        // The handle is i + 32 in hexadecimal, so entity 0 gets 20. Colours run from 1 to 7, and
        // only lines carry a colour group.
        n = std::snprintf(buffer, sizeof buffer,
                          "  0\nLINE\n  5\n%X\n  8\n%s\n 62\n%d\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 11\n%.6f\n 21\n%.6f\n 31\n0.0\n",
                          i + 32, layer, i % 7 + 1, x, y, x + 10.25, y + 3.5);
        break;
      case 1:
        // Radius runs from 2.5 to 6.5, start angle from 15 to 104 and end angle from 200 to 319
        // degrees, each cycling with i.
        n = std::snprintf(buffer, sizeof buffer,
                          "  0\nARC\n  5\n%X\n  8\n%s\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 40\n%.6f\n 50\n%.6f\n 51\n%.6f\n",
                          i + 32, layer, x, y, 2.5 + i % 5, 15.0 + i % 90, 200.0 + i % 120);
        break;
      default:
        n = std::snprintf(buffer, sizeof buffer, "  0\nCIRCLE\n  5\n%X\n  8\n%s\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 40\n%.6f\n",
                          i + 32, layer, x, y, 1.5 + i % 4);
        break;
    }
    // snprintf returns the length it wrote without the terminator. Each record stays far below the
    // 512-byte buffer, so that length is exactly what the buffer holds.
    out.append(buffer, static_cast<std::size_t>(n));
  }
  out += "  0\nENDSEC\n  0\nEOF\n";
  return out;
}

class DrawingFile {
 public:
  DrawingFile() {
    // The process id in the name keeps benchmark processes that run at the same time from sharing
    // a folder.
    folder_ = std::filesystem::temp_directory_path() / ("nvx-bench-dxf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "drawing.dxf").string();
    std::ofstream(path_, std::ios::binary) << MakeDrawing();
  }
  ~DrawingFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string folder() const { return folder_.string() + "/"; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

template <bool kBlocks>
void BM_ReadDxf(benchmark::State& state) {
  // Static, so each instantiation writes the drawing on its first call, and the folder is removed
  // at program exit.
  static const DrawingFile file;
  QuietPlatform platform;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = std::make_unique<Workspace>(platform);
    ws->messages.SetFirstDefaults();
    // The workspace's temporary folder is the drawing's own folder, which the destructor removes.
    ws->options.TemporaryDirectory = file.folder();
    ws->options.DXFPolyline = kBlocks;
    state.ResumeTiming();
    if (kBlocks) {
      ReadDxfWithBlocks(*ws, file.path());
    } else {
      ReadDxfFile(*ws, file.path());
    }
    benchmark::DoNotOptimize(ws->store.ElementCount);
    state.PauseTiming();
    // Checked with timing paused. The expected count is the scratch slots plus one element per
    // entity.
    if (ws->store.ElementCount != kScratchSlots + kEntities) state.SkipWithError("not every entity was stored");
    ws.reset();
    state.ResumeTiming();
  }
  // Bytes processed come from the file's size on disk, not from the length of the generated text.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(file.path())));
}

BENCHMARK(BM_ReadDxf<true>)->Name("ReadDxf/blocks")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDxf<false>)->Name("ReadDxf/plain")->Unit(benchmark::kMillisecond);

// Every tag of the text, as both readers split it.
void BM_DxfTags(benchmark::State& state) {
  static const std::string text = MakeDrawing();
  for (auto _ : state) {
    std::size_t tags = 0;
    for (DxfTagReader reader(text); !reader.AtEnd(); reader.Advance()) ++tags;
    benchmark::DoNotOptimize(tags);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// Every entity collected from the tags, numbers read, nothing stored.
void BM_DxfEntities(benchmark::State& state) {
  static const std::string text = MakeDrawing();
  for (auto _ : state) {
    DxfTagReader reader(text);
    while (!reader.AtEnd() && reader.Tag().code != 0) reader.Advance();
    double sum = 0;
    while (!reader.AtEnd()) sum += CollectEntity(reader).Number(DxfNumber::X);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_DxfTags)->Name("DxfTags")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfEntities)->Name("DxfEntities")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
