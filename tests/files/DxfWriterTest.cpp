// DXF export: file layout, entity records, number forms, hidden layers and the replace question.
#include "files/DxfWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/DxfHeader.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using test::ShownEvent;

// `text` with each line end "\n" written as CR LF, as the file has it.
std::string Crlf(std::string_view text) {
  // Puts a CR before every LF; a text that already held CR LF would gain a second CR, so callers
  // pass bare "\n" ends.
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Cuts the text at each CR LF. Bytes after the last CR LF are dropped and reported as a test
// failure, and an empty text gives no lines.
std::vector<std::string> SplitCrlf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the file must end with CR LF";
  return lines;
}

// Ends with the code line of the first record, so WrittenEntities starts at an entity name and
// each record it holds ends with the "  0" code line of the next one.
constexpr std::string_view kEntitiesOpening = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n";
constexpr std::string_view kEntitiesClosing = "ENDSEC\r\n  0\r\nEOF\r\n";

class DxfWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.messages.SetFirstDefaults();
    ws.layers.LayerVisible.fill(true);
    // Loading runs before any test writes a setting, so each value a test writes starts from an
    // empty key.
    ws.settings.Load(folder / "settings.ini");  // missing: every key empty until written
  }

  // Resets the buffer first so no field of the previous element carries over. NewSlot then moves
  // ElementCount to a fresh slot, and SaveElem stores the buffer there.
  void Add(int type, int layer, int colour, std::array<double, 7> P, std::string text = {}) {
    ws.CurrentElement = ElementBuffer{};
    ws.CurrentElement.type = type;
    ws.CurrentElement.layer = layer;
    ws.CurrentElement.colour = colour;
    ws.CurrentElement.P = P;
    ws.CurrentElement.text = std::move(text);
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
  }
  // Arc layout in P: centre in P[1] and P[2], radius in P[4], start and end angles in degrees in
  // P[5] and P[6].
  void AddArc(double start, double end) { Add(element_type::kArc, 0, 1, {0, 1, 2, 0, 3, start, end}); }

  // "True" is one of the values that drop the header (see the header test's case table).
  void SuppressHeader() { ws.settings.Write("Options", "SuppressHeader", "True"); }

  // Writes the drawing and returns the file's bytes.
  std::string Written() {
    // EXPECT rather than ASSERT, so a failed write still reads back whatever is at the path and
    // the comparison shows it.
    EXPECT_TRUE(WriteDxfFile(ws, Path()));
    return test::ReadFileBytes(Path());
  }
  // The records between the ENTITIES section's opening and its end.
  std::string WrittenEntities() {
    const std::string file = Written();
    const std::size_t start = file.find(kEntitiesOpening);
    const std::size_t end = file.rfind(kEntitiesClosing);
    // The closing must sit at the very end of the file, so trailing bytes after EOF fail.
    // Returning an empty string makes the caller's comparison fail instead of reading out of
    // range.
    if (start == std::string::npos || end == std::string::npos || end != file.size() - kEntitiesClosing.size()) {
      ADD_FAILURE() << "no ENTITIES section at the end of the file";
      return {};
    }
    return file.substr(start + kEntitiesOpening.size(), end - start - kEntitiesOpening.size());
  }
  std::string Path() const { return (folder / "part.dxf").string(); }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

