// Writing toolpath records: number and value-line formats, the work file and its copy into
// the toolpath file, including copies that fail.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"
#include "toolpath/ToolpathCopy.h"
#include "toolpath/ToolpathReader.h"
#include "toolpath/ToolpathRecords.h"
#include "toolpath/ToolpathWorkFile.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;
using test::ShownEvent;
namespace rec = toolpath_record;

struct NumberCase {
  const char* name;
  double value;
  const char* written;
};

// Numbers are written as plain decimals with no exponent and at most 15 significant digits,
// rounded, with trailing zeros dropped. Negative zero, NaN and infinity are all written as "0".
const NumberCase kNumbers[] = {
    {"zero", 0.0, "0"},
    {"negative_zero", -0.0, "0"},
    {"whole", 100.0, "100"},
    {"negative_whole", -2.0, "-2"},
    {"negative_fraction", -1.5, "-1.5"},
    {"binary_noise_dropped", 0.1 + 0.2, "0.3"},
    {"third_to_15_digits", 1.0 / 3.0, "0.333333333333333"},
    {"two_thirds_rounded_up", 2.0 / 3.0, "0.666666666666667"},
    {"small_without_exponent", 1e-5, "0.00001"},
    {"negative_small", -2.5e-7, "-0.00000025"},
    {"small_with_many_digits", 0.000123456789012345678, "0.000123456789012346"},
    {"large_without_exponent", 1e20, "100000000000000000000"},
    // 16 digits: the 16th (6) rounds the 15th up, the point falls in the zeros.
    {"sixteen_digits_rounded", 1234567890123456.7, "1234567890123460"},
    // 16 nines round up into a new leading digit.
    {"rounding_carries", 99999.99999999999, "100000"},
    {"exact_binary_fraction", 1234567.125, "1234567.125"},
    {"not_a_number", std::numeric_limits<double>::quiet_NaN(), "0"},
    {"infinity", -std::numeric_limits<double>::infinity(), "0"},
};

class RecordNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(RecordNumberTest, WritesShortestPlainDecimal) {
  // The whole text is compared, so a trailing zero or a "-" on zero would fail it.
  EXPECT_EQ(FormatRecordNumber(GetParam().value), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Numbers, RecordNumberTest, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueLineBuildTest, JoinsValuesBySingleBlanksWithoutBlanksInside) {
  // Blanks inside a text value are removed, so the value stays one word: "a b" becomes "ab".
  // Values are joined by a single blank.
  EXPECT_EQ(BuildValueLine({"0", 1.5, -2, "a b", "Comp.Off"}), "0 1.5 -2 ab Comp.Off");
  EXPECT_EQ(BuildValueLine({" My part ", 7}), "Mypart 7");
  // A line end inside a text would split the record in two.
  EXPECT_EQ(BuildValueLine({"two\r\nlines"}), "twolines");
  // Nothing is left of an empty or all-blank value, not even its separator.
  EXPECT_EQ(BuildValueLine({"", 1, "  ", 2}), "1 2");
  EXPECT_EQ(BuildValueLine({}), "");
}

// A workspace whose temporary folder is a folder of the test's own.
class WorkFileTest : public ::testing::Test {
 protected:
  WorkFileTest() {
    ws.messages.SetFirstDefaults();
    ws.options.TemporaryDirectory = folder.path().string() + "/";
  }

  // Reads the work file named in the workspace's temporary folder, which WriteRun has just closed.
  std::string WorkBytes() const { return test::ReadFileBytes(ToolpathWorkFilePath(ws)); }

  // The records of one run: a tool record, then a rapid and a line per point.
  void WriteRun(int toolCode, const std::vector<Point2>& points) {
    ASSERT_TRUE(work.Start());
    // The tool record carries 18 values. The continued-copy test tells runs apart by this record's
    // code alone, so its values only need to be the same in every run.
    ASSERT_TRUE(work.WriteRecord(toolCode, {1, 1, 2.5, 3, 0, 0, 5, 0, 100, 1, 0, 0, 0, 0, 0, 0, 0, 100}));
    for (const Point2& p : points) {
      ASSERT_TRUE(work.WriteRecord(rec::kRapid, {"0", p.x, p.y, 0, "0"}));
      ASSERT_TRUE(work.WriteRecord(rec::kLine, {"0", p.x + 1, p.y, 0, 100}));
    }
    ASSERT_TRUE(work.Close());
  }

