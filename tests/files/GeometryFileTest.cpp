// The native geometry file: its line layout, reading rules, saving with backup and compaction,
// and survival of damaged files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/GeometryFileReader.h"
#include "files/GeometryFileWriter.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::ShownEvent;

// Joins the lines, ending each with CR LF as the files are written.
std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Upper-cases ASCII letters only, which is how the loaded status shows the path.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// p fills P[1] to P[6]; P[0] is left alone.
ElementBuffer Element(int type, std::array<double, 6> p, int layer, int colour, double extra = 0, int tag = 0) {
  ElementBuffer e;
  e.type = type;
  e.layer = layer;
  e.colour = colour;
  e.tag = tag;
  for (int k = 1; k <= 6; ++k) e.P[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(k - 1)];
  e.extraValue = extra;
  return e;
}

// at holds x, y and height, placed in P[1] to P[3].
ElementBuffer Text(std::array<double, 3> at, std::string text, int layer, int colour) {
  ElementBuffer e = Element(element_type::kText, {at[0], at[1], at[2], 0, 0, 0}, layer, colour);
  e.text = std::move(text);
  return e;
}

// The values of the WINDOW line: extents, offsets and scale of the active viewport, angles,
// axis flag, extra viewports.
struct ViewValues {
  std::array<double, 9> numbers;  // xmin, xmax, ymin, ymax, offsetX, offsetY, scale, X angle, Y angle
  bool axisVisible;
  int extraViewports;
};

// Writes the numbers into the extents, the active viewport and view 0, and sets the current angles
// to the same values. Scale is held as a float.
void SetView(Workspace& ws, const ViewValues& v) {
  const auto& n = v.numbers;
  ws.views.extents = ViewExtents{n[1], n[3], n[0], n[2], false};
  ws.views.Active().offsetX = n[4];
  ws.views.Active().offsetY = n[5];
  ws.views.Active().scale = static_cast<float>(n[6]);
  ws.views[0].Xangle = ws.views.currentXangle = n[7];
  ws.views[0].Yangle = ws.views.currentYangle = n[8];
  ws.views.axisVisible = v.axisVisible;
  ws.views.ExtraViewportCount = v.extraViewports;
}

// The reverse of SetView, in the same order of numbers, so a round trip compares the arrays
// directly.
ViewValues ViewOf(const Workspace& ws) {
  const ViewSet& views = ws.views;
  const ViewExtents& e = views.extents;
  return {{e.xmin, e.xmax, e.ymin, e.ymax, views.Active().offsetX, views.Active().offsetY, views.Active().scale,
           views[0].Xangle, views[0].Yangle},
          views.axisVisible,
          views.ExtraViewportCount};
}

// Keeps only progress events: title show, value or hide, with the number in the text.
std::vector<ShownEvent> ProgressEvents(const test::ScriptedPlatform& platform) {
  std::vector<ShownEvent> out;
  for (const ShownEvent& e : platform.events)
    if (e.kind == ShownEvent::Kind::Progress) out.push_back(e);
  return out;
}

// P values are compared exactly, not within a tolerance, so written numbers must read back bit for
// bit.
void ExpectSameRecord(const ElementRecord& actual, const ElementRecord& expected, int slot) {
  SCOPED_TRACE("slot " + std::to_string(slot));
  EXPECT_EQ(DecodeType(actual.code), DecodeType(expected.code));
  EXPECT_EQ(DecodeLayer(actual.code), DecodeLayer(expected.code));
  EXPECT_EQ(actual.tag, expected.tag);
  EXPECT_EQ(actual.colour, expected.colour);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(actual.P[static_cast<std::size_t>(k)], expected.P[static_cast<std::size_t>(k)]) << "P" << k;
  EXPECT_EQ(actual.extraValue, expected.extraValue);
  EXPECT_EQ(actual.text, expected.text);
}

class GeometryFileTest : public ::testing::Test {
 protected:
  GeometryFileTest() { Prepare(ws); }

  // Start-up state: messages loaded, every layer visible, and layer n named "Layer n" with colour
  // n. Workspaces used for reading back get the same, so layer data compares equal.
  static void Prepare(Workspace& w) {
    w.messages.SetFirstDefaults();
    w.layers.LayerVisible.fill(true);  // as after start-up
    for (int n = 0; n < kLayerCount; ++n) {
      w.layers.LayerName[static_cast<std::size_t>(n)] = "Layer " + std::to_string(n);
      w.layers.LayerColour[static_cast<std::size_t>(n)] = n;
    }
  }

  // A creator's sequence: NewSlot, fill the buffer, save at ElementCount.
  void Add(const ElementBuffer& e) {
    // Same order as the element creators: NewSlot first, then SaveElem into the new top slot.
    ws.CurrentElement = e;
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
  }

  void AddLines(int count) {
    // Line i runs from (0, i) to (10, i) on layer i % 3 with colour 1, so its y tells which line
    // it is.
    for (int i = 0; i < count; ++i) Add(Element(element_type::kLine, {0, double(i), 0, 10, double(i), 0}, i % 3, 1));
  }

  std::string Path(const std::string& name) const { return (folder / name).string(); }
  std::string WriteFile(const std::string& name, const std::string& bytes) const { return folder.Write(name, bytes).string(); }

  const ElementRecord& Last() const { return ws.store[ws.store.ElementCount]; }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  test::TempFolder folder;
};

// ---- writing -------------------------------------------------------------------------------

