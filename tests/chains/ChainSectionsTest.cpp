// Chains written as CHAIN sections of a geometry file and read back as chains.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chains/ChainBuilder.h"
#include "chains/ChainExport.h"
#include "chains/ChainFile.h"
#include "chains/ChainNumbers.h"
#include "chains/ChainSections.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "files/GeometryFileReader.h"
#include "geometry/ElementCreators.h"
#include "groups/GroupToChain.h"
#include "groups/Groups.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the "\r\n" line ends for exact comparison.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the file is complete before the next
// line reads it.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class ChainSectionsTest : public ::testing::Test {
 protected:
  // The default messages supply texts such as the "Maximum number" warning; the temporary folder
  // ends in "/" because chain paths are built by plain prefixing. InstallChainSections makes the
  // geometry reader turn CHAIN sections into chains (clearing chainSectionStart, as below, turns
  // that off).
  ChainSectionsTest() {
    ws.messages.SetFirstDefaults();
    ws.paths.programFolder = folder.path();
    ws.options.TemporaryDirectory = (folder.path() / "temp").string() + "/";
    fs::create_directories(folder.path() / "temp");
    for (int slot = 1; slot <= kScratchSlots; ++slot) ws.store[slot].code = EncodeCode(element_type::kEmpty, 0);
    ClearChainTable(ws);
    InstallChainSections(ws);
  }
  // The chain number is streamed into the failure message so a failed load names its chain.
  Profile Chain(int number) {
    Profile profile;
    EXPECT_EQ(LoadProfile(ws, profile, ChainFilePath(ws, number)), ProfileLoadEnd::Complete) << number;
    return profile;
  }
  // Walks numbers from 1 and skips free ones, so the list is in chain number order.
  std::vector<Profile> AllChains() {
    std::vector<Profile> chains;
    for (int number = 1; number <= ws.chains.table.Size(); ++number)
      if (!ws.chains.table.Free(number)) chains.push_back(Chain(number));
    return chains;
  }
  // The tag of the drawn-th element after the scratch slots: the number of its chain, 0 when it
  // belongs to none.
  int Tag(int drawn) const { return ws.store[kFirstDrawingSlot + drawn].tag; }
  fs::path Path(const char* name) const { return folder.path() / name; }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

// Two sections: the first a line, a line of zero length, a clockwise arc and a text; the second
// a chain of points.
const char kTwoSections[] =
    "CHAIN 00001\r\n"
    "LINE    0,0,0,10,0,0,4,0,1,0,\r\n"
    "LINE    10,0,0,10,0.00001,0,4,0,1,0,\r\n"
    "ARC     10,5,0,-5,270,90,1,4,0,1,0,\r\n"
    "TEXT    1,1,0,4,0,a note\r\n"
    "CHAIN 00002\r\n"
    "POINT   50,50,0,4,0,1,0,\r\n"
    "POINT   60,50,0,4,0,1,0,\r\n";

