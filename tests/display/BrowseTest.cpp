// Browsing a folder: previews made behind the drawing without touching it, folder tidying, pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "display/BrowseList.h"
#include "display/PreviewImage.h"
#include "display/SurfaceSet.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;

// Adds one line element to the workspace: a slot is made first, and CurrentElement is rebuilt from
// a fresh ElementBuffer so that no field of an earlier element carries over. The ends go into P
// with zeros in the other places, and the element is saved at the store's ElementCount.
void AddLine(Workspace& ws, double x1, double y1, double x2, double y2) {
  NewSlot(ws);
  ws.CurrentElement = ElementBuffer{};
  ws.CurrentElement.type = element_type::kLine;
  ws.CurrentElement.colour = 1;
  ws.CurrentElement.P = {0, x1, y1, 0, x2, y2, 0};
  SaveElem(ws, ws.store.ElementCount);
}

// Stands in for the geometry reader: one line per "x1 y1 x2 y2" row. Like the real reader it
// also sets the view, hides a layer and reports on the platform, which must not reach the
// drawing that is open.
bool ReadRows(Workspace& ws, const std::string& path) {
  // The file is opened in binary mode; when it cannot be opened the reader returns false before it
  // causes any of the side effects below.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  double x1, y1, x2, y2;
  while (in >> x1 >> y1 >> x2 >> y2) AddLine(ws, x1, y1, x2, y2);
  // Each of these changes to view, layer, count and platform is something MakePreview has to keep
  // away from the open drawing; the unchanged-drawing test checks each one afterwards.
  ws.views[0].scale = 777;
  ws.views[0].Xangle = 1.0;
  ws.layers.LayerVisible[3] = false;
  ws.counts.LineCount += 50;
  ws.platform.SetStatusText("Loaded");
  ws.platform.Tell("Error", "from the reader");
  return true;
}

// The main screen sits on viewport 0 and the preview canvas on kPreviewViewport, so a test can
// tell which surface each primitive reached.
class BrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.messages.SetFirstDefaults();
    surfaces.Attach(0, &screen);
    surfaces.Attach(kPreviewViewport, &canvas);
    // Ends with a separator so that folderText plus a file name is that file's path, as in the
    // delete message "Remove File [" + folderText + "a.nvx]".
    folderText = folder.path().string() + "/";
  }

  // The saver writes a small placeholder file and records its path, so a test can check both the
  // chosen name and that the file exists; if the file cannot be opened it fills in the failure
  // text and returns false.
  SavePreviewImage Saver() {
    return [this](const std::string& path, std::string& failure) {
      std::ofstream out(path, std::ios::binary);
      if (!out) {
        failure = "cannot write " + path;
        return false;
      }
      out << "image";
      saved.push_back(path);
      return true;
    };
  }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
  SurfaceSet surfaces;
  test::RecordingSurface screen{800, 600};
  test::RecordingSurface canvas{kPreviewWidth, kPreviewHeight};
  std::string folderText;
  std::vector<std::string> saved;
};

// "Bracket.nvx" gives "NVI/BRACKET.NVI": the name is upper-cased, takes the NVI extension and is
// saved in an NVI subfolder that did not exist before.
TEST_F(BrowseTest, PreviewIsSavedUnderItsCapitalisedNameInAFolderMadeForIt) {
  folder.Write("Bracket.nvx", "0 0 100 50\n");
  ASSERT_TRUE(MakePreview(ws, surfaces, folderText, "Bracket.nvx", ReadRows, Saver()));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(fs::path(saved[0]), folder / "NVI/BRACKET.NVI");
  EXPECT_TRUE(fs::exists(folder / "NVI/BRACKET.NVI"));
}

TEST_F(BrowseTest, PreviewShowsTheFileFittedOnWhitePaper) {
  folder.Write("part.nvx", "0 0 100 50\n100 50 0 50\n");
  ASSERT_TRUE(MakePreview(ws, surfaces, folderText, "part.nvx", ReadRows, Saver()));
  const auto clears = canvas.Of(test::Primitive::Kind::Clear);
  ASSERT_FALSE(clears.empty());
  // The last clear must be white, so the preview's paper is white whatever the user's paper colour
  // is.
  EXPECT_EQ(clears.back().colour, 0xFFFFFFu);
  const auto lines = canvas.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Fitted: the 100 x 50 drawing spans most of the canvas width and stays inside it.
  double left = 1e9, right = -1e9;
  for (const auto& line : lines)
    for (double x : {line.x1, line.x2}) {
      left = std::min(left, x);
      right = std::max(right, x);
    }
  EXPECT_GE(left, 0);
  EXPECT_LE(right, kPreviewWidth);
  // More than 80 percent of the width proves the drawing was scaled to fit, not merely kept inside
  // the canvas.
  EXPECT_GT(right - left, 0.8 * kPreviewWidth);
  EXPECT_TRUE(screen.primitives.empty()) << "nothing may be drawn on the main viewport";
}

