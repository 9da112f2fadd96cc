// Reading toolpath files back: values and codes, line ends, damaged and hostile files, and
// what an arc record describes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"
#include "toolpath/ToolpathArc.h"
#include "toolpath/ToolpathCopy.h"
#include "toolpath/ToolpathReader.h"
#include "toolpath/ToolpathRecords.h"
#include "toolpath/ToolpathWorkFile.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::ShownEvent;
namespace rec = toolpath_record;

class ToolpathReaderTest : public ::testing::Test {
 protected:
  ToolpathReaderTest() {
    ws.messages.SetFirstDefaults();
    ws.options.TemporaryDirectory = folder.path().string() + "/";
  }

  // Writes the bytes as a file and reads every record. It also checks that the reader consumed the
  // whole file and that one more Next after the end still returns false.
  std::vector<ToolpathRecord> ReadAll(const std::string& bytes) {
    const fs::path file = folder.Write("in.cnk", bytes);
    ToolpathReader reader(ws, file.string());
    EXPECT_TRUE(reader.IsOpen());
    std::vector<ToolpathRecord> records;
    ToolpathRecord record;
    while (reader.Next(record)) records.push_back(record);
    EXPECT_EQ(reader.Position(), reader.Size());
    EXPECT_FALSE(reader.Next(record));
    return records;
  }

  static std::vector<int> Codes(const std::vector<ToolpathRecord>& records) {
    std::vector<int> codes;
    for (const ToolpathRecord& r : records) codes.push_back(r.code);
    return codes;
  }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

TEST_F(ToolpathReaderTest, OneRapidAndOneLineReadBackAsWritten) {
  ToolpathWorkFile work(ws);
  ASSERT_TRUE(work.Start());
  // Text and number values are mixed in one call; both "0" texts come out as plain 0, so the value
  // line is "0 3 4 0 0".
  work.WriteRecord(rec::kRapid, {"0", 3, 4, 0, "0"});
  work.WriteRecord(rec::kLine, {"0", 13, -4.25, 0.5, 100});
  ASSERT_TRUE(work.Close());
  const fs::path target = folder / "out.cnk";
  ASSERT_TRUE(CopyWorkFile(ws, target.string(), false));

  ToolpathReader reader(ws, target.string());
  ToolpathRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.code, rec::kRapid);
  EXPECT_EQ(record.valueCount, 5);
  // Value is counted from 1: Value(2) is the second number on the line, the x of the move.
  EXPECT_EQ(record.Value(2), 3);
  EXPECT_EQ(record.Value(3), 4);
  EXPECT_EQ(record.Value(4), 0);
  // After the first record the position is the byte count of its two lines with their CRLFs: 3 for
  // "0\r\n" plus 11 for "0 3 4 0 0\r\n", 14 in all.
  EXPECT_EQ(reader.Position(), "0\r\n0 3 4 0 0\r\n"s.size());
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(record.code, rec::kLine);
  EXPECT_EQ(record.Value(2), 13);
  EXPECT_EQ(record.Value(3), -4.25);
  EXPECT_EQ(record.Value(4), 0.5);
  EXPECT_EQ(record.Value(5), 100);
  EXPECT_FALSE(reader.Next(record));
  EXPECT_TRUE(platform.events.empty());
}

struct ValueLineCase {
  const char* name;
  const char* line;
  int count;
  std::vector<double> values;
};

