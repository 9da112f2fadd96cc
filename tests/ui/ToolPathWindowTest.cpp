// The ToolPath window in the started program: opened by the Toolpath button with a scripted file
// choice, filled, processed through a stand-in generation, and its keys, menus and home pick.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Workspace.h"
#include "display/ViewTransform.h"
#include "geometry/ElementCreators.h"
#include "ui/CommandColumn.h"
#include "ui/DrawingArea.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/ToolPathWindow.h"
#include "WindowTestSupport.h"

namespace nvx::ui {
namespace {

namespace fs = std::filesystem;
using test::Settle;

// What the stand-in generation was given.
struct GenerationCall {
  // The file path the window handed to the generation hook, kept as given so tests can compare it
  // with the scripted save choice.
  std::string file;
  // The hook's second argument: false for a new file, true after the user chose to continue an
  // existing one.
  bool continued = false;
  // A copy of ws.tool taken inside the hook, so the test sees the tool data as it was at the call,
  // even if the window changes ws.tool afterwards.
  ToolData tool;
};

// Each test starts with an active main window whose toolpath generation hook is replaced by one
// that records every call in calls and returns accept. Tests choose the outcome by setting accept
// before Process is pressed, and choose the file by scripting platform.saveFiles before the
// Toolpath button is pressed.
class ToolPathWindowTest : public test::BasicWindowTest<test::ScriptedDesktop> {
 protected:
  void SetUp() override {
    // The window is made active so that focus and key tests reach the tool window's widgets.
    StartActiveWindow({1100, 700});
    // The hook captures this, so accept and calls are read when it runs, not when it is installed;
    // a test may flip accept after SetUp.
    ws.hooks.generateToolpath = [this](const std::string& file, bool continued) {
      calls.push_back({file, continued, ws.tool});
      return accept;
    };
  }

  ToolPathWindow& Tool() { return window->toolPathWindow(); }
  // No file of this name is written into folder, and the window's caption then reads "Start
  // part.cnk" rather than "Continue".
  std::string PartFile() const { return (folder / "part.cnk").string(); }

  void PressToolpathButton() {
    // Asserting enabled first makes a disabled button fail here instead of turning the click into
    // a silent no-op that later checks would misreport.
    QAbstractButton* button = window->commandColumn().Button("cmdToolpath");
    ASSERT_TRUE(button->isEnabled());
    button->click();
    Settle();
  }

  // Focus and selectAll come first, so the typed text replaces the entry's text: typing "2*1.5"
  // over a fresh "0" gives "2*1.5", not "02*1.5".
  void Type(QLineEdit* entry, const QString& text) {
    entry->setFocus(Qt::OtherFocusReason);
    entry->selectAll();
    QTest::keyClicks(entry, text);
  }

  void Save(QWidget& widget, const char* name) {
    // EXPECT rather than ASSERT, so a failed image save is reported with its name but the test
    // goes on.
    EXPECT_TRUE(widget.grab().save(QString(NVX_ARTIFACT_DIR) + "/" + name)) << name;
  }

