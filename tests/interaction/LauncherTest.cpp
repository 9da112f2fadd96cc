// The launcher of sibling programs: argument lists, bringing a running program to the front,
// the not-found message, the File items, the side toolbar's buttons and the task table.
#include "interaction/Launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/LauncherPrograms.h"
#include "core/Paths.h"
#include "core/Workspace.h"
#include "interaction/CommandChannel.h"
#include "interaction/LauncherToolbar.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using Strings = std::vector<std::string>;

// Every sibling program installed under its own name unless a test says otherwise.
const Strings kAllPrograms = {"PPRC32.EXE",  "STDSHP32.EXE", "SHPWIZ32.EXE", "HPGLCONV.EXE", "TPEDIT32.EXE",
                              "SERCOM32.EXE", "NCEDIT.EXE",   "GCIMP32.EXE",  "GBRIMP.EXE"};

// A toolpath file whose path a shell would split and unquote.
constexpr char kOddFolder[] = "/jobs/plate 12 mm/";
// Quotes, a semicolon, `$HOME`, `&` and a backtick: each would be split, expanded or run by a
// shell. Together with the blanks in kOddFolder, this checks that the toolpath argument reaches
// slot 5 as one untouched string.
constexpr char kOddName[] = "it's a \"part\"; $HOME & `x`";

// Each test gets a fresh temporary folder as the program folder, so Install alone decides which
// sibling programs exist. The test also gets a scripted platform that records starts, raises and
// messages.
class LauncherTest : public ::testing::Test {
 protected:
  LauncherTest() {
    ws.messages.SetFirstDefaults();
    // Sibling programs are looked up in this folder, so a name that Install did not write counts
    // as missing.
    ws.paths.programFolder = program.path();
    // Leaves a visible mark in the status text, so a test can tell that a launch cancelled the
    // running command.
    ws.hooks.cancelCommand = [this] { platform.SetStatusText("<cancelled>"); };
  }

  // The file content is a placeholder. In AMissingOrUnstartableProgramIsReportedNotFound, a file
  // that is absent is reported without any start attempt.
  void Install(const Strings& files) const {
    for (const std::string& file : files) program.Write(file, "program");
  }
  // Slot 5 receives folder, baseName and extension joined as one argument. For example, "/jobs/" +
  // "PART" + ".cnk" gives "/jobs/PART.cnk".
  void ChooseToolpath(const std::string& folder, const std::string& name) {
    ws.toolpathFile.folder = folder;
    ws.toolpathFile.baseName = name;
    ws.toolpathFile.extension = ".cnk";
  }
  // Adds the trailing separator that the not-found message uses when it joins the folder and the
  // program name.
  std::string Folder() const { return WithTrailingSeparator(program.path()); }
  // Counts start attempts, including failed ones: with startSucceeds false, one attempt is still
  // recorded.
  std::size_t Starts() const { return platform.startedPrograms.size(); }

  test::TempFolder program;
  test::ScriptedPlatform platform;
  // Members are built in declaration order, so platform exists before the Workspace that is bound
  // to it.
  Workspace ws{platform};
};

// The argument lists by slot. Each argument must arrive whole: no shell ever sees it.
TEST_F(LauncherTest, EachSlotStartsItsProgramWithItsArguments) {
  Install(kAllPrograms);
  ChooseToolpath(kOddFolder, kOddName);
  const std::string toolpath = std::string(kOddFolder) + kOddName + ".cnk";
  struct Row {
    int slot;
    const char* program;
    Strings arguments;
  };
  // Slot 4 is absent because it has no program. Slots 1 and 2 get "Burn", and slot 5 gets the full
  // toolpath path.
  const Row rows[] = {
      {0, "PPRC32.EXE", {}},           {1, "STDSHP32.EXE", {"Burn"}}, {2, "SHPWIZ32.EXE", {"Burn"}},
      {3, "HPGLCONV.EXE", {}},         {5, "TPEDIT32.EXE", {toolpath}}, {6, "SERCOM32.EXE", {}},
      {7, "NCEDIT.EXE", {}},           {8, "GCIMP32.EXE", {}},        {9, "GBRIMP.EXE", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program);
    // Cleared for each row, so index 0 always refers to this row's single start.
    platform.startedPrograms.clear();
    platform.startedArguments.clear();
    platform.startedThroughShell.clear();
    EXPECT_TRUE(LaunchSiblingSlot(ws, row.slot));
    ASSERT_EQ(Starts(), 1u);
    EXPECT_EQ(platform.startedPrograms[0], (program / row.program).string());
    EXPECT_EQ(platform.startedArguments[0], row.arguments);
    EXPECT_FALSE(platform.startedThroughShell[0]);
    // The launcher keeps the task id the platform returned for this slot; a later request for the
    // slot uses it to find the window.
    EXPECT_EQ(ws.siblings.tasks[static_cast<std::size_t>(row.slot)], platform.runningTasks.back());
  }
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_FALSE(LaunchSiblingSlot(ws, 4)) << "slot 4 has no program in this build";
}

