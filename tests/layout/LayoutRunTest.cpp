// A whole layout run: the records written for a plate and a part, the marks between copies,
// sections at a change of tool, the preview, and every way a run can end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "core/Paths.h"
#include "layout/LayoutRun.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;
using test::TextRecord;

// The 100 x 50 rectangle from (0, 0) shifted so that its corner is at (x, y): the rapid, the
// cut between the chain marks, and compensation off without its text.
std::vector<TextRecord> RectangleAt(double x, double y) {
  const auto n = [](double v) { return FormatRecordNumber(v); };
  return {{"0", "0 " + n(x) + " " + n(y) + " 0 0"},
          {"13", "Start_C"},
          {"1", "0 " + n(x + 100) + " " + n(y) + " 0 100"},
          {"1", "0 " + n(x + 100) + " " + n(y + 50) + " 0 100"},
          {"1", "0 " + n(x) + " " + n(y + 50) + " 0 100"},
          {"1", "0 " + n(x) + " " + n(y) + " 0 100"},
          {"13", "End_C"},
          {"4", ""}};
}

std::vector<std::string> ValuesOfCode(const std::vector<TextRecord>& records, const std::string& code) {
  std::vector<std::string> values;
  for (const TextRecord& r : records)
    if (r.code == code) values.push_back(r.values);
  return values;
}

class LayoutRunTest : public test::LayoutTestBase {
 protected:
  LayoutRunTest() {
    input = Write("part.cnk", test::RectanglePart());
    output = (folder / "out.cnk").string();
    // The hand-worked plate: 2000 wide, 1000 long, 10 of scrap each side, no offsets.
    fields.plateWidth = "2000";
    fields.plateLength = "1000";
    fields.xScrap = "10";
    fields.yScrap = "10";
    fields.xOffset = "0";
    fields.yOffset = "0";
    ws.layers.CurrentColour = 1;
  }

  LayoutResult Run() { return RunLayout(ws, host, input, output, fields); }
  void Type(const char* nx, const char* ny) {
    host.keepProposed = false;
    host.typed = std::make_pair(std::string(nx), std::string(ny));
  }
  bool WorkFileLeft() const { return fs::exists(LayoutWorkFilePath(ws)); }

  test::RecordingHost host;
  std::string input, output;
  LayoutFields fields;
};

// Cells of 120 x 70: 16 fit across 2000 and 14 up 1000. Three by two are taken: row 1 runs
// left to right, row 2 back; the part's corner lands 10 inside each cell.
TEST_F(LayoutRunTest, ThreeByTwoCopiesInSerpentineOrder) {
  Type("3", "2");
  platform.answers = {Answer::Yes};
  const LayoutResult result = Run();
  ASSERT_EQ(result.end, LayoutEnd::Accepted);
  EXPECT_EQ(host.proposed, (std::vector<std::pair<int, int>>{{16, 14}}));
  EXPECT_EQ(result.cells.nx, 3);
  EXPECT_EQ(result.cells.ny, 2);
  EXPECT_EQ(result.copies, 6);
  EXPECT_EQ(result.sections, 1);

  std::vector<TextRecord> expected = {test::kToolRecord, {"62", "3 2"}};
  const auto add = [&expected](const std::vector<TextRecord>& records) {
    expected.insert(expected.end(), records.begin(), records.end());
  };
  add(RectangleAt(10, 10));
  // Each later copy: record 61 with the count of 61s, where its rapid goes, the counts, and the
  // step from where the previous copy ended (its last cut back to its corner); then 60.
  const std::vector<std::pair<std::string, std::pair<double, double>>> later = {
      {"1 130 10 0 3 2 120 0", {130, 10}},  {"2 250 10 0 3 2 120 0", {250, 10}},
      {"3 250 80 0 3 2 0 70", {250, 80}},   {"4 130 80 0 3 2 -120 0", {130, 80}},
      {"5 10 80 0 3 2 -120 0", {10, 80}}};
  for (const auto& [copyStart, corner] : later) {
    expected.push_back({"61", copyStart});
    add(RectangleAt(corner.first, corner.second));
    expected.push_back({"60", ""});
  }
  expected.push_back({"12", ""});
  EXPECT_EQ(Read(output), expected);

  const std::vector<test::ShownEvent> asked = platform.Messages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Start Machining");
  EXPECT_EQ(asked[0].text, "Accept Toolpath");
  EXPECT_EQ(asked[0].buttons, Buttons::YesNo);
  EXPECT_FALSE(WorkFileLeft());
  EXPECT_EQ(platform.LastStatus(), "");
  // Events ran before every copy.
  EXPECT_EQ(platform.processEventsCalls, 6);
}