TEST_F(GeometryFileTest, WritesHeaderAndElementLinesInTheFileLayout) {
  SetView(ws, {{-10, 110, -5, 55, 320, 240, 2.5, 0, 0}, true, 0});
  ws.layers.CurrentLayer = 2;
  ws.layers.LayerVisible[3] = false;
  ws.layers.LayerName[1] = "Cut Parts";
  Add(Element(element_type::kLine, {0, 0, 0, 100, 0, 0}, 1, 4, kExtraDotted));
  Add(Element(element_type::kArc, {50, 25, 0, 12.5, 0, 90}, 2, 5));
  Add(Text({5, 6, 2.5}, "A, B", 0, 7));

  const std::string path = Path("layout.nvx");
  ASSERT_TRUE(WriteGeometryFile(ws, path, false));

  // WINDOW holds the extents, offsets, scale, current layer 2, both angles, axis flag 1 and 0
  // extra viewports. ELEMENTS gives the top slot, 13. LAYER gives one visibility digit per layer
  // (layer 3 is 0), then ten colours and ten names. After its coordinates, an arc has 1 where a
  // mirrored arc has 2. The text takes the rest of the line, commas included.
  const std::string expected =
      "WINDOW## -10, 110,-5, 55, 320, 240, 2.5, 2 , 0, 0, 1 , 0 \r\n"
      "ELEMENTS 13 \r\n"
      "LAYER    1110111111, 0 , 1 , 2 , 3 , 4 , 5 , 6 , 7 , 8 , 9 ,"
      "Layer 0,Cut Parts,Layer 2,Layer 3,Layer 4,Layer 5,Layer 6,Layer 7,Layer 8,Layer 9\r\n"
      "LINE     0, 0, 0, 100, 0, 0, 4 , 1 , 1 ,-9999\r\n"
      "ARC      50, 25, 0, 12.5, 0, 90, 1 , 5 , 2 , 1 , 0\r\n"
      "TEXT     5, 6, 2.5, 7 , 0 ,A, B\r\n";
  EXPECT_EQ(test::ReadFileBytes(path), expected);
  // A save clears the modified flag, marks the drawing named and hides progress.
  EXPECT_EQ(platform.LastStatus(), "Save of [" + path + "] completed");
  EXPECT_FALSE(ws.DrawingModified);
  EXPECT_TRUE(ws.DrawingNamed);
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(ProgressEvents(platform).back().title, "hide");
}

// With no elements the file is still made, empty, with an information box; the drawing stays
// modified but becomes named.
TEST_F(GeometryFileTest, EmptyDrawingIsWrittenAsAnEmptyFileAndStaysModified) {
  ws.DrawingModified = true;
  const std::string path = Path("empty.nvx");
  ASSERT_TRUE(WriteGeometryFile(ws, path, false));

  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(test::ReadFileBytes(path), "");
  const auto shown = platform.Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Information");
  EXPECT_EQ(shown[0].text, "No Layers Visible! File contains NO DATA!");
  EXPECT_TRUE(ws.DrawingModified);
  EXPECT_TRUE(ws.DrawingNamed);
}

TEST_F(GeometryFileTest, DeletedLineIsDroppedAndTheSlotsAboveMoveDown) {
  // Slot 15 holds the line at y = 4. After the save it is gone and slot 15 holds y = 5, so slots
  // below 15 keep y = slot − 11 and the rest have y = slot − 10.
  AddLines(10);  // slots 11..20, line i at y = i
  ws.store[15].code = EncodeCode(DeletedType(element_type::kLine), 1);
  const std::string path = Path("compact.nvx");
  ASSERT_TRUE(WriteGeometryFile(ws, path, false));

  EXPECT_EQ(ws.store.ElementCount, 19);
  for (int slot = 11; slot <= 19; ++slot) {
    const double y = slot < 15 ? slot - 11 : slot - 10;
    EXPECT_EQ(ws.store[slot].P[2], y) << "slot " << slot;
    EXPECT_EQ(DecodeType(ws.store[slot].code), element_type::kLine);
  }
  const std::string text = test::ReadFileBytes(path);
  std::size_t lines = 0;
  // Every LINE follows a line break, since the header lines come first.
  for (std::size_t at = text.find("\nLINE"); at != std::string::npos; at = text.find("\nLINE", at + 1)) ++lines;
  EXPECT_EQ(lines, 9u);
  EXPECT_EQ(text.find("\nLINE     0, 4,"), std::string::npos);
}

TEST_F(GeometryFileTest, CompactionLeavesLayersInUseOnlyWhereKeptElementsAre) {
  // After compaction, layer 2 is in use, and layer 6, whose only element was deleted, is not.
  Add(Element(element_type::kLine, {0, 0, 0, 1, 0, 0}, 2, 1));
  Add(Element(element_type::kLine, {0, 1, 0, 1, 1, 0}, 6, 1));
  Add(Element(element_type::kLine, {0, 2, 0, 1, 2, 0}, 2, 1));
  ws.store[12].code = EncodeCode(DeletedType(element_type::kLine), 6);
  ASSERT_TRUE(WriteGeometryFile(ws, Path("inuse.nvx"), false));
  EXPECT_TRUE(ws.layers.LayerInUse[2]);
  EXPECT_FALSE(ws.layers.LayerInUse[6]);
}

TEST_F(GeometryFileTest, UnDeleteItemsStayAvailableOnlyForDeletedElementsOnHiddenLayers) {
  // An undelete item stays available only while a deleted element of its type remains: here the
  // point deleted on hidden layer 3. The deleted line on visible layer 0 is dropped, and there is
  // no deleted arc.
  Add(Element(element_type::kPoint, {1, 1, 0, 0, 0, 0}, 3, 1));
  Add(Element(element_type::kLine, {0, 0, 0, 1, 0, 0}, 0, 1));
  Add(Element(element_type::kArc, {0, 0, 0, 5, 0, 90}, 3, 1));
  ws.store[11].code = EncodeCode(DeletedType(element_type::kPoint), 3);
  ws.store[12].code = EncodeCode(DeletedType(element_type::kLine), 0);
  ws.layers.LayerVisible[3] = false;
  for (const char* id : {"mnuPUnDelete", "mnuLUnDelete", "mnuCUnDelete"}) ws.menus.SetAvailable(id, true);

  ASSERT_TRUE(WriteGeometryFile(ws, Path("undelete.nvx"), false));
  EXPECT_TRUE(ws.menus.Find("mnuPUnDelete")->Enabled());   // deleted point on hidden layer 3
  EXPECT_FALSE(ws.menus.Find("mnuLUnDelete")->Enabled());  // deleted line on a visible layer
  EXPECT_FALSE(ws.menus.Find("mnuCUnDelete")->Enabled());  // no deleted arc
  EXPECT_EQ(ws.store.ElementCount, 11);
}

