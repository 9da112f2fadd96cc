// Every input the fuzzers found interesting is read again by its reader: no crash, a valid store.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "core/ElementStore.h"
#include "core/MessageTable.h"
#include "core/Workspace.h"
#include "files/DxfBlockReader.h"
#include "files/DxfReader.h"
#include "files/GeometryFileReader.h"
#include "files/IgesReader.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using Reader = std::function<bool(Workspace&, const std::string&)>;

// One corpus: its sub-folder under NVX_FUZZ_REGRESSIONS, the extension each input is copied with,
// the reader to run, and whether the DXF polyline and text options are switched on.
struct FuzzedReader {
  const char* folder;
  const char* extension;
  Reader read;
  bool blocks;
};

const FuzzedReader kReaders[] = {
    {"geometry_file", ".nvx", [](Workspace& ws, const std::string& p) { return ReadGeometryFile(ws, p); }, false},
    {"dxf", ".dxf", [](Workspace& ws, const std::string& p) { return ReadDxfFile(ws, p); }, false},
    {"dxf_blocks", ".dxf", [](Workspace& ws, const std::string& p) { return ReadDxfWithBlocks(ws, p); }, true},
    {"iges", ".igs", [](Workspace& ws, const std::string& p) { return ReadIgesFile(ws, p); }, false},
};

TEST(FuzzRegressionTest, EveryFoundInputReadsWithoutHarm) {
  for (const FuzzedReader& reader : kReaders) {
    const std::filesystem::path folder = std::filesystem::path(NVX_FUZZ_REGRESSIONS) / reader.folder;
    // A reader with no corpus folder is skipped.
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      test::TempFolder work;
      // Each input is copied under a fixed name with its reader's extension, into a temporary
      // folder of its own that also serves as the temporary directory.
      const std::filesystem::path input = work / (std::string("input") + reader.extension);
      std::filesystem::copy_file(entry.path(), input);
      test::ScriptedPlatform platform;
      Workspace ws(platform);
      ws.messages.SetFirstDefaults();
      ws.options.TemporaryDirectory = work.path().string() + "/";
      ws.options.DXFPolyline = reader.blocks;
      ws.options.DXFText = reader.blocks;
      // The result is ignored; only crashes and the state of the store are checked.
      reader.read(ws, input.string());
      ASSERT_GE(ws.store.ElementCount, kScratchSlots);
      ASSERT_LE(ws.store.ElementCount, ws.store.Capacity());
      // Every stored slot must load back.
      for (int slot = kFirstDrawingSlot; slot <= ws.store.ElementCount; ++slot) LoadElem(ws, slot);
      // An abort (-1) without any message shown fails.
      EXPECT_EQ(ws.AbortFlag == -1 && platform.Messages().empty(), false) << "aborted without telling the user";
    }
  }
}

}  // namespace
}  // namespace nvx