TEST_F(DxfWriterTest, HeaderHasItsFixedLinesAndTheExtentsOfTheLastFit) {
  // ymax is below ymin on purpose: the header writes the window's values as given, without putting
  // them in order.
  StoredWindow view;
  view.xmin = -12.5;
  view.ymin = 3;
  view.xmax = 250;
  view.ymax = 0.125;
  const std::vector<std::string> lines = DxfHeaderLines(view);
  // 4 opening lines, 133 variables of 2 lines, 159 groups of 2 lines, 2 closing lines.
  ASSERT_EQ(lines.size(), 590u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
            (std::vector<std::string>{"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  9"}));
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{" 70", "     1", "  0", "ENDSEC"}));

  // Finds the first "  9" line followed by the variable's name and returns the next count lines. A
  // missing variable, or one too near the end, gives an empty vector, so the comparison fails.
  auto after = [&](std::string_view variable, std::size_t count) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i] == "  9" && lines[i + 1] == variable && i + 2 + count <= lines.size())
        return std::vector<std::string>(lines.begin() + static_cast<long>(i) + 2,
                                         lines.begin() + static_cast<long>(i + 2 + count));
    return std::vector<std::string>{};
  };
  using Lines = std::vector<std::string>;
  // Whole numbers get ".0" and negative values keep their sign, the same number form the entity
  // records use.
  EXPECT_EQ(after("$EXTMIN", 6), (Lines{" 10", "-12.5", " 20", "3.0", " 30", "0.0"}));
  EXPECT_EQ(after("$EXTMAX", 6), (Lines{" 10", "250.0", " 20", "0.125", " 30", "0.0"}));
  EXPECT_EQ(after("$CECOLOR", 2), (Lines{" 62", "   256"}));
  EXPECT_EQ(after("$OSMODE", 2), (Lines{" 70", "   175"}));
  // A value line left empty in the header; readers must take it as a value.
  EXPECT_EQ(after("$DIMBLK", 2), (Lines{"  1", ""}));
  EXPECT_EQ(after("$MENU", 2), (Lines{"  1", "."}));
  // Some fixed values use an exponent form, not the decimal form of the extents.
  EXPECT_EQ(after("$PEXTMAX", 2), (Lines{" 10", "-1.000000E+020"}));
  EXPECT_EQ(after("$TDCREATE", 2), (Lines{" 40", "2449834.601082"}));
}

TEST_F(DxfWriterTest, HeaderComesFirstUnlessTheSettingSuppressesIt) {
  struct Case {
    const char* setting;
    bool header;
  };
  // The empty, "False" and "0" settings keep the header; "True", "true", "1" and "-1" suppress it.
  const Case cases[] = {{"", true},      {"False", true}, {"0", true},  {"True", false},
                        {"true", false}, {"1", false},    {"-1", false}};
  ws.views.storedWindow.xmax = 250;
  ws.views.storedWindow.ymax = 0.125;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    ws.settings.Write("Options", "SuppressHeader", c.setting);
    // The file from the previous case is removed, or the writer would ask whether to replace it
    // and no answer is scripted.
    std::filesystem::remove(Path());
    const std::string file = Written();
    EXPECT_EQ(file.rfind(kEntitiesClosing), file.size() - kEntitiesClosing.size());
    if (c.header) {
      const std::vector<std::string> lines = SplitCrlf(file);
      ASSERT_GT(lines.size(), 590u);
      // The header equals DxfHeaderLines of the stored window, so the extents come from
      // ws.views.storedWindow.
      EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 590), DxfHeaderLines(ws.views.storedWindow));
      // An empty drawing still gets an ENTITIES section, with no records in it.
      EXPECT_EQ(std::vector<std::string>(lines.begin() + 590, lines.end()),
                (std::vector<std::string>{"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}));
      // The first "$EXTMAX" in the file must be the one followed by these exact values.
      EXPECT_EQ(file.find("$EXTMAX\r\n 10\r\n250.0\r\n 20\r\n0.125\r\n"), file.find("$EXTMAX"));
    } else {
      EXPECT_EQ(file.find(kEntitiesOpening), 0u);
    }
  }
}