TEST_F(BrowseTest, DrawingOfTwoElementsIsUnchangedAfterPreviewsOfSeveralFiles) {
  AddLine(ws, 0, 0, 10, 0);
  AddLine(ws, 10, 0, 10, 10);
  ws.counts.LineCount = 2;
  ws.views[0].scale = 3;
  ws.views[0].offsetX = 40;
  ws.views.endpointsVisible = true;
  const Rgb24 paper = ws.user.colours[19];
  const int count = ws.store.ElementCount;
  // The test reads the two added lines back at store indices 11 and 12 and compares their points
  // after the previews.
  const ElementRecord first = ws.store[11], second = ws.store[12];
  for (const char* name : {"a.nvx", "b.nvx", "c.nvx"}) {
    // Each file holds three rows, so each preview draws three lines, and the three files together
    // put nine lines on the canvas.
    folder.Write(name, "5 5 500 500\n-5 -5 7 7\n1 2 3 4\n");
    ASSERT_TRUE(MakePreview(ws, surfaces, folderText, name, ReadRows, Saver()));
  }
  EXPECT_EQ(saved.size(), 3u);
  EXPECT_EQ(ws.store.ElementCount, count);
  EXPECT_EQ(ws.store[11].P, first.P);
  EXPECT_EQ(ws.store[12].P, second.P);
  EXPECT_EQ(ws.counts.LineCount, 2);
  EXPECT_FLOAT_EQ(ws.views[0].scale, 3);
  EXPECT_DOUBLE_EQ(ws.views[0].offsetX, 40);
  EXPECT_DOUBLE_EQ(ws.views[0].Xangle, 0);
  EXPECT_EQ(ws.views.ActiveViewport, 0);
  EXPECT_EQ(ws.views.BrowseBase, 0);
  EXPECT_TRUE(ws.views.endpointsVisible);
  EXPECT_TRUE(ws.layers.LayerVisible[3]);
  EXPECT_EQ(ws.user.colours[19], paper);
  // ReadRows sets status text and shows a message; neither may reach the platform while a preview
  // is made.
  EXPECT_TRUE(platform.events.empty()) << "previews are made silently";
  // Each preview shows only its own file's three lines, never the drawing's two.
  EXPECT_EQ(canvas.Lines().size(), 3u * 3u);
}

// A failed save shows one message titled "SaveBMP" with the saver's failure text, sets AbortFlag
// so that the page stops, and leaves BrowseBase at 0.
TEST_F(BrowseTest, PreviewThatCannotBeSavedReportsAndStopsThePage) {
  folder.Write("x.nvx", "0 0 1 1\n");
  const SavePreviewImage failing = [](const std::string&, std::string& failure) {
    failure = "disk full";
    return false;
  };
  EXPECT_FALSE(MakePreview(ws, surfaces, folderText, "x.nvx", ReadRows, failing));
  const auto messages = platform.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "SaveBMP");
  EXPECT_EQ(messages[0].text, "disk full");
  EXPECT_NE(ws.AbortFlag, 0);
  EXPECT_EQ(ws.views.BrowseBase, 0);
}

// "Kept.nvx" owns "KEPT.NVI" through the upper-cased match, while "GONE.NVI" has no file, so one
// preview is deleted; a folder that does not exist deletes nothing and returns 0.
TEST_F(BrowseTest, OrphanPreviewsAreDeletedAndOwnedOnesKept) {
  folder.Write("Kept.nvx", "");
  folder.Write("NVI/KEPT.NVI", "p");
  folder.Write("NVI/GONE.NVI", "p");
  EXPECT_EQ(DeleteOrphanPreviews(folderText), 1);
  EXPECT_TRUE(fs::exists(folder / "NVI/KEPT.NVI"));
  EXPECT_FALSE(fs::exists(folder / "NVI/GONE.NVI"));
  EXPECT_EQ(DeleteOrphanPreviews(folder.path().string() + "/missing/"), 0);
}

