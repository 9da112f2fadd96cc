// The Backplot button and a run paced by keys, clicks and the run's buttons.
#include <functional>
#include <string>

#include "CommandFixture.h"
#include "interaction/SideButtons.h"

namespace nvx {
namespace {

std::string Rec(int code, const std::string& values) { return std::to_string(code) + "\r\n" + values + "\r\n"; }
std::string Tool(int nozzle) {
  return Rec(10, "1 1 5 " + std::to_string(nozzle) + " 0 0 5 0 100 0 0 0 0 0 0 0 0 25");
}

// Three moves with nozzle 1, then nozzle 2 (same home) and two more.
const std::string kTwoOperations = Tool(1) + Rec(0, "0 10 0 0 0") + Rec(1, "0 20 0 0 100") +
                                   Rec(1, "0 20 10 0 100") + Tool(2) + Rec(0, "0 5 5 0 0") +
                                   Rec(1, "0 15 5 0 100");

class BackplotCommandTest : public test::CommandFixture {
 protected:
  // The answer is queued before Backplot is pressed because the press opens the file dialog and
  // takes the next queued answer; with none queued the dialog counts as cancelled, as the later
  // tests show.
  void StartOn(const std::string& bytes) {
    file = folder.Write("job.cnk", bytes).string();
    platform.fileAnswers.push_back(FileDialogResult{file, 1});
    Menu("cmdBackplot");
  }
  // Counts every kind of move drawn so far. In kTwoOperations they run rapid, feed, feed, then
  // after nozzle 2 rapid, feed: five in all.
  int Moves() const {
    const BackplotReading& r = ws.backplot.reading;
    return r.rapidMoves + r.feedMoves + r.arcMoves;
  }
  std::string Caption(const char* id) const { return ws.menus.Find(id)->caption; }
  // A run is in progress while ws.backplot.active is set; finishing or stopping clears it.
  bool Running() const { return ws.backplot.active != nullptr; }

