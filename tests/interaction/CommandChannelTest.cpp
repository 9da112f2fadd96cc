// The commands sibling programs send to the main window: loading a shape from the temporary
// folder, ending the program, and texts that are no command.
#include "interaction/CommandChannel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

// A line from (0,0) to (10,0) and a quarter arc of radius 5 round the origin, with a view
// header of its own.
constexpr char kShape[] =
    "WINDOW## 0,100,0,100,0,0,2, 8 ,0,0, 1 , 0\r\n"
    "LINE 0,0,0,10,0,0, 1 , 0 , 1 , 0\r\n"
    "ARC 0,0,0,5,0,90, 1 , 4 , 2 , 1 , 0\r\n";

class CommandChannelTest : public ::testing::Test {
 protected:
  CommandChannelTest() {
    ws.messages.SetFirstDefaults();
    ws.layers.LayerVisible.fill(true);
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    ws.hooks.menusChanged = [this] { ++menuUpdates; };
    ws.hooks.fitView = [this] { ++fits; };
  }

  ChannelOutcome Send(const std::string& text, const GroupNumberSource& groups = {}) {
    return RunChannelCommand(ws, text, groups);
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  test::TempFolder folder;
  int menuUpdates = 0;
  int fits = 0;
};

TEST_F(CommandChannelTest, LoadShapeReadsTheShapeFileIntoTheDrawingAndFits) {
  folder.Write("Shape.nvx", kShape);
  ws.menus.SetChecked("mnuWAutoFit", true);
  EXPECT_EQ(Send("LoadShape|4711"), ChannelOutcome::Done);
  ASSERT_EQ(ws.store.ElementCount, 12);
  EXPECT_EQ(DecodeType(ws.store[11].code), element_type::kLine);
  EXPECT_EQ(ws.store[11].P[4], 10);
  EXPECT_EQ(DecodeType(ws.store[12].code), element_type::kArc);
  EXPECT_EQ(ws.store[12].P[4], 5);
  EXPECT_EQ(ws.store[12].P[6], 90);
  EXPECT_EQ(menuUpdates, 1);
  EXPECT_EQ(fits, 1);  // once, at the end, not also for the first element
  EXPECT_EQ(ws.counts.EndPointCount, 4);
}

TEST_F(CommandChannelTest, WithoutAutoFitTheViewStays) {
  folder.Write("Shape.nvx", kShape);
  ws.menus.SetChecked("mnuWAutoFit", false);
  Send("LoadShape|");
  EXPECT_EQ(ws.store.ElementCount, 12);
  EXPECT_EQ(menuUpdates, 1);
  EXPECT_EQ(fits, 0);
}

// With a group number the shape joins the drawing as one group, and the drawing keeps its view.
TEST_F(CommandChannelTest, ShapeBecomesANewGroupWhenGroupsAreAvailable) {
  folder.Write("Shape.nvx", kShape);
  ws.views.extents.xmin = -3;
  ws.layers.CurrentLayer = 2;
  int taken = 0;
  Send("LoadShape|", [&] { ++taken; return 6; });
  EXPECT_EQ(taken, 1);
  ASSERT_EQ(ws.store.ElementCount, 12);
  EXPECT_EQ(ws.store[11].tag, -6);
  EXPECT_EQ(ws.store[12].tag, -6);
  EXPECT_EQ(ws.views.extents.xmin, -3);
  EXPECT_EQ(ws.layers.CurrentLayer, 2);
  EXPECT_EQ(ws.CurrentElement.tag, 0);  // elements made afterwards are free again
}

TEST_F(CommandChannelTest, NoFreeGroupNumberLetsTheShapeJoinFree) {
  folder.Write("Shape.nvx", kShape);
  Send("LoadShape|", [] { return 0; });
  ASSERT_EQ(ws.store.ElementCount, 12);
  EXPECT_EQ(ws.store[11].tag, 0);
}

TEST_F(CommandChannelTest, ShapeFileIsFoundInAnyLetterCase) {
  folder.Write("SHAPE.NVX", kShape);
  Send("LoadShape|");
  EXPECT_EQ(ws.store.ElementCount, 12);
}

TEST_F(CommandChannelTest, MissingShapeFileGivesTheReadersMessageAndSpendsNoGroup) {
  int taken = 0;
  EXPECT_EQ(Send("LoadShape|", [&] { ++taken; return 6; }), ChannelOutcome::Done);
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
  EXPECT_EQ(platform.LastStatus(), "File [" + (folder / "Shape.nvx").string() + "] not found");
  EXPECT_EQ(fits, 0);
  EXPECT_EQ(ws.counts.EndPointCount, 0);
}

TEST_F(CommandChannelTest, EndAsksTheWindowToClose) {
  for (const char* text : {"End|", "End|0", "End|\r\n"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Send(text), ChannelOutcome::CloseWindow);
  }
  EXPECT_TRUE(platform.events.empty());
}

TEST_F(CommandChannelTest, OtherTextsAreIgnoredWithAMessage) {
  folder.Write("Shape.nvx", kShape);
  const struct {
    std::string text;
    std::string status;
  } cases[] = {
      {"Open|file.nvx", "[Open|file.nvx] unknown"},
      {"LoadShape", "[LoadShape] unknown"},  // no "|": not of the command form
      {"End", "[End] unknown"},
      {"end|", "[end|] unknown"},
      {"|End", "[|End] unknown"},
      {"", "[] unknown"},
      {std::string(500, 'A') + "|", "[" + std::string(60, 'A') + "...] unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(Send(c.text), ChannelOutcome::Done);
    EXPECT_EQ(platform.LastStatus(), c.status);
  }
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
  EXPECT_EQ(menuUpdates, 0);
}

}  // namespace
}  // namespace nvx
