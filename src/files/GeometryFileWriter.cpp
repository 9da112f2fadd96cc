#include "files/GeometryFileWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/MessageNumbers.h"
#include "core/ElementStore.h"
#include "core/Layers.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "files/GeometryFileLines.h"
#include "files/ReadOnlyCheck.h"
#include "files/WholeFileWrite.h"

namespace nvx {

namespace {

namespace fs = std::filesystem;
constexpr int kNoDataText = 175;      // "No Layers Visible! File contains NO DATA!"

constexpr int kProgressStep = 17;  // slots written between two updates of the progress bar
constexpr char kLineEnd[] = "\r\n";
constexpr char kBackupExtension[] = ".BAK";

// The UnDelete items of points, lines and arcs, indexed by the type the deleted element had.
constexpr std::array<const char*, 3> kUnDeleteItems = {"mnuPUnDelete", "mnuLUnDelete", "mnuCUnDelete"};

void ReportFailure(Workspace& ws, const std::string& description) {
  ws.platform.Tell(ws.Text(text::kError), description, Icon::Error);
}

void AppendNumber(std::string& out, double value) { out += FormatGeneral(value); }

// Plain integers carry a blank on each side.
void AppendInteger(std::string& out, long long value) {
  out += ' ';
  out += std::to_string(value);
  out += ' ';
}

// The file name up to its first "." plus ".BAK". Folders may have dots in their names, so
// only the file name part is searched.
fs::path BackupPath(const std::string& path) {
  const fs::path file(path);
  const std::string name = file.filename().string();
  return file.parent_path() / (name.substr(0, name.find('.')) + kBackupExtension);
}

// Replaces an older backup with the existing file.
bool MakeBackup(Workspace& ws, const std::string& path) {
  std::error_code error;
  const fs::path backup = BackupPath(path);
  fs::remove(backup, error);
  if (!error) fs::rename(path, backup, error);
  if (error) ReportFailure(ws, error.message());
  return !error;
}

// The view: extents, offsets and scale of the active viewport, current layer, the angles of
// viewport 0, axis flag, extra viewports.
void AppendWindowLine(std::string& out, const Workspace& ws) {
  const ViewSet& views = ws.views;
  const ViewExtents& e = views.extents;
  const ViewState& active = views.Active();
  out += "WINDOW## ";
  for (double value : {e.xmin, e.xmax, e.ymin, e.ymax, active.offsetX, active.offsetY, double{active.scale}}) {
    AppendNumber(out, value);
    out += ',';
  }
  AppendInteger(out, ws.layers.CurrentLayer);
  for (double value : {views[0].Xangle, views[0].Yangle}) {
    out += ',';
    AppendNumber(out, value);
  }
  out += ',';
  AppendInteger(out, views.axisVisible ? 1 : 0);
  out += ',';
  AppendInteger(out, views.ExtraViewportCount);
  out += kLineEnd;
}

// Ten visibility flags without separators, ten colours, ten names.
void AppendLayerLine(std::string& out, const LayerTable& layers) {
  out += "LAYER    ";
  for (int n = 0; n < kLayerCount; ++n) out += layers.LayerVisible[static_cast<std::size_t>(n)] ? '1' : '0';
  for (int colour : layers.LayerColour) {
    out += ',';
    AppendInteger(out, colour);
  }
  for (const std::string& name : layers.LayerName) {
    out += ',';
    out += name;
  }
  out += kLineEnd;
}

void AppendHeader(std::string& out, const Workspace& ws) {
  AppendWindowLine(out, ws);
  out += "ELEMENTS";
  AppendInteger(out, ws.store.LastSlot());
  out += kLineEnd;
  AppendLayerLine(out, ws.layers);
}

void AppendTailItem(std::string& out, TailItem item, const ElementBuffer& e) {
  switch (item) {
    case TailItem::Colour: AppendInteger(out, e.colour); break;
    case TailItem::Layer: AppendInteger(out, e.layer); break;
    case TailItem::One:
    case TailItem::Direction: AppendInteger(out, 1); break;
    case TailItem::Extra: AppendNumber(out, e.extraValue); break;
    case TailItem::Tag:
    case TailItem::HatchSet: AppendInteger(out, e.tag); break;
    case TailItem::DimType: AppendInteger(out, e.type); break;
    case TailItem::Unused: AppendInteger(out, 0); break;
    case TailItem::Text: out += e.text; break;
    case TailItem::End: break;
  }
}

// The keyword padded to its width, the P values each followed by a comma, the tail items
// separated by commas. False for types that are never written.
bool AppendElementLine(std::string& out, const ElementBuffer& e) {
  const ElementLineLayout* layout = FindLayoutForType(e.type);
  if (!layout) return false;
  out += layout->keyword;
  out.append(kKeywordWidth - layout->keyword.size(), ' ');
  for (int k = 1; k <= layout->pointValues; ++k) {
    AppendNumber(out, e.P[static_cast<std::size_t>(k)]);
    out += ',';
  }
  for (std::size_t i = 0; i < layout->tail.size() && layout->tail[i] != TailItem::End; ++i) {
    if (i > 0) out += ',';
    AppendTailItem(out, layout->tail[i], e);
  }
  out += kLineEnd;
  return true;
}

struct WrittenDrawing {
  std::string text;
  int elementLines = 0;
  std::array<bool, kUnDeleteItems.size()> deletedOnHiddenLayer{};
};

// The slots the store really has, whatever the counts say.
int LastSlot(const Workspace& ws) { return std::min(ws.store.LastSlot(), ws.store.Capacity()); }

WrittenDrawing ComposeFile(Workspace& ws) {
  WrittenDrawing drawing;
  const int lastSlot = LastSlot(ws);
  if (lastSlot <= kScratchSlots) return drawing;
  drawing.text.reserve(static_cast<std::size_t>(lastSlot - kScratchSlots) * 100);
  AppendHeader(drawing.text, ws);
  ws.platform.SetProgress(0);
  ws.platform.ShowProgress(lastSlot - kScratchSlots);
  for (int j = kFirstDrawingSlot; j <= lastSlot; ++j) {
    if ((j - kScratchSlots) % kProgressStep == 0) {
      ws.platform.SetProgress(j - kScratchSlots);
      ws.platform.SetStatusText(ws.Text(text::kProcessingData) + std::to_string(j - kScratchSlots));
    }
    const std::int16_t code = ws.store[j].code;
    const int type = DecodeType(code);
    if (type < 0) {
      const int deletedAs = DeletedType(type);
      const bool hidden = !ws.layers.LayerVisible[static_cast<std::size_t>(std::min(DecodeLayer(code), kHighlightLayer))];
      if (deletedAs >= 0 && deletedAs < static_cast<int>(kUnDeleteItems.size()) && hidden)
        drawing.deletedOnHiddenLayer[static_cast<std::size_t>(deletedAs)] = true;
      continue;
    }
    LoadElem(ws, j);
    if (AppendElementLine(drawing.text, ws.CurrentElement)) ++drawing.elementLines;
  }
  return drawing;
}

// Drops the deleted and invalid slots and moves the others down to close the gaps. The
// records are moved as they are: they passed SaveElem's rules when they were stored. A
// layer is in use afterwards exactly when a kept element is on it.
void CompactStore(Workspace& ws) {
  const int lastSlot = LastSlot(ws);
  std::fill_n(ws.layers.LayerInUse.begin(), kLayerCount, false);
  int dropped = 0;
  for (int j = kFirstDrawingSlot; j <= lastSlot; ++j) {
    ElementRecord& record = ws.store[j];
    if (DecodeType(record.code) < 0) {
      ++dropped;
      continue;
    }
    const int layer = DecodeLayer(record.code);
    if (layer < kLayerCount) ws.layers.LayerInUse[static_cast<std::size_t>(layer)] = true;
    if (dropped > 0) ws.store[j - dropped] = std::move(record);
  }
  int& count = ws.store.SavedCount > kScratchSlots ? ws.store.SavedCount : ws.store.ElementCount;
  count = std::min(count, lastSlot) - dropped;
}

void FinishWrite(Workspace& ws, const std::string& path, const WrittenDrawing& drawing) {
  ws.platform.SetStatusText(ws.Text(text::kSaveOf) + path + ws.Text(text::kCompleted));
  ws.DrawingModified = false;
  if (drawing.elementLines == 0) {
    ws.platform.Tell(ws.Text(text::kInformation), ws.Text(kNoDataText), Icon::Information);
    ws.DrawingModified = true;
  }
  for (std::size_t i = 0; i < kUnDeleteItems.size(); ++i)
    if (!drawing.deletedOnHiddenLayer[i]) ws.menus.SetAvailable(kUnDeleteItems[i], false);
  ws.platform.HideProgress();
}

bool WriteGeometryFileUnguarded(Workspace& ws, const std::string& path, bool saveOfNamedDrawing) {
  // A Save to the drawing's own file replaces it without a question or a backup.
  if (!saveOfNamedDrawing && !ConfirmGeometryFileReplace(ws, path)) return false;
  if (!PassReadOnlyCheck(ws, path)) return false;
  ws.platform.SetStatusText(ws.Text(text::kProcessingData));
  const WrittenDrawing drawing = ComposeFile(ws);
  if (const std::error_code error = WriteThroughTemporary(path, drawing.text)) {
    ReportFailure(ws, error.message());
    ws.platform.HideProgress();
    return false;
  }
  ws.DrawingNamed = true;
  CompactStore(ws);
  FinishWrite(ws, path, drawing);
  if (ws.options.Browse != 0 && ws.hooks.writePreview) ws.hooks.writePreview(path);
  return true;
}

}  // namespace

bool ConfirmGeometryFileReplace(Workspace& ws, const std::string& path) {
  std::error_code error;
  const bool exists = fs::exists(path, error);
  if (error) {
    ReportFailure(ws, error.message());
    return false;
  }
  if (!exists) return true;
  const Answer answer = ws.platform.Ask(ws.Text(text::kFileTitle) + path + ws.Text(text::kExists), ws.Text(text::kReplaceFile),
                                        Buttons::YesNo, Icon::Error);
  return answer == Answer::Yes && MakeBackup(ws, path);
}

bool WriteGeometryFile(Workspace& ws, std::string path, bool saveOfNamedDrawing) {
  try {
    return WriteGeometryFileUnguarded(ws, path, saveOfNamedDrawing);
  } catch (const std::exception& failure) {
    ReportFailure(ws, failure.what());
    ws.platform.HideProgress();
    return false;
  }
}

}  // namespace nvx