TEST_F(LauncherTest, TheEditorGetsNoArgumentWhileNoToolpathIsChosen) {
  // Only this lowercase file exists, and its path is the one that starts.
  program.Write("tpedit32", "native editor");
  EXPECT_TRUE(LaunchSiblingSlot(ws, sibling_slot::kToolpathEditor));
  ASSERT_EQ(Starts(), 1u);
  EXPECT_EQ(platform.startedPrograms[0], (program / "tpedit32").string());
  EXPECT_TRUE(platform.startedArguments[0].empty());
}

TEST_F(LauncherTest, ARunningProgramComesToTheFrontInsteadOfASecondStart) {
  Install({"TPEDIT32.EXE"});
  ChooseToolpath("/jobs/", "PART");
  ASSERT_TRUE(LaunchSiblingSlot(ws, sibling_slot::kToolpathEditor));
  // The task id stored for slot 5 after the first start.
  const std::int64_t task = ws.siblings.tasks[5];
  const int eventsRun = platform.processEventsCalls;

  EXPECT_TRUE(LaunchSiblingSlot(ws, sibling_slot::kToolpathEditor));
  EXPECT_EQ(Starts(), 1u);
  // The second request raises the stored task with an empty title and starts nothing new.
  EXPECT_EQ(platform.broughtToFront.back(), (std::pair<std::int64_t, std::string>{task, ""}));
  EXPECT_EQ(ws.siblings.tasks[5], task);
  EXPECT_GT(platform.processEventsCalls, eventsRun) << "the raised window is let repaint";

  // Once the editor has ended, the next request starts it again.
  platform.runningTasks.clear();
  EXPECT_TRUE(LaunchSiblingSlot(ws, sibling_slot::kToolpathEditor));
  EXPECT_EQ(Starts(), 2u);
  // After the restart, the slot holds the new task's id, not the stale one.
  EXPECT_NE(ws.siblings.tasks[5], task);
}

TEST_F(LauncherTest, TitledProgramsAreFoundByTheirWindowTitle) {
  Install(kAllPrograms);
  // These programs are matched by window title, even though this launcher never started them.
  platform.runningTitles = {"CNC Terminal", "NORVPost"};
  EXPECT_TRUE(LaunchSiblingSlot(ws, sibling_slot::kCommunications));
  EXPECT_TRUE(LaunchSiblingSlot(ws, sibling_slot::kPostProcessor));
  EXPECT_EQ(Starts(), 0u);
  using Raised = std::pair<std::int64_t, std::string>;
  // Title matches are raised with task id 0, in request order.
  EXPECT_EQ(platform.broughtToFront, (std::vector<Raised>{{0, "CNC Terminal"}, {0, "NORVPost"}}));

  // A program without a title and never started is not looked for at all.
  EXPECT_TRUE(LaunchSiblingSlot(ws, sibling_slot::kGerberImport));
  // No raise was attempted, because the Gerber importer has no title and no stored task; it is
  // started instead.
  EXPECT_EQ(platform.broughtToFront.size(), 2u);
  EXPECT_EQ(Starts(), 1u);
}