  std::vector<GenerationCall> calls;
  bool accept = true;
};

TEST_F(ToolPathWindowTest, ButtonOpensItAndProcessFillsToolDataAndSavesTheSettings) {
  platform.saveFiles = {PartFile()};
  PressToolpathButton();
  ASSERT_TRUE(Tool().isVisible());
  EXPECT_TRUE(Tool().isModal());
  EXPECT_EQ(Tool().windowTitle(), "ToolPath [Start part.cnk]");
  // A fresh install: every box "0", no program.
  for (int n = 0; n < tool_entry::kCount; ++n) EXPECT_EQ(Tool().Entry(n)->text(), "0") << n;
  EXPECT_EQ(Tool().ProgramEntry()->text(), "");
  QStringList labels;
  for (QLabel* label : Tool().findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains("Nozzle") && labels.contains("ExitAngle Modifier") && labels.contains("Edge Allowance"));

  Type(Tool().ProgramEntry(), "123 (12mm Slot Drill)");
  // One text per entry in tool_entry order: nozzle, kerf, feedrate, home X and Y, clearance, entry
  // and exit radius, entry and exit angle, edge allowance.
  const char* typed[] = {"0", "2*1.5", "750", "10", "20", "5", "4", "3", "30", "-15", "0.5"};
  for (int n = 0; n < tool_entry::kCount; ++n) Type(Tool().Entry(n), typed[n]);
  Tool().CompensationOption(tool_option::kCompensationRight)->click();
  Tool().CoolantOption(false)->click();
  Tool().Action("mnuRetractOff")->trigger();
  Settle();
  Save(Tool(), "toolpath-window.png");

  // Process hides the window and calls the hook once, with the chosen file and continued false for
  // a file that was started, not continued.
  Tool().ProcessButton()->click();
  Settle();
  EXPECT_FALSE(Tool().isVisible());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].file, PartFile());
  EXPECT_FALSE(calls[0].continued);
  const ToolData& tool = calls[0].tool;
  EXPECT_EQ(tool[tool_value::kProgramNumber], 123);
  EXPECT_EQ(tool.comment, "12mm Slot Drill");
  EXPECT_EQ(tool[tool_value::kNozzle], 1) << "nozzle 0 is nozzle 1";
  EXPECT_EQ(tool[tool_value::kKerf], 3) << "entries are expressions";
  EXPECT_EQ(tool[tool_value::kFeedrate], 750);
  EXPECT_EQ(tool[tool_value::kHomeX], 10);
  EXPECT_EQ(tool[tool_value::kHomeY], 20);
  EXPECT_EQ(tool[tool_value::kClearance], 5);
  EXPECT_EQ(tool[tool_value::kEntryRadius], 4);
  EXPECT_EQ(tool[tool_value::kExitRadius], 3);
  EXPECT_EQ(tool.entryAngle, 30);
  EXPECT_EQ(tool.exitAngle, -15);
  EXPECT_EQ(tool[tool_value::kEdgeAllowance], 0.5);
  EXPECT_EQ(tool[tool_value::kCompensation], kCompensationRight);
  EXPECT_EQ(tool[tool_value::kCoolant], kCoolantOff);
  EXPECT_FALSE(tool.retract);
  EXPECT_TRUE(tool.freshRun);
  // The entry shows the corrected nozzle after Process, and that corrected text is what is saved
  // as "0Box" below.
  EXPECT_EQ(Tool().Entry(tool_entry::kNozzle)->text(), "1");

  EXPECT_EQ(GetUserSetting(ws, "ToolPathBurn", "0Box"), "1");
  // Settings keep each entry's text as typed, so "1Box" holds the expression "2*1.5" while the
  // tool data got its value 3.
  EXPECT_EQ(GetUserSetting(ws, "ToolPathBurn", "1Box"), "2*1.5");
  EXPECT_EQ(GetUserSetting(ws, "ToolPathBurn", "9Box"), "-15");
  EXPECT_EQ(GetUserSetting(ws, "ToolPathBurn", "ProgNo"), "123 (12mm Slot Drill)");
  // Compensation right is stored as "2" and coolant off as "6"; the next test writes "0" and "6"
  // and reads them back as compensation off and coolant off.
  EXPECT_EQ(GetUserSetting(ws, "ToolPathBurn", "Compensation"), "2");
  EXPECT_EQ(GetUserSetting(ws, "ToolPathBurn", "Coolant"), "6");
  EXPECT_FALSE(GetUserSetting(ws, "TPDisplay", "Top").empty()) << "hiding keeps the window's place";
  EXPECT_FALSE(GetUserSetting(ws, "TPDisplay", "Left").empty());
}

TEST_F(ToolPathWindowTest, RejectedToolpathSavesNothingAndTheEntriesStay) {
  // The hook still runs once; its false answer keeps the window from writing any ToolPathBurn
  // setting.
  accept = false;
  platform.saveFiles = {PartFile()};
  PressToolpathButton();
  Type(Tool().Entry(tool_entry::kKerf), "2");
  Tool().ProcessButton()->click();
  Settle();
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(GetUserSetting(ws, "ToolPathBurn", "1Box").empty());

  // The next press chooses again (the file was to be replaced) and shows what was typed.
  platform.saveFiles = {PartFile()};
  // saveFiles is scripted again because this press asks for a file once more; the kerf entry still
  // shows the "2" typed before.
  PressToolpathButton();
  ASSERT_TRUE(Tool().isVisible());
  EXPECT_EQ(Tool().Entry(tool_entry::kKerf)->text(), "2");
}