TEST_F(DxfWriterTest, EachElementKindHasItsExactRecord) {
  SuppressHeader();
  // A point writes P[1..3] as groups 10/20/30 and a line writes P[4..6] as 11/21/31. The 0 to 360
  // arc becomes a CIRCLE without 50/51 groups, while the one ending at 359.9 stays an ARC. Colour
  // 0 is written as it stands.
  Add(element_type::kPoint, 2, 5, {0, 1.25, 3, -0.5});
  Add(element_type::kLine, 0, 12, {0, 0, 0, 0, 100.5, -20, 0});
  Add(element_type::kArc, 9, 0, {0, 10, 20, 0, 5, 45, 359.9});
  Add(element_type::kArc, 1, 3, {0, -7.125, 0.1, 0, 2.5, 0, 360});
  EXPECT_EQ(WrittenEntities(), Crlf(R"(POINT
  8
2
 62
    5
 10
1.25
 20
3.0
 30
-0.5
  0
LINE
  8
0
 62
    12
 10
0.0
 20
0.0
 30
0.0
 11
100.5
 21
-20.0
 31
0.0
  0
ARC
  8
9
 62
    0
 10
10.0
 20
20.0
 30
0.0
 40
5.0
 50
45.0
 51
359.9
  0
CIRCLE
  8
1
 62
    3
 10
-7.125
 20
0.1
 30
0.0
 40
2.5
  0
)"));
}

TEST_F(DxfWriterTest, CoordinatesKeepOneToNineDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  // 1/3 is cut to nine places, -1e-10 rounds to "0.0" with no minus sign, and 2.0000000004 rounds
  // to "2.0".
  const Case cases[] = {{1.25, "1.25"},           {3, "3.0"},      {-0.5, "-0.5"},
                        {1.0 / 3, "0.333333333"}, {-1e-10, "0.0"}, {123456789.5, "123456789.5"},
                        {2.0000000004, "2.0"},    {0.1, "0.1"}};
  SuppressHeader();
  // Each value goes in as a point's x, so it appears on the line after a " 10" code.
  for (const Case& c : cases) Add(element_type::kPoint, 0, 1, {0, c.value, 0, 0});
  const std::vector<std::string> lines = SplitCrlf(WrittenEntities());
  std::vector<std::string> xs;
  // Collects the value after each " 10" code in record order, which matches the order of the
  // cases.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == " 10") xs.push_back(lines[i + 1]);
  ASSERT_EQ(xs.size(), std::size(cases));
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], cases[i].text) << cases[i].value;
}

// A circle rotated or mirrored keeps a start angle other than 0 (90 to 450, say); written as an ARC
// its end named the same direction as its start, which readers take for no sweep or guess at.
TEST_F(DxfWriterTest, WholeTurnNotStartingAtZeroIsACircleNotAnArcWithEqualAngles) {
  struct Case {
    const char* name;
    double start, end;
    const char* startText;  // null: a CIRCLE record is expected
    const char* endText;
  };
  // The sweep is end minus start, rounded to a thousandth: 449.9996 - 90 = 359.9996 rounds to
  // 360.000, giving a circle, while 449.999 - 90 = 359.999 stays an arc.
  const Case cases[] = {
      {"whole turn from 0", 0, 360, nullptr, nullptr},
      {"whole turn from 90", 90, 450, nullptr, nullptr},
      {"whole turn of a mirrored insert", 270.5, 630.5, nullptr, nullptr},
      // The sweep rounded to a thousandth of a degree: 359.9996 is 360.000, 359.999 stays short.
      {"whole turn to a thousandth", 90, 449.9996, nullptr, nullptr},
      {"a thousandth short of a turn", 90, 449.999, "90.0", "449.999"},
      {"a tenth short from 0", 0, 359.9, "0.0", "359.9"},
      {"a tenth short to 360", 0.1, 360, "0.1", "360.0"},
  };
  // AddArc's centre (1, 2) and radius 3, on layer 0 in colour 1.
  const std::string placement = "  8\n0\n 62\n    1\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 40\n3.0\n";
  SuppressHeader();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting ElementCount to kScratchSlots empties the drawing, so each case writes only its
    // own arc.
    ws.store.ElementCount = kScratchSlots;
    AddArc(c.start, c.end);
    // The previous case's file is removed so no replace question is asked.
    std::filesystem::remove(Path());
    const std::string expected =
        c.startText ? "ARC\n" + placement + " 50\n" + c.startText + "\n 51\n" + c.endText + "\n  0\n"
                    : "CIRCLE\n" + placement + "  0\n";
    EXPECT_EQ(WrittenEntities(), Crlf(expected));
  }
}

