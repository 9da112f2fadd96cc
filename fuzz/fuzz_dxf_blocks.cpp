// Fuzz target: the reader behind dxf files must survive any input.
#include "files/DxfBlockReader.h"
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nvx::fuzz::ReadInput(data, size, "input.dxf", [](nvx::Workspace& ws, const std::string& path) { nvx::ReadDxfWithBlocks(ws, path); }, true);
  return 0;
}
