// What the window tests share: a desktop that answers questions itself, and a started window.
#pragma once

#include <QApplication>
#include <QSize>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Startup.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "support/TempFolder.h"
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

// Lets the window finish what it queued (resizes, repaints).
inline void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A main window started as the program starts it, over a workspace in a private folder.
class WindowTest : public ::testing::Test {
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

  nvx::test::TempFolder folder;
  AnsweringPlatform platform;
  Workspace ws{platform};
  std::unique_ptr<MainWindow> window;
};

}  // namespace nvx::ui::test
