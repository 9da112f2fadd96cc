// Saving and opening a large drawing in the native geometry file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/QuietPlatform.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/GeometryFileReader.h"
#include "files/GeometryFileWriter.h"

namespace nvx {
namespace {

// The number of elements FillDrawing stores, expected back after reading beyond the scratch slots.
constexpr int kElements = 60000;

// A folder of its own under the system temporary folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp replaces the six X's with a unique name and creates the folder, writing into the
    // string's own buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "nvx-bench-XXXXXX").string();
    // If mkdtemp fails, path_ stays empty. Valid reports this, and the destructor checks it before
    // removing anything.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // Joins a name under the folder. With an empty path_ this yields the bare name.
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  bool Valid() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};

std::unique_ptr<Workspace> EmptyWorkspace(Platform& platform) {
  auto ws = std::make_unique<Workspace>(platform);
  ws->messages.SetFirstDefaults();
  // Every layer is set visible before the workspace is filled or read into.
  ws->layers.LayerVisible.fill(true);
  return ws;
}

// Lines, arcs and circles in turn, with coordinates of several significant digits.
void FillDrawing(Workspace& ws) {
  for (int i = 0; i < kElements; ++i) {
    const double x = i * 0.125 + 0.1;
    const double y = i * 0.0625 + 0.2;
    ElementBuffer& e = ws.CurrentElement;
    e = ElementBuffer{};
    e.layer = i % 10;
    e.colour = i % 16;
    switch (i % 3) {
      case 0: e.type = element_type::kLine; e.P = {0, x, y, 0, x + 10.3, y + 5.7, 0}; break;
      // Case 1 arcs run from 15 to 270 degrees. The default case is a whole circle of radius 1.75,
      // stored as an arc from 0 to 360.
      case 1: e.type = element_type::kArc; e.P = {0, x, y, 0, 2.5 + i % 7, 15, 270}; break;
      default: e.type = element_type::kArc; e.P = {0, x, y, 0, 1.75, 0, 360}; break;
    }
    NewSlot(ws);
    // NewSlot raises ElementCount first, and SaveElem then stores the current element at that
    // index.
    SaveElem(ws, ws.store.ElementCount);
  }
}

void BM_WriteGeometryFile(benchmark::State& state) {
  QuietPlatform platform;
  ScratchFolder folder;
  auto ws = EmptyWorkspace(platform);
  FillDrawing(*ws);
  const std::string path = folder.File("large.nvx");
  for (auto _ : state) {
    // Each iteration writes the same filled workspace to the same path, so only the writing is
    // timed.
    if (!WriteGeometryFile(*ws, path, true)) state.SkipWithError("the file was not written");
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_ReadGeometryFile(benchmark::State& state) {
  QuietPlatform platform;
  ScratchFolder folder;
  const std::string path = folder.File("large.nvx");
  {
    auto source = EmptyWorkspace(platform);
    FillDrawing(*source);
    // The file is written once before timing starts, and its source workspace is freed at the
    // closing brace.
    if (!WriteGeometryFile(*source, path, true)) state.SkipWithError("the file was not written");
  }
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration gets a fresh empty workspace, built with timing paused, so every read starts
    // with no elements.
    auto ws = EmptyWorkspace(platform);
    state.ResumeTiming();
    ReadGeometryFile(*ws, path);
    // kScratchSlots + kElements is the ElementCount reached once all 60,000 elements are read
    // back.
    if (ws->store.ElementCount != kScratchSlots + kElements) state.SkipWithError("elements went missing");
    state.PauseTiming();
    ws.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

BENCHMARK(BM_WriteGeometryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGeometryFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
