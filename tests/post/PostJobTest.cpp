// A whole post: machines found by name or path, the output written whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PostFixture.h"
#include "post/AtomicFile.h"
#include "post/MachineList.h"
#include "post/PostJob.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;
using test::Rec;

// Each test starts with the plain machine as posts/plain.post in its temporary folder and a
// toolpath with a rapid to (10, 5) and a cut to (20, 5) at feed 100.
class PostJobTest : public test::PostFixture {
 protected:
  PostJobTest() {
    folder.Write("posts/plain.post", test::kPlainMachine);
    toolpath = folder.Write("part.cnk", Rec(0, "0 10 5 0 0") + Rec(1, "0 20 5 0 100")).string();
  }
  std::string toolpath;
};

TEST_F(PostJobTest, MachinesAreTheProfilesOfThePostsFolderByName) {
  // An upper-case extension still counts, while a .txt file and a folder named "folder.post" do
  // not, which leaves three machines, sorted by name and named by their stem.
  folder.Write("posts/zeta.POST", test::kPlainMachine);
  folder.Write("posts/alpha.post", test::kPlainMachine);
  folder.Write("posts/notes.txt", "not a machine");
  fs::create_directories(folder / "posts" / "folder.post");
  const std::vector<MachineEntry> machines = ListMachines(ws);
  ASSERT_EQ(machines.size(), 3U);
  EXPECT_EQ(machines[0].name, "alpha");
  EXPECT_EQ(machines[1].name, "plain");
  EXPECT_EQ(machines[2].name, "zeta");
  EXPECT_EQ(machines[1].path, (folder / "posts" / "plain.post").string());
  // A name in any case, else a path to a profile file.
  EXPECT_EQ(ResolveMachine(ws, "PLAIN"), machines[1].path);
  const std::string elsewhere = folder.Write("mine/own.post", test::kPlainMachine).string();
  EXPECT_EQ(ResolveMachine(ws, elsewhere), elsewhere);
  // A name that is neither a listed machine nor an existing file resolves to the empty string.
  EXPECT_EQ(ResolveMachine(ws, "nowhere"), "");
}

TEST_F(PostJobTest, ThePostWritesTheProgramAndSaysWhatItHolds) {
  const std::string out = (folder / "part.ngc").string();
  const PostOutcome outcome = PostToolpathFile(ws, toolpath, "plain", out);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  // Five blocks, each ended by CRLF: rapid, torch on, half-second dwell, cut with its feed, torch
  // off.
  EXPECT_EQ(test::ReadFileBytes(out), "G0 X10.000 Y5.000\r\nM3\r\nG4 P0.500\r\nG1 X20.000 Y5.000 F100\r\nM5\r\n");
  EXPECT_EQ(outcome.summary.machine, "plain");
  EXPECT_EQ(outcome.summary.lines, 5);
  // Nothing is left beside the output.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
  // Counting exactly three entries shows that no temporary file stays behind in the folder after a
  // successful write.
  EXPECT_EQ(files, 3);  // posts/, part.cnk, part.ngc

  // Posting to text gives the same bytes as the written file without touching it, plus the two
  // moves of the toolpath.
  const PostedProgram shown = PostToolpathToText(ws, toolpath, "plain");
  EXPECT_TRUE(shown.outcome.ok);
  EXPECT_EQ(shown.gcode, test::ReadFileBytes(out));
  EXPECT_EQ(shown.moves.size(), 2U);
}

TEST_F(PostJobTest, AFailedPostLeavesTheOldOutputAsItWas) {
  const fs::path out = folder.Write("part.ngc", "old program");
  const fs::path broken = folder.Write("broken.cnk", Rec(0, "0 10 5 0 0") + "1\r\n");
  const PostOutcome truncated = PostToolpathFile(ws, broken.string(), "plain", out.string());
  EXPECT_FALSE(truncated.ok);
  EXPECT_EQ(truncated.error,
            broken.string() + ", line 3: the toolpath ends inside a record (a code line without its values)");
  EXPECT_EQ(test::ReadFileBytes(out), "old program");

  // The extra argument is an abort check; returning true stops the post, and the old output must
  // survive it.
  const PostOutcome aborted = PostToolpathFile(ws, toolpath, "plain", out.string(), [] { return true; });
  EXPECT_FALSE(aborted.ok);
  EXPECT_EQ(test::ReadFileBytes(out), "old program");

  const PostOutcome noMachine = PostToolpathFile(ws, toolpath, "lathe", out.string());
  EXPECT_EQ(noMachine.error, "no machine 'lathe': neither a profile in the posts folder nor a profile file");
  const PostOutcome noToolpath = PostToolpathFile(ws, (folder / "missing.cnk").string(), "plain", out.string());
  EXPECT_EQ(noToolpath.error, (folder / "missing.cnk").string() + ": cannot be read");
  folder.Write("posts/bad.post", "units = mm\nfeed = 3\n");
  const PostOutcome badMachine = PostToolpathFile(ws, toolpath, "bad", out.string());
  // A bad profile in the posts folder is named by its file name alone, not its full path.
  EXPECT_EQ(badMachine.error, "bad.post, line 2: unknown key 'feed'");
  EXPECT_EQ(test::ReadFileBytes(out), "old program");
}

// A folder no file can be made in: write permission taken away works for a user; root writes
// anyway, and gets /proc, where no file can ever be created.
fs::path UnwritableFolder(const test::TempFolder& folder) {
  const fs::path locked = folder / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // access() reports whether this process may write; for root it succeeds despite the mode, so
  // /proc is used instead.
  return ::access(locked.c_str(), W_OK) == 0 ? fs::path("/proc") : locked;
}

TEST_F(PostJobTest, AReadOnlyFolderOrFileIsRefusedAndNamed) {
  const fs::path locked = UnwritableFolder(folder);
  const PostOutcome outcome = PostToolpathFile(ws, toolpath, "plain", (locked / "part.ngc").string());
  // Write permission is given back before any check, so the folder is writable again whatever the
  // checks find.
  fs::permissions(folder / "locked", fs::perms::owner_all);
  EXPECT_FALSE(outcome.ok);
  // Only the prefix is compared, because the text after the colon comes from the system and can
  // vary.
  EXPECT_TRUE(outcome.error.starts_with("cannot write in " + locked.string() + ": ")) << outcome.error;

  const fs::path readOnly = folder.Write("kept.ngc", "kept");
  fs::permissions(readOnly, fs::perms::owner_read);
  const PostOutcome refused = PostToolpathFile(ws, toolpath, "plain", readOnly.string());
  EXPECT_EQ(refused.error, readOnly.string() + " is read-only");
  EXPECT_EQ(test::ReadFileBytes(readOnly), "kept");
}

// WriteFileAtomically returns an empty string on success and an error text otherwise.
TEST(AtomicFileTest, ReplacesTheFileWholeWithTheUsualPermissions) {
  test::TempFolder folder;
  const fs::path target = folder.Write("out.ngc", "old");
  ASSERT_EQ(WriteFileAtomically(target.string(), "new"), "");
  EXPECT_EQ(test::ReadFileBytes(target), "new");
  // umask can only be read by setting it, so it is set to 0 and then put back; with a mask of 022
  // the file is expected to be 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(target).permissions()), static_cast<mode_t>(0666 & ~mask));
  // A folder as the target is refused by name rather than overwritten.
  EXPECT_EQ(WriteFileAtomically(folder.path().string(), "x"), folder.path().string() + " is a folder");
}

}  // namespace
}  // namespace nvx
