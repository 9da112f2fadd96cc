// Dimension > Analyse and Distance driven by clicks, the analysis log (Ctrl+O), and closing the analysis.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CommandFixture.h"
#include "interaction/CommandCodes.h"

namespace nvx {
namespace {

using test::ArcAt;
using test::LineFrom;
using test::PointAt;
using test::Shape;

class AnalysisCommandsTest : public test::CommandFixture {
 protected:
  AnalysisCommandsTest() {
    ws.layers.LayerName[0] = "Outline";
    ws.backplot.analysisChanged = [this] { shownStates.push_back(ws.analysis.shown); };
  }

  std::vector<std::string> Texts() const {
    return {ws.analysis.AnalysisText1, ws.analysis.AnalysisText2, ws.analysis.AnalysisText3};
  }
  std::string Log() const {
    std::ifstream in(folder / "ANALYSE.TXT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::vector<bool> shownStates;  // what the window was told, at each change
};

struct AnalyseCase {
  const char* name;
  std::vector<Shape> drawing;
  double x, y;  // the click
  std::vector<std::string> texts;
};

const AnalyseCase kAnalyseCases[] = {
    {"point", {PointAt(12.5, -3, 2)}, 12.8, -3.2, {"Point ", "X:12.5  Y:-3.0  Z:2.0  Outline", ""}},
    // (0, 0) to (30, 40): 50 long, heading atan(4/3) = 53.1301 degrees; picked at its middle.
    {"line", {LineFrom(0, 0, 30, 40)}, 15, 20, {"Line ", "Xs:0.0  Ys:0.0  Xe:30.0  Ye:40.0", "L:50.0  Ang:53.1301    Outline"}},
    // Centre (10, 5), radius 20, 30 to 120 degrees, picked at 75 degrees. Ends: (10 + 20 cos 30,
    // 5 + 20 sin 30) = (27.3205, 15) and (10 + 20 cos 120, 5 + 20 sin 120) = (0, 22.3205);
    // length 2 pi 20 / 4 = 31.4159.
    {"arc",
     {ArcAt(10, 5, 20, 30, 120)},
     15.1764,  // 10 + 20 cos 75
     24.3185,  // 5 + 20 sin 75
     {"Arc ", "X:10.0  Y:5.0  Z:0.0  Rad:20.0  Sa:30.0  Ea:120.0",
      "Xs:27.3205  Ys:15.0  Xe:0.0  Ye:22.3205  L:31.4159    Outline"}},
    // A point standing on a line is what a click on it analyses.
    {"point_before_line", {LineFrom(0, 0, 30, 40), PointAt(15, 20)}, 15, 20, {"Point ", "X:15.0  Y:20.0  Z:0.0  Outline", ""}},
};

class AnalyseCases : public AnalysisCommandsTest, public ::testing::WithParamInterface<AnalyseCase> {};

TEST_P(AnalyseCases, ShowsThePickedElementsValuesAndWaitsForTheNext) {
  const AnalyseCase& c = GetParam();
  Draw(c.drawing);
  Menu("mnuDAnalyse");
  EXPECT_EQ(ws.command.CommandCode, command::kAnalyse);
  EXPECT_EQ(Prompt(), "Pick Element to Analyse");
  Click(c.x, c.y);
  EXPECT_EQ(Texts(), c.texts);
  EXPECT_TRUE(ws.analysis.shown);
  EXPECT_EQ(shownStates, std::vector<bool>{true});
  EXPECT_EQ(ws.command.firstPick, kFirstDrawingSlot + static_cast<int>(c.drawing.size()) - 1) << "kept highlighted";
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Prompt(), "Pick Element to Analyse");
  EXPECT_EQ(platform.Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Elements, AnalyseCases, ::testing::ValuesIn(kAnalyseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalysisCommandsTest, AnalyseBeepsAtEmptyPaperAndKeepsWhatItShowed) {
  Draw({LineFrom(0, 0, 30, 40)});
  Menu("mnuDAnalyse");
  Click(15, 20);
  const std::vector<std::string> shown = Texts();
  Click(-20, 20);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Texts(), shown);
  EXPECT_EQ(ws.command.firstPick, kFirstDrawingSlot);
  EXPECT_EQ(Step(), 1);
}

// Two points 5 apart; the clicks land near them and snap to them.
TEST_F(AnalysisCommandsTest, DistanceMeasuresBetweenTwoSnappedPositions) {
  Draw({PointAt(1, 1), PointAt(4, 5)});
  Menu("mnuDDistance");
  EXPECT_EQ(ws.command.CommandCode, command::kDistance);
  EXPECT_EQ(Prompt(), "Pick First position");
  Click(1.3, 0.8);
  EXPECT_EQ(Prompt(), "Pick Second position");
  EXPECT_EQ(Step(), 2);
  EXPECT_FALSE(ws.analysis.shown);
  Click(3.7, 5.2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "Distance:5.0", "dX:3.0  dY:4.0  Ang:53.1301"}));
  EXPECT_TRUE(ws.analysis.shown);
  EXPECT_EQ(Prompt(), "Pick First position") << "ready for the next pair";
  EXPECT_EQ(Step(), 1);
  // The way back: (4, 5) to (1, 1) heads 180 + 53.1301 degrees.
  Click(4, 5);
  Click(1, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "Distance:5.0", "dX:-3.0  dY:-4.0  Ang:233.1301"}));
}

