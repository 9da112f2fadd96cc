// The layout window's picture of its input: what a toolpath file draws, in which colours, the
// read-out, the program number offered, and the files the preview refuses or cuts short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "core/Paths.h"
#include "layout/LayoutPreviewFile.h"

namespace nvx {
namespace {

using test::RecordingHost;
using test::TextRecord;

class LayoutPreviewFileTest : public test::LayoutTestBase {
 protected:
  // RecordingHost keeps what the preview hands it: each drawn item's kind, values and colour,
  // every read-out, and, through Of, the items of one kind. Google Test builds a new fixture for
  // each test, so nothing carries over between them.
  RecordingHost host;
};

// Blue (1) until a comment turns it red (4), blue again at the next tool record. The arc runs
// anticlockwise from (40, 20) to (40, 40) about (40, 30): it is drawn clockwise from its end
// (90 degrees) back to its start (270 degrees), the same arc.
TEST_F(LayoutPreviewFileTest, DrawsTheMovesInTheirColours) {
  // Of the eight records, only the rapid, the line, the arc and the 81 are drawn. The 81 appears
  // as a rapid to its point (5, 6). Records 11 and 14 and the comment add nothing to host.drawn.
  const std::string path = Write("part.cnk", {test::kToolRecord,
                                              {"11", "0 2 0 1 5"},
                                              {"0", "0 10 20 0 0"},
                                              {"1", "0 40 20 0 100"},
                                              {"15", "holes"},
                                              {"3", "0 0 40 40 40 30 0 100"},
                                              {"14", "7 1 0 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100"},
                                              {"81", "0 5 6 0 7"}});
  ASSERT_EQ(PreviewToolpath(ws, host, path, PreviewMode::Draw), PreviewStatus::Read);
  ASSERT_EQ(host.drawn.size(), 4u);
  EXPECT_EQ(host.drawn[0].kind, "rapid");
  // A rapid carries only its end point and z, taken from the second to fourth fields of "0 10 20 0
  // 0".
  EXPECT_EQ(host.drawn[0].values, (std::vector<double>{10, 20, 0}));
  EXPECT_EQ(host.drawn[0].colour, 1);
  EXPECT_EQ(host.drawn[1].kind, "line");
  // A line starts at the previous move's end (10, 20), then gives its own end (40, 20) and both z
  // values.
  EXPECT_EQ(host.drawn[1].values, (std::vector<double>{10, 20, 40, 20, 0, 0}));
  EXPECT_EQ(host.drawn[2].kind, "arc");
  // The centre (40, 30) lies 10 from both ends. The radius is carried as -10, with the sign that
  // goes with the clockwise drawing.
  EXPECT_EQ(host.drawn[2].values, (std::vector<double>{40, 30, 0, 90, 270, -10}));
  EXPECT_EQ(host.drawn[2].colour, 4);
  EXPECT_EQ(host.drawn[3].kind, "rapid");
  EXPECT_EQ(host.drawn[3].values, (std::vector<double>{5, 6, 0}));
  EXPECT_EQ(host.drawn[3].colour, 1);
  // Eight records: the read-out shows half of them.
  EXPECT_EQ(host.readOuts, std::vector<long long>{4});
}

TEST_F(LayoutPreviewFileTest, TheInputOffersItsProgramNumberUnlessTheOutputIsContinued) {
  const std::string path = Write("part.cnk", test::RectanglePart());
  // RectanglePart's input gives program number "7", which the preview copies into
  // ws.layout.programNumber.
  PreviewToolpath(ws, host, path, PreviewMode::Draw);
  EXPECT_EQ(ws.layout.programNumber, "7");
  ws.layout.programNumber = "900";
  ws.layout.continued = true;
  // With the output continued, the same preview leaves the typed "900" as it was.
  PreviewToolpath(ws, host, path, PreviewMode::Draw);
  EXPECT_EQ(ws.layout.programNumber, "900");
}

TEST_F(LayoutPreviewFileTest, MeasuringShowsTheReadOutAsItGoes) {
  std::vector<TextRecord> records;
  for (int n = 0; n < 100; ++n) records.push_back({"0", "0 " + std::to_string(n) + " 0 0 0"});
  const std::string path = Write("rapids.cnk", records);
  // The read-out shows half the records read. After 48 records it shows 24, after 96 it shows 48,
  // and at the end of 100 it shows 50. Events run only at the two read-outs taken part-way
  // through, not at the final one.
  PreviewToolpath(ws, host, path, PreviewMode::Measure);
  // After 48 and 96 records, and at the end.
  EXPECT_EQ(host.readOuts, (std::vector<long long>{24, 48, 50}));
  EXPECT_EQ(platform.processEventsCalls, 2);
}

TEST_F(LayoutPreviewFileTest, AShortcutFileIsRefused) {
  // A file that begins with these eight bytes is refused before anything is drawn, and one message
  // names the file.
  const std::string path = folder.Write("part.cnk", std::string("L\0\0\0\x01\x14\x02\0", 8)).string();
  EXPECT_EQ(PreviewToolpath(ws, host, path, PreviewMode::Measure), PreviewStatus::Refused);
  EXPECT_TRUE(host.drawn.empty());
  const std::vector<test::ShownEvent> shown = platform.Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "File [part.cnk]");
  EXPECT_EQ(shown[0].text, "Looks like a Windows Shortcut!");
  // RebuildPreview gives no size for a refused file.
  EXPECT_FALSE(RebuildPreview(ws, host, path).has_value());
}

TEST_F(LayoutPreviewFileTest, ShowsTheFirst8000RecordsOfALongerFile) {
  std::vector<TextRecord> records;
  for (int n = 0; n < 9000; ++n) records.push_back({"0", "0 " + std::to_string(n) + " 0 0 0"});
  const std::string path = Write("long.cnk", records);
  ASSERT_EQ(PreviewToolpath(ws, host, path, PreviewMode::Measure), PreviewStatus::Read);
  // 9000 rapids are in the file, but drawing stops at 8000. The last read-out, 4000, is half of
  // that.
  EXPECT_EQ(host.Of("rapid").size(), 8000u);
  EXPECT_EQ(host.readOuts.back(), 4000);
  const std::vector<test::ShownEvent> shown = platform.Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, kApplicationName);
  EXPECT_EQ(shown[0].text, "Maximum number of elements exceeded");
}

