// Chain file records: the number pattern, the file names, record lines written and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>
#include <filesystem>

#include "chains/ChainBuilder.h"
#include "chains/ChainFile.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

// The name becomes the test's name through the generator passed to INSTANTIATE_TEST_SUITE_P; value
// goes to FormatChainNumber, expected is its exact text.
struct NumberCase {
  const char* name;
  double value;
  std::string expected;
};

// Rounding works on the shortest decimal text of the double (what a reader of the value sees),
// half away from zero at the twelfth decimal.
const NumberCase kNumberCases[] = {
    {"twelve_and_a_half", 12.5, "12.5"},
    {"zero", 0.0, "0.0"},
    {"negative_zero", -0.0, "0.0"},
    {"minus_three", -3.0, "-3.0"},
    {"one_third", 1.0 / 3.0, "0.333333333333"},
    {"two_thirds_rounds_up", 2.0 / 3.0, "0.666666666667"},
    {"sum_with_binary_noise", 0.1 + 0.2, "0.3"},
    {"several_decimals", 123456.789, "123456.789"},
    {"small_negative", -0.00001, "-0.00001"},
    {"one_unit_of_the_last_decimal", 1e-12, "0.000000000001"},
    {"half_a_unit_rounds_up", 0.5e-12, "0.000000000001"},
    {"half_a_unit_negative_rounds_away", -0.5e-12, "-0.000000000001"},
    {"tie_rounds_away_not_to_even", 2.5e-12, "0.000000000003"},
    {"just_below_half_a_unit", 4.9e-13, "0.0"},
    {"tiny_negative_is_unsigned_zero", -0.0000000000004, "0.0"},
    {"far_below_a_unit", 1e-13, "0.0"},
    {"carry_into_the_units", 0.9999999999996, "1.0"},
    {"carry_adds_a_digit", 999.9999999999996, "1000.0"},
    {"carry_on_a_negative", -9.9999999999995, "-10.0"},
    {"large_integer", 1e15, "1000000000000000.0"},
    {"beyond_integer_precision", 1e23, "100000000000000000000000.0"},
    {"huge", 1e300, "1" + std::string(300, '0') + ".0"},
    {"not_a_number", std::numeric_limits<double>::quiet_NaN(), "0.0"},
    {"infinity", -std::numeric_limits<double>::infinity(), "0.0"},
};

class ChainNumberFormat : public ::testing::TestWithParam<NumberCase> {};