TEST_F(AnalysisCommandsTest, TheLogHoldsEachShownAnalysisAndEmptiesWhenSwitchedOn) {
  Draw({PointAt(12.5, -3), ArcAt(0, 0, 10, 0, 90), PointAt(3, 4)});
  Menu("mnuDAnalyse");
  Click(12.5, -3);  // shown before the log is on: not logged
  Key('O', true);
  ASSERT_TRUE(ws.command.analysisLog);
  EXPECT_EQ(Log(), "");
  Click(12.5, -3);
  // The quarter circle at 45 degrees: (7.0711, 7.0711); its length is 5 pi = 15.708.
  Click(7.0711, 7.0711);
  Menu("mnuDDistance");
  Click(0, 0);  // the arc's centre is no snap point: the position is the click itself
  Click(3, 4);
  Key('O', true);
  Click(0, 0);
  Click(3, 4);  // the log is off again
  EXPECT_EQ(Log(),
            "Point \r\nX:12.5  Y:-3.0  Z:0.0  Outline\r\n\r\n"
            "Arc \r\nX:0.0  Y:0.0  Z:0.0  Rad:10.0  Sa:0.0  Ea:90.0\r\n"
            "Xs:10.0  Ys:0.0  Xe:0.0  Ye:10.0  L:15.708    Outline\r\n\r\n"
            "\r\nDistance:5.0\r\ndX:3.0  dY:4.0  Ang:53.1301\r\n\r\n");
  Key('O', true);
  EXPECT_EQ(Log(), "") << "switching the log on empties it";
}

// Without a current folder the log goes beside the drawing.
TEST_F(AnalysisCommandsTest, TheLogLivesBesideTheDrawingWhenNoFolderIsCurrent) {
  std::filesystem::create_directories(folder / "parts");
  ws.CurrentFolder.clear();
  ws.DrawingPath = (folder / "parts" / "flange.nvx").string();
  Key('O', true);
  EXPECT_TRUE(std::filesystem::exists(folder / "parts" / "ANALYSE.TXT"));
}

TEST_F(AnalysisCommandsTest, AFolderThatCannotBeWrittenIsReportedOnceAndTheLogGoesOff) {
  Draw({PointAt(1, 1)});
  const std::string missing = (folder / "gone").string() + "/";
  ws.CurrentFolder = missing;
  Key('O', true);
  EXPECT_FALSE(ws.command.analysisLog);
  EXPECT_EQ(platform.Messages().size(), 1u);
  EXPECT_NE(platform.LastStatus(), "ANALYSE.TXT file OPENED");

  // On in a good folder, then the folder changes to one that cannot be written.
  ws.CurrentFolder = folder.path().string() + "/";
  Key('O', true);
  ASSERT_TRUE(ws.command.analysisLog);
  ws.CurrentFolder = missing;
  Menu("mnuDAnalyse");
  Click(1, 1);
  Click(1, 1);
  Click(1, 1);
  EXPECT_EQ(platform.Messages().size(), 2u) << "one more message, not one per analysis";
  EXPECT_FALSE(ws.command.analysisLog);
}

TEST_F(AnalysisCommandsTest, TheCloseButtonEndsTheCommandAndTakesTheAnalysisAway) {
  Draw({LineFrom(0, 0, 30, 40)});
  Menu("mnuDAnalyse");
  Click(15, 20);
  Menu("cmdCloseAnalysis");
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(ws.command.firstPick, 0) << "the highlight is taken off";
  EXPECT_FALSE(ws.analysis.shown);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(shownStates, (std::vector<bool>{true, false}));
}

// After a completed backplot: the toolpath shown, the measuring commands off.
TEST_F(AnalysisCommandsTest, ClosingAfterABackplotEndsItsModeAndEnablesTheMeasuringCommands) {
  Draw({PointAt(1, 1), PointAt(4, 5)});
  ws.views.BackplotMode = true;
  ws.backplot.extents.Add(0, 0, 0, 1);
  ws.analysis.shown = true;
  engine->EnableMenus();
  ASSERT_FALSE(ws.menus.Find("mnuDAnalyse")->Enabled());
  ASSERT_FALSE(ws.menus.Find("mnuDDistance")->Enabled());
  Menu("cmdCloseAnalysis");
  EXPECT_FALSE(ws.views.BackplotMode);
  EXPECT_TRUE(ws.backplot.extents.Empty());
  EXPECT_TRUE(ws.menus.Find("mnuDAnalyse")->Enabled());
  EXPECT_TRUE(ws.menus.Find("mnuDDistance")->Enabled());
  EXPECT_FALSE(ws.analysis.shown);
}

// Distance closes the analysis Analyse showed before it starts: highlight off, texts gone.
TEST_F(AnalysisCommandsTest, StartingDistanceClosesTheAnalysisShown) {
  Draw({LineFrom(0, 0, 30, 40), PointAt(50, 50)});
  Menu("mnuDAnalyse");
  Click(15, 20);
  ASSERT_EQ(ws.command.firstPick, kFirstDrawingSlot);
  Menu("mnuDDistance");
  EXPECT_EQ(ws.command.CommandCode, command::kDistance);
  EXPECT_EQ(ws.command.firstPick, 0);
  EXPECT_FALSE(ws.analysis.shown);
  EXPECT_EQ(Prompt(), "Pick First position");
}

// The group commands take the viewport back from an analysis before they start.
TEST_F(AnalysisCommandsTest, AGroupCommandClosesTheAnalysisShown) {
  Draw({LineFrom(0, 0, 30, 40)});
  Menu("mnuDAnalyse");
  Click(15, 20);
  ASSERT_TRUE(ws.analysis.shown);
  Menu("mnuMGroupAll");
  EXPECT_FALSE(ws.analysis.shown);
  EXPECT_EQ(ws.command.firstPick, 0);
  EXPECT_NE(ws.command.CommandCode, command::kAnalyse);
}

}  // namespace
}  // namespace nvx
