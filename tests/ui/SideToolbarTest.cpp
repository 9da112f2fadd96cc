// The side toolbar in the started program: which buttons show, the panel that opens on hover and
// closes after a click, a click that cancels the command first, and a real sibling program that
// receives a toolpath path with blanks and quotes as one argument.
#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/LauncherPrograms.h"
#include "core/Workspace.h"
#include "interaction/CommandCodes.h"
#include "ui/MainWindow.h"
#include "ui/MenuBinder.h"
#include "ui/PlateWindow.h"
#include "ui/SideToolbar.h"
#include "ui/ToolPathWindow.h"
#include "WindowTestSupport.h"

namespace nvx::ui {
namespace {

namespace fs = std::filesystem;
using test::Settle;

// Writes each of its arguments on a line of its own into "arguments.txt" beside itself (whole
// once it is there), then stays running so that it can be brought to the front.
constexpr char kRecordingSibling[] = R"(#!/bin/sh
out="$(dirname "$0")/arguments.txt"
for argument in "$@"; do printf '%s\n' "$argument"; done > "$out.part"
mv "$out.part" "$out"
exec sleep 30
)";

class SideToolbarTest : public test::BasicWindowTest<test::ScriptedDesktop> {
 protected:
  void Install(const std::vector<std::string>& files) const {
    for (const std::string& file : files) folder.Write(file, "program");
  }

  SideToolbar& Bar() { return window->sideToolbar(); }

  void Click(int index) {
    QToolButton* button = Bar().Button(index);
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isHidden()) << index;
    button->click();
    Settle();
  }

  // A pointer move over the panel's toolbar, as the window system delivers it.
  void MovePointerOver() {
    QWidget& target = Bar().toolbar();
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 20), target.mapToGlobal(QPointF(1, 20)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
  }

  // Waits for `done` with a generous limit, letting the window's events run meanwhile.
  template <typename Done>
  static bool WaitFor(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      QTest::qWait(20);
    }
    return true;
  }

  int Twips(double twips) const {
    return static_cast<int>(std::lround(twips * window->sideToolbar().logicalDpiX() / 1440.0));
  }
};

TEST_F(SideToolbarTest, ButtonsOfMissingProgramsAreNotShown) {
  Install({"sercom32", "TPEDIT32.EXE", "Hpglconv.exe"});
  StartWindow({1000, 700});
  // 1 always (the program's own post processor window), 5, 9 and 10 need no program.
  const std::vector<int> shown = {1, 2, 4, 5, 9, 10, 13};
  for (int index : {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14}) {
    const bool expected = std::find(shown.begin(), shown.end(), index) != shown.end();
    EXPECT_EQ(!Bar().Button(index)->isHidden(), expected) << "button " << index;
  }
  EXPECT_EQ(Bar().Button(6), nullptr) << "a separator";
  EXPECT_EQ(Bar().Button(2)->toolTip(), "Communications");
  EXPECT_EQ(Bar().Button(14)->toolTip(), "Gerber to Geometry");

  // The File items follow the same programs; the post processor's item always shows.
  EXPECT_TRUE(window->menus().Action("mnuFHpgl")->isVisible());
  EXPECT_FALSE(window->menus().Action("mnuFShapeMacro")->isVisible());
  EXPECT_TRUE(window->menus().Action("mnuFPostProcessor")->isVisible());
  EXPECT_TRUE(window->menus().Action("mnuFPostProcessor")->isEnabled());
}

TEST_F(SideToolbarTest, PanelOpensWhenThePointerRestsAndClosesAfterAClick) {
  StartWindow({1000, 700});
  QWidget* host = Bar().parentWidget();
  EXPECT_FALSE(Bar().IsOpen());
  EXPECT_EQ(Bar().width(), Twips(30));
  EXPECT_EQ(Bar().geometry().right(), host->rect().right()) << "at the right edge of the drawing";
  EXPECT_EQ(Bar().height(), host->height());

  MovePointerOver();
  EXPECT_TRUE(Bar().WideningPending());
  EXPECT_FALSE(Bar().IsOpen()) << "only after the pointer rested";
  ASSERT_TRUE(WaitFor([&] { return Bar().IsOpen(); }));
  EXPECT_FALSE(Bar().WideningPending());
  EXPECT_EQ(Bar().width(), Bar().toolbar().sizeHint().width() + Twips(75));
  EXPECT_EQ(Bar().toolbar().height(), Bar().height());
  EXPECT_EQ(Bar().geometry().right(), host->rect().right());

  Click(10);  // does nothing in this build, but closes the panel
  EXPECT_FALSE(Bar().IsOpen());
  EXPECT_EQ(Bar().width(), Twips(30));

  // Pending widening is dropped by a click.
  MovePointerOver();
  Click(5);
  EXPECT_FALSE(Bar().WideningPending());
  EXPECT_FALSE(Bar().IsOpen());
}

