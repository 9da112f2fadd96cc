// Every toolpath input the fuzzer found interesting, and every seed, reads to its end with
// arcs in range.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"
#include "toolpath/ToolpathArc.h"
#include "toolpath/ToolpathReader.h"

namespace nvx {
namespace {

// Builds the corpus folder for the toolpath_file fuzz target by going two levels up from
// NVX_TEST_DATA and then into fuzz/<kind>, so regressions and seeds are read from the same tree
// the fuzzer writes to.
std::filesystem::path FuzzFolder(const char* kind) {
  return std::filesystem::path(NVX_TEST_DATA).parent_path().parent_path() / "fuzz" / kind / "toolpath_file";
}

TEST(ToolpathFuzzRegressionTest, EveryFoundInputReadsToItsEnd) {
  int inputs = 0;
  for (const char* kind : {"regressions", "seeds"}) {
    const std::filesystem::path folder = FuzzFolder(kind);
    // A missing corpus folder is passed over, not failed; only when neither folder exists does
    // inputs stay 0 and the test skip at the end.
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      ++inputs;
      // Each input gets its own temporary folder, platform and workspace, so a message raised by
      // one file cannot be counted against the next.
      test::TempFolder work;
      test::ScriptedPlatform platform;
      Workspace ws(platform);
      ws.messages.SetFirstDefaults();
      ws.options.TemporaryDirectory = work.path().string() + "/";
      ToolpathReader reader(ws, entry.path().string());
      ToolpathRecord record;
      Point3 position;
      while (reader.Next(record)) {
        ASSERT_LE(record.valueCount, kMaximumRecordValues);
        if (IsStraightMove(record.code)) {
          // Values 2 to 4 of a straight move are its end x, y and z; keeping them as the tool
          // position matters because InterpretArc takes its start point from here, not from the
          // arc record.
          position = {record.Value(2), record.Value(3), record.Value(4)};
        } else if (const auto arc = InterpretArc(position, record)) {
          EXPECT_GT(arc->sweep, 0.0);
          EXPECT_LE(arc->sweep, 360.0);
          EXPECT_GE(arc->startAngle, 0.0);
          EXPECT_LT(arc->endAngle, 360.0);
          // The arc's end point becomes the next start, so a chain of arcs is checked from where
          // each one really begins.
          position = {arc->end.x, arc->end.y, arc->z};
        }
      }
      // Reading to the end means the byte position equals the file size; together with no message
      // box this shows that no input stops the reader early or makes it complain.
      EXPECT_EQ(reader.Position(), reader.Size());
      EXPECT_EQ(platform.Messages().size(), 0u);
    }
  }
  if (inputs == 0) GTEST_SKIP() << "no fuzz inputs for the toolpath reader";
}

}  // namespace
}  // namespace nvx
