// The tag reader's line scanning: values of every length with blanks anywhere, bytes that look
// like line ends to a word-at-a-time scan, and group codes as writers right-align them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "files/DxfTags.h"

namespace nvx {
namespace {

using Pair = std::pair<int, std::string>;

std::vector<Pair> ReadAll(std::string_view text, DxfTagOptions options = {}) {
  std::vector<Pair> pairs;
  for (DxfTagReader reader(text, options); !reader.AtEnd(); reader.Advance())
    pairs.emplace_back(reader.Tag().code, std::string(reader.Tag().value));
  return pairs;
}

// Values from empty to longer than two words of eight bytes, a blank at each place in turn,
// and the value line last in the text (no bytes after it to read ahead into) or followed by more.
TEST(DxfTagReaderTest, BlanksGoFromValuesOfEveryLength) {
  for (const std::string ending : {"\n", "\r\n", "\r"}) {
    for (std::size_t length = 0; length <= 20; ++length) {
      const std::string plain = std::string("0123456789-.abcdefghij").substr(0, length);
      for (std::size_t blank = 0; blank <= length; ++blank) {
        std::string value = plain.substr(0, blank);
        value += ' ';
        value += plain.substr(blank);
        std::string last = "  8";
        last += ending;
        last += value;
        std::string followed = last;
        for (const char* line : {"", "  0", "EOF"}) followed.append(line).append(ending);
        SCOPED_TRACE("length " + std::to_string(length) + ", blank at " + std::to_string(blank));
        EXPECT_EQ(ReadAll(last), (std::vector<Pair>{{8, plain}}));
        EXPECT_EQ(ReadAll(followed), (std::vector<Pair>{{8, plain}, {0, "EOF"}}));
        EXPECT_EQ(ReadAll("  1" + ending + value, DxfTagOptions{true}), (std::vector<Pair>{{1, value}}));
      }
    }
  }
}

TEST(DxfTagReaderTest, ControlBytesAndBangsStayInValues) {
  // Tabs, other control bytes and '!' right after them are not line ends; only blanks go.
  const std::string value = "a\t!b\x01!\x1f!c!!d ! e\x7f\x80\xff";
  const std::string kept = "a\t!b\x01!\x1f!c!!d!e\x7f\x80\xff";
  EXPECT_EQ(ReadAll("  1\n" + value + "\n  0\nEOF\n"), (std::vector<Pair>{{1, kept}, {0, "EOF"}}));
  EXPECT_EQ(ReadAll("  1\r\n" + value + value + "\r\n"), (std::vector<Pair>{{1, kept + kept}}));
}

TEST(DxfTagReaderTest, GroupCodesAsWritersWriteThem) {
  const std::pair<std::string, int> cases[] = {
      {"  0", 0},    {" 10", 10},  {"100", 100}, {"1071", 1071}, {"0", 0},   {"  -5", -5},
      {"- 5", -5},   {"1 0", 10},  {" 7 ", 7},   {"007", 7},     {"  8 ", 8}, {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const auto& [line, code] : cases) {
    for (const std::string ending : {"\n", "\r\n", "\r", "\r\r\n"}) {
      const std::vector<Pair> read = ReadAll(line + ending + "v" + ending);
      EXPECT_EQ(read, (std::vector<Pair>{{code, "v"}})) << '"' << line << '"';
    }
  }
}

TEST(DxfTagReaderTest, ReadingStopsAsTheTagsEnd) {
  const std::pair<std::string, DxfTagsEnd> cases[] = {
      {"  0\nEOF\n", DxfTagsEnd::EndOfData},
      {"  0\nEOF\n 1O\nx\n", DxfTagsEnd::BadGroupCode},
      {"  0\nEOF\n+5\nx\n", DxfTagsEnd::BadGroupCode},
      {"  0\nEOF\n-\nx\n", DxfTagsEnd::BadGroupCode},
      {"  0\nEOF\n2147483648\nx\n", DxfTagsEnd::BadGroupCode},
      {"  0\nEOF\n 10", DxfTagsEnd::MissingValue},
  };
  for (const auto& [text, end] : cases) {
    DxfTagReader reader(text);
    ASSERT_FALSE(reader.AtEnd()) << text;
    EXPECT_EQ(reader.Tag().value, "EOF") << text;
    EXPECT_FALSE(reader.Advance()) << text;
    EXPECT_TRUE(reader.AtEnd()) << text;
    EXPECT_EQ(reader.End(), end) << text;
    EXPECT_FALSE(reader.Advance()) << text << ": the end stays the end";
  }
}

// Line numbers and offsets follow every tag, whether it is read in one go (a code in three places
// and a short value without blanks) or by the full rules (long values, blanks, odd codes, CR LF
// and empty values), and the two kinds follow each other in any order.
TEST(DxfTagReaderTest, LinesAndOffsetsFollowEveryFormOfTag) {
  const std::string text =
      "  0\nLINE\n"                // line 1, offset 0
      "  8\nOUTLINE\n"             // line 3, offset 9
      " 10\r\n1234.5678\r\n"       // line 5, offset 21
      "100\nAcDbBlockReference\n"  // line 7, offset 37: a value of two words and more
      "  1\nA B\n"                 // line 9, offset 60: a blank to remove
      "1 0\nx\n"                   // line 11, offset 68: a blank in the code
      " 20\n\n"                    // line 13, offset 74: an empty value
      " 30\n5\n"                   // line 15, offset 79
      "  0\nEOF\n";                // line 17, offset 85
  struct Expected {
    int code;
    const char* value;
    int line;
    std::size_t offset;
  };
  const Expected expected[] = {{0, "LINE", 1, 0},     {8, "OUTLINE", 3, 9},
                               {10, "1234.5678", 5, 21}, {100, "AcDbBlockReference", 7, 37},
                               {1, "AB", 9, 60},      {10, "x", 11, 68},
                               {20, "", 13, 74},      {30, "5", 15, 79},
                               {0, "EOF", 17, 85}};
  DxfTagReader reader(text);
  for (const Expected& tag : expected) {
    SCOPED_TRACE(tag.line);
    ASSERT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.Tag().code, tag.code);
    EXPECT_EQ(reader.Tag().value, tag.value);
    EXPECT_EQ(reader.Tag().line, tag.line);
    EXPECT_EQ(reader.Tag().offset, tag.offset);
    reader.Advance();
  }
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.End(), DxfTagsEnd::EndOfData);
}

}  // namespace
}  // namespace nvx
