// Reading the part a layout repeats: its extents, the records kept and dropped, the header and
// program number, tool changes that start a new section, and inputs that are damaged or long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "layout/LayoutPart.h"

namespace nvx {
namespace {

using test::TextRecord;

// Flattens records into the alternating code and value lines that LayoutPartReader reads, without
// any line ends.
std::vector<std::string> LinesOf(const std::vector<TextRecord>& records) {
  std::vector<std::string> lines;
  for (const TextRecord& r : records) {
    lines.push_back(r.code);
    lines.push_back(r.values);
  }
  return lines;
}

// The code of each record a section kept, in order, so a test can see which records were dropped.
std::vector<int> Codes(const LayoutSection& section) {
  std::vector<int> codes;
  for (const LayoutRecord& r : section.records) codes.push_back(r.code);
  return codes;
}

struct ExtentsCase {
  const char* name;
  std::vector<TextRecord> records;  // after the tool record
  LayoutExtents expected;
};

// Arcs about the origin of radius 10; the extents take the rapid's point, the arc's ends and
// every quadrant point the arc passes in its own direction.
const ExtentsCase kExtents[] = {
    {"full_circle_anticlockwise", {{"0", "0 10 0 0 0"}, {"3", "0 0 10 0 0 0 0 100"}}, {-10, -10, 10, 10}},
    {"full_circle_clockwise", {{"0", "0 10 0 0 0"}, {"2", "0 0 10 0 0 0 0 100"}}, {-10, -10, 10, 10}},
    {"quarter_anticlockwise", {{"0", "0 10 0 0 0"}, {"3", "0 0 0 10 0 0 0 100"}}, {0, 0, 10, 10}},
    {"quarter_clockwise", {{"0", "0 0 10 0 0"}, {"2", "0 0 10 0 0 0 0 100"}}, {0, 0, 10, 10}},
    // Clockwise from 0 to 90 degrees is the long way round: three quadrants.
    {"three_quarters_clockwise", {{"0", "0 10 0 0 0"}, {"2", "0 0 0 10 0 0 0 100"}}, {-10, -10, 10, 10}},
    {"half_over_the_top", {{"0", "0 10 0 0 0"}, {"3", "0 0 -10 0 0 0 0 100"}}, {-10, 0, 10, 10}},
    // Moves before the first rapid are not part of the part.
    {"cuts_before_the_first_rapid",
     {{"1", "0 500 500 0 100"}, {"3", "0 0 -400 0 -450 0 0 100"}, {"0", "0 0 0 0 0"}, {"1", "0 100 50 0 100"}},
     {0, 0, 100, 50}},
};

class LayoutExtentsTest : public ::testing::TestWithParam<ExtentsCase> {};

// The tool record goes first, so the header ends there and the case's moves are read as the
// section body. For example, three_quarters_clockwise runs from (10, 0) clockwise to (0, 10),
// passing the points at 270 and 180 degrees, so both minima reach -10. half_over_the_top runs
// anticlockwise from (10, 0) to (-10, 0) and passes only (0, 10), so miny stays 0.
TEST_P(LayoutExtentsTest, CoverTheMovesOfThePart) {
  std::vector<TextRecord> records{test::kToolRecord};
  records.insert(records.end(), GetParam().records.begin(), GetParam().records.end());
  const std::vector<std::string> lines = LinesOf(records);
  // A program number of 0 keeps the input's own number. AProgramNumberReplacesTheInputsOwn shows
  // that 42 replaces it.
  LayoutPartReader reader(lines, 0);
  LayoutExtents extents;
  reader.NextSection(extents);
  const LayoutExtents& e = GetParam().expected;
  EXPECT_NEAR(extents.minx, e.minx, 1e-12);
  EXPECT_NEAR(extents.miny, e.miny, 1e-12);
  EXPECT_NEAR(extents.maxx, e.maxx, 1e-12);
  EXPECT_NEAR(extents.maxy, e.maxy, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Moves, LayoutExtentsTest, ::testing::ValuesIn(kExtents),
                         [](const auto& info) { return std::string(info.param.name); });

// The header is exactly the tool record's two lines. After one section the reader is at its end
// because nothing follows End_C and Comp.Off.
TEST(LayoutPartTest, KeepsTheHeaderAndTheRecordsThatAreRepeated) {
  const std::vector<std::string> lines = LinesOf(test::RectanglePart());
  LayoutPartReader reader(lines, 0);
  LayoutExtents extents;
  const LayoutSection section = reader.NextSection(extents);
  EXPECT_EQ(section.header, (std::vector<std::string>{"10", test::kToolRecord.values}));
  // The kerf (11) and the lead-in centre (31) are not repeated.
  EXPECT_EQ(Codes(section), (std::vector<int>{0, 13, 1, 1, 1, 1, 13, 4}));
  EXPECT_FALSE(section.toolChangeFollows);
  EXPECT_TRUE(reader.AtEnd());
  // The second cut runs from where the first ended, (100, 0), to (100, 50).
  const LayoutRecord& cut = section.records[3];
  EXPECT_EQ(cut.n, (std::array<double, 8>{100, 0, 0, 100, 50, 0, 0, 100}));
}

// Of these records, 99, the unknown 57 and the closing 12 are left out of the records. The comment
// 15, the stop 8 and both 80 and 81 are kept.
TEST(LayoutPartTest, DropsCommentTextsAndTheRecordsOnlyGenerationNeeds) {
  const std::vector<std::string> lines = LinesOf({test::kToolRecord,
                                                  {"15", "holes first"},
                                                  {"0", "0 0 0 0 0"},
                                                  {"99", "LastFeed"},
                                                  {"1", "0 5 0 0 100"},
                                                  {"8", "Stop"},
                                                  {"80", ""},
                                                  {"81", "0  20   30 0 7"},
                                                  {"57", "an unknown record"},
                                                  {"12", "7 0"}});
  LayoutPartReader reader(lines, 0);
  LayoutExtents extents;
  const LayoutSection section = reader.NextSection(extents);
  EXPECT_EQ(Codes(section), (std::vector<int>{15, 0, 1, 8, 80, 81}));
  // The value line of an 81 is stored apart in kept with its runs of blanks folded, and the record
  // holds its index there, here 0.
  ASSERT_EQ(section.kept.size(), 1u);
  EXPECT_EQ(section.kept[0], "0 20 30 0 7");  // blanks folded
  EXPECT_EQ(section.records.back().kept, 0);
  // The values of the 12 record become the section's closing line rather than a record.
  EXPECT_EQ(section.closing, "7 0");
  // The 81 record's point is no part of the extents.
  EXPECT_EQ(extents.maxx, 5);
  EXPECT_EQ(extents.maxy, 0);
}

// Cuts before the first rapid are dropped, as the extents cases show, but a cut that follows an 81
// is kept without any rapid between them.
TEST(LayoutPartTest, ThePositioningOf81AllowsTheCutsAfterIt) {
  const std::vector<std::string> lines =
      LinesOf({test::kToolRecord, {"81", "0 20 30 0 7"}, {"1", "0 25 30 0 100"}, {"80", ""}});
  LayoutPartReader reader(lines, 0);
  LayoutExtents extents;
  const LayoutSection section = reader.NextSection(extents);
  EXPECT_EQ(Codes(section), (std::vector<int>{81, 1, 80}));
}

// All 201 records of code 81 are kept, but only the first 200 value lines are stored. The 201st
// record is left with the index -1.
TEST(LayoutPartTest, KeepsTwoHundred81LinesASection) {
  std::vector<TextRecord> records{test::kToolRecord};
  for (int n = 0; n < 201; ++n) records.push_back({"81", "0 " + std::to_string(n) + " 0 0"});
  const std::vector<std::string> lines = LinesOf(records);
  LayoutPartReader reader(lines, 0);
  LayoutExtents extents;
  const LayoutSection section = reader.NextSection(extents);
  ASSERT_EQ(section.records.size(), 201u);
  EXPECT_EQ(section.kept.size(), 200u);
  EXPECT_EQ(section.records[199].kept, 199);
  EXPECT_EQ(section.records[200].kept, -1);
}

// The 42 replaces the first value of both the tool line ("7 1 ..." becomes "42 1 ...") and the
// closing line ("7 0 1" becomes "42 0 1").
TEST(LayoutPartTest, AProgramNumberReplacesTheInputsOwn) {
  std::vector<TextRecord> records = test::RectanglePart();
  records.push_back({"12", "7 0 1"});
  const std::vector<std::string> lines = LinesOf(records);
  LayoutPartReader reader(lines, 42);
  LayoutExtents extents;
  const LayoutSection section = reader.NextSection(extents);
  EXPECT_EQ(section.header[1], "42 1 0 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100");
  EXPECT_EQ(section.closing, "42 0 1");
}

// A header is at most eight lines: up to the value line of the first tool record.
TEST(LayoutPartTest, TheHeaderEndsAfterTheToolRecordOrEightLines) {
  {
    const std::vector<std::string> lines =
        LinesOf({{"15", "plate 12"}, test::kToolRecord, {"0", "0 0 0 0 0"}});
    LayoutPartReader reader(lines, 0);
    LayoutExtents extents;
    const LayoutSection section = reader.NextSection(extents);
    EXPECT_EQ(section.header.size(), 4u);
    EXPECT_EQ(Codes(section), std::vector<int>{0});
  }
  {
    const std::vector<std::string> lines = LinesOf(
        {{"15", "a"}, {"15", "b"}, {"15", "c"}, {"15", "d"}, {"0", "0 1 2 0 0"}, test::kToolRecord});
    LayoutPartReader reader(lines, 0);
    LayoutExtents extents;
    const LayoutSection section = reader.NextSection(extents);
    EXPECT_EQ(section.header.size(), 8u);
    EXPECT_EQ(Codes(section), std::vector<int>{0});
  }
}

// A tool change: comment, 5, kerf, then the new tool record 14.
std::vector<TextRecord> ToolChange(const std::string& toolValues) {
  // These four records make eight header lines for the section that follows, as
  // AnotherToolStartsANewSection shows.
  return {{"15", "next tool"}, {"5", "2"}, {"11", "0 3 0 1 5"}, {"14", toolValues}};
}

// Besides keeping one section, the repeated tool's change records (15, 5, 11 and 14) are all
// dropped, so only the rapid to (200, 0) is added after Comp.Off.
TEST(LayoutPartTest, TheSameToolAgainIsNoChange) {
  std::vector<TextRecord> records = test::RectanglePart();
  // Program number, nozzle and position differ; the values that tell tools apart do not.
  for (const TextRecord& r : ToolChange("9 0 3 2 0 0 5 0 100 0 55 66 0 0 0 0 0 100")) records.push_back(r);
  records.push_back({"0", "0 200 0 0 0"});
  const std::vector<std::string> lines = LinesOf(records);
  LayoutPartReader reader(lines, 0);
  LayoutExtents extents;
  const LayoutSection section = reader.NextSection(extents);
  EXPECT_FALSE(section.toolChangeFollows);
  EXPECT_EQ(Codes(section), (std::vector<int>{0, 13, 1, 1, 1, 1, 13, 4, 0}));
}

// Only the feedrate differs, 250 against 100, and that is enough to end the first section before
// the change. The same extents object is passed to both calls, so maxx is 100 after the first
// section and grows to 220 after the second.
TEST(LayoutPartTest, AnotherToolStartsANewSection) {
  std::vector<TextRecord> records = test::RectanglePart();
  const std::vector<TextRecord> change = ToolChange("7 1 0 2 0 0 5 0 250 0 0 0 0 0 0 0 0 250");  // feedrate 250
  records.insert(records.end(), change.begin(), change.end());
  records.push_back({"0", "0 200 0 0 0"});
  records.push_back({"1", "0 220 0 0 250"});
  const std::vector<std::string> lines = LinesOf(records);
  LayoutPartReader reader(lines, 0);
  LayoutExtents extents;
  const LayoutSection first = reader.NextSection(extents);
  EXPECT_TRUE(first.toolChangeFollows);
  EXPECT_EQ(Codes(first), (std::vector<int>{0, 13, 1, 1, 1, 1, 13, 4}));
  EXPECT_EQ(extents.maxx, 100);

  const LayoutSection second = reader.NextSection(extents);
  EXPECT_FALSE(second.toolChangeFollows);
  EXPECT_EQ(second.header, (std::vector<std::string>{"15", "next tool", "5", "2", "11", "0 3 0 1 5", "14",
                                                     "7 1 0 2 0 0 5 0 250 0 0 0 0 0 0 0 0 250"}));
  EXPECT_EQ(Codes(second), (std::vector<int>{0, 1}));
  EXPECT_EQ(extents.minx, 0);  // the extents carry on over the sections
  EXPECT_EQ(extents.maxx, 220);
  EXPECT_TRUE(reader.AtEnd());
}

// The dangling "1" has no value line, so it is dropped and the reader reports itself truncated.
// All eight records of the rectangle before it remain.
TEST(LayoutPartTest, AFileEndingAfterACodeLineKeepsWhatCameBefore) {
  std::vector<std::string> lines = LinesOf(test::RectanglePart());
  lines.push_back("1");
  LayoutPartReader reader(lines, 0);
  LayoutExtents extents;
  const LayoutSection section = reader.NextSection(extents);
  EXPECT_TRUE(reader.Truncated());
  EXPECT_EQ(section.records.size(), 8u);
  EXPECT_TRUE(reader.AtEnd());
}

class LayoutInputTest : public test::LayoutTestBase {};

// CR LF, a lone LF and a lone CR each end a line, and CR LF counts as one ending rather than two.
// "\r\n\r\n" yields one empty line, and a last line with no ending is still kept.
TEST_F(LayoutInputTest, ReadsAnyLineEnds) {
  const std::string path = folder.Write("mixed.cnk", "10\r\n7 1\n0\r0 1 2 0 0\r\n\r\n1\n0 3 4 0 9").string();
  const LayoutInput input = ReadLayoutInput(path);
  ASSERT_EQ(input.status, LayoutInput::Status::Read);
  EXPECT_EQ(input.lines, (std::vector<std::string>{"10", "7 1", "0", "0 1 2 0 0", "", "1", "0 3 4 0 9"}));
}

// Exactly kMaximumLayoutLines lines are accepted. One more makes the input TooLong, and its lines
// are left empty rather than cut short.
TEST_F(LayoutInputTest, RefusesMoreLinesThanTheRecordStoreHolds) {
  std::string text;
  for (std::size_t n = 0; n < kMaximumLayoutLines; ++n) text += "0\r\n";
  EXPECT_EQ(ReadLayoutInput(folder.Write("full.cnk", text).string()).status, LayoutInput::Status::Read);
  text += "0\r\n";
  const LayoutInput input = ReadLayoutInput(folder.Write("over.cnk", text).string());
  EXPECT_EQ(input.status, LayoutInput::Status::TooLong);
  EXPECT_TRUE(input.lines.empty());
}

// A file that cannot be opened reports Unreadable along with a non-empty error text.
TEST_F(LayoutInputTest, AMissingFileIsUnreadable) {
  const LayoutInput input = ReadLayoutInput((folder / "missing.cnk").string());
  EXPECT_EQ(input.status, LayoutInput::Status::Unreadable);
  EXPECT_FALSE(input.error.empty());
}

}  // namespace
}  // namespace nvx
