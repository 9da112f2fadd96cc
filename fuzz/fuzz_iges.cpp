// Fuzz target: the reader behind igs files must survive any input.
#include "files/IgesReader.h"
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nvx::fuzz::ReadInput(data, size, "input.igs", [](nvx::Workspace& ws, const std::string& path) { nvx::ReadIgesFile(ws, path); }, false);
  return 0;
}