TEST_F(LayoutRunTest, AnAcceptedLayoutBecomesTheToolpathToContinue) {
  platform.answers = {Answer::Yes};
  fields.xScrap = "5*2";  // kept as typed
  struct : test::RecordingHost {
    double Evaluate(const std::string& text) override { return text == "5*2" ? 10 : LayoutHost::Evaluate(text); }
  } expressions;
  expressions.keepProposed = false;
  expressions.typed = std::make_pair(std::string("1"), std::string("1"));
  ASSERT_EQ(RunLayout(ws, expressions, input, output, fields).end, LayoutEnd::Accepted);
  EXPECT_EQ(ws.toolpathFile.Path(), output);
  EXPECT_TRUE(ws.toolpathFile.continued);
  EXPECT_TRUE(ws.layout.continued);
  EXPECT_EQ(GetUserSetting(ws, "Plate", "XScrap"), "5*2");
  EXPECT_EQ(GetUserSetting(ws, "Plate", "YScrap"), "10");
}

TEST_F(LayoutRunTest, OneCellHasNoMarksBetweenCopies) {
  fields.plateWidth = "120";
  fields.plateLength = "70";
  platform.answers = {Answer::Yes};
  ASSERT_EQ(Run().end, LayoutEnd::Accepted);
  EXPECT_EQ(host.proposed, (std::vector<std::pair<int, int>>{{1, 1}}));
  std::vector<TextRecord> expected = {test::kToolRecord, {"62", "1 1"}};
  const std::vector<TextRecord> copy = RectangleAt(10, 10);
  expected.insert(expected.end(), copy.begin(), copy.end());
  expected.push_back({"12", ""});
  EXPECT_EQ(Read(output), expected);
}