TEST_F(DxfWriterTest, TextsDimensionsAndOtherKindsLeaveTheEntitiesSectionEmpty) {
  SuppressHeader();
  Add(element_type::kText, 0, 1, {0, 5, 5, 2.5, 0, 0, 0}, "PART 7");
  Add(element_type::kDimension, 0, 1, {0, 0, 0, 10, 0, 5, 5});
  Add(element_type::kDimension2, 0, 1, {0, 0, 0, 0, 10, 5, 5});
  Add(element_type::kHandLine, 0, 1, {0, 0, 0, 0, 10, 10, 0});
  Add(element_type::kHatch, 0, 1, {0, 0, 0, 0, 10, 10, 0});
  // None of these kinds is exported, so the file is only an empty ENTITIES section.
  EXPECT_EQ(Written(), std::string(kEntitiesOpening) + std::string(kEntitiesClosing));
}

TEST_F(DxfWriterTest, DeletedElementsAreLeftOutAndTheWorkingBufferIsKept) {
  SuppressHeader();
  Add(element_type::kLine, 0, 1, {0, 0, 0, 0, 10, 0, 0});
  // Rewriting the stored code with DeletedType marks the slot as deleted while it keeps its layer.
  ws.store[ws.store.ElementCount].code = EncodeCode(DeletedType(element_type::kLine), 0);
  Add(element_type::kPoint, 4, 2, {0, 7, 8, 0});
  ws.store[ws.store.ElementCount].code = EncodeCode(DeletedType(element_type::kPoint), 4);
  Add(element_type::kArc, 1, 1, {0, 0, 0, 0, 1, 0, 90});
  // Changed after the last Add, so this buffer is not in the store; the write must leave it as it
  // is.
  ws.CurrentElement.type = element_type::kText;
  ws.CurrentElement.P[1] = 42;

  const std::string entities = WrittenEntities();
  EXPECT_EQ(entities.find("LINE"), std::string::npos);
  EXPECT_EQ(entities.find("POINT"), std::string::npos);
  // ARC at position 0 shows the two deleted elements left nothing before it.
  EXPECT_EQ(entities.find("ARC"), 0u);
  EXPECT_EQ(ws.CurrentElement.type, element_type::kText) << "the working buffer is given back";
  EXPECT_EQ(ws.CurrentElement.P[1], 42);
}

TEST_F(DxfWriterTest, HiddenLayerIsLeftOutWithANoticeOnlyWhenItHoldsElements) {
  struct Case {
    const char* name;
    bool elementOnHiddenLayer;
    bool notice;
  };
  const Case cases[] = {{"hidden layer in use", true, true}, {"hidden layer empty", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own platform and workspace, so one case's notice never reaches the other's
    // message list.
    test::ScriptedPlatform casePlatform;
    Workspace caseWs{casePlatform};
    caseWs.messages.SetFirstDefaults();
    caseWs.layers.LayerVisible.fill(true);
    // Layer 3 is hidden; layers 2 and 4 stay visible around it.
    caseWs.layers.LayerVisible[3] = false;
    caseWs.settings.Load(folder / "settings.ini");
    auto add = [&](int layer) {
      caseWs.CurrentElement = ElementBuffer{};
      caseWs.CurrentElement.type = element_type::kPoint;
      caseWs.CurrentElement.layer = layer;
      NewSlot(caseWs);
      SaveElem(caseWs, caseWs.store.ElementCount);
    };
    add(2);
    if (c.elementOnHiddenLayer) add(3);
    add(4);
    std::filesystem::remove(Path());
    ASSERT_TRUE(WriteDxfFile(caseWs, Path()));
    const std::string file = test::ReadFileBytes(Path());
    EXPECT_NE(file.find("POINT\r\n  8\r\n2\r\n"), std::string::npos);
    EXPECT_NE(file.find("POINT\r\n  8\r\n4\r\n"), std::string::npos);
    // No record carries layer 3, whether or not an element was on it.
    EXPECT_EQ(file.find("  8\r\n3\r\n"), std::string::npos);
    const std::vector<ShownEvent> messages = casePlatform.Messages();
    if (c.notice) {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].title, "Information");
      EXPECT_EQ(messages[0].text, "Invisible Layers NOT Saved!");
    } else {
      EXPECT_TRUE(messages.empty());
    }
  }
}

