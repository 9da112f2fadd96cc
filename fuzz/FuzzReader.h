// Shared body of the reader fuzz targets: each input is written to a file and read into a
// fresh workspace whose platform answers every question with its default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "core/QuietPlatform.h"
#include "core/Workspace.h"

namespace nvx::fuzz {

// A folder of this process's own for the input file and the reader's work files, removed
// when the fuzzer ends.
class WorkFolderHolder {
 public:
  WorkFolderHolder() {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    path_ = base / ("nvx-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path_);
  }
  ~WorkFolderHolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline const std::filesystem::path& WorkFolder() {
  static const WorkFolderHolder folder;
  return folder.path();
}

// Writes the input as `name` and runs `read(ws, path)` on a fresh workspace.
template <typename Reader>
void ReadInput(const std::uint8_t* data, std::size_t size, const char* name, Reader read, bool blocks = false) {
  const std::filesystem::path file = WorkFolder() / name;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  QuietPlatform platform;
  Workspace ws(platform);
  ws.messages.SetFirstDefaults();
  ws.options.TemporaryDirectory = WorkFolder().string() + "/";
  ws.options.DXFPolyline = blocks;
  ws.options.DXFText = blocks;
  ws.store.ElementCount = kScratchSlots;
  read(ws, file.string());
  // The store must stay walkable after any input.
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) LoadElem(ws, slot);
}

}  // namespace nvx::fuzz