TEST_F(ChainSectionsTest, EachSectionBecomesAChainWithItsOwnFileAndNumber) {
  WriteText(Path("two.nvx"), kTwoSections);
  ASSERT_TRUE(ReadGeometryFile(ws, Path("two.nvx").string()));

  // The zero-length line is dropped: line, arc, text, point, point.
  ASSERT_EQ(ws.store.ElementCount, kScratchSlots + 5);
  // Line and arc carry chain 1, the text no chain, the two points chain 2.
  EXPECT_EQ((std::vector<int>{Tag(0), Tag(1), Tag(2), Tag(3), Tag(4)}), (std::vector<int>{1, 1, 0, 2, 2}));
  EXPECT_EQ(ws.chains.table.inUse, 2);
  EXPECT_FALSE(ws.chains.building.active);
  EXPECT_TRUE(ws.menus.Find("mnuMGroupToChain")->Enabled());

  const Profile first = Chain(1);
  // Start, line and arc: the text is not part of the chain.
  ASSERT_EQ(first.count, 3);
  EXPECT_EQ(first[1].kind, chain_record::kStart);
  EXPECT_DOUBLE_EQ(first[1].values[1], 0);
  EXPECT_EQ(first[2].kind, chain_record::kLine);
  EXPECT_DOUBLE_EQ(first[2].values[4], 10);
  // Clockwise from 270 degrees at (10, 0) round through (5, 5) to 90 degrees at (10, 10).
  EXPECT_EQ(first[3].kind, chain_record::kArc);
  // Values 1 and 2 are the arc's end point (10, 10); the negative radius marks it clockwise.
  EXPECT_DOUBLE_EQ(first[3].values[1], 10);
  EXPECT_DOUBLE_EQ(first[3].values[2], 10);
  EXPECT_DOUBLE_EQ(first[3].values[6], -5);
  EXPECT_DOUBLE_EQ(first[3].values[7], 270);
  EXPECT_DOUBLE_EQ(first[3].values[8], 90);

  const Profile points = Chain(2);
  ASSERT_EQ(points.count, 2);
  EXPECT_EQ(points[1].kind, chain_record::kStart);
  // A point chain's start record has the point chain colour instead of the file's colour 4.
  EXPECT_EQ(points[1].colour, kPointChainColour);
  EXPECT_EQ(points[2].kind, chain_record::kPoint);
  EXPECT_DOUBLE_EQ(points[2].values[4], 60);
}

TEST_F(ChainSectionsTest, WrittenSectionsRetraceEachChainInTheCurrentColourAndLayer) {
  WriteText(Path("two.nvx"), kTwoSections);
  ASSERT_TRUE(ReadGeometryFile(ws, Path("two.nvx").string()));
  // Set after reading, so the written colour 2 and layer 3 replace the file's 4 and 0; the
  // zero-length line and the text do not come back.
  ws.layers.CurrentColour = 2;
  ws.CurrentElement.layer = 3;
  ASSERT_TRUE(WriteChainSections(ws, Path("out.nvx").string()));
  // Lines run from the end reached so far; the pending start of a point chain is written as
  // its first point; numbers lose their trailing zeros and point.
  EXPECT_EQ(ReadText(Path("out.nvx")),
            "CHAIN 00001\r\n"
            "LINE    0,0,0,10,0,0,2,3,1,0,\r\n"
            "ARC     10,5,0,-5,270,90,1,2,3,1,0,\r\n"
            "CHAIN 00002\r\n"
            "POINT   50,50,0,2,3,1,0,\r\n"
            "POINT   60,50,0,2,3,1,0,\r\n");
}

TEST_F(ChainSectionsTest, ChainsOfADrawingComeBackAsTheSameChains) {
  // A plate with a round hole and a hole with rounded ends, chained with holes first.
  AddLine(ws, 0, 0, 0, 120, 0, 0);
  AddLine(ws, 120, 0, 0, 120, 60, 0);
  AddLine(ws, 120, 60, 0, 0, 60, 0);
  AddLine(ws, 0, 60, 0, 0, 0, 0);
  AddArc(ws, 30, 30, 0, 10.125, 0, 360);
  AddLine(ws, 70, 20, 0, 90, 20, 0);
  AddArc(ws, 90, 30, 0, 10, 270, 90);
  AddLine(ws, 90, 40, 0, 70, 40, 0);
  AddArc(ws, 70, 30, 0, 10, 90, 270);
  ASSERT_GT(MakeGroupOfEverything(ws), 0);
  GroupToChainOptions options;
  options.orientation = ChainOrientation::Containment;
  // Three chains: the outline, the round hole and the slot.
  ASSERT_EQ(GroupToChainAutomatic(ws, options).chains, 3);
  const std::vector<Profile> before = AllChains();

  ASSERT_TRUE(WriteChainSections(ws, Path("plate.nvx").string()));
  // Chains and drawn elements are both cleared, so everything after this comes from the written
  // file.
  ResetChains(ws);
  ws.store.ElementCount = kScratchSlots;
  ASSERT_TRUE(ReadGeometryFile(ws, Path("plate.nvx").string()));

  EXPECT_EQ(ws.store.ElementCount, kScratchSlots + 9);
  const std::vector<Profile> after = AllChains();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t c = 0; c < before.size(); ++c) {
    ASSERT_EQ(after[c].count, before[c].count) << "chain " << c + 1;
    for (int s = 1; s <= before[c].count; ++s) {
      EXPECT_EQ(after[c][s].kind, before[c][s].kind) << "chain " << c + 1 << " record " << s;
      // Values are compared within 1e-9 because they pass through the written text.
      for (int v = 1; v <= 8; ++v)
        EXPECT_NEAR(after[c][s].values[static_cast<std::size_t>(v)], before[c][s].values[static_cast<std::size_t>(v)],
                    1e-9)
            << "chain " << c + 1 << " record " << s << " value " << v;
    }
  }
}