  std::vector<ShownEvent> Statuses() const {
    std::vector<ShownEvent> shown;
    for (const ShownEvent& e : platform.events)
      if (e.kind == ShownEvent::Kind::Status) shown.push_back(e);
    return shown;
  }

  void ExpectOneFailureBox() const {
    const auto boxes = platform.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Machining Error");
    // The text has to contain " File NOT saved" but may say more, for example a path, so only that
    // part is matched.
    EXPECT_NE(boxes[0].text.find(" File NOT saved"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].icon, Icon::Error);
  }

  // Names in the folder other than the work file: a leftover temporary file shows here.
  std::vector<std::string> OtherFiles(const fs::path& in) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(in))
      if (entry.path().filename() != "Geometry NVX-V3.ln$") names.push_back(entry.path().filename().string());
    return names;
  }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
  ToolpathWorkFile work{ws};
};

TEST_F(WorkFileTest, EveryStartRewritesTheWorkFile) {
  ASSERT_TRUE(work.Start());
  // The work file has a fixed name in TemporaryDirectory, so a second Start overwrites the first
  // run's file rather than adding a new one.
  EXPECT_EQ(fs::path(work.Path()).filename(), "Geometry NVX-V3.ln$");
  ASSERT_TRUE(work.WriteRecord(rec::kRapid, {"0", 3, 4, 0, "0"}));
  ASSERT_TRUE(work.Close());
  EXPECT_EQ(WorkBytes(), "0\r\n0 3 4 0 0\r\n");

  ASSERT_TRUE(work.Start());
  // kStartOfCut is written as the text "Start_C". A comment with no values still gets its own
  // empty value line, so a reader pairs its next code line correctly.
  ASSERT_TRUE(work.WriteRecord(rec::kChainMark, {kStartOfCut}));
  ASSERT_TRUE(work.WriteRecord(rec::kComment, {}));
  ASSERT_TRUE(work.Close());
  EXPECT_EQ(WorkBytes(), "13\r\nStart_C\r\n15\r\n\r\n");
  EXPECT_TRUE(platform.events.empty());
}

// A move is dropped when its written value line matches the last move written. Records that are
// not moves do not reset this. Arcs are always written: the full circle ends where the tool
// already is and still stays. 0.1 + 0.2 and 0.3 both write as "0.3", so they count as the same.
TEST_F(WorkFileTest, MoveToTheLastPositionWrittenIsDropped) {
  ASSERT_TRUE(work.Start());
  work.WriteRecord(rec::kLine, {"0", 10, 0, 0, 100});
  work.WriteRecord(rec::kLine, {"0", 10, 0, 0, 100});        // the same line again: dropped
  work.WriteRecord(rec::kChainMark, {kEndOfCut});              // not a move: position kept
  work.WriteRecord(rec::kRapid, {"0", 10, 0, 0, "0"});       // a rapid there is dropped too
  work.WriteRecord(rec::kLine, {"0", 10, 0, 0.5, 100});      // only z differs: written
  work.WriteRecord(rec::kAnticlockwiseArc, {"0", "0", 10, 0, 5, 0, 0.5, 100});  // full circle: kept
  work.WriteRecord(rec::kClockwiseArc, {"0", "0", 0, 0, 5, 0, 0.5, 100});       // half circle to (0, 0)
  work.WriteRecord(rec::kLine, {"0", 10, 0, 0.5, 100});      // the arc moved away: written
  work.WriteRecord(rec::kLine, {"0", 0.1 + 0.2, 0, 0, 100});
  work.WriteRecord(rec::kLine, {"0", 0.3, 0, 0, 100});       // the same once written: dropped
  ASSERT_TRUE(work.Close());
  EXPECT_EQ(WorkBytes(),
            "1\r\n0 10 0 0 100\r\n"
            "13\r\nEnd_C\r\n"
            "1\r\n0 10 0 0.5 100\r\n"
            "3\r\n0 0 10 0 5 0 0.5 100\r\n"
            "2\r\n0 0 0 0 5 0 0.5 100\r\n"
            "1\r\n0 10 0 0.5 100\r\n"
            "1\r\n0 0.3 0 0 100\r\n");
}