// Proposed 0 (an empty field), confirmed as it is: one copy.
TEST_F(LayoutRunTest, APartLargerThanThePlateGetsOneCell) {
  fields.plateWidth = "50";
  fields.plateLength = "60";
  platform.answers = {Answer::Yes};
  const LayoutResult result = Run();
  ASSERT_EQ(result.end, LayoutEnd::Accepted);
  EXPECT_EQ(host.proposed, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(result.copies, 1);
  EXPECT_EQ(ValuesOfCode(Read(output), "62"), std::vector<std::string>{"1 1"});
}

TEST_F(LayoutRunTest, ZeroScrapPutsCopiesSideBySide) {
  fields.plateWidth = "200";
  fields.plateLength = "50";
  fields.xScrap = "0";
  fields.yScrap = "0";
  platform.answers = {Answer::Yes};
  ASSERT_EQ(Run().end, LayoutEnd::Accepted);
  const std::vector<TextRecord> records = Read(output);
  EXPECT_EQ(ValuesOfCode(records, "62"), std::vector<std::string>{"2 1"});
  EXPECT_EQ(ValuesOfCode(records, "0"), (std::vector<std::string>{"0 0 0 0 0", "0 100 0 0 0"}));
  EXPECT_EQ(ValuesOfCode(records, "61"), std::vector<std::string>{"1 100 0 0 2 1 100 0"});
}

// The plate in colour 10, the three by two cells in use in colour 13, then each copy's four cuts
// in the current colour.
TEST_F(LayoutRunTest, ThePreviewShowsThePlateTheCellsAndEveryCopy) {
  Type("3", "2");
  platform.answers = {Answer::Yes};
  ws.layers.CurrentColour = 1;
  ASSERT_EQ(Run().end, LayoutEnd::Accepted);
  ASSERT_GE(host.drawn.size(), 10u);
  EXPECT_EQ(host.drawn[0].kind, "clear");
  EXPECT_EQ(host.drawn[1].kind, "fit");
  EXPECT_EQ(host.drawn[1].values, (std::vector<double>{0, 2000, 0, 1000}));
  const std::vector<test::RecordingHost::Drawn> lines = host.Of("line");
  ASSERT_EQ(lines.size(), 4u + 4u + 6u * 4u);
  EXPECT_EQ(lines[0].values, (std::vector<double>{0, 0, 2000, 0, 0, 0}));
  EXPECT_EQ(lines[2].values, (std::vector<double>{2000, 1000, 0, 1000, 0, 0}));
  EXPECT_EQ(lines[0].colour, 10);
  EXPECT_EQ(lines[5].values, (std::vector<double>{360, 0, 360, 140, 0, 0}));
  EXPECT_EQ(lines[5].colour, 13);
  // The first cut of the fourth copy (row 2, right-hand cell): (250, 80) to (350, 80).
  EXPECT_EQ(lines[8 + 12].values, (std::vector<double>{250, 80, 350, 80, 0, 0}));
  EXPECT_EQ(lines[8 + 12].colour, 1);
  // Plain rapids are not marked.
  EXPECT_TRUE(host.Of("rapid").empty());
}

// A half circle below the line from (0, 0) to (100, 0): the part spans y from -50 to 0, so it
// moves up by 60 (50 to its bottom, 10 of scrap); the arc's end comes from its centre.
TEST_F(LayoutRunTest, ArcsAreWrittenFromTheirCentreAndEndAngle) {
  input = Write("arc.cnk", {test::kToolRecord, {"0", "0 0 0 0 0"}, {"3", "0 0 100 0 50 0 0 80"}});
  fields.plateWidth = "120";
  fields.plateLength = "70";
  platform.answers = {Answer::Yes};
  ASSERT_EQ(Run().end, LayoutEnd::Accepted);
  EXPECT_EQ(ValuesOfCode(Read(output), "3"), std::vector<std::string>{"0 0 110 60 60 60 0 80"});
  const std::vector<test::RecordingHost::Drawn> arcs = host.Of("arc");
  ASSERT_EQ(arcs.size(), 1u);
  // Anticlockwise from 180 to 360 degrees about (60, 60).
  EXPECT_EQ(arcs[0].values, (std::vector<double>{60, 60, 0, 180, 360, 50}));
}

TEST_F(LayoutRunTest, CommentsLoseTheirTextAndGenerationRecordsStayOut) {
  input = Write("comment.cnk", {test::kToolRecord,
                                {"0", "0 0 0 0 0"},
                                {"15", "inner holes"},
                                {"99", "LastFeed"},
                                {"8", "Stop"},
                                {"1", "0 100 50 0 100"},
                                {"12", "7 3"}});
  fields.plateWidth = "120";
  fields.plateLength = "70";
  fields.programNumber = "42";
  platform.answers = {Answer::Yes};
  ASSERT_EQ(Run().end, LayoutEnd::Accepted);
  EXPECT_EQ(Read(output), (std::vector<TextRecord>{{"10", "42 1 0 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100"},
                                                   {"62", "1 1"},
                                                   {"0", "0 10 10 0 0"},
                                                   {"15", ""},
                                                   {"8", "Stop"},
                                                   {"1", "0 110 60 0 100"},
                                                   {"12", "42 3"}}));
}

// An 81 record positions other operations: its point moves into the cell (written with at
// least one decimal) and is marked, as is the rapid after it; a part that starts with it has
// no record 61, one that starts with 80 does.
TEST_F(LayoutRunTest, PositioningRecordsMoveWithTheirCopy) {
  const std::vector<TextRecord> part = {{"81", "0 20 30 0 7"},
                                        {"0", "0 20 30 0 0"},
                                        {"1", "0 120 30 0 100"},
                                        {"1", "0 120 80 0 100"},
                                        {"80", ""}};
  std::vector<TextRecord> records{test::kToolRecord};
  records.insert(records.end(), part.begin(), part.end());
  input = Write("positions.cnk", records);
  fields.plateWidth = "240";
  fields.plateLength = "70";
  platform.answers = {Answer::Yes};
  ASSERT_EQ(Run().end, LayoutEnd::Accepted);
  // The part spans (20, 30) to (120, 80): points move by -10 and -20 into the first cell.
  std::vector<TextRecord> written = Read(output);
  EXPECT_EQ(ValuesOfCode(written, "81"), (std::vector<std::string>{"0 10.0 10.0 0 7", "0 130.0 10.0 0 7"}));
  EXPECT_TRUE(ValuesOfCode(written, "61").empty());
  EXPECT_EQ(ValuesOfCode(written, "60").size(), 1u);
  EXPECT_EQ(host.Of("rapid").size(), 4u);  // per copy the 81 and the rapid after it

  records.insert(records.begin() + 1, {"80", ""});
  input = Write("positions80.cnk", records);
  ws.layout.continued = false;
  platform.answers = {Answer::Yes};
  ASSERT_EQ(Run().end, LayoutEnd::Accepted);
  written = Read(output);
  // The second copy's 81 goes to (130, 10); the first copy ended at (110, 60).
  EXPECT_EQ(ValuesOfCode(written, "61"), std::vector<std::string>{"1 130 10 0 2 1 20 -50"});
}

// At a change of tool the copies start again from the first cell; the count of 61 records and
// the chain marks run on, the last end point starts again from (0, 0).
TEST_F(LayoutRunTest, ANewToolWritesASecondSection) {
  std::vector<TextRecord> records = test::RectanglePart();
  const std::vector<TextRecord> more = {{"15", "next tool"},
                                        {"5", "2"},
                                        {"11", "0 3 0 1 5"},
                                        {"14", "7 1 0 2 0 0 5 0 250 0 0 0 0 0 0 0 0 250"},
                                        {"0", "0 200 0 0 0"},
                                        {"1", "0 220 0 0 250"}};
  records.insert(records.end(), more.begin(), more.end());
  input = Write("tools.cnk", records);
  fields.plateWidth = "240";
  fields.plateLength = "70";
  platform.answers = {Answer::Yes};
  const LayoutResult result = Run();
  ASSERT_EQ(result.end, LayoutEnd::Accepted);
  EXPECT_EQ(result.sections, 2);
  EXPECT_EQ(result.copies, 4);
  EXPECT_EQ(host.proposed.size(), 1u);  // asked once

  const std::vector<TextRecord> written = Read(output);
  EXPECT_EQ(ValuesOfCode(written, "62"), (std::vector<std::string>{"2 1", "2 1"}));
  EXPECT_EQ(ValuesOfCode(written, "12"), (std::vector<std::string>{"", ""}));
  // Section 2's first rapid (200, 0) lands at (210, 10), stepped from (0, 0); its second copy's
  // at (330, 10), stepped from the end of the cut before it, (230, 10).
  EXPECT_EQ(ValuesOfCode(written, "61"),
            (std::vector<std::string>{"1 130 10 0 2 1 120 0", "2 210 10 0 2 1 210 10", "3 330 10 0 2 1 100 0"}));
  EXPECT_EQ(ValuesOfCode(written, "60").size(), 3u);
  // The second section's header follows the first section's closing record.
  const auto closing = std::find(written.begin(), written.end(), TextRecord{"12", ""});
  ASSERT_NE(closing, written.end());
  EXPECT_EQ(*(closing + 1), (TextRecord{"15", "next tool"}));
}

TEST_F(LayoutRunTest, CancelWritesNothing) {
  host.keepProposed = false;  // Cancel
  const LayoutResult result = Run();
  EXPECT_EQ(result.end, LayoutEnd::Cancelled);
  EXPECT_FALSE(fs::exists(output));
  EXPECT_FALSE(WorkFileLeft());
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(LayoutRunTest, EscapeBetweenCopiesStopsTheRun) {
  Type("3", "2");
  int lines = 0;
  // Escape arrives while the second copy is drawn (after the plate's and the cells' outlines).
  host.onLine = [&] {
    if (++lines == 8 + 4 + 2) ws.AbortFlag = -1;
  };
  const LayoutResult result = Run();
  EXPECT_EQ(result.end, LayoutEnd::Aborted);
  EXPECT_EQ(lines, 8 + 4 + 4);  // the copy under way is finished, no other begins
  EXPECT_FALSE(fs::exists(output));
  EXPECT_FALSE(WorkFileLeft());
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(LayoutRunTest, AbortWhileTheCountsAreShownWritesNothing) {
  struct : test::RecordingHost {
    Workspace* ws = nullptr;
    std::optional<std::pair<std::string, std::string>> ConfirmCounts(int, int) override {
      ws->AbortFlag = -1;
      return std::nullopt;
    }
  } escaping;
  escaping.ws = &ws;
  EXPECT_EQ(RunLayout(ws, escaping, input, output, fields).end, LayoutEnd::Aborted);
  EXPECT_FALSE(fs::exists(output));
}

TEST_F(LayoutRunTest, ARejectedLayoutLeavesTheOutputAsItWas) {
  folder.Write("out.cnk", "old\r\n");
  ws.toolpathFile.baseName = "earlier";
  platform.answers = {Answer::No};
  EXPECT_EQ(Run().end, LayoutEnd::Rejected);
  EXPECT_EQ(test::ReadFileBytes(output), "old\r\n");
  EXPECT_EQ(ws.toolpathFile.baseName, "earlier");
  EXPECT_FALSE(ws.layout.continued);
  EXPECT_EQ(GetUserSetting(ws, "Plate", "XScrap"), "");
  EXPECT_FALSE(WorkFileLeft());
}

TEST_F(LayoutRunTest, AContinuedOutputGetsTheLayoutAfterItsRecords) {
  fields.plateWidth = "120";
  fields.plateLength = "70";
  folder.Write("out.cnk", "10\r\n7 1\r\n0\r\n0 1 1 0 0");  // the last line without its end
  ws.layout.continued = true;
  platform.answers = {Answer::Yes};
  ASSERT_EQ(Run().end, LayoutEnd::Accepted);
  EXPECT_EQ(platform.Messages()[0].title, "Continued Machining");
  const std::vector<TextRecord> written = Read(output);
  ASSERT_GE(written.size(), 4u);
  EXPECT_EQ(written[0], (TextRecord{"10", "7 1"}));
  EXPECT_EQ(written[1], (TextRecord{"0", "0 1 1 0 0"}));
  EXPECT_EQ(written[2], test::kToolRecord);
  EXPECT_EQ(written[3], (TextRecord{"62", "1 1"}));
  EXPECT_EQ(written.back(), (TextRecord{"12", ""}));
}

TEST_F(LayoutRunTest, AToolpathOf9000RecordsIsRefused) {
  std::vector<TextRecord> records{test::kToolRecord};
  for (int n = 1; n < 9000; ++n) records.push_back({"1", "0 " + std::to_string(n % 100) + " 0 0 100"});
  input = Write("long.cnk", records);
  EXPECT_EQ(Run().end, LayoutEnd::Failed);
  const std::vector<test::ShownEvent> shown = platform.Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, kApplicationName);
  EXPECT_EQ(shown[0].text, "Maximum number of elements exceeded");
  EXPECT_EQ(shown[0].icon, Icon::Information);
  EXPECT_TRUE(host.proposed.empty());
  EXPECT_FALSE(fs::exists(output));
}

TEST_F(LayoutRunTest, ATruncatedToolpathIsLaidOutAsFarAsItGoes) {
  folder.Write("part.cnk", test::ToolpathText(test::RectanglePart()) + "1\r\n");
  fields.plateWidth = "120";
  fields.plateLength = "70";
  platform.answers = {Answer::Yes};
  const LayoutResult result = Run();
  ASSERT_EQ(result.end, LayoutEnd::Accepted);
  EXPECT_TRUE(result.truncated);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(platform.LastStatus(), "End of File reached unexpectedly");
  EXPECT_EQ(ValuesOfCode(Read(output), "1").size(), 4u);
}

TEST_F(LayoutRunTest, AMissingInputIsTold) {
  input = (folder / "gone.cnk").string();
  EXPECT_EQ(Run().end, LayoutEnd::Failed);
  const std::vector<test::ShownEvent> shown = platform.Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "NestError");
  EXPECT_EQ(shown[0].icon, Icon::Error);
  EXPECT_NE(shown[0].text.find("gone.cnk"), std::string::npos);
}

TEST_F(LayoutRunTest, AnOutputThatCannotBeWrittenIsTold) {
  output = (folder / "no such folder" / "out.cnk").string();
  platform.answers = {Answer::Yes};
  EXPECT_EQ(Run().end, LayoutEnd::Failed);
  EXPECT_EQ(platform.Messages().back().title, "Machining Error");
  EXPECT_FALSE(ws.layout.continued);
  EXPECT_FALSE(WorkFileLeft());
}

}  // namespace
}  // namespace nvx
