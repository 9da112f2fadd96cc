// Every chain file input the fuzzer found interesting loads, writes back and reverses without harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "chains/ProfileReverse.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

// The fuzzer's seeds and the inputs it found live beside the fuzz target, two folders above
// the test data.
std::filesystem::path FuzzFolder(const char* kind) {
  return std::filesystem::path(NVX_TEST_DATA).parent_path().parent_path() / "fuzz" / kind / "chain_file";
}

TEST(ChainFuzzRegressionTest, EveryFoundInputLoadsSavesAndReverses) {
  std::vector<std::filesystem::path> inputs;
  for (const char* kind : {"regressions", "seeds"}) {
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(FuzzFolder(kind), missing)) inputs.push_back(entry.path());
  }
  ASSERT_FALSE(inputs.empty()) << "the seeds are part of the project";
  for (const std::filesystem::path& input : inputs) {
    SCOPED_TRACE(input.string());
    test::TempFolder work;
    test::ScriptedPlatform platform;
    Workspace ws(platform);
    ws.messages.SetFirstDefaults();
    ws.options.TemporaryDirectory = work.path().string() + "/";
    const std::string written = (work / "written.CB$").string();
    Profile profile;
    EXPECT_EQ(LoadProfile(ws, profile, input.string(), {.splitArcs = true, .taperStartAtZero = true}),
              ProfileLoadEnd::Complete);
    ASSERT_TRUE(SaveProfile(profile, written));
    Profile again;
    LoadProfile(ws, again, written, {});
    EXPECT_EQ(again.count, profile.count) << "the written form must read back segment for segment";
    ReverseProfile(profile);
    EXPECT_TRUE(SaveProfile(profile, written));
  }
}

}  // namespace
}  // namespace nvx