TEST_F(SideToolbarTest, AClickWhileAChainCommandRunsCancelsItFirst) {
  StartWindow({1000, 700});
  Press("cmdChain");
  ASSERT_EQ(ws.command.CommandCode, command::kChain);
  Click(5);
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_EQ(ws.command.CommandStep, 0);
}

TEST_F(SideToolbarTest, PostProcessorWithoutItsProgramOpensTheOwnWindow) {
  StartWindow({1000, 700});
  int opened = 0;
  window->openPostWindow = [&] { ++opened; };
  Click(1);
  window->menus().Action("mnuFPostProcessor")->trigger();
  Settle();
  EXPECT_EQ(opened, 2);
  window->openPostWindow = nullptr;
  Click(1);  // nothing to open: nothing happens
  EXPECT_TRUE(platform.asked.empty()) << "nothing reported missing";
}

TEST_F(SideToolbarTest, PlateButtonOpensThePlateDatabase) {
  StartWindow({1000, 700});
  platform.answers = {Answer::Yes};  // the register is created on first use
  Click(9);
  auto* plates = window->findChild<PlateWindow*>();
  ASSERT_NE(plates, nullptr);
  EXPECT_TRUE(plates->isVisible());
}

// "Edit Tool Path" starts a real program with the chosen toolpath file as its one argument; the
// toolbar's editor button then finds it running instead of starting a second one.
TEST_F(SideToolbarTest, TheEditorReceivesAPathWithBlanksAndQuotesAsOneArgument) {
  const fs::path editor = folder.Write("tpedit32", kRecordingSibling);
  fs::permissions(editor, fs::perms::owner_all, fs::perm_options::add);
  fs::create_directories(folder / "jobs 12 mm");
  const std::string toolpath = (folder / "jobs 12 mm" / "it's a \"part\"; $HOME & `x`.cnk").string();
  StartWindow({1000, 700});
  ASSERT_FALSE(Bar().Button(4)->isHidden());
  // The recording sibling is this test's own process: it is ended by its id, also on failure.
  struct EndEditor {
    Workspace& ws;
    ~EndEditor() {
      if (const std::int64_t task = ws.siblings.tasks[sibling_slot::kToolpathEditor]; task > 1)
        ::kill(static_cast<pid_t>(task), SIGTERM);
    }
  } endEditor{ws};

  platform.saveFiles = {toolpath};
  window->commandColumn().Button("cmdToolpath")->click();
  Settle();
  ASSERT_EQ(ws.toolpathFile.Path(), toolpath);
  QAction* edit = window->toolPathWindow().Action("mnuEditToolPath");
  ASSERT_TRUE(edit->isEnabled()) << "the editor is installed";
  edit->trigger();

  const fs::path recorded = folder / "arguments.txt";
  ASSERT_TRUE(WaitFor([&] { return fs::exists(recorded); })) << "the editor never ran";
  std::ifstream in(recorded);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{toolpath}));
  const std::int64_t task = ws.siblings.tasks[sibling_slot::kToolpathEditor];
  EXPECT_GT(task, 1);

  window->toolPathWindow().hide();
  Click(4);
  EXPECT_EQ(ws.siblings.tasks[sibling_slot::kToolpathEditor], task) << "brought to the front, not started again";
  for (const auto& [title, text] : platform.asked) EXPECT_EQ(text.find("not found"), std::string::npos) << text;
}

TEST_F(SideToolbarTest, WindowWithThePanelOpen) {
  Install({"PPRC32.EXE", "STDSHP32.EXE", "SHPWIZ32.EXE", "HPGLCONV.EXE", "TPEDIT32.EXE", "SERCOM32.EXE",
           "NCEDIT.EXE", "GCIMP32.EXE", "GBRIMP.EXE"});
  StartWindow({1000, 700});
  Bar().Open();
  Settle();
  EXPECT_TRUE(window->grab().save(QString(NVX_ARTIFACT_DIR) + "/toolbar.png"));
}

}  // namespace
}  // namespace nvx::ui