TEST_F(ChainSectionsTest, WithoutTheChainLayerSectionsAreReadAsPlainElements) {
  // Without this hook the reader takes CHAIN sections as plain elements: no tags, no numbers, no
  // chain files.
  ws.hooks.chainSectionStart = nullptr;
  WriteText(Path("two.nvx"), kTwoSections);
  ASSERT_TRUE(ReadGeometryFile(ws, Path("two.nvx").string()));
  EXPECT_EQ(Tag(0), 0);
  EXPECT_EQ(ws.chains.table.inUse, 0);
  EXPECT_TRUE(ChainFilesInOrder(ws).empty());
}

TEST_F(ChainSectionsTest, ASectionWithoutAFreeNumberLeavesItsElementsFree) {
  ws.options.MaximumChains = 1;
  // Cleared again so the table is rebuilt for the new maximum of one chain.
  ClearChainTable(ws);
  WriteText(Path("two.nvx"), kTwoSections);
  ASSERT_TRUE(ReadGeometryFile(ws, Path("two.nvx").string()));
  // The first section gets number 1; the second finds none free, so its points keep tag 0, one
  // warning is shown and only one chain file exists.
  EXPECT_EQ((std::vector<int>{Tag(0), Tag(1), Tag(3), Tag(4)}), (std::vector<int>{1, 1, 0, 0}));
  ASSERT_EQ(platform.Messages().size(), 1U);
  EXPECT_EQ(platform.Messages()[0].text, "Maximum number of elements exceeded");
  EXPECT_EQ(ChainFilesInOrder(ws).size(), 1U);
}

TEST_F(ChainSectionsTest, WriteChainAsksBeforeReplacingAndLeavesTheDrawingItsName) {
  WriteText(Path("two.nvx"), kTwoSections);
  ASSERT_TRUE(ReadGeometryFile(ws, Path("two.nvx").string()));
  ws.DrawingPath = Path("drawing.nvx").string();
  WriteText(Path("chains.nvx"), "old");

  // The scripted platform answers in queue order: first the file dialog, then the replace
  // question.
  platform.fileAnswers.push_back(FileDialogResult{Path("chains.nvx").string(), 1});
  platform.answers.push_back(Answer::No);
  // Refusing the replacement fails the command and leaves the old file untouched.
  EXPECT_FALSE(WriteChainCommand(ws));
  EXPECT_EQ(ReadText(Path("chains.nvx")), "old");

  platform.fileAnswers.push_back(FileDialogResult{Path("chains.nvx").string(), 1});
  platform.answers.push_back(Answer::Yes);
  EXPECT_TRUE(WriteChainCommand(ws));
  // Accepting keeps the old contents as a .BAK file of the same stem before writing the chains.
  EXPECT_EQ(ReadText(Path("chains.BAK")), "old");
  EXPECT_TRUE(ReadText(Path("chains.nvx")).starts_with("CHAIN 00001\r\n"));
  EXPECT_EQ(ws.DrawingPath, Path("drawing.nvx").string());
}

}  // namespace
}  // namespace nvx
