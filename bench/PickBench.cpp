// One click on a full drawing: the element pick and the point pick scan the whole store.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "core/ElementStore.h"
#include "core/QuietPlatform.h"
#include "core/Workspace.h"
#include "interaction/Picking.h"

namespace nvx {
namespace {

constexpr int kElements = 65000;
constexpr int kColumns = 260;    // 250 rows of 260 cells, each 10 units square
constexpr double kCell = 10;
constexpr double kViewportPixels = 800;
constexpr double kGravityPixels = 8;

// Lines, arcs and points in turn, one per cell, over all ten layers.
void FillElement(ElementBuffer& e, int i) {
  const double x = (i % kColumns) * kCell;
  const double y = (i / kColumns) * kCell;
  e = ElementBuffer{};
  e.layer = i % 10;
  e.colour = 1 + i % 15;
  switch (i % 3) {
    case 0:
      e.type = element_type::kLine;
      e.P = {0, x, y, 0, x + 7, y + 3, 0};
      break;
    case 1:
      e.type = element_type::kArc;
      e.P = {0, x + 5, y + 5, 0, 3, 30, 300};
      break;
    default:
      e.type = element_type::kPoint;
      e.P = {0, x + 2, y + 8, 0, 0, 0, 0};
      break;
  }
}

// The drawing fitted into an 800-pixel viewport, so the pick radius is a fitted view's.
std::unique_ptr<Workspace> MakeDrawing(Platform& platform) {
  auto ws = std::make_unique<Workspace>(platform);
  for (int slot = 1; slot <= kScratchSlots; ++slot) ws->store[slot].code = EncodeCode(element_type::kEmpty, 0);
  for (int i = 0; i < kElements; ++i) {
    NewSlot(*ws);
    FillElement(ws->CurrentElement, i);
    SaveElem(*ws, ws->store.ElementCount);
  }
  const double scale = kViewportPixels / (kColumns * kCell);
  ws->views[0].scale = static_cast<float>(scale);
  ws->views[0].pickRadius = static_cast<float>(kGravityPixels / scale);
  return ws;
}

struct Cursor {
  const char* label;
  double x, y;
};

// Cells in the middle of the drawing (row 125): column 100 holds a point, 101 a line, 102 an
// arc. The fitted pick radius (26 units) reaches some 25 cells around each.
constexpr std::array<Cursor, 4> kCursors = {{
    {"near_point", 1002.5, 1258.5},
    {"on_line", 1013.5, 1251.5},
    {"on_arc", 1022, 1255},
    {"outside_drawing", -500, -500},
}};

void RunPick(benchmark::State& state, PickResult (*pick)(Workspace&, const PickContext&)) {
  QuietPlatform platform;
  const std::unique_ptr<Workspace> ws = MakeDrawing(platform);
  if (ws->store.ElementCount != kScratchSlots + kElements) state.SkipWithError("an element was refused");
  const Cursor& cursor = kCursors[static_cast<std::size_t>(state.range(0))];
  ws->command.cursorX = cursor.x;
  ws->command.cursorY = cursor.y;
  const PickContext context;
  for (auto _ : state) benchmark::DoNotOptimize(pick(*ws, context));
  state.SetLabel(cursor.label);
}

void BM_PickElement(benchmark::State& state) { RunPick(state, PickElement); }
void BM_PickPoint(benchmark::State& state) { RunPick(state, PickPoint); }

BENCHMARK(BM_PickElement)->DenseRange(0, kCursors.size() - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickPoint)->DenseRange(0, kCursors.size() - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