TEST_F(GeometryFileTest, SaveAsOverAnExistingFileKeepsItAsBackupAndARepeatedSaveMakesNone) {
  // The folder's dot must not be taken for the start of the extension.
  fs::create_directories(folder / "v1.2");
  const std::string path = WriteFile("v1.2/part.a.nvx", "old drawing\r\n");
  const std::string backup = WriteFile("v1.2/part.BAK", "older backup\r\n");
  AddLines(2);

  // The one scripted answer is Yes to the replace question.
  platform.answers = {Answer::Yes};
  ASSERT_TRUE(WriteGeometryFile(ws, path, false));
  const auto shown = platform.Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "File [" + path + "] Exists");
  EXPECT_EQ(shown[0].text, "Replace File?");
  EXPECT_EQ(shown[0].buttons, Buttons::YesNo);
  EXPECT_EQ(shown[0].icon, Icon::Error);
  EXPECT_EQ(test::ReadFileBytes(backup), "old drawing\r\n");
  const std::string firstSave = test::ReadFileBytes(path);
  EXPECT_NE(firstSave.find("LINE"), std::string::npos);

  AddLines(1);
  // A repeated save (last argument true) asks nothing and leaves the backup as it was.
  ASSERT_TRUE(WriteGeometryFile(ws, path, true));
  EXPECT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(test::ReadFileBytes(backup), "old drawing\r\n");
  EXPECT_NE(test::ReadFileBytes(path), firstSave);
  EXPECT_FALSE(fs::exists(folder / "v1.2" / "part.a.BAK"));
}

TEST_F(GeometryFileTest, ReplaceAnsweredNoLeavesEverythingAsItWas) {
  // Answering No returns false and changes nothing on disk or in the drawing's flags.
  const std::string path = WriteFile("keep.nvx", "old drawing\r\n");
  AddLines(2);
  ws.DrawingModified = true;
  platform.answers = {Answer::No};
  EXPECT_FALSE(WriteGeometryFile(ws, path, false));
  EXPECT_EQ(test::ReadFileBytes(path), "old drawing\r\n");
  EXPECT_FALSE(fs::exists(folder / "keep.BAK"));
  EXPECT_TRUE(ws.DrawingModified);
  EXPECT_FALSE(ws.DrawingNamed);
}

TEST_F(GeometryFileTest, ReadOnlyTargetIsWrittenOnlyWhenWriteAccessIsAllowed) {
  // For a read-only file, No refuses the write and sets AbortFlag to −1, while Yes writes it.
  // Either way one question is asked, and no .new file is left beside the target.
  struct Case {
    Answer answer;
    bool written;
  };
  for (const Case c : {Case{Answer::No, false}, Case{Answer::Yes, true}}) {
    SCOPED_TRACE(c.written ? "allowed" : "denied");
    test::ScriptedPlatform p;
    Workspace w{p};
    Prepare(w);
    w.CurrentElement = Element(element_type::kLine, {0, 0, 0, 5, 5, 0}, 0, 1);
    NewSlot(w);
    SaveElem(w, w.store.ElementCount);
    const std::string path = WriteFile(c.written ? "allowed.nvx" : "denied.nvx", "old drawing\r\n");
    // Read permission only, for owner, group and others.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    p.answers = {c.answer};

    EXPECT_EQ(WriteGeometryFile(w, path, true), c.written);
    ASSERT_EQ(p.Messages().size(), 1u);
    EXPECT_EQ(p.Messages()[0].title, "File [" + path + "] is Marked Read Only");
    EXPECT_EQ(test::ReadFileBytes(path) == "old drawing\r\n", !c.written);
    EXPECT_EQ(w.AbortFlag, c.written ? 0 : -1);
    EXPECT_EQ(w.DrawingNamed, c.written);
    EXPECT_FALSE(fs::exists(path + ".new"));
  }
}

TEST_F(GeometryFileTest, FailedWriteIsReportedAndLeavesTheStoreUntouched) {
  // Writing into a folder that does not exist fails with one error box. Compaction is not applied,
  // so slot 12 still holds a deleted line (negative type) and the count stays 13.
  AddLines(3);
  ws.store[12].code = EncodeCode(DeletedType(element_type::kLine), 0);
  ws.DrawingModified = true;
  const std::string path = Path("no such folder/drawing.nvx");

  EXPECT_FALSE(WriteGeometryFile(ws, path, true));
  const auto shown = platform.Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Error");
  EXPECT_FALSE(shown[0].text.empty());
  EXPECT_EQ(shown[0].icon, Icon::Error);
  EXPECT_EQ(ws.store.ElementCount, 13);
  EXPECT_LT(DecodeType(ws.store[12].code), 0);
  EXPECT_TRUE(ws.DrawingModified);
  EXPECT_FALSE(ws.DrawingNamed);
  EXPECT_EQ(ProgressEvents(platform).back().title, "hide");
}

// ---- round trip ----------------------------------------------------------------------------

