// Tests of the numbered user texts: built-in defaults and the text file's line rules.
#include "core/MessageTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace nvx {
namespace {

using namespace std::string_literals;

// Marker text that MarkedTable puts in every settable entry. It differs from every text the cases
// write, so an entry still equal to it proves that no line of the file changed it.
constexpr char kUnchanged[] = "unchanged";

// A table whose texts all start as "unchanged", so an ignored line is visible as such.
MessageTable MarkedTable() {
  MessageTable table;
  // Fills the first table only. The numbers between the two tables are skipped, since Set ignores
  // them.
  for (int n = 0; n < MessageTable::kFirstTableSize; ++n) table.Set(n, kUnchanged);
  for (int n = 2000; n <= 2499; ++n) table.Set(n, kUnchanged);
  return table;
}

// Writes the bytes as Texts.RC in a fresh temporary folder and reads them over a marked table. A
// false return from ReadTextFile is recorded as a failure, but the table is still returned so the
// caller's own check also runs.
MessageTable ReadMarked(const std::string& bytes) {
  test::TempFolder folder;
  MessageTable table = MarkedTable();
  EXPECT_TRUE(table.ReadTextFile(folder.Write("Texts.RC", bytes)));
  return table;
}

// One line rule. The name labels the generated test and the file is the whole file content. The
// expected value is the text that entry number holds after the read, or kUnchanged when the line
// must be ignored.
struct LineCase {
  const char* name;
  std::string file;
  int number;
  std::string expected;
};

// Lets gtest print a failing case by its name rather than dumping the struct, whose file text can
// hold control or NUL bytes.
std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

class MessageTextFileLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MessageTextFileLine, SetsOrKeepsTheText) {
  const LineCase& c = GetParam();
  EXPECT_EQ(ReadMarked(c.file)(c.number), c.expected);
}

const LineCase kLineCases[] = {
    {"Plain", "12,\"Hello\"\n", 12, "Hello"},
    {"LeadingBlanks", "   12,\"Hello\"\n", 12, "Hello"},
    {"LeadingTab", "\t12,\"Hello\"\n", 12, "Hello"},
    {"CharactersAfterNumber", "12abc,\"Hello\"\n", 12, "Hello"},
    {"ExplicitPlusSign", "+12,\"Hello\"\n", 12, "Hello"},
    {"RoundsHalfUp", "12.5,\"Hello\"\n", 13, "Hello"},
    {"RoundsDown", "12.49,\"Hello\"\n", 12, "Hello"},
    {"Exponent", "1.2e1,\"Hello\"\n", 12, "Hello"},
    {"LeadingPoint", ".6,\"One\"\n", 1, "One"},
    {"HalfRoundsToOne", "0.5,\"One\"\n", 1, "One"},
    {"TextZeroWithTwoBlanks", "  0,\"Untitled\"\n", 0, "Untitled"},
    {"TextZeroWithOneBlank", " 0,\"Untitled\"\n", 0, kUnchanged},
    {"TextZeroWithThreeBlanks", "   0,\"Untitled\"\n", 0, kUnchanged},
    {"TextZeroWithoutBlanks", "0,\"Untitled\"\n", 0, kUnchanged},
    {"TextZeroTwoBlanksEmptyPart", "  0,\"\n", 0, kUnchanged},
    {"SmallNegativeRoundsToZero", "-0.4,\"x\"\n", 0, kUnchanged},
    {"NegativeNumber", "-1,\"x\"\n", 1, kUnchanged},
    {"NoNumberCountsAsZero", "abc,\"x\"\n", 0, kUnchanged},
    {"InnerQuotesKept", "7,\"Say \"Hi\" now\"\n", 7, "Say \"Hi\" now"},
    {"MissingClosingQuoteLosesLastCharacter", "7,\"abc\n", 7, "ab"},
    {"TrailingBlanksRemovedFirst", "7,\"abc\"   \n", 7, "abc"},
    {"BlanksInsideQuotesKept", "7,\"  a b  \"\n", 7, "  a b  "},
    {"TextBeforeQuoteIgnored", "7, junk \"abc\"\n", 7, "abc"},
    {"EmptyTextPartIgnored", "7,\"\n", 7, kUnchanged},
    {"OnlyBlanksAfterQuoteIgnored", "7,\"   \n", 7, kUnchanged},
    {"QuotePairSetsEmpty", "7,\"\"\n", 7, ""},
    {"NoCommaIgnored", "7 \"abc\"\n", 7, kUnchanged},
    {"NoQuoteIgnored", "7,abc\n", 7, kUnchanged},
    {"CrLfEnding", "7,\"abc\"\r\n", 7, "abc"},
    {"LastLineWithoutLf", "7,\"abc\"", 7, "abc"},
    {"LastOfFirstTable", "1499,\"Last\"\n", 1499, "Last"},
    {"RoundsIntoGap", "1499.5,\"x\"\n", 1499, kUnchanged},
    {"SecondTableAtStartUp", "2001,\"Quit\"\n", 2001, "Quit"},
    {"TextTwoThousandAtStartUp", "2000,\"Zero\"\n", 2000, "Zero"},
    {"SecondTableEmptyPartSetsEmpty", "2001,\"\n", 2001, ""},
    {"LastOfSecondTable", "2499,\"Last\"\n", 2499, "Last"},
    {"LaterLineWins", "7,\"first\"\n7,\"second\"\n", 7, "second"},
    {"LatinOneByteKept", "7,\"90\xB0\"\n", 7, "90\xB0"},
    {"NulByteKept", "7,\"a\0b\"\n"s, 7, "a\0b"s},
};