// The settings are written before a second MainWindow is built over the same ws and platform; that
// new window fills its tool window from them without any button press.
TEST_F(ToolPathWindowTest, SettingsOfAnAcceptedRunFillTheWindowOfTheNextStart) {
  SaveUserSetting(ws, "ToolPathBurn", "1Box", "1.8");
  SaveUserSetting(ws, "ToolPathBurn", "ProgNo", "77 (Flange)");
  SaveUserSetting(ws, "ToolPathBurn", "Compensation", "0");
  SaveUserSetting(ws, "ToolPathBurn", "Coolant", "6");
  // The old window is destroyed before the new one is made, so window points to the new one for
  // the checks below.
  window.reset();
  window = std::make_unique<MainWindow>(ws, &platform);
  EXPECT_EQ(Tool().Entry(tool_entry::kKerf)->text(), "1.8");
  // No "0Box" was saved, so the nozzle entry keeps the default "0".
  EXPECT_EQ(Tool().Entry(tool_entry::kNozzle)->text(), "0");
  EXPECT_EQ(Tool().ProgramEntry()->text(), "77 (Flange)");
  EXPECT_TRUE(Tool().CompensationOption(tool_option::kCompensationOff)->isChecked());
  EXPECT_TRUE(Tool().CoolantOption(false)->isChecked());
}

TEST_F(ToolPathWindowTest, NoFileChosenShowsNoWindow) {
  // platform.saveFiles is left empty, so the file choice yields nothing: the window is never shown
  // and the hook never runs.
  PressToolpathButton();
  EXPECT_FALSE(Tool().isVisible());
  EXPECT_TRUE(calls.empty());
}

TEST_F(ToolPathWindowTest, ExistingFileContinuedShowsContinueInTheCaption) {
  fs::path old = folder / "old.cnk";
  // An existing file in folder, so the press asks the questions that the two scripted answers
  // below take in order.
  folder.Write("old.cnk", "10\r\n5 1 5 2 0 0 5 0 600 0 0 0 0 0 0 0 0 600\r\n");
  platform.saveFiles = {old.string()};
  platform.answers = {Answer::No, Answer::No};  // continue it; no backplot
  PressToolpathButton();
  ASSERT_TRUE(Tool().isVisible());
  EXPECT_EQ(Tool().windowTitle(), "ToolPath [Continue old.cnk]");
  Tool().ProcessButton()->click();
  Settle();
  ASSERT_EQ(calls.size(), 1u);
  // Choosing to continue reaches the hook as continued true.
  EXPECT_TRUE(calls[0].continued);
}

TEST_F(ToolPathWindowTest, EnterWalksDownTheEntriesToProcessAndEscHides) {
  platform.saveFiles = {PartFile()};
  PressToolpathButton();
  // The window must be active before keys are sent; otherwise no entry holds focus and each
  // hasFocus check fails.
  Tool().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Tool()));
  Tool().ProgramEntry()->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(Tool().ProgramEntry(), Qt::Key_Return);
  for (int n = 0; n < tool_entry::kCount; ++n) {
    ASSERT_TRUE(Tool().Entry(n)->hasFocus()) << "entry " << n;
    // Each entry arrives with its whole text selected, so typing replaces rather than appends.
    EXPECT_EQ(Tool().Entry(n)->selectedText(), Tool().Entry(n)->text());
    QTest::keyClick(Tool().Entry(n), Qt::Key_Return);
  }
  EXPECT_TRUE(Tool().ProcessButton()->hasFocus());
  EXPECT_TRUE(calls.empty()) << "Enter in the last entry only moves to Process";

  // Escape goes to the window itself, not an entry, and hides it without calling the hook.
  QTest::keyClick(&Tool(), Qt::Key_Escape);
  EXPECT_FALSE(Tool().isVisible());
  EXPECT_TRUE(calls.empty());
}