// Values are split on blanks only. A word reads as the number it starts with, or 0 if it starts
// with none. A number too large for a double reads as 0. Only the first 18 values are kept. The
// count is the number of words kept, text words included.
const ValueLineCase kValueLines[] = {
    {"plain", "0 12.5 -3 0 100", 5, {0, 12.5, -3, 0, 100}},
    {"blanks_around_and_doubled", "  0  7   8 ", 3, {0, 7, 8}},
    {"text_reads_as_zero", "Start_C", 1, {0}},
    {"leading_number_of_a_text", "5mm x 2", 3, {5, 0, 2}},
    {"exponents", "1e3 -2.5E-1", 2, {1000, -0.25}},
    {"overflow_reads_as_zero", "1e999 7", 2, {0, 7}},
    {"tab_is_part_of_a_value", "1\t2 3", 2, {1, 3}},
    {"empty", "", 0, {}},
    {"only_18_values_used", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", 18,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
};

class ValueLineTest : public ::testing::TestWithParam<ValueLineCase> {};

TEST_P(ValueLineTest, ReadsBlankSeparatedNumbers) {
  std::array<double, kMaximumRecordValues> values{};
  values.fill(99);  // whatever was there before must not show through
  const ValueLineCase& c = GetParam();
  EXPECT_EQ(ParseValueLine(c.line, values), c.count);
  for (int k = 0; k < kMaximumRecordValues; ++k) {
    // Slots past the parsed values must be 0, not the 99 filled in before, so ParseValueLine
    // clears the whole array.
    const double expected = k < static_cast<int>(c.values.size()) ? c.values[static_cast<std::size_t>(k)] : 0.0;
    EXPECT_EQ(values[static_cast<std::size_t>(k)], expected) << "value " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, ValueLineTest, ::testing::ValuesIn(kValueLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordCodeTest, CodeIsTheWholeNumberOfTheLine) {
  // The code is the line's leading number cut toward zero ("3.9" gives 3). A line without a number
  // gives 0. Numbers outside int are clamped, so "1e10" gives INT_MAX.
  const std::vector<std::pair<std::string, int>> cases = {
      {"10", 10}, {" 14 ", 14}, {"3.9", 3}, {"-1", -1}, {"99 extra", 99},
      {"Stop", 0}, {"1e10", INT_MAX}, {"-1e10", INT_MIN},
  };
  for (const auto& [line, code] : cases) EXPECT_EQ(ParseRecordCode(line), code) << line;
}

TEST_F(ToolpathReaderTest, AnyLineEndSeparatesRecords) {
  // CRLF, LF alone and CR alone each end a line. With CRLF the CR and LF are taken as one end, not
  // as an empty line in between.
  for (const std::string& end : {"\r\n"s, "\n"s, "\r"s}) {
    SCOPED_TRACE(testing::PrintToString(end));
    const auto records = ReadAll("13" + end + "Start_C" + end + "1" + end + "0 1 2 3 100" + end);
    ASSERT_EQ(Codes(records), (std::vector<int>{13, 1}));
    EXPECT_EQ(records[0].text, "Start_C");
    EXPECT_EQ(records[1].Value(4), 3);
  }
  EXPECT_TRUE(platform.events.empty());
}

TEST_F(ToolpathReaderTest, EndAfterCodeLineBeepsAndGivesTruncatedRecord) {
  // Code 10 has its value line, but the second code line "1" has none. That record comes back with
  // code kTruncated and no values instead of code 1, and it costs exactly one beep and one status
  // line but no message box.
  const auto records = ReadAll("10\r\n1 0 5\r\n1\r\n");
  ASSERT_EQ(Codes(records), (std::vector<int>{10, rec::kTruncated}));
  EXPECT_FALSE(records[0].truncated);
  EXPECT_TRUE(records[1].truncated);
  EXPECT_EQ(records[1].valueCount, 0);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(platform.LastStatus(), "End of File reached unexpectedly");
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(ToolpathReaderTest, EndsThatAreNotTruncations) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int> codes;
  };
  // Only a code line with no value line after it counts as truncated. A final line without a line
  // end still counts as read, an empty value line is a real one, and blank lines where a code is
  // expected are passed over.
  const Case cases[] = {
      {"empty_file", "", {}},
      {"last_line_without_line_end", "0\r\n0 1 2 3 0", {0}},
      {"empty_value_line_at_the_end", "4\r\n\r\n", {4}},
      {"blank_lines_after_the_last_record", "0\r\n0 1 2 3 0\r\n\r\n  \r\n", {0}},
      {"blank_line_between_records", "0\r\n0 1 2 3 0\r\n\r\n1\r\n0 4 5 6 1\r\n", {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Codes(ReadAll(c.bytes)), c.codes);
  }
  EXPECT_TRUE(platform.events.empty());
}

TEST_F(ToolpathReaderTest, EmptyValueLineBelongsToItsRecord) {
  // Right after a code line, a blank line is taken as that record's value line, with 0 values. It
  // is not skipped as it would be between records, so the next code line "0" is not pulled forward
  // as values.
  const auto records = ReadAll("4\r\n\r\n0\r\n0 1 2 3 0\r\n");
  ASSERT_EQ(Codes(records), (std::vector<int>{4, 0}));
  EXPECT_EQ(records[0].valueCount, 0);
  EXPECT_EQ(records[1].Value(2), 1);
}

TEST_F(ToolpathReaderTest, MissingFileHasNoRecords) {
  ToolpathReader reader(ws, (folder / "absent.cnk").string());
  ToolpathRecord record;
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_FALSE(reader.Next(record));
  EXPECT_TRUE(platform.events.empty());
}

TEST_F(ToolpathReaderTest, NulBytesStayInTheText) {
  // The NUL comes in the middle of the text and again at the start of a value line. It does not
  // end either line: the text keeps all five bytes, and "\0 7" reads as the two values 0 and 7.
  const auto records = ReadAll("15\r\nab\0cd\r\n0\r\n\0 7\r\n"s);
  ASSERT_EQ(Codes(records), (std::vector<int>{15, 0}));
  EXPECT_EQ(records[0].text, "ab\0cd"s);
  EXPECT_EQ(records[1].Value(1), 0);
  EXPECT_EQ(records[1].Value(2), 7);
}

TEST_F(ToolpathReaderTest, LongLineKeepsItsBeginningAndTheNextRecordItsPlace) {
  // The 100,000-byte comment line is cut to kLongestLineKept characters. The rest is skipped up to
  // its line end, so the next code line "0" is still read as a code and not as the end of the
  // comment.
  const std::string comment(100'000, 'x');
  const auto records = ReadAll("15\r\n" + comment + "\r\n0\r\n0 1 2 3 0\r\n");
  ASSERT_EQ(Codes(records), (std::vector<int>{15, 0}));
  EXPECT_EQ(records[0].text, comment.substr(0, ToolpathReader::kLongestLineKept));
  EXPECT_EQ(records[1].Value(4), 3);
}

TEST_F(ToolpathReaderTest, RandomBytesReadToTheEnd) {
  // Longer than the read buffer, with NULs, CRs and LFs among the bytes.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  // Seeding the generator with a fixed value makes the same bytes each run, so a failure can be
  // repeated.
  std::string bytes(200'000, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  const auto records = ReadAll(bytes);
  // Random bytes still contain line ends, so at least one record must come out. Every record must
  // stay within the value and text limits, whatever the bytes.
  EXPECT_FALSE(records.empty());
  for (const ToolpathRecord& r : records) {
    EXPECT_GE(r.valueCount, 0);
    EXPECT_LE(r.valueCount, kMaximumRecordValues);
    EXPECT_LE(r.text.size(), ToolpathReader::kLongestLineKept);
  }
}

// Arcs about the centre (2, 3) with radius 5, start and end on its axes.
struct ArcCase {
  const char* name;
  int code;
  Point2 start;
  Point2 end;
  double startAngle;
  double endAngle;
  double sweep;
  bool fullCircle;
  // For a clockwise arc elementFrom is its end angle, for an anticlockwise arc its start angle.
  // ElementTo is then elementFrom + sweep and can pass 360: half_clockwise is stored from 270 to
  // 450.
  double elementFrom;  // the arc as stored: anticlockwise from elementFrom to elementFrom + sweep
};

// On this circle, (7, 3) lies at 0 degrees, (2, 8) at 90, (-3, 3) at 180 and (2, -2) at 270. Each
// sweep is the turn in the stated direction, for example anticlockwise from 90 round to 0 is 270.
const ArcCase kArcs[] = {
    {"quarter_anticlockwise", rec::kAnticlockwiseArc, {7, 3}, {2, 8}, 0, 90, 90, false, 0},
    {"quarter_clockwise", rec::kClockwiseArc, {2, 8}, {7, 3}, 90, 0, 90, false, 0},
    // Clockwise from 0 down to 270 passes no other axis: a quarter stored from 270 to 360.
    {"quarter_clockwise_through_zero", rec::kClockwiseArc, {7, 3}, {2, -2}, 0, 270, 90, false, 270},
    {"half_anticlockwise", rec::kAnticlockwiseArc, {7, 3}, {-3, 3}, 0, 180, 180, false, 0},
    {"half_clockwise", rec::kClockwiseArc, {2, 8}, {2, -2}, 90, 270, 180, false, 270},
    {"three_quarters_anticlockwise", rec::kAnticlockwiseArc, {2, 8}, {7, 3}, 90, 0, 270, false, 90},
    {"full_anticlockwise", rec::kAnticlockwiseArc, {7, 3}, {7, 3}, 0, 0, 360, true, 0},
    {"full_clockwise", rec::kClockwiseArc, {2, -2}, {2, -2}, 270, 270, 360, true, 270},
};

ToolpathRecord ArcRecord(int code, Point2 end) {
  ToolpathRecord record;
  record.code = code;
  // Values 3 and 4 are the end point, 5 and 6 the centre (2, 3) and 7 the z. The radius is not
  // stored; the test expects 5, the distance of the start from this centre.
  record.text = BuildValueLine({"0", "0", end.x, end.y, 2, 3, -1.5, 100});
  // The values are parsed back from the built text, so the record holds what a reader would get
  // from a file.
  record.valueCount = ParseValueLine(record.text, record.values);
  return record;
}

class ToolpathArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ToolpathArcTest, MatchesTheHandWorkedArc) {
  const ArcCase& c = GetParam();
  // The start point comes only from the position passed in; the record gives the end, centre and
  // z.
  const auto arc = InterpretArc({c.start.x, c.start.y, 0}, ArcRecord(c.code, c.end));
  ASSERT_TRUE(arc.has_value());
  EXPECT_DOUBLE_EQ(arc->centre.x, 2);
  EXPECT_DOUBLE_EQ(arc->centre.y, 3);
  EXPECT_DOUBLE_EQ(arc->radius, 5);
  EXPECT_DOUBLE_EQ(arc->z, -1.5);
  EXPECT_EQ(arc->clockwise, c.code == rec::kClockwiseArc);
  EXPECT_NEAR(arc->startAngle, c.startAngle, 1e-9);
  EXPECT_NEAR(arc->endAngle, c.endAngle, 1e-9);
  EXPECT_NEAR(arc->sweep, c.sweep, 1e-9);
  EXPECT_EQ(arc->fullCircle, c.fullCircle);
  EXPECT_NEAR(arc->ElementFrom(), c.elementFrom, 1e-9);
  EXPECT_NEAR(arc->ElementTo(), c.elementFrom + c.sweep, 1e-9);
}

// Travelled the other way round, an arc covers the same stretch of its circle (a full circle
// too: both ways it is stored from the angle of its one point).
TEST_P(ToolpathArcTest, ReversedArcIsTheSameElement) {
  const ArcCase& c = GetParam();
  // The other direction with start and end swapped covers the same stretch of circle. For example
  // quarter_clockwise, reversed, becomes anticlockwise from 0 to 90, stored from 0 either way.
  const int reversedCode = c.code == rec::kClockwiseArc ? rec::kAnticlockwiseArc : rec::kClockwiseArc;
  const auto forward = InterpretArc({c.start.x, c.start.y, 0}, ArcRecord(c.code, c.end));
  const auto reversed = InterpretArc({c.end.x, c.end.y, 0}, ArcRecord(reversedCode, c.start));
  ASSERT_TRUE(forward && reversed);
  EXPECT_NEAR(reversed->ElementFrom(), forward->ElementFrom(), 1e-9);
  EXPECT_NEAR(reversed->sweep, forward->sweep, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ToolpathArcTest, ::testing::ValuesIn(kArcs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToolpathArcOtherTest, NearlyClosedArcIsAFullCircleOnlyWithinAThousandthOfADegree) {
  // End 0.0001 degrees short of the start (below the thousandth): a full circle.
  // End 0.01 degrees short: an arc of 359.99 degrees.
  for (const auto& [shortBy, full] : {std::pair{1e-4, true}, std::pair{1e-2, false}}) {
    // The end angle lies shortBy degrees before the start at 0, turned into radians so that cos
    // and sin give a point on the circle of radius 5 about (2, 3).
    const double a = (360.0 - shortBy) * kPi / 180.0;
    const auto arc = InterpretArc({7, 3, 0}, ArcRecord(rec::kAnticlockwiseArc, {2 + 5 * std::cos(a), 3 + 5 * std::sin(a)}));
    ASSERT_TRUE(arc.has_value());
    EXPECT_EQ(arc->fullCircle, full) << shortBy;
    EXPECT_NEAR(arc->sweep, full ? 360.0 : 360.0 - shortBy, 1e-6);
  }
  // A record with a line code gives no arc, even with no values at all, so InterpretArc picks by
  // code before it reads any value.
  ToolpathRecord line;
  line.code = rec::kLine;
  EXPECT_FALSE(InterpretArc({0, 0, 0}, line).has_value());
}

}  // namespace
}  // namespace nvx