TEST_F(GeometryFileTest, EveryElementTypeLayerAndViewSurvivesWritingAndReading) {
  // Halves, quarters and a float-exact scale, so every value can read back exactly.
  SetView(ws, {{-20.5, 180.25, -7, 95, 12, -34.5, 3.75, 0.5, 1.25}, false, 3});
  ws.layers.CurrentLayer = 4;
  ws.layers.LayerVisible[9] = false;
  ws.layers.LayerName[1] = "Cut Parts";
  ws.layers.LayerName[2] = "Marking  2";
  // Layer n gets colour (n + 3) % 16, so current layer 4 reads back colour 7 and layer 5's setting
  // is 8.
  for (int n = 0; n < kLayerCount; ++n) ws.layers.LayerColour[static_cast<std::size_t>(n)] = (n + 3) % 16;
  Add(Element(element_type::kPoint, {1.25, -2.5, 0, 0, 0, 0}, 0, 2));
  Add(Element(element_type::kLine, {0, 0, 0, 100, 50, -3}, 1, 4, kExtraDotted));
  // Right after a styled line: a dimension must not take over its style.
  Add(Element(element_type::kDimension, {0, 0, 0, 10, 0, 5}, 6, 8));
  // A taper line carries its extra value 1.5.
  Add(Element(element_type::kLine, {10, 10, 0, 20, 10, 0}, 2, kTaperColour, 1.5));
  Add(Element(element_type::kArc, {50, 25, 1, 12.5, 30, 300}, 3, 5, kExtraDashDot));
  Add(Element(element_type::kArc, {0, 0, 0, 7, 0, 360}, 4, 6));
  Add(Element(element_type::kHandLine, {0, 0, 0, 3, 4, 0}, 5, 7));
  Add(Element(element_type::kDimension2, {0, 0, 0, 0, 10, 5}, 6, 8));
  Add(Element(element_type::kHatch, {0, 1, 0, 10, 1, 0}, 7, 9, 0, 4));
  // The trailing blank of the text must survive.
  Add(Text({5, 6, 2.5}, "Part 7, rev B ", 8, 10));
  // Tiny and large coordinates test the number format.
  Add(Element(element_type::kLine, {0, 0, 0, -0.001, 123456.789, 0}, 9, 11));
  ASSERT_EQ(ws.store.ElementCount, 21);
  const std::string path = Path("round.nvx");
  ASSERT_TRUE(WriteGeometryFile(ws, path, false));

  test::ScriptedPlatform readerPlatform;
  Workspace fresh{readerPlatform};
  Prepare(fresh);
  // Text heights are kept only when AnnotateHeights is set.
  fresh.options.AnnotateHeights = 1;
  ASSERT_TRUE(ReadGeometryFile(fresh, path));

  ASSERT_EQ(fresh.store.ElementCount, 21);
  for (int slot = 11; slot <= 21; ++slot) ExpectSameRecord(fresh.store[slot], ws.store[slot], slot);
  EXPECT_EQ(fresh.layers.LayerVisible, ws.layers.LayerVisible);
  EXPECT_EQ(fresh.layers.LayerColour, ws.layers.LayerColour);
  EXPECT_EQ(fresh.layers.LayerName, ws.layers.LayerName);
  EXPECT_EQ(fresh.layers.CurrentLayer, 4);
  EXPECT_EQ(fresh.layers.CurrentColour, 7);
  const ViewValues v = ViewOf(fresh);
  EXPECT_EQ(v.numbers, (std::array{-20.5, 180.25, -7.0, 95.0, 12.0, -34.5, 3.75, 0.5, 1.25}));
  EXPECT_FALSE(v.axisVisible);
  EXPECT_FALSE(fresh.menus.Checked("mnuWAxisVisible"));
  EXPECT_EQ(v.extraViewports, 3);
  // The extents read are also the last fitted window, and the angles the current ones.
  const StoredWindow& w = fresh.views.storedWindow;
  // The stored window takes the extents read.
  EXPECT_EQ((std::array{w.xmax, w.xmin, w.ymax, w.ymin}), (std::array{180.25, -20.5, 95.0, -7.0}));
  EXPECT_EQ(fresh.views.currentXangle, 0.5);
  EXPECT_EQ(fresh.views.currentYangle, 1.25);
  // Layer names, colours and the current layer are also saved as user settings.
  EXPECT_EQ(GetUserSetting(fresh, "Layer", "1Name"), "Cut Parts");
  EXPECT_EQ(GetUserSetting(fresh, "Layer", "2Name"), "Marking  2");
  EXPECT_EQ(GetUserSetting(fresh, "Layer", "5Colour"), "8");
  EXPECT_EQ(GetUserSetting(fresh, "Layer", "LayerOn"), "4");

  const ElementCounts& c = fresh.counts;
  // The lines include the hand line, and the annotations are the two dimensions and the text. End
  // points are 1 for the point, 2 for each of the 4 lines and 2 for each of the 2 arcs: 13.
  EXPECT_EQ((std::array{c.PointCount, c.LineCount, c.ArcCount, c.HatchCount, c.AnnotationCount, c.EndPointCount}),
            (std::array{1, 4, 2, 1, 3, 1 + 2 * 4 + 2 * 2}));
  // A stored hatch makes the hatch-to-lines item available.
  EXPECT_TRUE(fresh.menus.Find("mnuDHatchToLines")->Enabled());
  EXPECT_EQ(readerPlatform.LastStatus(), "Loaded File [" + Upper(path) + "]");
}

// ---- reading rules -------------------------------------------------------------------------

struct ElementLineCase {
  // A line of a geometry file and the element it must become; tag and extra default to 0.
  const char* name;
  std::string line;
  int type;
  std::array<double, 6> p;
  int colour;
  int layer;
  int tag = 0;
  double extra = 0;
};

// Names each case in gtest output.
void PrintTo(const ElementLineCase& c, std::ostream* out) { *out << c.name; }

// The current layer set before reading, where out-of-range layers must land.
constexpr int kEntryLayer = 7;

