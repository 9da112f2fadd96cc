// Open, Save, Save As, Write Dxf and the recent-file list, driven through a scripted desktop.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

// Two LINE records on layer 0 with unpadded group codes and CR LF ends, written into the geometry
// folder by SetUp.
constexpr char kSquare[] =
    "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
    "0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n11\r\n10\r\n21\r\n0\r\n"
    "0\r\nLINE\r\n8\r\n0\r\n10\r\n10\r\n20\r\n0\r\n11\r\n10\r\n21\r\n10\r\n"
    "0\r\nENDSEC\r\n0\r\nEOF\r\n";

class FileCommandsTest : public ::testing::Test {
 protected:
  // The order matters: the NVX folder must exist before SetUp writes square.dxf into it.
  // RecentFiles = 1 turns the recent list on, and fitView counts each time the view is fitted.
  void SetUp() override {
    ws.messages.SetFirstDefaults();
    ws.productCaption = "Burn - ";
    ws.settings.Load(folder / "settings.ini");
    ws.options.RecentFiles = 1;
    ws.options.NORVPathDirectory = (folder / "NVX").string() + "/";
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    std::filesystem::create_directories(folder / "NVX");
    ws.hooks.fitView = [this] { ++fits; };
    dxf = folder.Write("NVX/square.dxf", kSquare).string();
  }

  int Lines() const { return ws.counts.LineCount; }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
  std::string dxf;
  int fits = 0;
};

TEST_F(FileCommandsTest, OpenAsksBeforeReplacingAndFitsImportedDrawings) {
  UpdateFileMenuItems(ws);
  EXPECT_FALSE(ws.menus.Find("mnuFSave")->Enabled()) << "nothing to save in an empty drawing";
  // Opening into an empty drawing asks nothing, fits the view once, leaves the drawing unmodified
  // and puts the caption and path in the title.
  ASSERT_TRUE(OpenFile(ws, dxf));
  UpdateFileMenuItems(ws);
  EXPECT_TRUE(ws.menus.Find("mnuFSave")->Enabled());
  EXPECT_TRUE(ws.menus.Find("mnuFWriteDxf")->Enabled());
  EXPECT_EQ(Lines(), 2);
  EXPECT_EQ(fits, 1);
  EXPECT_FALSE(ws.DrawingModified);
  EXPECT_FALSE(ws.DrawingNamed) << "an imported drawing has no native file yet";
  EXPECT_EQ(platform.LastTitle(), "Burn - [" + dxf + "]");

  // Yes replaces, No inserts beside the drawing.
  platform.answers = {Answer::Yes};
  // With a drawing present, Open asks "Delete Current Geometry". Yes replaces it, so the count
  // stays 2; No keeps it and adds the file again, so 2 + 2 = 4.
  ASSERT_TRUE(OpenFile(ws, dxf));
  EXPECT_EQ(Lines(), 2);
  ASSERT_EQ(platform.Messages().back().text, "Delete Current Geometry");
  EXPECT_EQ(platform.Messages().back().title, "Delete");
  platform.answers = {Answer::No};
  ASSERT_TRUE(OpenFile(ws, dxf));
  EXPECT_EQ(Lines(), 4);
}

TEST_F(FileCommandsTest, OpenWithoutAPathAsksForOneAndCancelReadsNothing) {
  // nullopt stands for a cancelled dialog; the store stays at kScratchSlots, meaning nothing was
  // read.
  platform.fileAnswers = {std::nullopt};
  EXPECT_FALSE(OpenFile(ws));
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);

  // The "ALL Files" filter reads anything as a geometry file: a DXF read that way holds nothing.
  platform.fileAnswers = {FileDialogResult{dxf, 7}};
  OpenFile(ws);
  EXPECT_EQ(Lines(), 0);
  // Filter 5 reads the same file as a DXF and finds both lines.
  platform.fileAnswers = {FileDialogResult{dxf, 5}};
  EXPECT_TRUE(OpenFile(ws));
  EXPECT_EQ(Lines(), 2);
}