TEST_F(ToolPathWindowTest, CtrlPAsksForTheDefaultPrinter) {
  platform.saveFiles = {PartFile()};
  PressToolpathButton();
  Tool().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Tool()));
  // Questions raised while pressing the button are dropped, so the one left afterwards is the
  // Ctrl+P question.
  platform.asked.clear();
  QTest::keyClick(&Tool(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(platform.asked.size(), 1u);
  EXPECT_EQ(platform.asked[0], (std::pair<std::string, std::string>{"Print", "Output to Default Printer"}));
}

TEST_F(ToolPathWindowTest, MenusFollowTheBuildAndTheShortMenu) {
  QStringList top;
  for (QAction* action : Tool().Menus()->actions()) top << action->text();
  EXPECT_EQ(top, (QStringList{"&File", "&Special", "&Help"}));
  // Retract is on by default; Retract Off changes ws.tool.retract at once, without Process.
  EXPECT_TRUE(Tool().Action("mnuRetractOn")->isChecked());
  Tool().Action("mnuRetractOff")->trigger();
  EXPECT_FALSE(Tool().Action("mnuRetractOn")->isChecked());
  EXPECT_FALSE(ws.tool.retract);

  platform.saveFiles = {PartFile()};
  PressToolpathButton();
  // No toolpath editor program is written into folder here, which is why Edit Tool Path is greyed.
  EXPECT_FALSE(Tool().Action("mnuEditToolPath")->isEnabled()) << "no toolpath editor in the program folder";
  EXPECT_TRUE(Tool().Action("mnuAutoLayout")->isEnabled()) << "the main window opens the layout window";
  // Hidden before the next press, so that press shows the window again under the short menu.
  Tool().hide();

  // The short menu hides the window's Special menu.
  ws.menus.SetChecked("mnuWShortMenu", true);
  platform.saveFiles = {PartFile()};
  PressToolpathButton();
  EXPECT_FALSE(Tool().findChild<QMenu*>("mnuSpecial")->menuAction()->isVisible());
}

TEST_F(ToolPathWindowTest, SelectHomeTakesThePointPickedInTheDrawing) {
  // A known view: 20 pixels per unit, drawing origin at pixel (400, 300).
  ws.menus.SetChecked("mnuWAutoFit", false);
  ViewState& view = ws.views[0];
  view.scale = 20;
  view.offsetX = 400;
  view.offsetY = 300;
  // The pick radius is GravityField pixels turned into drawing units by the scale; the comment
  // below gives it as 8 / 20 = 0.4 units.
  view.pickRadius = static_cast<float>(ws.options.GravityField / view.scale);
  // One point at (3, 2, 0), the only element the home pick can find.
  AddPoint(ws, 3, 2, 0);

  platform.saveFiles = {PartFile()};
  PressToolpathButton();
  // Select Home hides the tool window and leaves it waiting for a pick in the drawing.
  Tool().Action("mnuSelectHome")->trigger();
  Settle();
  EXPECT_FALSE(Tool().isVisible());
  EXPECT_TRUE(Tool().AwaitingHome());

  // Near the point (3, 2): (3.1, 2.05) is pixel (462, 259); the pick radius is 8 / 20 units.
  const QPoint near(462, 259);
  QTest::mouseMove(&window->drawingArea(), near);
  QTest::mouseClick(&window->drawingArea(), Qt::LeftButton, Qt::NoModifier, near);
  Settle();
  EXPECT_FALSE(Tool().AwaitingHome());
  EXPECT_TRUE(Tool().isVisible());
  EXPECT_EQ(Tool().Entry(tool_entry::kHomeX)->text(), "3");
  EXPECT_EQ(Tool().Entry(tool_entry::kHomeY)->text(), "2");
  // The point added above stays the last slot: picking home added no element.
  EXPECT_EQ(ws.store.LastSlot(), kFirstDrawingSlot) << "the pick made nothing in the drawing";

  // A right click gives the pick up and leaves the entries.
  Tool().Action("mnuSelectHome")->trigger();
  // The right click at (100, 100) is away from the point; it ends the wait and shows the window
  // with the home entries unchanged.
  QTest::mouseClick(&window->drawingArea(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
  Settle();
  EXPECT_TRUE(Tool().isVisible());
  EXPECT_EQ(Tool().Entry(tool_entry::kHomeX)->text(), "3");
}

}  // namespace
}  // namespace nvx::ui