TEST_F(LauncherTest, AMissingOrUnstartableProgramIsReportedNotFound) {
  ChooseToolpath("/jobs/", "a b");
  EXPECT_FALSE(LaunchSiblingSlot(ws, sibling_slot::kToolpathEditor));
  EXPECT_EQ(Starts(), 0u) << "nothing is started that is not there";
  ASSERT_EQ(platform.Messages().size(), 1u);
  // The command text joins path and arguments with blanks and no quoting, so "a b.cnk" appears as
  // typed.
  EXPECT_EQ(platform.Messages()[0].text, "[" + Folder() + "TPEDIT32.EXE /jobs/a b.cnk] not found");
  EXPECT_EQ(platform.Messages()[0].buttons, Buttons::Ok);
  // A failed launch leaves the slot's task at 0, so the next request tries to start the program
  // again.
  EXPECT_EQ(ws.siblings.tasks[5], 0);

  Install({"SHPWIZ32.EXE"});
  // The file exists but the start fails. That still counts as one attempt and produces the same
  // not-found message.
  platform.startSucceeds = false;
  EXPECT_FALSE(LaunchSiblingSlot(ws, sibling_slot::kShapeWizard));
  EXPECT_EQ(Starts(), 1u);
  ASSERT_EQ(platform.Messages().size(), 2u);
  EXPECT_EQ(platform.Messages()[1].text, "[" + (program / "SHPWIZ32.EXE").string() + " Burn] not found");
  EXPECT_EQ(ws.siblings.tasks[2], 0);
}

// A [Programs] entry that names a missing file is reported with the path it names.
TEST_F(LauncherTest, ASiblingPathWithBlanksAndQuotesStaysOneProgram) {
  const std::string odd = "my tools/the \"editor\" it's";
  // A [Programs] entry replaces the file used for TPEDIT32.EXE. Its relative path is resolved
  // against the program folder.
  program.Write("settings.INI", "[Programs]\r\nTPEDIT32.EXE=" + odd + "\r\n");
  ws.settings.Load(program / "settings.INI");
  EXPECT_FALSE(LaunchSiblingSlot(ws, sibling_slot::kToolpathEditor));
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].text, "[" + (program / odd).string() + "] not found");

  std::filesystem::create_directories(program / "my tools");
  // Once the named file exists, the same entry starts it, with the blanks and quotes kept as one
  // path.
  program.Write(odd, "editor");
  EXPECT_TRUE(LaunchSiblingSlot(ws, sibling_slot::kToolpathEditor));
  ASSERT_EQ(Starts(), 1u);
  EXPECT_EQ(platform.startedPrograms[0], (program / odd).string());
}

TEST_F(LauncherTest, ALaunchClearsTheMessageBarAndCancelsTheCommand) {
  Install({"NCEDIT.EXE"});
  platform.SetStatusText("Pick start of chain");
  LaunchSiblingSlot(ws, sibling_slot::kNcEditor);
  // The hook's mark shows the command was cancelled, which also replaced the earlier prompt text.
  EXPECT_EQ(platform.LastStatus(), "<cancelled>");
  EXPECT_EQ(Starts(), 1u);
}

TEST_F(LauncherTest, FileItemsStartTheirPrograms) {
  Install(kAllPrograms);
  struct Row {
    const char* item;
    const char* program;
  };
  const Row rows[] = {{"mnuFPostProcessor", "PPRC32.EXE"},
                      {"mnuFShapeWizard", "STDSHP32.EXE"},
                      {"mnuFShapeMacro", "SHPWIZ32.EXE"},
                      {"mnuFHpgl", "HPGLCONV.EXE"}};
  int builtIn = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    // The callback stands for the built-in post processor window. It must not run while PPRC32.EXE
    // is installed.
    EXPECT_TRUE(RunLauncherItem(ws, row.item, [&] { ++builtIn; }));
    EXPECT_EQ(platform.startedPrograms.back(), (program / row.program).string());
  }
  EXPECT_EQ(Starts(), 4u);
  EXPECT_EQ(builtIn, 0) << "an installed post processor is preferred to the window";
  // An item name the launcher does not handle returns false and runs nothing.
  EXPECT_FALSE(RunLauncherItem(ws, "mnuFBasic", [&] { ++builtIn; }));
}