// Expected values worked out by hand from the reading rules.
const ElementLineCase kElementLines[] = {
    {"negative_radius_arc_swaps_its_angles", "ARC 10,20,0,-5,30,120, 1 , 4 , 2 , 1 , 0\r\n",
     element_type::kArc, {10, 20, 0, 5, 120, 390}, 4, 2},
    {"mirrored_arc_reflects_about_the_y_axis", "ARC 10,20,0,5,30,120, 2 , 4 , 2 , 1 , 0\r\n",
     element_type::kArc, {-10, 20, 0, 5, 60, 150}, 4, 2},
    {"mirrored_arc_with_negative_radius", "ARC 10,20,0,-5,30,120, 2 , 4 , 2 , 1 , 0\r\n",
     element_type::kArc, {-10, 20, 0, 5, 150, 420}, 4, 2},
    {"arc_angles_are_normalised", "ARC 0,0,0,5,-90,400, 1 , 4 , 2 , 1 , 0\r\n",
     element_type::kArc, {0, 0, 0, 5, 270, 400}, 4, 2},
    {"circle_is_a_whole_arc", "CIRCLE 1,2,3,-4,7,8, 0 , 5 , 2\r\n",
     element_type::kArc, {1, 2, 3, 4, 0, 360}, 5, 2},
    {"layer_above_9_goes_to_the_current_layer", "LINE 0,0,0,10,0,0, 3 , 12 , 1 , 0\r\n",
     element_type::kLine, {0, 0, 0, 10, 0, 0}, 3, kEntryLayer},
    {"negative_layer_goes_to_the_current_layer", "LINE 0,0,0,10,0,0, 3 ,-1 , 1 , 0\r\n",
     element_type::kLine, {0, 0, 0, 10, 0, 0}, 3, kEntryLayer},
    {"line_style_is_kept", "LINE 0,0,0,10,0,0, 3 , 9 , 1 ,-99999\r\n",
     element_type::kLine, {0, 0, 0, 10, 0, 0}, 3, 9, 0, kExtraDashDot},
    {"dimension_type_below_5_reads_as_5", "DIM 0,0,0,5,5,0, 2 , 1 , 1 , 0\r\n",
     element_type::kDimension, {0, 0, 0, 5, 5, 0}, 2, 1},
    {"dimension_type_6_is_kept", "DIM 0,0,0,5,5,0, 2 , 1 , 1 , 6\r\n",
     element_type::kDimension2, {0, 0, 0, 5, 5, 0}, 2, 1},
    {"corrupt_dimension_type_reads_as_5", "DIM 0,0,0,5,5,0, 2 , 1 , 1 , 9\r\n",
     element_type::kDimension, {0, 0, 0, 5, 5, 0}, 2, 1},
    {"hatch_set_0_reads_as_1", "HATCH 0,0,0,5,5,0, 2 , 1 , 0\r\n",
     element_type::kHatch, {0, 0, 0, 5, 5, 0}, 2, 1, 1},
    {"hatch_set_is_the_tag", "HATCH 0,0,0,5,5,0, 2 , 1 , 8\r\n",
     element_type::kHatch, {0, 0, 0, 5, 5, 0}, 2, 1, 8},
    {"hand_line_ignores_its_written_tag", "HAND 0,0,0,5,5,0, 2 , 1 , 8\r\n",
     element_type::kHandLine, {0, 0, 0, 5, 5, 0}, 2, 1, 0},
    {"point_takes_only_three_coordinates", "POINT 1,2,3, 4 , 5 , 1 , 0\r\n",
     element_type::kPoint, {1, 2, 3, 0, 0, 0}, 4, 5},
    {"blanks_anywhere_are_ignored", " LI NE  1 .5,2,0 , 5,2,0,1 ,0,1,0\r\n",
     element_type::kLine, {1.5, 2, 0, 5, 2, 0}, 1, 0},
    {"overflowing_number_reads_as_0", "LINE 1e400,2,0,5,2,0, 1 , 0 , 1 , 0\r\n",
     element_type::kLine, {0, 2, 0, 5, 2, 0}, 1, 0},
    {"nan_reads_as_0", "LINE nan,2,0,5,2,0, 1 , 0 , 1 , 0\r\n",
     element_type::kLine, {0, 2, 0, 5, 2, 0}, 1, 0},
    {"nul_byte_reads_as_0", "LINE 1,\0""2,0,5,2,0, 1 , 0 , 1 , 0\r\n"s,
     element_type::kLine, {1, 0, 0, 5, 2, 0}, 1, 0},
    {"truncated_last_line_reads_missing_values_as_0", "LINE 1,2,3,4",
     element_type::kLine, {1, 2, 3, 4, 0, 0}, 0, 0},
};

class ElementLineTest : public GeometryFileTest, public ::testing::WithParamInterface<ElementLineCase> {};

// Negative radius: the radius turns positive and the angles swap, 30 becoming 390 so it stays
// above 120. Mirror flag 2: x and the angles reflect, so 30..120 becomes 60..150 (180 − a). A
// start below 0 is raised by 360 and the end kept. A CIRCLE becomes a whole arc of |radius|. DIM
// types below 5, or unknown, read as 5; type 6 is the second dimension. Hatch set 0 reads as 1.
TEST_P(ElementLineTest, StoresTheElementTheLineDescribes) {
  const ElementLineCase& c = GetParam();
  ws.layers.CurrentLayer = kEntryLayer;
  // Blanks are removed even inside keywords and numbers. Overflow, NaN and a NUL read as 0, and a
  // truncated last line reads its missing values as 0.
  ASSERT_TRUE(ReadGeometryFile(ws, WriteFile("line.nvx", c.line)));
  ASSERT_EQ(ws.store.ElementCount, 11);
  const ElementRecord& r = Last();
  EXPECT_EQ(DecodeType(r.code), c.type);
  EXPECT_EQ(DecodeLayer(r.code), c.layer);
  EXPECT_EQ(r.colour, c.colour);
  EXPECT_EQ(r.tag, c.tag);
  EXPECT_EQ(r.extraValue, c.extra);
  for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(r.P[static_cast<std::size_t>(k)], c.p[static_cast<std::size_t>(k - 1)]) << "P" << k;
}