  std::string file;
};

// Trace: the first step draws move 1, Space draws move 2, Run stops at move 4 (the first of nozzle
// 2's operation), and '+' finishes at move 5.
TEST_F(BackplotCommandTest, SingleStepRunAndAllAtOnceEndWithTheToolpathShown) {
  StartOn(kTwoOperations);
  ASSERT_TRUE(Running());
  EXPECT_EQ(Moves(), 1) << "single step shows the first move and waits";
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(platform.LastStatus(), "Click Left button for next Step. Hit 'A' for Auto");
  EXPECT_EQ(ws.analysis.AnalysisText1, "Line  T1 ");
  EXPECT_EQ(ws.analysis.AnalysisText2, "X:10.0  Y:0.0");
  EXPECT_EQ(Caption("cmdBackplot"), "Run");
  EXPECT_EQ(Caption("cmdToolpath"), "Step");
  EXPECT_EQ(Caption("cmdDelete"), "Auto");
  EXPECT_EQ(CommandButtonTip(ws, "cmdBackplot"), "Backplot the toolpath up-to a change in operation");
  EXPECT_EQ(CommandButtonTip(ws, "cmdToolpath"), "Backplot next move");
  EXPECT_TRUE(ws.views.ViewBusy);
  EXPECT_EQ(ws.toolpathFile.Path(), file) << "the chosen file becomes the current toolpath file";

  // Space is one of the keys that advances a single move.
  Key(key::kSpace);
  EXPECT_EQ(Moves(), 2);
  Key('F');
  Key('Z');
  EXPECT_EQ(Moves(), 2) << "view keys leave the wait alone";
  Menu("cmdBackplot");  // Run: to the first move of the next operation
  EXPECT_EQ(Moves(), 4);
  EXPECT_TRUE(Running());
  // '+' runs the remaining moves to the end without pausing.
  Key('+');
  EXPECT_FALSE(Running());
  EXPECT_EQ(Moves(), 5);
  EXPECT_TRUE(ws.views.BackplotMode);
  EXPECT_FALSE(ws.views.ViewBusy);
  EXPECT_EQ(Caption("cmdBackplot"), "Cancel");
  EXPECT_EQ(CommandButtonTip(ws, "cmdBackplot"), "Cancel Backplot Redraw");
  EXPECT_EQ(Caption("cmdToolpath"), "Toolpath");
  EXPECT_EQ(Caption("cmdDelete"), "Delete");
  EXPECT_EQ(CommandButtonTip(ws, "cmdDelete"), "Delete Elements");
  EXPECT_EQ(platform.LastStatus(), "Backplot Complete");

  // Cancel takes the toolpath off the screen and gives the button back.
  Menu("cmdBackplot");
  // Cancel clears both the backplot mode and the stored extents.
  EXPECT_FALSE(ws.views.BackplotMode);
  EXPECT_TRUE(ws.backplot.extents.Empty());
  EXPECT_EQ(Caption("cmdBackplot"), "Backplot");
  EXPECT_EQ(CommandButtonTip(ws, "cmdBackplot"), "Backplot a Toolpath");
}

// The timer is replaced so the test fires each tick itself; delays records every pause the run
// asks for.
TEST_F(BackplotCommandTest, AutomaticModeWaitsForItsTimerAndEscapeStopsWithoutSummary) {
  std::function<void()> tick;
  std::vector<double> delays;
  ws.backplot.startTimer = [&](double seconds, std::function<void()> then) {
    delays.push_back(seconds);
    tick = std::move(then);
  };
  StartOn(kTwoOperations);
  Menu("cmdDelete");  // Auto
  EXPECT_EQ(Moves(), 2);
  EXPECT_EQ(Caption("cmdDelete"), "Single");
  EXPECT_EQ(CommandButtonTip(ws, "cmdDelete"), "Single Step (move by move) Mode");
  EXPECT_EQ(platform.LastStatus(), "Hit 'S' for Step");
  ASSERT_EQ(delays, std::vector<double>{0.1});
  tick();
  EXPECT_EQ(Moves(), 3);
  // The pending tick is copied so it can still be fired after the switch back to single step, and
  // the test checks it no longer moves on.
  const std::function<void()> stale = tick;
  Key('S');  // back to single step: the pending tick must not move on
  EXPECT_EQ(Moves(), 3);
  EXPECT_EQ(Caption("cmdDelete"), "Auto");
  stale();
  EXPECT_EQ(Moves(), 3);
  // In single step, a left click advances one move just as Space does.
  Click(0, 0);
  EXPECT_EQ(Moves(), 4);

  Key(key::kEscape);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(ws.views.BackplotMode);
  EXPECT_FALSE(ws.views.ViewBusy);
  EXPECT_EQ(Caption("cmdBackplot"), "Backplot");
  EXPECT_EQ(Caption("cmdDelete"), "Delete");
  EXPECT_EQ(platform.LastStatus(), "");
  // rfind with position 0 tests for a prefix, so this passes only when the text does not start
  // with the summary.
  EXPECT_NE(ws.analysis.AnalysisText1.rfind("Backplot Complete", 0), 0u) << "no summary after a stop";
}

TEST_F(BackplotCommandTest, RightButtonStopsAndHeadlessAutomaticRunsToTheEnd) {
  StartOn(kTwoOperations);
  // A right click ends the run at once.
  Click(0, 0, MouseButton::Right);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(ws.views.BackplotMode);

  // Without a timer an automatic pause is no pause.
  platform.fileAnswers.push_back(FileDialogResult{file, 1});
  Menu("cmdBackplot");
  // With startTimer unset, 'A' finds no pause to wait on and plays all five moves before
  // returning.
  Key('A');
  EXPECT_FALSE(Running());
  EXPECT_EQ(Moves(), 5);
  EXPECT_TRUE(ws.views.BackplotMode);
}

TEST_F(BackplotCommandTest, CancelledDialogRunsTheLastFileOrNothing) {
  // Nothing has been run yet and no answer is queued, so nothing starts.
  Menu("cmdBackplot");
  EXPECT_FALSE(Running());
  EXPECT_EQ(Caption("cmdBackplot"), "Backplot");

  // This file holds one feed move, so '+' finishes it straight away.
  StartOn(Tool(1) + Rec(1, "0 3 4 0 100"));
  Key('+');
  Menu("cmdBackplot");  // Cancel
  Menu("cmdBackplot");  // the dialog is cancelled: the last file again
  EXPECT_TRUE(Running());
  EXPECT_EQ(Moves(), 1);
}

TEST_F(BackplotCommandTest, NameWithoutExtensionIsTheCnkFile) {
  folder.Write("part.cnk", Tool(1) + Rec(1, "0 3 4 0 100"));
  // The extensionless name "part" resolves to the part.cnk file written above.
  platform.fileAnswers.push_back(FileDialogResult{(folder / "part").string(), 1});
  Menu("cmdBackplot");
  Key('+');
  EXPECT_TRUE(ws.views.BackplotMode);
  EXPECT_EQ(ws.toolpathFile.Path(), (folder / "part.cnk").string());
}

}  // namespace
}  // namespace nvx
