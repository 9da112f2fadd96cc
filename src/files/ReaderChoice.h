// Which reader Open uses for a file, chosen by its extension.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

enum class DrawingReader {
  Geometry,   // ".NVX" and any unknown extension
  Dxf,        // ".DXF" with the plain reader
  DxfBlocks,  // ".DXF" with the block-aware reader ("DXFPolyline" on)
  Iges,       // ".IGS"
  Toolpath,   // ".CNK", ".QTP": the backplot's import
  Trace,      // ".BMP": the external bitmap tracer
};

DrawingReader ChooseReader(const std::string& path, bool dxfPolyline);
const char* ReaderName(DrawingReader reader);  // "geometry", "dxf", "dxf-blocks", ...

// Reads `path` into the store with `reader`; false when the file could not be read at all.
// The toolpath and trace readers are not part of this program yet and read nothing.
bool ReadDrawing(Workspace& ws, const std::string& path, DrawingReader reader);

}  // namespace nvx
