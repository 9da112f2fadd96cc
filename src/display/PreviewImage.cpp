// Preview images of geometry files: made off-screen on the preview canvas and kept in "NVI".
#include "display/PreviewImage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "core/ElementStore.h"
#include "core/Layers.h"
#include "core/Paths.h"
#include "core/QuietPlatform.h"
#include "core/ViewState.h"
#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/FitWindow.h"
#include "display/Redraw.h"
#include "display/SurfaceSet.h"
#include "display/ViewExtents.h"

namespace nvx {

namespace {

constexpr char kPreviewFolder[] = "NVI";
constexpr char kPreviewExtension[] = ".NVI";
constexpr char kSaveTitle[] = "SaveBMP";
constexpr Rgb24 kWhitePaper = 0xFFFFFF;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The name without folders, cut before ".nvx" in any case.
std::string BaseName(const std::string& fileName) {
  std::string name = std::filesystem::path(fileName).filename().string();
  const std::size_t dot = Upper(name).find(".NVX");
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Fits the preview canvas to the extents of the elements from BrowseBase + 1. A scale beyond
// the zoom limits means the extents were stale: they are taken again and the fit repeated.
void FitPreview(Workspace& ws, SurfaceSet& surfaces) {
  for (int pass = 0; pass < 2; ++pass) {
    const ViewExtents extents = ComputeExtents(ws, surfaces, kPreviewViewport);
    ws.views.extents = extents;
    FitWindow(ws, surfaces, kPreviewViewport, extents.xmax, extents.xmin, extents.ymax, extents.ymin);
    const double scale = ws.views[kPreviewViewport].scale;
    if (scale >= kSmallestScale && scale <= kLargestScale && !extents.textSensitive) return;
  }
}

bool SaveWithFolder(const std::string& path, const SavePreviewImage& save, std::string& failure) {
  if (save(path, failure)) return true;
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (std::filesystem::is_directory(folder, error)) return false;
  std::filesystem::create_directories(folder, error);
  failure.clear();
  return save(path, failure);
}

// The read of a previewed file happens in a workspace of its own with a quiet platform, so
// that the file's view, layers and messages never reach the drawing on screen.
struct PreviewRead {
  explicit PreviewRead(const Workspace& ws) : scratch(quiet) {
    scratch.messages = ws.messages;
    scratch.options = ws.options;
    scratch.user = ws.user;
    scratch.layers = ws.layers;
    scratch.zeroLengthReport = ZeroLengthReport::Quiet;
  }
  QuietPlatform quiet;
  Workspace scratch;
};

// Appends the records read in `from` behind the last slot of `to`.
void AppendRecords(const Workspace& from, Workspace& to) {
  const int count = from.store.ElementCount - kScratchSlots;
  while (to.store.ElementCount + count > to.store.Capacity()) to.store.Grow();
  for (int k = 1; k <= count; ++k) to.store[to.store.ElementCount + k] = from.store[kScratchSlots + k];
  to.store.ElementCount += count;
}

}  // namespace

std::string PreviewPathFor(const std::string& folder, const std::string& fileName) {
  return WithTrailingSeparator(std::filesystem::path(folder) / kPreviewFolder) + Upper(BaseName(fileName)) +
         kPreviewExtension;
}

bool WritePreviewImage(Workspace& ws, SurfaceSet& surfaces, const std::string& folder, const std::string& fileName,
                       const SavePreviewImage& save) {
  if (!surfaces[kPreviewViewport] || !save) return false;
  const ViewSet savedViews = ws.views;
  const ScreenColours savedColours = ws.user.colours;
  const int base = ws.views.BrowseBase;
  ViewSet& views = ws.views;
  ws.user.colours.rgb[static_cast<std::size_t>(kPaperIndex - ScreenColours::kFirst)] = kWhitePaper;
  views.endpointsVisible = false;
  views.ActiveViewport = kPreviewViewport;
  views[kPreviewViewport].Xangle = views.currentXangle = savedViews[0].Xangle;
  views[kPreviewViewport].Yangle = views.currentYangle = savedViews[0].Yangle;
  // The extents scan from BrowseBase + 1, the renderer from BrowseBase + 11.
  views.BrowseBase = base > 0 ? base : kScratchSlots;
  FitPreview(ws, surfaces);
  views.BrowseBase = base > 0 ? base - kScratchSlots : 0;
  RedrawViewport(ws, surfaces, kPreviewViewport);
  surfaces[kPreviewViewport]->Present();
  const ViewState canvas = views[kPreviewViewport];
  ws.views = savedViews;
  ws.views[kPreviewViewport] = canvas;
  ws.user.colours = savedColours;

  std::string failure;
  if (SaveWithFolder(PreviewPathFor(folder, fileName), save, failure)) return true;
  ws.platform.Tell(kSaveTitle, failure.empty() ? PreviewPathFor(folder, fileName) : failure, Icon::Information);
  ws.AbortFlag = 1;
  return false;
}

bool MakePreview(Workspace& ws, SurfaceSet& surfaces, const std::string& folder, const std::string& fileName,
                 const ReadPreviewedFile& read, const SavePreviewImage& save) {
  if (!read) return false;
  const int last = ws.store.ElementCount;
  auto preview = std::make_unique<PreviewRead>(ws);
  read(preview->scratch, WithTrailingSeparator(std::filesystem::path(folder)) + fileName);
  AppendRecords(preview->scratch, ws);
  // The file's own layer visibility decides what its preview shows.
  const LayerTable drawingLayers = ws.layers;
  ws.layers = preview->scratch.layers;
  ws.views.BrowseBase = last;
  const bool written = WritePreviewImage(ws, surfaces, folder, fileName, save);
  ws.layers = drawingLayers;
  ws.store.ElementCount = last;
  ws.views.BrowseBase = 0;
  return written;
}

}  // namespace nvx