// After Start, LastMove is empty, so a move to the last point of the run before is written again
// and not dropped.
TEST_F(WorkFileTest, StartForgetsTheLastMoveOfTheRunBefore) {
  ASSERT_TRUE(work.Start());
  work.WriteRecord(rec::kRapid, {"0", 1, 1, 0, "0"});
  ASSERT_TRUE(work.LastMove().has_value());
  ASSERT_TRUE(work.Start());
  EXPECT_FALSE(work.LastMove().has_value());
  work.WriteRecord(rec::kRapid, {"0", 1, 1, 0, "0"});
  ASSERT_TRUE(work.Close());
  EXPECT_EQ(WorkBytes(), "0\r\n0 1 1 0 0\r\n");
}

// With no such folder, Start fails and WriteRecord then fails as well. Close still returns true,
// and the whole attempt shows just one failure box, not one per call.
TEST_F(WorkFileTest, WorkFileThatCannotBeCreatedIsReportedOnce) {
  ws.options.TemporaryDirectory = (folder / "missing").string() + "/";
  EXPECT_FALSE(work.Start());
  EXPECT_FALSE(work.WriteRecord(rec::kRapid, {"0", 1, 1, 0, "0"}));
  EXPECT_TRUE(work.Close());
  ExpectOneFailureBox();
}

// A new toolpath file is a byte-for-byte copy of the work file. Nothing else may be left in the
// folder, so any temporary file used for the copy is removed.
TEST_F(WorkFileTest, NewToolpathFileHoldsTheWorkFileRecords) {
  WriteRun(rec::kTool, {{0, 0}, {5, 5}});
  const fs::path target = folder / "out.cnk";
  ASSERT_TRUE(CopyWorkFile(ws, target.string(), false));
  EXPECT_EQ(test::ReadFileBytes(target), WorkBytes());
  EXPECT_EQ(OtherFiles(folder.path()), std::vector<std::string>{"out.cnk"});
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(WorkFileTest, CopyCountsEveryTenRecordsInTheMessageBar) {
  // 1 tool record and 12 pairs of moves: 25 records, counted at 10 and 20.
  std::vector<Point2> points;
  for (int i = 0; i < 12; ++i) points.push_back({10.0 * i, 0});
  WriteRun(rec::kTool, points);
  const fs::path target = folder / "job.cnk";
  ASSERT_TRUE(CopyWorkFile(ws, target.string(), false));
  // The status line shows the target path in capitals, so the expected text is built from the path
  // turned to upper case.
  std::string upper = target.string();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto shown = Statuses();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Processing File [" + upper + "] Line 10");
  EXPECT_EQ(shown[1].text, "Processing File [" + upper + "] Line 20");
}

// Continuing a file that does not exist yet creates it. Continuing one that does exist appends the
// new run's records after the old ones. The tool codes 10 and 14 in the result mark where each run
// begins.
TEST_F(WorkFileTest, ContinuedFileHoldsBothRunsEachWithItsToolRecord) {
  const fs::path target = folder / "out.cnk";
  WriteRun(rec::kTool, {{0, 0}});
  ASSERT_TRUE(CopyWorkFile(ws, target.string(), true));  // nothing to continue yet: created
  WriteRun(rec::kToolContinued, {{7, 8}});
  ASSERT_TRUE(CopyWorkFile(ws, target.string(), true));

  ToolpathReader reader(ws, target.string());
  ToolpathRecord record;
  std::vector<int> codes;
  std::vector<Point2> lines;
  while (reader.Next(record)) {
    codes.push_back(record.code);
    if (record.code == rec::kLine) lines.push_back({record.Value(2), record.Value(3)});
  }
  EXPECT_EQ(codes, (std::vector<int>{10, 0, 1, 14, 0, 1}));
  ASSERT_EQ(lines.size(), 2u);
  // Each line record goes one unit right of its rapid: the point (0, 0) gives a line at x 1, and
  // (7, 8) gives one at (8, 8).
  EXPECT_EQ(lines[0].x, 1);
  EXPECT_EQ(lines[1].x, 8);
  EXPECT_EQ(lines[1].y, 8);

  // A run that does not continue replaces both.
  WriteRun(rec::kTool, {{2, 2}});
  ASSERT_TRUE(CopyWorkFile(ws, target.string(), false));
  EXPECT_EQ(test::ReadFileBytes(target), WorkBytes());
  EXPECT_TRUE(platform.Messages().empty());
}

// The old file ends without a line end. The copy still starts the appended records on a new line,
// so "old job" stays the comment's text and the tool code is read as a code of its own.
TEST_F(WorkFileTest, ContinuedFileWithoutFinalLineEndKeepsRecordsApart) {
  const fs::path target = folder.Write("old.cnk", "15\r\nold job");
  WriteRun(rec::kToolContinued, {});
  ASSERT_TRUE(CopyWorkFile(ws, target.string(), true));
  ToolpathReader reader(ws, target.string());
  ToolpathRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.text, "old job");
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.code, rec::kToolContinued);
}