// The lambda names each instance after its case. Every name in kLineCases must therefore be unique
// and made only of letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(MessageTable, MessageTextFileLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Lines numbered 1500, 1600 and 1999 fall between the tables. They change no entry and, unlike a
// number above 2499, do not stop the reading. Reading a gap number returns empty.
TEST(MessageTableFile, NumbersInTheGapAreIgnored) {
  MessageTable table = ReadMarked("1600,\"gap\"\n1999,\"gap\"\n1500,\"gap\"\n");
  for (int n = 0; n < MessageTable::kFirstTableSize; ++n) ASSERT_EQ(table(n), kUnchanged) << n;
  for (int n = 2000; n <= 2499; ++n) ASSERT_EQ(table(n), kUnchanged) << n;
  EXPECT_EQ(table(1600), "");
}

TEST(MessageTableFile, NumberAboveLastEndsTheReading) {
  const std::string ones_and_zeros = "1" + std::string(400000, '0');
  // Each stopper rounds above 2499 or overflows, and each carries a comma; a comma with no quote
  // after it is enough. An overflowing or 400001-digit number ends the reading just as 2500 does.
  const std::vector<std::string> stoppers = {
      "2500,\"stop\"", "2500,", "2499.5,\"stop\"", "99999999999999999999,\"stop\"",
      "1e400,\"stop\"", ones_and_zeros + ",\"stop\""};
  for (const std::string& stopper : stoppers) {
    SCOPED_TRACE(stopper.substr(0, 40));
    // The stopper sits between valid lines. Entry 12, written before it, must be set, while 13 and
    // 2001, one in each table and written after it, must stay unchanged.
    MessageTable table =
        ReadMarked("12,\"before\"\n" + stopper + "\n13,\"after\"\n2001,\"after\"\n");
    EXPECT_EQ(table(12), "before");
    EXPECT_EQ(table(13), kUnchanged);
    EXPECT_EQ(table(2001), kUnchanged);
  }
}

TEST(MessageTableFile, NumberAboveLastWithoutCommaIsJustIgnored) {
  // Without a comma the line is dropped like any other malformed line. Its number, though above
  // 2499, therefore does not end the reading, and 13 is still set.
  MessageTable table = ReadMarked("2500 \"x\"\n13,\"after\"\n");
  EXPECT_EQ(table(13), "after");
}

