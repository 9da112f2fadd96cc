// The DXF tag layer: lines, blanks, empty lines and where splitting stops.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "files/DxfTags.h"

namespace nvx {
namespace {

using Pair = std::pair<int, std::string>;

// Builds a plain vector of (code, value) pairs by index, copying each Value(i) into a std::string
// so whole tag lists compare with one EXPECT_EQ and a failure prints every pair.
std::vector<Pair> PairsOf(const DxfTagList& list) {
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < list.size(); ++i) pairs.emplace_back(list[i].code, std::string(list.Value(i)));
  return pairs;
}

TEST(DxfTagsTest, EveryLineEndingGivesTheSameTags) {
  const std::vector<Pair> expected = {{0, "LINE"}, {8, "Walls"}, {10, "1.5"}};
  // Each text spells the same three tags with a different line ending. The last case puts empty
  // and blank-only lines where a group code is due, and the splitter skips them without shifting
  // the pairs.
  const std::pair<const char*, std::string> cases[] = {
      {"LF", "  0\nLINE\n  8\nWalls\n 10\n1.5\n"},
      {"CR LF", "  0\r\nLINE\r\n  8\r\nWalls\r\n 10\r\n1.5\r\n"},
      {"CR", "  0\rLINE\r  8\rWalls\r 10\r1.5\r"},
      {"CR CR LF", "  0\r\r\nLINE\r\r\n  8\r\r\nWalls\r\r\n 10\r\r\n1.5\r\r\n"},
      {"no final line end", "  0\nLINE\n  8\nWalls\n 10\n1.5"},
      {"empty lines where a code is due", "\n  0\nLINE\n\n   \n  8\nWalls\r\n\r\n 10\n1.5\n\n"},
  };
  // Every case must also end as EndOfData, so neither a missing final line end nor trailing empty
  // lines count as a fault.
  for (const auto& [name, text] : cases) {
    const DxfTagList list = SplitDxfTags(text);
    EXPECT_EQ(PairsOf(list), expected) << name;
    EXPECT_EQ(list.end, DxfTagsEnd::EndOfData) << name;
  }
}

TEST(DxfTagsTest, AnEmptyValueLineIsAValueAndKeepsThePairsInStep) {
  // Writers leave block descriptions and texts empty; skipping the line would pair "1" with "0".
  const DxfTagList list = SplitDxfTags("  1\n\n  0\nENDBLK\n  1\r\n\r\n  0\r\nEOF\r\n");
  EXPECT_EQ(PairsOf(list), (std::vector<Pair>{{1, ""}, {0, "ENDBLK"}, {1, ""}, {0, "EOF"}}));
}

TEST(DxfTagsTest, BlanksGoFromEveryLineButTextsMayKeepThem) {
  // By default blanks are removed everywhere in a value, inside it too ("Layer 1" becomes
  // "Layer1"). DxfTagOptions{true} keeps them only for code 1; codes 2 and 8 still lose them.
  const std::string text = "  8\n Layer 1 \n  1\n  two  words \n  2\nA B\n";
  EXPECT_EQ(PairsOf(SplitDxfTags(text)), (std::vector<Pair>{{8, "Layer1"}, {1, "twowords"}, {2, "AB"}}));
  EXPECT_EQ(PairsOf(SplitDxfTags(text, DxfTagOptions{true})),
            (std::vector<Pair>{{8, "Layer1"}, {1, "  two  words "}, {2, "AB"}}));
}

TEST(DxfTagsTest, SplittingStopsAtACodeThatIsNotAWholeNumberOrAMissingValue) {
  // Each text starts with a good tag (0, LINE) and then has one fault. The NUL case is built with
  // an explicit length of 13, because a char literal would end at the NUL and the code line would
  // read as a plain "1".
  const std::pair<std::string, DxfTagsEnd> cases[] = {
      {"  0\nLINE\n 1O\n5\n 20\n1\n", DxfTagsEnd::BadGroupCode},     // letter O for zero
      {"  0\nLINE\n10.0\n5\n", DxfTagsEnd::BadGroupCode},
      {std::string("  0\nLINE\n1\0\n5\n", 13), DxfTagsEnd::BadGroupCode},  // NUL in a code line
      {"  0\nLINE\n99999999999999\n5\n", DxfTagsEnd::BadGroupCode},  // beyond int
      {"  0\nLINE\n 10\n", DxfTagsEnd::MissingValue},
  };
  for (const auto& [text, end] : cases) {
    const DxfTagList list = SplitDxfTags(text);
    EXPECT_EQ(list.end, end) << text;
    // ASSERT rather than EXPECT, so front() is never called on an empty vector.
    ASSERT_GE(list.size(), 1u) << text;
    EXPECT_EQ(PairsOf(list).front(), (Pair{0, "LINE"})) << text << ": tags before the fault are kept";
  }
}

TEST(DxfTagsTest, TagsKnowTheirLineAndOffset) {
  const DxfTagList list = SplitDxfTags("  0\r\nLINE\r\n\r\n 10\r\n2\r\n");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].line, 1);
  EXPECT_EQ(list[0].offset, 0u);
  EXPECT_EQ(list[1].line, 4);  // after the skipped empty line
  EXPECT_EQ(list[1].offset, 13u);
}

TEST(DxfTagsTest, LongLinesAndRunsOfCarriageReturnsStayLinear) {
  // A 1 MB value, then 200,000 CRs with no LF: each CR ends an (empty, skipped) line.
  std::string text = "999\n" + std::string(1 << 20, 'x') + "\n" + std::string(200000, '\r') + "  0\nEOF\n";
  const DxfTagList list = SplitDxfTags(text);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.Value(0).size(), std::size_t{1} << 20);
  EXPECT_EQ(list.Value(1), "EOF");
  EXPECT_EQ(list[1].line, 200003);
}

}  // namespace
}  // namespace nvx