INSTANTIATE_TEST_SUITE_P(Lines, ElementLineTest, ::testing::ValuesIn(kElementLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeometryFileTest, TextKeepsItsCommasAndBlanksAndItsHeightOnlyWhenHeightsAreKept) {
  // The text is the rest of the line, with its commas and inner blanks. Height 2.5 is kept only
  // when AnnotateHeights is 1. Reading twice appends, hence two annotations.
  const std::string path = WriteFile("text.nvx", "TEXT     5, 6, 2.5, 3 , 1 ,Hello, world , again\r\n");
  for (int annotateHeights : {0, 1}) {
    SCOPED_TRACE(annotateHeights);
    ws.options.AnnotateHeights = annotateHeights;
    ASSERT_TRUE(ReadGeometryFile(ws, path));
    EXPECT_EQ(DecodeType(Last().code), element_type::kText);
    EXPECT_EQ(Last().text, "Hello, world , again");
    EXPECT_EQ(Last().P[1], 5);
    EXPECT_EQ(Last().P[2], 6);
    EXPECT_EQ(Last().P[3], annotateHeights ? 2.5 : 0);
    EXPECT_EQ(Last().colour, 3);
    EXPECT_EQ(DecodeLayer(Last().code), 1);
  }
  EXPECT_EQ(ws.counts.AnnotationCount, 2);
}

TEST_F(GeometryFileTest, ZeroLengthLineIsRefusedSilentlyAndNotCounted) {
  // A line with both ends equal is refused with no message or beep, and the zero-length report
  // setting is left as it was. The next line goes into slot 12.
  const std::string path = WriteFile("zero.nvx", CrLf({
                                                     "LINE 0,0,0,10,0,0, 1 , 0 , 1 , 0",
                                                     "LINE 1,1,0,1,1,0, 1 , 0 , 1 , 0",
                                                     "LINE 0,5,0,10,5,0, 1 , 0 , 1 , 0",
                                                 }));
  ASSERT_TRUE(ReadGeometryFile(ws, path));
  EXPECT_EQ(ws.store.ElementCount, 12);
  EXPECT_EQ(ws.store[12].P[2], 5);
  EXPECT_EQ(ws.counts.LineCount, 2);
  // Two kept lines, two ends each.
  EXPECT_EQ(ws.counts.EndPointCount, 4);
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_EQ(platform.Beeps(), 0);
  EXPECT_EQ(ws.zeroLengthReport, ZeroLengthReport::Message);
}

TEST_F(GeometryFileTest, WindowLineSetsTheViewAndTheCurrentLayer) {
  ws.layers.LayerColour[3] = 12;
  // WINDOW sets current layer 3, whose colour 12 becomes the current colour, and saves the layer
  // as the LayerOn setting.
  ASSERT_TRUE(ReadGeometryFile(ws, WriteFile("view.nvx", "WINDOW## 0, 100,-1, 50, 10, 20, 4.5, 3 , 0.5, 0.25, 0 , 3 \r\n")));
  const ViewValues v = ViewOf(ws);
  EXPECT_EQ(v.numbers, (std::array{0.0, 100.0, -1.0, 50.0, 10.0, 20.0, 4.5, 0.5, 0.25}));
  // 8 / 4.5 drawing units at the new scale.
  EXPECT_FLOAT_EQ(ws.views.Active().pickRadius, 8 / 4.5f) << "GravityField 8 pixels at the new scale";
  EXPECT_FALSE(v.axisVisible);
  EXPECT_EQ(v.extraViewports, 3);
  EXPECT_EQ(ws.layers.CurrentLayer, 3);
  EXPECT_EQ(ws.layers.CurrentColour, 12);
  EXPECT_EQ(GetUserSetting(ws, "Layer", "LayerOn"), "3");
}

TEST_F(GeometryFileTest, WindowScaleFromAFileStaysWithinTheZoomLimits) {
  struct Case {
    const char* written;
    double scale;
  };
  // A scale of 0, NaN, overflow or below zero becomes 0.001; 1e300 is cut to 95400; 12.5 is kept.
  for (const Case c : {Case{"0", 0.001}, Case{"1e300", 95400}, Case{"nan", 0.001}, Case{"1e400", 0.001},
                       Case{"-3", 0.001}, Case{"12.5", 12.5}}) {
    SCOPED_TRACE(c.written);
    const std::string line = "WINDOW## 0,100,0,50,10,20," + std::string(c.written) + ", 12 ,0,0, 1 , 0 \r\n";
    ASSERT_TRUE(ReadGeometryFile(ws, WriteFile("scale.nvx", line)));
    EXPECT_EQ(ws.views.Active().scale, static_cast<float>(c.scale));
    EXPECT_TRUE(std::isfinite(ws.views.Active().pickRadius));
    EXPECT_EQ(ws.layers.CurrentLayer, 0);  // layer 12 is out of range
  }
}

TEST_F(GeometryFileTest, ShortLayerLineChangesOnlyWhatItHolds) {
  ws.layers.LayerVisible[5] = false;
  ws.layers.CurrentLayer = 1;
  // LAYER 10 holds two visibility digits: layer 0 on, layer 1 off. Layers past the digits end up
  // visible, layer 5 included. Colour 3 goes to layer 0; 99 is refused, so layer 1 keeps colour 1,
  // which becomes the current colour.
  ASSERT_TRUE(ReadGeometryFile(ws, WriteFile("layers.nvx", "LAYER    10, 3 , 99\r\n")));
  EXPECT_TRUE(ws.layers.LayerVisible[0]);
  EXPECT_FALSE(ws.layers.LayerVisible[1]);
  for (int n = 2; n < kLayerCount; ++n) EXPECT_TRUE(ws.layers.LayerVisible[static_cast<std::size_t>(n)]) << n;
  EXPECT_EQ(ws.layers.LayerColour[0], 3);
  EXPECT_EQ(ws.layers.LayerColour[1], 1);  // 99 is no colour
  EXPECT_EQ(ws.layers.LayerName[0], "Layer 0");
  EXPECT_EQ(ws.layers.CurrentColour, 1);
  EXPECT_EQ(GetUserSetting(ws, "Layer", "0Colour"), "3");
}

TEST_F(GeometryFileTest, OlderVersionsTranslateColoursAndDropTextHeights) {
  struct Case {
    const char* window;
    std::array<int, 6> colours;  // point, line, arc, hand line, dimension, text
    int lastType;                // of the line with colour value 112
    int lastColour;
    int lastTag;
  };
  // WINDOW## is the current version, with colours as written and the text height and angles kept.
  // WINDOW# and WINDOW translate the colours as listed and drop the height and angles. The last
  // line, colour 112 with tag −3, reads as a plain line of colour 0 under WINDOW#, and as a hatch
  // of colour 12, set 3, under WINDOW.
  const Case cases[] = {
      {"WINDOW## 0,100,0,100,0,0,2, 0 ,0.5,0.25, 1 , 0", {125, 11, 40, 3, 11, 3}, element_type::kLine, 112, 0},
      {"WINDOW# 0,100,0,100,0,0,2, 0 ,0.5,0.25, 1 , 0", {15, 2, 8, 1, 11, 3}, element_type::kLine, 0, 0},
      {"WINDOW 0,100,0,100,0,0,2, 0 ,0.5,0.25, 1 , 0", {15, 2, 8, 1, 11, 3}, element_type::kHatch, 12, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    test::ScriptedPlatform p;
    Workspace w{p};
    Prepare(w);
    w.options.AnnotateHeights = 1;
    const std::string path = WriteFile("old.nvx", CrLf({c.window, "POINT 1,2,0, 125 , 0 , 1 , 0",
                                                        "LINE 0,0,0,10,0,0, 11 , 0 , 1 , 0",
                                                        "ARC 0,0,0,5,0,90, 1 , 40 , 0 , 1 , 0",
                                                        "HAND 0,0,0,5,5,0, 3 , 0 , 0",
                                                        "DIM 0,0,0,5,5,0, 11 , 0 , 1 , 5",
                                                        "TEXT 1,1,2.5, 3 , 0 ,Old",
                                                        "LINE 0,1,0,10,1,0, 112 , 0 ,-3 , 0"}));
    ASSERT_TRUE(ReadGeometryFile(w, path));
    ASSERT_EQ(w.store.ElementCount, 17);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.store[11 + i].colour, c.colours[static_cast<std::size_t>(i)]) << "element " << i;
    // True only for the WINDOW## case.
    const bool current = c.lastType == element_type::kLine && c.lastColour == 112;
    EXPECT_EQ(w.store[16].P[3], current ? 2.5 : 0);
    EXPECT_EQ(DecodeType(w.store[17].code), c.lastType);
    EXPECT_EQ(w.store[17].colour, c.lastColour);
    EXPECT_EQ(w.store[17].tag, c.lastTag);
    EXPECT_EQ(w.views[0].Xangle, current ? 0.5 : 0);
    EXPECT_EQ(w.views[0].Yangle, current ? 0.25 : 0);
    EXPECT_EQ(w.views.currentXangle, current ? 0.5 : 0);
  }
}

TEST_F(GeometryFileTest, InsertedGroupIsTaggedAndKeepsTheViewAndLayer) {
  AddLines(1);
  const ElementRecord before = ws.store[11];
  ws.views.extents.xmin = 1;
  ws.layers.CurrentLayer = 2;
  ws.CurrentElement.tag = -5;
  // Reading into a drawing that already has elements inserts them as a group. Each gets the pen's
  // tag −5, except the hatch, which keeps set 4, and the file's WINDOW changes neither the extents
  // nor the current layer.
  const std::string path = WriteFile("group.nvx", CrLf({"WINDOW## 0,100,0,100,0,0,2, 8 ,0,0, 1 , 0",
                                                        "LINE 0,0,0,10,0,0, 1 , 0 , 1 , 0",
                                                        "HATCH 0,1,0,10,1,0, 1 , 0 , 4",
                                                        "ARC 0,0,0,5,0,90, 1 , 4 , 2 , 1 , 0"}));
  ASSERT_TRUE(ReadGeometryFile(ws, path));
  ASSERT_EQ(ws.store.ElementCount, 14);
  ExpectSameRecord(ws.store[11], before, 11);
  EXPECT_EQ(ws.store[12].tag, -5);
  EXPECT_EQ(ws.store[13].tag, 4);  // a hatch line keeps its hatch set
  EXPECT_EQ(ws.store[14].tag, -5);
  EXPECT_EQ(ws.views.extents.xmin, 1);
  EXPECT_EQ(ws.layers.CurrentLayer, 2);
}

TEST_F(GeometryFileTest, MissingFileGetsTheDefaultExtensionAndIsReported) {
  ws.layers.LayerVisible[3] = false;
  // A name without extension gets .nvx. A failed read still leaves layer 3 visible again and
  // stores nothing.
  EXPECT_FALSE(ReadGeometryFile(ws, Path("nothing")));
  EXPECT_EQ(platform.LastStatus(), "File [" + Path("nothing") + ".nvx] not found");
  EXPECT_TRUE(ws.layers.LayerVisible[3]);
  EXPECT_EQ(ws.store.ElementCount, 10);

  // Only the file name decides whether an extension is there.
  fs::create_directories(folder / "v1.2");
  WriteFile("v1.2/drawing.nvx", CrLf({"POINT 1,2,0, 1 , 0 , 1 , 0"}));
  // drawing gets .nvx although its folder name has a dot.
  ASSERT_TRUE(ReadGeometryFile(ws, Path("v1.2/drawing")));
  EXPECT_EQ(ws.store.ElementCount, 11);
  EXPECT_EQ(platform.LastStatus(), "Loaded File [" + Upper(Path("v1.2/drawing.nvx")) + "]");
}

TEST_F(GeometryFileTest, ProgressMovesEvery27ElementsAndEachStoredElementIsDrawn) {
  std::string text = CrLf({"ELEMENTS 70"});
  for (int i = 0; i < 60; ++i) text += CrLf({"POINT " + std::to_string(i) + ",0,0, 1 , 0 , 1 , 0"});
  text += CrLf({"LINE 1,1,0,1,1,0, 1 , 0 , 1 , 0"});  // refused: not drawn
  int drawn = 0;
  ws.hooks.drawCurrentElement = [&] { ++drawn; };
  // Progress shows the ELEMENTS count 70 and moves after each 27 stored elements, so 60 points
  // give 27 and 54. The refused line is neither drawn nor counted.
  ASSERT_TRUE(ReadGeometryFile(ws, WriteFile("many.nvx", text)));

  std::vector<std::string> progress;
  for (const ShownEvent& e : ProgressEvents(platform)) progress.push_back(e.title + ":" + e.text);
  EXPECT_EQ(progress, (std::vector<std::string>{"show:70", "value:27", "value:54", "hide:"}));
  EXPECT_EQ(drawn, 60);
  EXPECT_EQ(ws.counts.PointCount, 60);
}

TEST_F(GeometryFileTest, AbortFlagStopsTheReadAndKeepsWhatWasRead) {
  ws.AbortFlag = -1;  // left over from an earlier command: cleared when the read starts
  int drawn = 0;
  ws.hooks.drawCurrentElement = [&] {
    if (++drawn == 3) ws.AbortFlag = -1;
  };
  std::string text;
  for (int i = 0; i < 10; ++i) text += CrLf({"POINT " + std::to_string(i) + ",0,0, 1 , 0 , 1 , 0"});
  // The hook raises AbortFlag while the third point is drawn. The read stops, returns false and
  // keeps slots 11 to 13, the last at x 2.
  EXPECT_FALSE(ReadGeometryFile(ws, WriteFile("abort.nvx", text)));
  EXPECT_EQ(ws.store.ElementCount, 13);
  EXPECT_EQ(ws.store[13].P[1], 2);
  EXPECT_EQ(ProgressEvents(platform).back().title, "hide");
}

// ---- damaged files -------------------------------------------------------------------------

std::string RandomBytes(std::size_t count) {
  // A fixed seed gives the same bytes in every run.
  std::mt19937 generator(20240607);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

struct DamagedCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

std::vector<DamagedCase> DamagedFiles() {
  const std::string megabyte(1 << 20, '9');
  // Cases: random bytes, NUL bytes, a megabyte of number, text, commas or layer name, huge and NaN
  // numbers in every field, keywords with no values, and lone CR or LF.
  return {
      {"random_bytes", RandomBytes(1 << 16)},
      {"random_bytes_after_valid_lines", CrLf({"LINE 0,0,0,10,0,0, 1 , 0 , 1 , 0"}) + RandomBytes(1 << 12)},
      {"nul_bytes", std::string(4096, '\0') + "LINE\0,\0,5\r\n\0TEXT 1,2,0, 3 , 0 ,\0\0"s},
      {"megabyte_number", "LINE " + megabyte + ",0,0,5,0,0\r\nWINDOW## " + megabyte + "\r\n"},
      {"megabyte_text", "TEXT 1,2,0, 3 , 0 ," + std::string(1 << 20, 'x') + "\r\n"},
      {"megabyte_of_commas", "ARC" + std::string(1 << 20, ',') + "\r\nLAYER" + std::string(1 << 20, ',')},
      {"megabyte_layer_name", "LAYER 1111111111,0,1,2,3,4,5,6,7,8,9," + std::string(1 << 20, 'n') + "\r\n"},
      {"huge_and_nan_numbers", CrLf({"LINE 1e400,nan,-1e400,1e300,5,0, 1e400 , nan , 1 , 1e300",
                                     "ARC 1e300,0,0,1e300,1e300,-1e300, 2 , 1e9 ,-1e9 , 1 , 0",
                                     "ARC 0,0,0,5,1e300,-1e300, 2 , 1 , 1 , 1 , 0",
                                     "DIM 0,0,0,1,1,0, 1 , 1 , 1 , 1e300",
                                     "HATCH 0,0,0,1,1,0, 1 , 1 ,-1e300",
                                     "ELEMENTS 1e300",
                                     "WINDOW## nan,1e400,-1e300,1e300,nan,nan,1e300, 1e300 ,nan,1e400, nan , 1e300 "})},
      {"keywords_without_values", CrLf({"WINDOW", "WINDOW#", "ELEMENTS", "LAYER", "CHAIN", "TEXT", "DIM", "HATCH",
                                        "CIRCLE", "POINT", "HAND", "ARC", "LINE"})},
      {"lone_carriage_returns_and_line_feeds", "\r\r\n\n\rLINE 0,0,0,1,0,0\rARC 0,0,0,1,0,90\n\r"},
  };
}

class DamagedFileTest : public GeometryFileTest, public ::testing::WithParamInterface<DamagedCase> {};

// Every slot up to ElementCount holds something SaveElem could have written.
void ExpectValidStore(const Workspace& w) {
  // Checks the type range, the layer's upper bound and the coordinate limit on every slot, and
  // that no count is negative.
  for (int slot = kFirstDrawingSlot; slot <= w.store.ElementCount; ++slot) {
    const ElementRecord& r = w.store[slot];
    const int type = DecodeType(r.code);
    EXPECT_TRUE(type >= element_type::kDeletedText && type <= element_type::kText) << "slot " << slot;
    EXPECT_LE(DecodeLayer(r.code), kLayerCount - 1) << "slot " << slot;
    for (int k = 1; k <= 6; ++k) EXPECT_LE(std::fabs(r.P[static_cast<std::size_t>(k)]), kCoordinateLimit) << "slot " << slot;
  }
  const ElementCounts& c = w.counts;
  for (int count : {c.EndPointCount, c.PointCount, c.LineCount, c.ArcCount, c.HatchCount, c.AnnotationCount})
    EXPECT_GE(count, 0);
}

TEST_P(DamagedFileTest, ReadsWithoutHarmAndKeepsWhatWasThere) {
  AddLines(2);
  const ElementRecord first = ws.store[11];
  const ElementRecord second = ws.store[12];
  // The two lines stored first must come through untouched.
  ReadGeometryFile(ws, WriteFile("damaged.nvx", GetParam().bytes));

  ExpectSameRecord(ws.store[11], first, 11);
  ExpectSameRecord(ws.store[12], second, 12);
  ExpectValidStore(ws);
  // The scale stays within the zoom limits of the scale test.
  EXPECT_GE(ws.views.Active().scale, 0.001f);
  EXPECT_LE(ws.views.Active().scale, 95400.0f);
  EXPECT_TRUE(ws.layers.CurrentLayer >= 0 && ws.layers.CurrentLayer < kLayerCount);
  EXPECT_EQ(ws.zeroLengthReport, ZeroLengthReport::Message);
  // No question was asked that the script had no answer for.
  EXPECT_EQ(platform.unscriptedQuestions, 0);
  EXPECT_EQ(ProgressEvents(platform).back().title, "hide");
  // Even a damaged file ends with the loaded status.
  EXPECT_EQ(platform.LastStatus().rfind("Loaded File [", 0), 0u);

  // What was read can be saved and read again.
  const std::string path = Path("resaved.nvx");
  // Saving must accept whatever was read, and reading the saved file again must give the same
  // count.
  ASSERT_TRUE(WriteGeometryFile(ws, path, true));
  test::ScriptedPlatform p;
  Workspace again{p};
  Prepare(again);
  ASSERT_TRUE(ReadGeometryFile(again, path));
  EXPECT_EQ(again.store.ElementCount, ws.store.ElementCount);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(DamagedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nvx