TEST_F(DxfWriterTest, StatusBarShowsProgressThenCompletion) {
  SuppressHeader();
  // Ten points after the scratch slots take slots 11 to 20.
  for (int i = 0; i < 10; ++i) Add(element_type::kPoint, 0, 1, {0, double(i), 0, 0});  // slots 11..20
  Written();
  std::vector<std::string> statuses;
  for (const ShownEvent& e : platform.events)
    if (e.kind == ShownEvent::Kind::Status) statuses.push_back(e.text);
  // The status bar is expected to show these three texts in this order.
  EXPECT_EQ(statuses, (std::vector<std::string>{"Processing Data ", "Processing Data 17",
                                                "Save of [" + Path() + "] completed"}));
  // A write that succeeds shows no message box.
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(DxfWriterTest, ExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  SuppressHeader();
  Add(element_type::kPoint, 0, 1, {0, 1, 1, 0});
  folder.Write("part.dxf", "old contents");

  // Answering No returns false and leaves the old bytes untouched; the question names the file in
  // its title.
  platform.answers = {Answer::No};
  EXPECT_FALSE(WriteDxfFile(ws, Path()));
  EXPECT_EQ(test::ReadFileBytes(Path()), "old contents");
  ASSERT_EQ(platform.Messages().size(), 1u);
  const ShownEvent question = platform.Messages()[0];
  EXPECT_EQ(question.title, "File [" + Path() + "] Exists");
  EXPECT_EQ(question.text, "Replace File?");
  EXPECT_EQ(question.buttons, Buttons::YesNo);
  EXPECT_EQ(question.icon, Icon::Error);

  platform.answers = {Answer::Yes};
  EXPECT_TRUE(WriteDxfFile(ws, Path()));
  EXPECT_EQ(test::ReadFileBytes(Path()).find(kEntitiesOpening), 0u);
  // The settings file, created when SuppressHeader wrote a key, and the drawing are the only
  // entries, so no temporary file is left after the replace.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2)
      << "only the settings and the drawing, no temporary file";
}

TEST_F(DxfWriterTest, ReadOnlyFileIsKeptWhenWritingIsNotAllowed) {
  folder.Write("part.dxf", "old contents");
  std::filesystem::permissions(Path(), std::filesystem::perms::owner_read);
  // The first answer agrees to replace the file and the second refuses write access, so two
  // messages are shown and the read-only file keeps its bytes.
  platform.answers = {Answer::Yes, Answer::No};  // replace it, but do not allow write access
  EXPECT_FALSE(WriteDxfFile(ws, Path()));
  EXPECT_EQ(test::ReadFileBytes(Path()), "old contents");
  EXPECT_EQ(platform.Messages().size(), 2u);
}

TEST_F(DxfWriterTest, FailureToWriteIsReportedAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    std::filesystem::path target;
  };
  // A folder at the target name makes the write fail even though the path itself is valid.
  std::filesystem::create_directory(folder / "taken.dxf");
  const Case cases[] = {{"missing folder", folder / "no such folder" / "part.dxf"},
                        {"a folder in the way", folder / "taken.dxf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.events.clear();
    // Yes is scripted in case a replace question is asked about the folder that already has the
    // name.
    platform.answers = {Answer::Yes};
    EXPECT_FALSE(WriteDxfFile(ws, c.target.string()));
    const std::vector<ShownEvent> messages = platform.Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().title, "Error");
    EXPECT_EQ(messages.back().icon, Icon::Error);
    EXPECT_FALSE(messages.back().text.empty());
    // The last status still reads "Processing Data", so no completion text was shown after the
    // failure.
    EXPECT_NE(platform.LastStatus().find("Processing Data"), std::string::npos) << "no completion reported";
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.dxf"));
  // No file named taken.dxf.new is left beside the target.
  EXPECT_FALSE(std::filesystem::exists(folder / "taken.dxf.new"));
}

}  // namespace
}  // namespace nvx