TEST_F(LauncherTest, WithoutAPostProcessorProgramItsOwnWindowOpens) {
  int builtIn = 0;
  EXPECT_TRUE(RunLauncherItem(ws, "mnuFPostProcessor", [&] { ++builtIn; }));
  EXPECT_EQ(builtIn, 1);
  EXPECT_EQ(Starts(), 0u);
  EXPECT_TRUE(platform.Messages().empty());
  // Nothing to open yet: nothing happens, and nothing is reported missing.
  EXPECT_TRUE(RunLauncherItem(ws, "mnuFPostProcessor", {}));
  EXPECT_TRUE(platform.Messages().empty());
}

TEST_F(LauncherTest, ToolbarButtonsRunTheirActionsAfterCancellingTheCommand) {
  Install(kAllPrograms);
  struct Row {
    int button;
    const char* program;  // "" when no program starts
    int plates;           // plate window openings
  };
  // Buttons 6 and 11 are separators. Buttons 5 and 10 start nothing, and button 9 only opens the
  // plate window.
  const Row rows[] = {
      {1, "PPRC32.EXE", 0},   {2, "SERCOM32.EXE", 0}, {3, "NCEDIT.EXE", 0}, {4, "TPEDIT32.EXE", 0},
      {5, "", 0},             {7, "SHPWIZ32.EXE", 0}, {8, "STDSHP32.EXE", 0}, {9, "", 1},
      {10, "", 0},            {12, "GCIMP32.EXE", 0}, {13, "HPGLCONV.EXE", 0}, {14, "GBRIMP.EXE", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    // Forgets earlier starts, so each button starts its program instead of raising the previous
    // row's task.
    ws.siblings = {};  // no program runs yet
    platform.startedPrograms.clear();
    int plates = 0;
    int cancels = 0;
    // This runs on every row, so a cancel arriving after the start would fail the check inside it.
    ws.hooks.cancelCommand = [&] {
      EXPECT_TRUE(platform.startedPrograms.empty()) << "cancelled before the program starts";
      ++cancels;
    };
    // Only the second action callback is counted here, as plate window openings.
    ClickToolbarButton(ws, row.button, {{}, [&] { ++plates; }});
    EXPECT_GE(cancels, 1);
    EXPECT_EQ(plates, row.plates);
    if (*row.program == '\0') {
      EXPECT_TRUE(platform.startedPrograms.empty());
    } else {
      ASSERT_EQ(platform.startedPrograms.size(), 1u);
      EXPECT_EQ(platform.startedPrograms[0], (program / row.program).string());
    }
  }
}

TEST_F(LauncherTest, ButtonsOfMissingProgramsDoNotShow) {
  // Files with these spellings are enough for buttons 2 and 12 to show.
  Install({"sercom32", "Gcimp32.exe"});
  Strings shown;
  for (const ToolbarButton& button : ToolbarButtons())
    if (button.action != ToolbarAction::Separator && ToolbarButtonShown(ws, button))
      shown.push_back(std::to_string(button.index));
  // 1: this program's own post processor; 5, 9 and 10 need no program.
  EXPECT_EQ(shown, (Strings{"1", "2", "5", "9", "10", "12"}));

  std::vector<int> separators;
  for (const ToolbarButton& button : ToolbarButtons())
    if (button.action == ToolbarAction::Separator) separators.push_back(button.index);
  EXPECT_EQ(separators, (std::vector<int>{6, 11}));
  // Fourteen entries in total, the two separators included.
  EXPECT_EQ(ToolbarButtons().size(), 14u);
}

TEST_F(LauncherTest, AShapeHandedBackStartsTheShapeProgramsAnew) {
  ws.options.TemporaryDirectory = Folder();
  ws.siblings.tasks[1] = 11;
  ws.siblings.tasks[2] = 12;
  ws.siblings.tasks[5] = 15;
  // A shape handed back clears the stored tasks of slots 1 and 2, so their next request starts a
  // new process. The toolpath editor's task in slot 5 is kept.
  RunChannelCommand(ws, "LoadShape|");
  EXPECT_EQ(ws.siblings.tasks[1], 0);
  EXPECT_EQ(ws.siblings.tasks[2], 0);
  EXPECT_EQ(ws.siblings.tasks[5], 15);
}

}  // namespace
}  // namespace nvx
