// The main window comes up over a fresh workspace with its menus, buttons and close question.
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <deque>
#include <gtest/gtest.h>

#include "core/Startup.h"
#include "core/Workspace.h"
#include "support/TempFolder.h"
#include "ui/CommandColumn.h"
#include "ui/MainWindow.h"
#include "ui/MenuBinder.h"
#include "ui/QtPlatform.h"

namespace nvx::ui {
namespace {

// The desktop platform with questions answered from a queue instead of modal boxes.
class AnsweringPlatform : public QtPlatform {
 public:
  std::deque<Answer> answers;
  std::vector<std::pair<std::string, std::string>> asked;  // title, text

  // Every question is recorded as a title and text pair. An empty queue answers Cancel, so an
  // unplanned question cancels instead of waiting on a modal box.
  Answer Ask(const std::string& title, const std::string& text, Buttons, Icon) override {
    asked.emplace_back(title, text);
    if (answers.empty()) return Answer::Cancel;
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class MainWindowTest : public ::testing::Test {
 protected:
  // Follows the program's start: the workspace is started in a temporary folder with its own user
  // folder, and the window is built with the answering platform. Its placement is restored and it
  // is shown, then the command line is opened with an empty path and the start is finished.
  void SetUp() override {
    StartUp(ws, folder.path(), folder / "user");
    window = std::make_unique<MainWindow>(ws, &platform);
    window->RestorePlacement();
    window->show();
    OpenCommandLineFile(ws, "");
    FinishStartUp(ws);
  }

  // Only visible top-level actions are counted, because the menus of other builds are hidden
  // rather than removed.
  QStringList TopMenuCaptions() const {
    QStringList captions;
    for (QAction* action : window->menuBar()->actions())
      if (action->isVisible()) captions << action->text();
    return captions;
  }

  test::TempFolder folder;
  AnsweringPlatform platform;
  Workspace ws{platform};
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, ShowsMenusButtonsAndCaptionAndSavesAScreenshot) {
  EXPECT_EQ(TopMenuCaptions(), (QStringList{"&File", "&Points", "&Lines", "&Circles", "&Dimension",
                                            "&Transform", "&Modify", "&Window", "&Help"}));
  EXPECT_EQ(window->windowTitle(), "Burn Geometry NVX-V3 v3.265 - [Untitled.nvx]");

  for (auto [id, caption] : {std::pair{"cmdChain", "Chain"}, {"cmdToolpath", "Toolpath"},
                             {"cmdBackplot", "Backplot"}, {"cmdOops", "Oops!"}, {"cmdLayer", "Layer"}}) {
    QAbstractButton* button = window->commandColumn().Button(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->text(), caption);
    EXPECT_TRUE(button->isVisible());
  }

  // Commands that exist work; the rest are shown but disabled; items of other builds hidden.
  // New waits for something to throw away: a snap point.
  EXPECT_FALSE(window->menus().Action("mnuFNew")->isEnabled());
  EXPECT_TRUE(window->menus().Action("mnuFOpen")->isEnabled());
  EXPECT_TRUE(window->menus().Action("mnuPSketch")->isEnabled());
  EXPECT_FALSE(window->menus().Action("mnuDPoints")->isEnabled());
  EXPECT_TRUE(window->menus().Action("mnuDPoints")->isVisible());
  EXPECT_FALSE(window->menus().Action("mnuLHandRough")->isVisible());
  EXPECT_EQ(window->menus().Action("mnuFBasic")->text(), "Plate Management");

  const QString file = QString(NVX_ARTIFACT_DIR) + "/main-window.png";
  ASSERT_TRUE(window->grab().save(file));
  QMenu* fileMenu = window->menuBar()->findChild<QMenu*>("mnuF");
  ASSERT_NE(fileMenu, nullptr);
  // The menu is popped up so that grab renders it, then hidden again so it does not stay open.
  fileMenu->popup(window->mapToGlobal(QPoint(0, 0)));
  EXPECT_TRUE(fileMenu->grab().save(QString(NVX_ARTIFACT_DIR) + "/file-menu.png"));
  fileMenu->hide();
}

TEST_F(MainWindowTest, CloseAsksAboutUnsavedChangesAndCancelKeepsTheWindow) {
  // Marking the drawing modified makes close ask about saving.
  ws.DrawingModified = true;
  platform.answers = {Answer::Cancel};
  // Cancel refuses the close event, so close() returns false and the window stays up.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(platform.asked.size(), 1u);
  EXPECT_EQ(platform.asked[0], (std::pair<std::string, std::string>{"Exit", "Save Changes"}));

  // No closes without saving, and the window's placement is then written to the Display section of
  // the user settings.
  platform.answers = {Answer::No};
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(GetUserSetting(ws, "Display", "Width").empty());
}

TEST_F(MainWindowTest, ShortMenuHidesItsItemsAndIsRemembered) {
  QAction* shortMenu = window->menus().Action("mnuWShortMenu");
  ASSERT_TRUE(shortMenu->isEnabled());
  shortMenu->trigger();
  EXPECT_TRUE(shortMenu->isChecked());
  EXPECT_FALSE(window->menus().Action("mnuFWriteDxf")->isVisible());
  EXPECT_TRUE(window->menus().Action("mnuFOpen")->isVisible());
  // The short menu choice is saved at once as "True".
  EXPECT_EQ(GetUserSetting(ws, "Display", "Simple"), "True");
  EXPECT_TRUE(window->grab().save(QString(NVX_ARTIFACT_DIR) + "/main-window-short-menu.png"));

  // Triggering it again shows the hidden items once more.
  shortMenu->trigger();
  EXPECT_TRUE(window->menus().Action("mnuFWriteDxf")->isVisible());
}

}  // namespace
}  // namespace nvx::ui