// Only a name that is still a geometry file once ".Geo" is removed gets renamed; "notes.txt.Geo"
// would become a text file, so it stays as it is.
TEST_F(BrowseTest, GeoSuffixIsDroppedFromGeometryFiles) {
  folder.Write("plate.Nvx.Geo", "0 0 1 1\n");
  folder.Write("notes.txt.Geo", "");
  RenameGeoFiles(folderText);
  EXPECT_TRUE(fs::exists(folder / "plate.Nvx"));
  EXPECT_FALSE(fs::exists(folder / "plate.Nvx.Geo"));
  EXPECT_TRUE(fs::exists(folder / "notes.txt.Geo"));
  EXPECT_EQ(ListGeometryFiles(folderText, true), std::vector<std::string>{"plate.Nvx"});
}

TEST_F(BrowseTest, NextIsOfferedOnlyBeyondOnePage) {
  struct Case {
    int files;
    bool next;
    std::vector<std::size_t> pages;
  };
  // Pages hold 12 names. With 13 files the pages are 12, 1 and then 12 from the start again; with
  // 25 they are 12, 12, 1, 12; with 12 the second page starts again at once.
  for (const Case& c : {Case{12, false, {12, 12}}, Case{13, true, {12, 1, 12}}, Case{25, true, {12, 12, 1, 12}}}) {
    std::vector<std::string> names;
    for (int i = 0; i < c.files; ++i) names.push_back("f" + std::to_string(i) + ".nvx");
    BrowseList list;
    list.Fill(names);
    EXPECT_EQ(list.NextEnabled(), c.next) << c.files << " files";
    std::size_t shown = 0;
    for (std::size_t expected : c.pages) {
      const std::vector<std::string> page = list.NextPage();
      EXPECT_EQ(page.size(), expected) << c.files << " files";
      // After the last page the list starts again from the first entry.
      if (!page.empty()) {
        EXPECT_EQ(page[0], names[shown % names.size()]);
      }
      // The wrap makes the expected first name after the last page names[0]; for 13 files shown
      // goes 0, 12, then 13 % 13 = 0.
      shown = (shown + page.size()) % names.size();
    }
  }
}

TEST_F(BrowseTest, SortedListIsInNameOrderAndDirectoryListHoldsTheSameFiles) {
  for (const char* name : {"m.nvx", "B.NVX", "a.nvx", "z.Nvx", "readme.txt"}) folder.Write(name, "");
  const std::vector<std::string> sorted = ListGeometryFiles(folderText, true);
  // The order compares bytes, so the upper-case "B.NVX" comes before "a.nvx"; "readme.txt" is left
  // out because it is not a geometry file.
  EXPECT_EQ(sorted, (std::vector<std::string>{"B.NVX", "a.nvx", "m.nvx", "z.Nvx"}));
  // The unsorted list must match the directory's own iteration order, with the text file taken
  // out.
  std::vector<std::string> directory = ListGeometryFiles(folderText, false);
  std::vector<std::string> iterated;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    if (entry.path().extension() != ".txt") iterated.push_back(entry.path().filename().string());
  EXPECT_EQ(directory, iterated);
}

TEST_F(BrowseTest, DeleteAsksAndRemovesFileAndPreviewOnlyOnYes) {
  folder.Write("a.nvx", "");
  folder.Write("NVI/A.NVI", "p");
  // The scripted answers are used in order: the first call is told No and keeps the file, the
  // second is told Yes.
  platform.answers = {Answer::No, Answer::Yes};
  EXPECT_FALSE(DeleteBrowsedFile(ws, folderText, "a.nvx"));
  EXPECT_TRUE(fs::exists(folder / "a.nvx"));
  EXPECT_TRUE(DeleteBrowsedFile(ws, folderText, "a.nvx"));
  EXPECT_FALSE(fs::exists(folder / "a.nvx"));
  // On Yes the preview "NVI/A.NVI" is removed together with the file.
  EXPECT_FALSE(fs::exists(folder / "NVI/A.NVI"));
  const auto messages = platform.Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0].title, "Delete");
  EXPECT_EQ(messages[0].text, "Remove File [" + folderText + "a.nvx]");
}

}  // namespace
}  // namespace nvx