TEST_F(FileCommandsTest, SaveAsNamesTheDrawingAndSaveThenWritesWithoutAsking) {
  ASSERT_TRUE(OpenFile(ws, dxf));
  const std::string native = (folder / "NVX" / "square.nvx").string();
  platform.fileAnswers = {FileDialogResult{native, 1}};
  // SaveFile on an unnamed drawing takes the Save As path, using the scripted native file name.
  ASSERT_TRUE(SaveFile(ws)) << "an unnamed drawing is saved through Save As";
  EXPECT_TRUE(ws.DrawingNamed);
  EXPECT_EQ(ws.DrawingPath, native);
  EXPECT_TRUE(std::filesystem::exists(native));

  const std::size_t asked = platform.Messages().size();
  // Once the drawing is named, a second save asks nothing and leaves no .BAK beside the file.
  ASSERT_TRUE(SaveFile(ws));
  EXPECT_EQ(platform.Messages().size(), asked) << "no replace question, no backup";
  EXPECT_FALSE(std::filesystem::exists(folder / "NVX" / "square.BAK"));
}

TEST_F(FileCommandsTest, RecentListKeepsFourNewestFirstRelativeToTheGeometryFolder) {
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    const std::string path = folder.Write(std::string("NVX/") + name + ".dxf", kSquare).string();
    // Yes answers the delete question that every open after the first asks.
    platform.answers = {Answer::Yes};
    ASSERT_TRUE(OpenFile(ws, path));
  }
  // Five opens leave four entries, newest first, so a.dxf has dropped out; names are relative to
  // the NVX folder.
  EXPECT_EQ(RecentFiles(ws), (std::vector<std::string>{"e.dxf", "d.dxf", "c.dxf", "b.dxf"}));
  EXPECT_EQ(ws.menus.Find("mnuFRecent1")->caption, "e.dxf");
  EXPECT_TRUE(ws.menus.Find("mnuFRecent4")->Visible());

  // Opening one already listed leaves the order as it is.
  platform.answers = {Answer::Yes};
  OpenRecentFile(ws, 3);
  EXPECT_EQ(RecentFiles(ws).front(), "e.dxf");

  // A listed file that is gone drops out of the list, and the Open dialog is shown.
  std::filesystem::remove(folder / "NVX" / "d.dxf");
  platform.fileAnswers = {std::nullopt};
  // Entry 2 is d.dxf, which no longer exists. Cancelling the Open dialog that follows leaves three
  // entries and hides the fourth menu item.
  OpenRecentFile(ws, 2);
  EXPECT_EQ(RecentFiles(ws), (std::vector<std::string>{"e.dxf", "c.dxf", "b.dxf"}));
  EXPECT_FALSE(ws.menus.Find("mnuFRecent4")->Visible());
}

TEST_F(FileCommandsTest, ABitmapToTraceIsRefusedBeforeAnythingIsCleared) {
  ASSERT_TRUE(OpenFile(ws, dxf));
  const std::string bitmap = folder.Write("photo.bmp", "BM").string();
  // The bitmap is refused with a message, and the loaded drawing and its path are kept.
  EXPECT_FALSE(OpenFile(ws, bitmap));
  EXPECT_EQ(platform.Messages().back().text, "Trace DLL not available");
  EXPECT_EQ(Lines(), 2) << "the drawing is still there";
  EXPECT_EQ(ws.DrawingPath, dxf);
}

// Nor is a text file renamed as a drawing: no question whether to delete the drawing, which stays.
TEST_F(FileCommandsTest, AFileThatIsNoDrawingIsRefusedBeforeAnythingIsCleared) {
  ASSERT_TRUE(OpenFile(ws, dxf));
  const std::size_t before = platform.events.size();
  const std::string notes = folder.Write("notes.dxf", "shopping list\n").string();
  EXPECT_FALSE(OpenFile(ws, notes));
  const std::vector<test::ShownEvent> said = platform.Messages();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back().text, notes + " is not a DXF drawing: it does not begin with a group code");
  EXPECT_EQ(said.back().buttons, Buttons::Ok) << "nothing was asked";
  // Exactly one event, the refusal, was added: no delete question came before it.
  EXPECT_EQ(platform.events.size(), before + 1);
  EXPECT_EQ(Lines(), 2) << "the drawing is still there";
  EXPECT_EQ(ws.DrawingPath, dxf);
}

TEST_F(FileCommandsTest, WriteDxfWritesTheChosenFileAndLeavesTheDrawingsName) {
  ASSERT_TRUE(OpenFile(ws, dxf));
  const std::string out = (folder / "out").string();
  platform.fileAnswers = {FileDialogResult{out, 1}};
  // A chosen name without an extension gets ".DXF" added, and the drawing keeps its own path.
  ASSERT_TRUE(WriteDxfCommand(ws));
  EXPECT_TRUE(std::filesystem::exists(out + ".DXF"));
  EXPECT_EQ(ws.DrawingPath, dxf);
}

}  // namespace
}  // namespace nvx