TEST_F(LayoutPreviewFileTest, ATruncatedFileDrawsWhatItHolds) {
  // The trailing "1" line is a record code with no values line after it. The preview still reports
  // Read and draws the rectangle's four cuts.
  const std::string path = folder.Write("cut.cnk", test::ToolpathText(test::RectanglePart()) + "1\r\n").string();
  ASSERT_EQ(PreviewToolpath(ws, host, path, PreviewMode::Draw), PreviewStatus::Read);
  EXPECT_EQ(host.Of("line").size(), 4u);
  EXPECT_EQ(platform.LastStatus(), "End of File reached unexpectedly");
}

// Measured at the starting scale, then fitted to what was drawn and drawn again.
TEST_F(LayoutPreviewFileTest, TheRebuiltPreviewIsFittedToThePart) {
  const std::string path = Write("part.cnk", {test::kToolRecord, {"0", "0 10 20 0 0"}, {"1", "0 110 70 0 100"}});
  // The size is the span of what was drawn: x from 10 to 110 gives 100, and y from 20 to 70 gives
  // 50.
  const std::optional<PreviewSize> size = RebuildPreview(ws, host, path);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->x, 100);
  EXPECT_EQ(size->y, 50);
  std::vector<std::string> kinds;
  for (const RecordingHost::Drawn& d : host.drawn) kinds.push_back(d.kind);
  // In the first pass the canvas is cleared before the fit. In the second pass the fit comes
  // first, then the clear, axes and moves.
  EXPECT_EQ(kinds, (std::vector<std::string>{"clear", "fit", "axes", "rapid", "line", "fit", "clear", "axes", "rapid",
                                             "line"}));
  EXPECT_EQ(host.drawn[1].values, (std::vector<double>{-1000, 1000, -700, 700}));
  EXPECT_EQ(host.drawn[5].values, (std::vector<double>{10, 110, 20, 70}));
}

TEST_F(LayoutPreviewFileTest, AFileWithoutMovesLeavesTheEmptyCanvas) {
  const std::string path = Write("empty.cnk", {test::kToolRecord});
  // With no moves the size is 0. No second fit is made, so the last fit keeps the starting scale
  // and the axes are the last thing drawn.
  const std::optional<PreviewSize> size = RebuildPreview(ws, host, path);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->x, 0);
  EXPECT_EQ(host.drawn.back().kind, "axes");
  EXPECT_EQ(host.Of("fit").back().values, (std::vector<double>{-1000, 1000, -700, 700}));
}

}  // namespace
}  // namespace nvx
