// The block-aware DXF reader's entry point.
#include "files/DxfBlockReader.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "core/ImportCounting.h"
#include "core/Workspace.h"
#include "files/DxfBlockImport.h"
#include "files/DxfReadSteps.h"
#include "files/DxfTags.h"

namespace nvx {

namespace {

constexpr int kProgressLines = 37;

// The temporary folder of the settings; the system's when none is set.
std::filesystem::path BlockFolder(const Workspace& ws) {
  if (!ws.options.TemporaryDirectory.empty()) return ws.options.TemporaryDirectory;
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  // The error_code overload of temp_directory_path does not throw; when no system folder can be
  // found, the block files go into the current directory instead.
  return error ? std::filesystem::path(".") : folder;
}

}  // namespace

bool ReadDxfWithBlocks(Workspace& ws, std::string path) {
  const std::optional<DxfSource> source = OpenDxfSource(ws, std::move(path), false);
  // A missing, unopenable or binary file ends the read here, before anything is reserved or
  // counted.
  if (!source) return false;
  ReserveForDxf(ws, *source);
  ImportCounting counting(ws);
  // Declared before `import` so that it is destroyed after it, since the import keeps a reference
  // to these styles.
  const DxfStyles styles = DxfStyles::Read(source->Bytes());
  // Constructing the import already deletes block files a previous read left in this folder.
  DxfBlockImport import(ws, BlockFolder(ws), styles);
  DxfProgress progress(ws, *source, kProgressLines);
  DxfTagReader tags(source->Bytes(), DxfTagOptions{true});
  const DxfReadEnd end = import.Run(tags, progress);
  import.HideLayers();
  FinishDxfRead(ws, *source, end);
  import.ReportUnsupported();
  import.DeleteBlockFiles();
  // LoadImported wrote each imported element's layer into the shared buffer; this puts the
  // workspace's current layer back.
  ws.CurrentElement.layer = ws.layers.CurrentLayer;
  return true;
}

}  // namespace nvx
