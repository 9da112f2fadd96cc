// Files that are no drawing of their kind are told apart from drawings by their first bytes, and
// refused with the reason before any reader makes an empty drawing of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/Workspace.h"
#include "files/DrawingRecognition.h"
#include "files/ReaderChoice.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

// An IGES start record: 72 columns of text, the section letter and the sequence number.
std::string IgesRecord(char section, int number) {
  std::string line(72, ' ');
  line.replace(0, 9, "Made here");
  char tail[9];
  std::snprintf(tail, sizeof tail, "%c%7d", section, number);
  return line + tail + "\n";
}

struct RecognitionCase {
  const char* name;
  DrawingReader reader;
  std::string bytes;
  const char* refusal;  // the start of the reason, or nullptr for a drawing
};

const std::vector<RecognitionCase> kCases = {
    {"dxf", DrawingReader::DxfBlocks, "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n", nullptr},
    {"dxf_with_a_comment_and_byte_order_mark", DrawingReader::Dxf, "\xEF\xBB\xBF" "999\nmade by hand\r\n0\r\nSECTION\r\n", nullptr},
    {"dxf_binary_left_to_its_reader", DrawingReader::Dxf, std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), nullptr},
    {"text_renamed_dxf", DrawingReader::DxfBlocks, "hello\nthis is not a drawing\n", "is not a DXF drawing"},
    {"numbers_without_sections", DrawingReader::Dxf, "0\n1\n2\n3\n", "is not a DXF drawing: no section"},
    {"rubbish_renamed_dxf", DrawingReader::Dxf, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "is not a DXF drawing"},
    {"empty_dxf", DrawingReader::Dxf, "", "is empty"},
    {"blank_dxf", DrawingReader::DxfBlocks, " \n\r\n\t\n", "is empty"},
    {"iges", DrawingReader::Iges, IgesRecord('S', 1) + IgesRecord('G', 1), nullptr},
    {"text_renamed_iges", DrawingReader::Iges, "a short line\n", "is not an IGES drawing"},
    {"empty_iges", DrawingReader::Iges, "", "is empty"},
    {"own_drawing", DrawingReader::Geometry, "WINDOW##  0, 200, 0, 120\nELEMENTS 1\nLINE     10, 0, 0, 190, 0, 0, 7 , 0 , 1 , 0\n", nullptr},
    {"own_drawing_of_elements_only", DrawingReader::Geometry, "LINE     0.5, 0.5, 0, 0.6, 0.5, 0, 0 , 0 , 1 , 0\n", nullptr},
    {"text_read_as_own_drawing", DrawingReader::Geometry, "Dear customer,\n", "is not a drawing of this program"},
    {"empty_own_drawing", DrawingReader::Geometry, "", "is empty"},
};

class DrawingRecognitionTest : public ::testing::TestWithParam<RecognitionCase> {};

TEST_P(DrawingRecognitionTest, TellsDrawingsFromOtherFiles) {
  const RecognitionCase& c = GetParam();
  test::TempFolder folder;
  const std::string path = folder.Write("file", c.bytes).string();
  const std::optional<std::string> why = NotADrawing(path, c.reader);
  if (c.refusal == nullptr) {
    EXPECT_FALSE(why.has_value()) << *why;
  } else {
    ASSERT_TRUE(why.has_value());
    EXPECT_EQ(why->rfind(c.refusal, 0), 0U) << *why;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DrawingRecognitionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecognitionCase>& info) { return std::string(info.param.name); });

// A refused file is said with its name and leaves the drawing as it was; a missing file and a
// toolpath are left to their readers.
TEST(DrawingRecognitionRead, ARefusedFileIsSaidAndReadsNothing) {
  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws(platform);
  const std::string path = folder.Write("notes.dxf", "shopping list\n").string();
  EXPECT_FALSE(ReadDrawing(ws, path, DrawingReader::DxfBlocks));
  const std::vector<test::ShownEvent> said = platform.Messages();
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said[0].icon, Icon::Error);
  EXPECT_EQ(said[0].text.rfind(path + " is not a DXF drawing", 0), 0U) << said[0].text;
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
  EXPECT_FALSE(NotADrawing((folder / "missing.dxf").string(), DrawingReader::Dxf).has_value());
  EXPECT_FALSE(NotADrawing(path, DrawingReader::Toolpath).has_value());
}

}  // namespace
}  // namespace nvx