// Worked cases: 2/3 prints as 0.6666666666666666, and the thirteenth decimal 6 rounds the twelfth
// up to give 0.666666666667; 0.9999999999996 rounds to 1.000000000000, whose zeros are dropped
// down to "1.0". At least one decimal is always kept ("-3.0"), and NaN, infinity and anything that
// rounds to zero all give unsigned "0.0".
TEST_P(ChainNumberFormat, MatchesThePattern) {
  EXPECT_EQ(FormatChainNumber(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ChainNumberFormat, ::testing::ValuesIn(kNumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Numbers are padded to five digits with leading zeros; 123456 has six and is written whole.
TEST(ChainFileNames, FiveDigitsAndTheChainExtension) {
  EXPECT_EQ(ChainFileName(7), "00007.CB$");
  EXPECT_EQ(ChainFileName(8192), "08192.CB$");
  EXPECT_EQ(ChainFileName(123456), "123456.CB$");
}

// Past 99999 the names grow a digit; the chains are still taken in the order of their numbers.
TEST(ChainFileNames, ChainsAreTakenInTheOrderOfTheirNumbers) {
  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws(platform);
  ws.options.TemporaryDirectory = folder.path().string();
  // Each file holds a single start record; only the file names matter here.
  for (const int number : {100000, 7, 99999, 32768, 123456}) folder.Write(ChainFileName(number), "9,0,0,0,0,0\r\n");
  // A file not named like a chain file is not taken.
  folder.Write("notes.txt", "");
  std::vector<std::string> names;
  for (const std::string& file : ChainFilesInOrder(ws)) names.push_back(std::filesystem::path(file).filename().string());
  // Numeric order: sorting the texts would put "100000.CB$" and "123456.CB$" before "32768.CB$".
  EXPECT_EQ(names, (std::vector<std::string>{"00007.CB$", "32768.CB$", "99999.CB$", "100000.CB$", "123456.CB$"}));
}

TEST(ChainFileNames, PathIsInTheTemporaryFolder) {
  test::ScriptedPlatform platform;
  Workspace ws(platform);
  // The temporary folder is used as a prefix just as given, including its trailing slash.
  ws.options.TemporaryDirectory = "/some/work/";
  EXPECT_EQ(ChainFilePath(ws, 2), "/some/work/00002.CB$");
  ws.options.TemporaryDirectory.clear();
  ws.paths.programFolder = "/program";
  // With no temporary folder the program folder is used, and a separator is added between it and
  // the name.
  EXPECT_EQ(ChainFilePath(ws, 2), "/program/00002.CB$");
}

TEST(ChainRecords, PointRecordFields) {
  // Fields: kind, x, y, z, colour, then the last integer as given.
  EXPECT_EQ(ChainPointRecord(chain_record::kStart, {10, 0, -2.5}, 5, 3), "9,10.0,0.0,-2.5,5,3");
  EXPECT_EQ(ChainPointRecord(chain_record::kPoint, {1.0 / 3.0, 0, 0}, kPointChainColour, 0),
            "0,0.333333333333,0.0,0.0,9928,0");
  // A colour of 0 or less is written as 0.
  EXPECT_EQ(ChainPointRecord(chain_record::kLine, {1, 2, 3}, -4, 9), "1,1.0,2.0,3.0,0,9");
}

TEST(ChainRecords, ArcRecordFields) {
  // An arc travelled backwards: negative radius, end angle first.
  EXPECT_EQ(ChainArcRecord({12, 5}, {10, 5, 1.5}, -2, 90, 0, 7, 9), "2,12.0,5.0,10.0,5.0,1.5,-2.0,90.0,0.0,7,9");
}

class ChainRecordWriting : public ::testing::Test {
 protected:
  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

TEST_F(ChainRecordWriting, RecordsAreAppendedWithCrLf) {
  const std::string path = (folder / "00001.CB$").string();
  // Opened in binary mode so the writers' "\r\n" reaches the file unchanged.
  ws.chains.building.file.reset(std::fopen(path.c_str(), "wb"));
  ASSERT_TRUE(ws.chains.building.file);
  WriteLineRecord(ws, chain_record::kStart, {0, 0, 0}, 3, 1);
  WriteLineRecord(ws, chain_record::kLine, {10, 0, 0}, 3, 1);
  // The end angle 450 is past 360 and is written as given.
  WriteArcRecord(ws, {10, 10}, {10, 5, 0}, 5, 270, 450, 4, 1);
  // Closing the file flushes it before its bytes are read back.
  ws.chains.building.file.reset();
  EXPECT_EQ(test::ReadFileBytes(path),
            "9,0.0,0.0,0.0,3,1\r\n"
            "1,10.0,0.0,0.0,3,1\r\n"
            "2,10.0,10.0,10.0,5.0,0.0,5.0,270.0,450.0,4,1\r\n");
}

TEST_F(ChainRecordWriting, NothingIsWrittenWithoutAnOpenFile) {
  // With no open chain file both writers do nothing: no file is created and none is opened.
  WriteLineRecord(ws, chain_record::kLine, {1, 2, 3}, 1, 0);
  WriteArcRecord(ws, {1, 2}, {0, 0, 0}, 1, 0, 90, 1, 0);
  EXPECT_FALSE(ws.chains.building.file);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

struct ParseCase {
  const char* name;
  std::string line;
  int kind;
  // Index 0 is unused so positions match record->value[n]; values left out of a case are zero.
  std::array<double, 11> values;  // values[1..10]
};

// A field is read as the number at its start and the rest is ignored: "3.5e1x" gives 35; a field
// with no number, or one too large for a double, gives 0.
const ParseCase kParseCases[] = {
    {"start_record", "9,1.5,-2,3,7,4", chain_record::kStart, {0, 1.5, -2, 3, 7, 4}},
    {"arc_record", "2,1,2,3,4,5,-6,7,8,9,1", chain_record::kArc, {0, 1, 2, 3, 4, 5, -6, 7, 8, 9, 1}},
    {"fields_after_the_tenth_ignored", "2,1,2,3,4,5,6,7,8,9,10,11,12", chain_record::kArc,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"missing_and_text_fields_read_as_zero", "1,abc,,5", chain_record::kLine, {0, 0, 0, 5}},
    {"number_followed_by_text", "0,2y,3.5e1x", chain_record::kPoint, {0, 2, 35}},
    {"kind_alone", "1", chain_record::kLine, {}},
    {"only_the_first_character_selects_the_kind", "9abc,1", chain_record::kStart, {0, 1}},
    {"number_beyond_double_reads_as_zero", "0,1e400,2", chain_record::kPoint, {0, 0, 2}},
};

class ChainRecordParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ChainRecordParsing, ValuesByPosition) {
  const auto record = ParseChainRecord(GetParam().line);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->kind, GetParam().kind);
  for (std::size_t n = 1; n <= 10; ++n) EXPECT_EQ(record->value[n], GetParam().values[n]) << "value " << n;
}

INSTANTIATE_TEST_SUITE_P(Lines, ChainRecordParsing, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChainRecordKinds, LinesWithoutARecordKindAreNoRecords) {
  using namespace std::string_view_literals;
  // Kinds are 0, 1, 2 and 9 in the first character; "3", "X", a leading comma, an empty line and a
  // leading NUL byte (kept because the literal is a string_view) are all refused.
  for (std::string_view line : {""sv, "3,1,2,3,1,0"sv, "X"sv, ",9"sv, "\0" "1,2"sv}) {
    EXPECT_FALSE(ParseChainRecord(line)) << line;
  }
}

}  // namespace
}  // namespace nvx