// Mixes valid lines with damaged ones: a run of every byte value (which itself holds line ends),
// NUL bytes around the comma and quote, a 1 MiB text, a 1 MiB line of commas, and non-finite or
// underflowing numbers. Only 1e400 stops the reading. The nan, inf, -1e400 and 1e-400 lines are
// skipped, and none of them sets text 0.
TEST(MessageTableFile, GarbageLinesDoNotStopValidOnes) {
  std::string garbage;
  for (int b = 0; b < 256; ++b) garbage += static_cast<char>(b);
  const std::string long_text(1 << 20, 'x');
  const std::string file = "1,\"one\"\n" + garbage + "\n2,\"two\"\n" + "\0\0,\0\"\0\n"s +
                           "3,\"" + long_text + "\"\n" + std::string(1 << 20, ',') + "\n" +
                           "nan,\"nan\"\n4,\"four\"\n-1e400,\"minus\"\n5,\"five\"\n" +
                           "1e-400,\"tiny\"\n6,\"six\"\ninf,\"inf\"\n7,\"seven\"\n" +
                           "1e400,\"huge\"\n8,\"eight\"\n";
  MessageTable table = ReadMarked(file);
  EXPECT_EQ(table(1), "one");
  EXPECT_EQ(table(2), "two");
  EXPECT_EQ(table(3), long_text);
  EXPECT_EQ(table(4), "four");
  EXPECT_EQ(table(5), "five");
  EXPECT_EQ(table(6), "six");
  EXPECT_EQ(table(7), "seven");
  EXPECT_EQ(table(8), kUnchanged);  // after the overflowing number
  EXPECT_EQ(table(0), kUnchanged);
}

// ReadTextFile returns false both for a missing file and for a folder carrying the file's name,
// and in neither case touches the table.
TEST(MessageTableFile, MissingOrUnreadableFileReadsNothing) {
  test::TempFolder folder;
  MessageTable table = MarkedTable();
  EXPECT_FALSE(table.ReadTextFile(folder / "Missing.RC"));
  std::filesystem::create_directory(folder / "Folder.RC");
  EXPECT_FALSE(table.ReadTextFile(folder / "Folder.RC"));
  EXPECT_EQ(table(1), kUnchanged);
}

// Set ignores numbers outside 0 to 1499 and 2000 to 2499, and reading them returns empty. The
// inner edges, 1499 and 2000, are stored.
TEST(MessageTableAccess, OutsideBothTablesIsEmptyAndCannotBeSet) {
  MessageTable table;
  for (int n : {-1, 1500, 1999, 2500, 100000}) {
    table.Set(n, "x");
    EXPECT_EQ(table(n), "") << n;
  }
  table.Set(1499, "last");
  table.Set(2000, "base");
  EXPECT_EQ(table(1499), "last");
  EXPECT_EQ(table(2000), "base");
}

// BuiltinDefault returns each text byte for byte, keeping leading and trailing blanks, doubled
// ampersands and the spelling in 107.
TEST(MessageTableDefaults, QuotedWordForWord) {
  EXPECT_EQ(MessageTable::BuiltinDefault(1090), "Geometry Error");
  EXPECT_EQ(MessageTable::BuiltinDefault(1185), "Zero Length not allowed");
  EXPECT_EQ(MessageTable::BuiltinDefault(200), "VACDFHMRSTUWZPLBE");
  EXPECT_EQ(MessageTable::BuiltinDefault(1049),
            "Geometry Files *.nvx|*.nvx|ToolPath Files *.cnk|*.cnk|ToolPath Files *.qtp|*.qtp|"
            "IGES Files *.igs|*.igs|DXF Files *.dxf|*.dxf|Trace Files *.bmp|*.bmp|"
            "ALL Files *.*|*.*");
  EXPECT_EQ(MessageTable::BuiltinDefault(1192), "\xB0 ");  // single-byte degree sign
  EXPECT_EQ(MessageTable::BuiltinDefault(2404), "Plate Database  ");
  EXPECT_EQ(MessageTable::BuiltinDefault(180), "  T");
  EXPECT_EQ(MessageTable::BuiltinDefault(300), "Program Number && Optional Comment");
  EXPECT_EQ(MessageTable::BuiltinDefault(0), "[Untitled.nvx]");
  // Texts quoted with their number where they are used.
  EXPECT_EQ(MessageTable::BuiltinDefault(107), "String to long!");
  EXPECT_EQ(MessageTable::BuiltinDefault(51), "Pick Chain to Offset");
  EXPECT_EQ(MessageTable::BuiltinDefault(804), "Gerber to Geometry");
  EXPECT_EQ(MessageTable::BuiltinDefault(2186), "ToolPath Files Must be selected first");
}