// A folder in the target's place cannot be replaced or appended to. Both modes must fail with one
// box each, leave the folder there and leave no temporary file beside it.
TEST_F(WorkFileTest, ReplacingAFolderFailsAndLeavesItAlone) {
  WriteRun(rec::kTool, {{0, 0}});
  const fs::path target = folder / "out.cnk";
  fs::create_directory(target);
  for (bool continued : {false, true}) {
    SCOPED_TRACE(continued);
    platform.events.clear();
    EXPECT_FALSE(CopyWorkFile(ws, target.string(), continued));
    ExpectOneFailureBox();
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(OtherFiles(folder.path()), std::vector<std::string>{"out.cnk"});
  }
}

TEST_F(WorkFileTest, ReadOnlyFolderKeepsTheOldFile) {
  // The superuser can write into a read-only folder, so the failure this test needs would not
  // happen.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  WriteRun(rec::kTool, {{0, 0}});
  const fs::path locked = folder / "locked";
  const fs::path target = locked / "out.cnk";
  fs::create_directory(locked);
  folder.Write("locked/out.cnk", "10\r\nold\r\n");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(CopyWorkFile(ws, target.string(), false));
  // Write permission is given back before any check that could end the test early, so the
  // temporary folder can still be deleted afterwards.
  fs::permissions(locked, fs::perms::owner_all);
  ExpectOneFailureBox();
  // The old file must be left byte for byte, so a failed replacement never touches the target it
  // would have overwritten.
  EXPECT_EQ(test::ReadFileBytes(target), "10\r\nold\r\n");
}

// Lowers the largest file this process may write, as a full disk would stop a write half way.
class FileSizeLimit {
 public:
  // Lowers only the soft limit for files this process writes, and keeps the old limit and the
  // SIGXFSZ handler so the destructor can put both back.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the test
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
  }
  // Copying is forbidden, so the limit and handler are put back exactly once.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = SIG_DFL;
};

TEST_F(WorkFileTest, WriteStoppedHalfWayLeavesTheOldRecordsExactly) {
  // About 60 KB of records against a limit of 4 KB.
  std::vector<Point2> points;
  for (int i = 0; i < 1500; ++i) points.push_back({1.5 * i, 2.25 * i});
  WriteRun(rec::kTool, points);
  const std::string old = "10\r\n1 1 2.5 3\r\n0\r\n0 1 2 0 0\r\n";
  for (bool continued : {false, true}) {
    SCOPED_TRACE(continued);
    platform.events.clear();
    const fs::path target = folder.Write("out.cnk", old);
    {
      // The limit lives only in this block, so it is lifted before the target is read back and
      // before the next pass writes its old file again.
      FileSizeLimit limit(4096);
      EXPECT_FALSE(CopyWorkFile(ws, target.string(), continued));
    }
    ExpectOneFailureBox();
    // The copy failed part way in both modes, yet the file still has exactly its old bytes, and no
    // partial temporary file is left beside it.
    EXPECT_EQ(test::ReadFileBytes(target), old);
    EXPECT_EQ(OtherFiles(folder.path()), std::vector<std::string>{"out.cnk"});
  }
}

TEST_F(WorkFileTest, MissingWorkFileIsReported) {
  // No run was written, so there is no work file to copy. The copy reports one failure and does
  // not create the target.
  EXPECT_FALSE(CopyWorkFile(ws, (folder / "out.cnk").string(), false));
  ExpectOneFailureBox();
  EXPECT_FALSE(fs::exists(folder / "out.cnk"));
}

}  // namespace
}  // namespace nvx
