/*
 * Maps a file's extension, compared in capitals, to a reader, names each reader, and sends a read
 * to the chosen one. std::filesystem takes the extension from the last dot of the file name, so
 * "plan.v2.igs" picks the IGES reader and a name without a dot falls to the geometry reader.
 */
#include "files/ReaderChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/MessageNumbers.h"
#include "core/Workspace.h"
#include "files/DrawingRecognition.h"
#include "files/DxfBlockReader.h"
#include "files/DxfReader.h"
#include "files/GeometryFileReader.h"
#include "files/IgesReader.h"

namespace nvx {

DrawingReader ChooseReader(const std::string& path, bool dxfPolyline) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (extension == ".DXF") return dxfPolyline ? DrawingReader::DxfBlocks : DrawingReader::Dxf;
  if (extension == ".IGS") return DrawingReader::Iges;
  if (extension == ".CNK" || extension == ".QTP") return DrawingReader::Toolpath;
  if (extension == ".BMP") return DrawingReader::Trace;
  return DrawingReader::Geometry;
}

const char* ReaderName(DrawingReader reader) {
  switch (reader) {
    case DrawingReader::Geometry: return "geometry";
    case DrawingReader::Dxf: return "dxf";
    case DrawingReader::DxfBlocks: return "dxf-blocks";
    case DrawingReader::Iges: return "iges";
    case DrawingReader::Toolpath: return "toolpath";
    case DrawingReader::Trace: return "trace";
  }
  // Reached only for a value outside the enumerators.
  return "geometry";
}

bool ReadDrawing(Workspace& ws, const std::string& path, DrawingReader reader) {
  // A file that NotADrawing rejects is reported with its path and the reason, and no reader runs.
  if (const std::optional<std::string> why = NotADrawing(path, reader)) {
    ws.platform.Tell(ws.Text(text::kError), path + " " + *why, Icon::Error);
    return false;
  }
  switch (reader) {
    case DrawingReader::Geometry: return ReadGeometryFile(ws, path);
    case DrawingReader::Dxf: return ReadDxfFile(ws, path);
    case DrawingReader::DxfBlocks: return ReadDxfWithBlocks(ws, path);
    case DrawingReader::Iges: return ReadIgesFile(ws, path);
    // Without an import hook the toolpath reader reads nothing and returns false.
    case DrawingReader::Toolpath: return ws.hooks.importToolpath && ws.hooks.importToolpath(path);
    case DrawingReader::Trace: return false;
  }
  return false;
}

}  // namespace nvx