// 16, 1499, 2000 and 2437 lie inside a table but have no built-in text, while -1, 1500 and 2500
// lie outside. Both kinds give an empty string.
TEST(MessageTableDefaults, NumbersWithoutDefaultAreEmpty) {
  for (int n : {16, 1499, 2000, 2437, -1, 1500, 2500})
    EXPECT_EQ(MessageTable::BuiltinDefault(n), "") << n;
}

// SetFirstDefaults writes over the whole first table, so an entry without a default, such as 16,
// becomes empty rather than keeping its marker.
TEST(MessageTableDefaults, SetFirstDefaultsRestoresOnlyTheFirstTable) {
  MessageTable table = MarkedTable();
  table.SetFirstDefaults();
  EXPECT_EQ(table(1090), "Geometry Error");
  EXPECT_EQ(table(16), "");
  EXPECT_EQ(table(2001), kUnchanged);
}

// The flag starts true so the test shows that LoadMessageTexts clears it when the file is missing.
// The first-table defaults stay in place.
TEST(MessageTableLoad, WithoutTextFileKeepsDefaults) {
  test::TempFolder folder;
  MessageTable table;
  table.TextFileLoaded = true;
  LoadMessageTexts(table, folder / "Texts.RC");
  EXPECT_FALSE(table.TextFileLoaded);
  EXPECT_EQ(table(1090), "Geometry Error");
  EXPECT_EQ(table(2001), "");  // the second table waits for its windows
}

// With a file present the flag is set and lines override their defaults in both tables. Entries
// the file does not name keep their built-in text.
TEST(MessageTableLoad, TextFileOverridesDefaults) {
  test::TempFolder folder;
  MessageTable table;
  LoadMessageTexts(table, folder.Write("Texts.RC", "1090,\"Fehler\"\n2001,\"Ende\"\n"));
  EXPECT_TRUE(table.TextFileLoaded);
  EXPECT_EQ(table(1090), "Fehler");
  EXPECT_EQ(table(1185), "Zero Length not allowed");
  EXPECT_EQ(table(2001), "Ende");
}

// With the flag false, LoadSecondTexts writes the second table's built-in texts. Entry 2430 has
// none and becomes empty, and the first table keeps its markers.
TEST(MessageTableSecond, DefaultsWithoutTextFile) {
  test::TempFolder folder;
  const auto file = folder.Write("Texts.RC", "2001,\"from file\"\n");
  MessageTable table = MarkedTable();  // TextFileLoaded is false: the file is not used
  LoadSecondTexts(table, file);
  EXPECT_EQ(table(2001), "Exit");
  EXPECT_EQ(table(2404), "Plate Database  ");
  EXPECT_EQ(table(2406), " Status");
  EXPECT_EQ(table(2430), "");
  EXPECT_EQ(table(1090), kUnchanged);
}

TEST(MessageTableSecond, DefaultsWhenTextFileIsGone) {
  test::TempFolder folder;
  MessageTable table = MarkedTable();
  table.TextFileLoaded = true;
  LoadSecondTexts(table, folder / "Texts.RC");
  EXPECT_EQ(table(2001), "Exit");
}

TEST(MessageTableSecond, RereadsSecondTableOnly) {
  test::TempFolder folder;
  const auto file = folder.Write("Texts.RC",
                                 "1090,\"first table\"\n"
                                 "2000,\"never\"\n"
                                 "2001,\"Quit\"\n"
                                 "2002 \"no comma\"\n"
                                 "2003,no quote\n"
                                 "2004,\"\n"
                                 "2436,\"last\"\n"
                                 "2437,\"stops\"\n"
                                 "2005,\"after\"\n");
  MessageTable table = MarkedTable();
  table.TextFileLoaded = true;
  LoadSecondTexts(table, file);
  EXPECT_EQ(table(1090), kUnchanged);
  EXPECT_EQ(table(2000), "");
  EXPECT_EQ(table(2001), "Quit");
  EXPECT_EQ(table(2002), "");  // lacking from the file: empty, not the default
  EXPECT_EQ(table(2003), "");
  EXPECT_EQ(table(2004), "");
  EXPECT_EQ(table(2436), "last");
  EXPECT_EQ(table(2437), "");
  EXPECT_EQ(table(2005), "");
  EXPECT_EQ(table(2404), "");
}

}  // namespace
}  // namespace nvx
