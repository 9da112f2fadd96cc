#include "cli/ConvertCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "core/ElementStore.h"
#include "core/ViewState.h"
#include "core/Workspace.h"
#include "files/DxfWriter.h"
#include "files/GeometryFileWriter.h"
#include "files/ReaderChoice.h"
#include "display/SurfaceSet.h"
#include "display/ZoomCommands.h"

namespace nvx::cli {

namespace {

constexpr int kConvertViewWidth = 1200;
constexpr int kConvertViewHeight = 900;

std::string UpperExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

}  // namespace

int RunConvert(const std::string& in, const std::string& out, const ReadOptions& options) {
  const std::string extension = UpperExtension(out);
  if (extension != ".NVX" && extension != ".DXF") {
    std::cerr << "nvx-cli: cannot write '" << out << "': the output must end in .nvx or .dxf\n";
    return 1;
  }
  CliSession session;
  session.Apply(options);
  Workspace& ws = session.ws();
  if (!ReadDrawing(ws, in, ChooseReader(in, ws.options.DXFPolyline))) {
    std::cerr << "nvx-cli: cannot read '" << in << "'\n";
    return 1;
  }
  // OUT records the view of a fit into a viewport of the render command's default size, so
  // the drawing opens framed and its extents are those of the drawing.
  ws.views[0].width = kConvertViewWidth;
  ws.views[0].height = kConvertViewHeight;
  SurfaceSet noSurfaces;
  FitViewport(ws, noSurfaces, 0);
  // OUT is replaced without asking and without a backup: the drawing is written under a new
  // name beside it and renamed over it, so a failed write leaves the old OUT whole.
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(out, error);
  if (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    std::cerr << "nvx-cli: cannot write '" << out << "': it is read-only\n";
    return 1;
  }
  const std::string temporary = out + ".nvx-cli-new" + (extension == ".NVX" ? ".nvx" : ".dxf");
  fs::remove(temporary, error);
  const bool written = extension == ".NVX" ? WriteGeometryFile(ws, temporary, false) : WriteDxfFile(ws, temporary);
  if (written) fs::rename(temporary, out, error);
  if (!written || error) {
    fs::remove(temporary, error);
    std::cerr << "nvx-cli: cannot write '" << out << "'\n";
    return 1;
  }
  return 0;
}

}  // namespace nvx::cli
