// Fuzz target: the reader behind nvx files must survive any input.
#include "files/GeometryFileReader.h"
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nvx::fuzz::ReadInput(data, size, "input.nvx", [](nvx::Workspace& ws, const std::string& path) { nvx::ReadGeometryFile(ws, path); }, false);
  return 0;
}
