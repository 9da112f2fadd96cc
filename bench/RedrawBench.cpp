// A full redraw of a large drawing fitted into a full-HD viewport, on a surface that only counts.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <memory>
#include <string>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/QuietPlatform.h"
#include "core/Workspace.h"
#include "display/DrawingSurface.h"
#include "display/LineDrawing.h"
#include "display/Redraw.h"
#include "display/SurfaceSet.h"
#include "ui/ImageSurface.h"

namespace nvx {
namespace {

constexpr int kElements = 65000;
constexpr int kColumns = 260;  // 260 x 250 cells of 10 x 10 drawing units
constexpr double kCell = 10;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kFitMargin = 0.95;  // the share of the viewport a fitted drawing fills

// Counts primitives; draws nothing.
class CountingSurface : public DrawingSurface {
 public:
  // Totals grow across every redraw of a run and are never reset, so the counters reported
  // afterwards divide them by the number of iterations.
  long long lines = 0, pixels = 0, other = 0;
  int Width() const override { return kWidth; }
  int Height() const override { return kHeight; }
  // Clear, Circle and TextOut all add to other; pen and mode settings count nothing, and every
  // text measures zero by zero.
  void Clear(Rgb24) override { ++other; }
  void Line(double, double, double, double, Rgb24) override { ++lines; }
  void SetPixel(double, double, Rgb24) override { ++pixels; }
  void Circle(double, double, double, Rgb24) override { ++other; }
  void TextOut(double, double, const std::string&, Rgb24, const FontSpec&) override { ++other; }
  TextSize TextExtent(const std::string&, const FontSpec&) override { return {}; }
  void SetPenWidth(int) override {}
  void SetPenStyle(PenStyle) override {}
  void SetDrawMode(DrawMode) override {}
};

// One element per cell in turn: a diagonal line, an open arc, a circle.
void FillDrawing(Workspace& ws) {
  // 250 rows of 260 cells. i % 3 picks the kind: element 7 is an open arc of radius 2 + (7 % 5) *
  // 0.5 = 3 from 30 to 300 degrees, and element 8 is a full circle of radius 4.
  for (int i = 0; i < kElements; ++i) {
    const double x = (i % kColumns) * kCell, y = (i / kColumns) * kCell;
    ElementBuffer& e = ws.CurrentElement;
    e = ElementBuffer{};
    e.colour = 1 + i % 14;
    e.layer = i % 10;
    switch (i % 3) {
      case 0:
        e.type = element_type::kLine;
        e.P = {0, x + 1, y + 1, 0, x + 9, y + 8, 0};
        break;
      case 1:
        e.type = element_type::kArc;
        e.P = {0, x + 5, y + 5, 0, 2 + i % 5 * 0.5, 30, 300};
        break;
      default:
        e.type = element_type::kArc;
        e.P = {0, x + 5, y + 5, 0, 4, 0, 360};
        break;
    }
    // NewSlot comes before the save, and the element goes into slot ElementCount;
    // BM_RedrawViewport checks that the count ends at kScratchSlots + kElements.
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
  }
}

// The view a Fit gives: the drawing's box centred, filling 95% of the tighter direction.
void FitView(ViewState& view) {
  // The box is 2600 by 2500 units. 1920 / 2600 = 0.738 and 1080 / 2500 = 0.432, so height governs
  // and scale = 0.95 * 0.432 = 0.4104. The drawing then spans about 1067 by 1026 pixels, giving
  // offsetX = (1920 - 1067) / 2 ≈ 426.5 and offsetY = 1080 - 27 = 1053.
  const double xmax = kColumns * kCell, ymax = (kElements / kColumns) * kCell;
  view.scale = static_cast<float>(kFitMargin * std::min(kWidth / xmax, kHeight / ymax));
  view.offsetX = (kWidth - xmax * view.scale) / 2;
  view.offsetY = kHeight - (kHeight - ymax * view.scale) / 2;
  view.width = kWidth;
  view.height = kHeight;
}

// Chords that the arcs and circles need at the current view scale, worked out from the store apart
// from the surface, as a figure to set beside lines_per_redraw.
long long ArcChords(const Workspace& ws) {
  long long chords = 0;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.ElementCount; ++slot) {
    const ElementRecord& r = ws.store[slot];
    if (DecodeType(r.code) != element_type::kArc) continue;
    double end = r.P[6];
    while (end <= r.P[5]) end += 360;
    chords += ArcChordCount(r.P[4], PBDEGTORAD(end - r.P[5]), ws.options.ArcDrawStep, ws.views[0].scale);
  }
  return chords;
}

void BM_RedrawViewport(benchmark::State& state) {
  QuietPlatform platform;
  auto ws = std::make_unique<Workspace>(platform);
  FillDrawing(*ws);
  if (ws->store.ElementCount != kScratchSlots + kElements) state.SkipWithError("an element was refused");
  FitView(ws->views[0]);
  CountingSurface surface;
  SurfaceSet surfaces;
  surfaces.Attach(0, &surface);
  for (auto _ : state) {
    RedrawViewport(*ws, surfaces, 0);
    benchmark::DoNotOptimize(surface.lines);
  }
  // Averages per redraw; arc_chords is worked out once after the loop and is not part of the
  // timing.
  const double redraws = static_cast<double>(state.iterations());
  state.counters["lines_per_redraw"] = static_cast<double>(surface.lines) / redraws;
  state.counters["pixels_per_redraw"] = static_cast<double>(surface.pixels) / redraws;
  state.counters["arc_chords"] = static_cast<double>(ArcChords(*ws));
  state.counters["scale"] = ws->views[0].scale;
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_RedrawViewport)->Unit(benchmark::kMillisecond);

// The same redraw into a real 1920 x 1080 picture, as the window and nvx-cli render draw.
void BM_RedrawImage(benchmark::State& state) {
  // When no platform is set, Qt is told to use offscreen so that the benchmark needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static because Qt allows one application object per process and keeps a reference to argc,
  // which must outlive it; a second run of this benchmark reuses it.
  static int argc = 1;
  static char name[] = "bench_redraw";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
  QuietPlatform platform;
  auto ws = std::make_unique<Workspace>(platform);
  FillDrawing(*ws);
  FitView(ws->views[0]);
  ui::ImageSurface surface(QSize(kWidth, kHeight));
  SurfaceSet surfaces;
  surfaces.Attach(0, &surface);
  for (auto _ : state) {
    RedrawViewport(*ws, surfaces, 0);
    // Present is timed with each redraw, so the cost includes finishing the picture.
    surface.Present();
    benchmark::DoNotOptimize(surface.image().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_RedrawImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
