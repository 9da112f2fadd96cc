// What the window tests share: a desktop that answers questions itself, and a started window.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QSize>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Startup.h"
#include "core/Workspace.h"
#include "display/ViewTransform.h"
#include "files/FileCommands.h"
#include "support/TempFolder.h"
#include "ui/CommandColumn.h"
#include "ui/DrawingArea.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"

namespace nvx::ui::test {

// The desktop platform with every question answered (OK or Yes) instead of a modal box.
class AnsweringPlatform : public QtPlatform {
 public:
  Answer Ask(const std::string&, const std::string&, Buttons buttons, Icon) override {
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  }
};

// The desktop platform with the file dialogs and the questions answered from queues, and every
// question remembered. A question with no answer queued is cancelled; a dialog with no file
// queued too.
class ScriptedDesktop : public QtPlatform {
 public:
  std::deque<Answer> answers;
  std::deque<std::string> openFiles;  // what the open dialogs return, in turn
  std::deque<std::string> saveFiles;  // what the save dialogs return, in turn
  std::vector<std::pair<std::string, std::string>> asked;  // title, text

  Answer Ask(const std::string& title, const std::string& text, Buttons buttons, Icon) override {
    asked.emplace_back(title, text);
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (answers.empty()) return Answer::Cancel;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<FileDialogResult> OpenFileDialog(const FileDialogRequest&) override { return Next(openFiles); }
  std::optional<FileDialogResult> SaveFileDialog(const FileDialogRequest&) override { return Next(saveFiles); }

 private:
  static std::optional<FileDialogResult> Next(std::deque<std::string>& files) {
    if (files.empty()) return std::nullopt;
    FileDialogResult result{files.front(), 1};
    files.pop_front();
    return result;
  }
};

// Lets the window finish what it queued (resizes, repaints).
inline void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A main window started as the program starts it, over a workspace in a private folder, with
// `Desktop` as its platform.
template <typename Desktop>
class BasicWindowTest : public ::testing::Test {
 protected:
  void StartWindow(QSize size) {
    StartUp(ws, folder.path(), folder / "user");
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    window = std::make_unique<MainWindow>(ws, &platform);
    window->resize(size);
    window->show();
    OpenCommandLineFile(ws, "");
    FinishStartUp(ws);
    Settle();
  }

  // Opens a drawing of the project's corpus (tests/corpus); false when it is missing or unreadable.
  bool OpenCorpusDrawing(const std::string& name) {
    const std::string drawing = std::string(NVX_CORPUS_DIR) + "/dxf/" + name;
    if (!std::filesystem::exists(drawing)) return false;
    ws.options.DXFPolyline = true;
    if (!OpenFile(ws, drawing)) return false;
    Settle();
    return true;
  }

  // StartWindow, then the window made the active one, as the keyboard tests need it.
  void StartActiveWindow(QSize size) {
    StartWindow(size);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  DrawingArea& Area() { return window->drawingArea(); }

  // A command column button clicked as a user clicks it; it must be shown and enabled.
  void Press(const char* id) {
    QAbstractButton* button = window->commandColumn().Button(id);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }

  // A left click in the drawing where drawing point (x, y) is shown now.
  void ClickAt(double x, double y) {
    const ViewPoint p = ToPixel(ws.views[0], x, y);
    const QPoint at(static_cast<int>(std::lround(p.u)), static_cast<int>(std::lround(p.v)));
    ASSERT_TRUE(Area().rect().contains(at)) << "(" << x << ", " << y << ") is off the drawing area";
    QTest::mouseMove(&Area(), at);
    QTest::mouseClick(&Area(), Qt::LeftButton, Qt::NoModifier, at);
    Settle();
  }

  nvx::test::TempFolder folder;
  Desktop platform;
  Workspace ws{platform};
  std::unique_ptr<MainWindow> window;
};

using WindowTest = BasicWindowTest<AnsweringPlatform>;

}  // namespace nvx::ui::test
