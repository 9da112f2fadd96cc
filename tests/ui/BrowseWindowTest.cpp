// The Browse window over a folder of three drawings: thumbnails made, shown, and one opened.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/Startup.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "support/TempFolder.h"
#include "ui/BrowseWindow.h"
#include "ui/MainWindow.h"
#include "WindowTestSupport.h"
#include "ui/QtPlatform.h"

namespace nvx::ui {
namespace {

using test::Settle;

// Runs `act` on the Browse window once its page is complete (it is modal: the test acts from
// inside its event loop).
void WhenPageShown(std::function<void(QDialog*)> act) {
  // The timer has no parent. It deletes itself through deleteLater once it stops, whether the page
  // was found or the wait ran out.
  auto* poll = new QTimer;
  // Shared so that every call of the copied lambda counts on the same tick total.
  auto ticks = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, act, ticks] {
    auto* browse = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Never wait for ever: after ten seconds a window that did not finish its page is closed,
    // which fails the test instead of hanging it.
    if (++*ticks > 1000) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "the Browse window did not complete its page";
      if (browse) browse->reject();
      return;
    }
    // Until the modal window opens, activeModalWidget is null. The window then sets `pageComplete`
    // once its thumbnails are done, and only then does `act` run.
    if (!browse || !browse->property("pageComplete").toBool()) return;
    poll->stop();
    poll->deleteLater();
    act(browse);
  });
  // Started before BrowseAndOpen, because that call does not return until the modal window closes.
  // The polling must already be running inside its event loop.
  poll->start(10);
}

class BrowseWindowTest : public test::WindowTest {
 protected:
  void SetUp() override {
    // Startup runs in three steps: the workspace is started, the main window is built and shown,
    // and FinishStartUp completes the start before the drawings are written.
    StartUp(ws, folder.path(), folder / "user");
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    ws.options.Browse = 1;
    // Sorted browsing is what makes the captions come out as bracket, flange, gusset.
    ws.options.BrowseSorted = 1;
    window = std::make_unique<MainWindow>(ws, &platform);
    window->resize(1024, 700);
    window->show();
    FinishStartUp(ws);
    Settle();
    drawings = folder / "drawings";
    folder.Write("drawings/bracket.nvx", "LINE 0, 0, 0, 100, 50, 0, 1, 0, 1, 0\r\n");
    folder.Write("drawings/flange.nvx",
                 "LINE 0, 0, 0, 100, 0, 0, 2, 0, 1, 0\r\nLINE 100, 0, 0, 100, 100, 0, 2, 0, 1, 0\r\n");
    folder.Write("drawings/gusset.nvx",
                 "LINE 0, 0, 0, 80, 0, 0, 4, 0, 1, 0\r\nLINE 80, 0, 0, 0, 60, 0, 4, 0, 1, 0\r\n"
                 "LINE 0, 60, 0, 0, 0, 0, 4, 0, 1, 0\r\n");
    // The trailing slash is part of the folder the window title must show.
    ws.CurrentFolder = drawings.string() + "/";
  }

  std::filesystem::path drawings;
};

TEST_F(BrowseWindowTest, ThumbnailsAreMadeShownAndADoubleClickOpensTheFile) {
  bool inspected = false;
  WhenPageShown([&](QDialog* browse) {
    Settle();
    EXPECT_EQ(browse->windowTitle().toStdString(), "Browse - [" + ws.CurrentFolder + "]");
    // All three drawings fit on one page, so there is no next page and nothing is chosen yet.
    EXPECT_FALSE(browse->findChild<QPushButton*>("Next")->isEnabled());
    EXPECT_FALSE(browse->findChild<QPushButton*>("Open")->isEnabled());
    QStringList captions;
    for (int i = 0; i < 3; ++i) {
      QWidget* thumb = browse->findChild<QWidget*>(QString("Thumbnail%1").arg(i));
      ASSERT_NE(thumb, nullptr);
      captions << thumb->findChild<QLabel*>("Caption")->text();
    }
    EXPECT_EQ(captions, QStringList({"bracket", "flange", "gusset"}));
    EXPECT_EQ(browse->findChild<QWidget*>("Thumbnail3"), nullptr);
    EXPECT_TRUE(browse->grab().save(QString(NVX_ARTIFACT_DIR) + "/browse-window.png"));
    QWidget* second = browse->findChild<QWidget*>("Thumbnail1");
    const QPoint at(20, 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, second->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A press before the double click, as a real mouse would send. The double click on the second
    // thumbnail, flange, closes the window with that file chosen.
    QApplication::sendEvent(second, &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, second->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(second, &twice);
    inspected = true;
  });
  EXPECT_TRUE(BrowseAndOpen(ws));
  EXPECT_TRUE(inspected);
  EXPECT_EQ(std::filesystem::path(ws.DrawingPath), drawings / "flange.nvx");
  // The flange drawing holds two lines, placed after the scratch slots.
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots + 2);
  EXPECT_TRUE(ws.BrowseChoice.empty());
  EXPECT_EQ(ws.views.BrowseBase, 0);
  for (const char* preview : {"BRACKET.NVI", "FLANGE.NVI", "GUSSET.NVI"})
    EXPECT_TRUE(std::filesystem::exists(drawings / "NVI" / preview)) << preview;
}

TEST_F(BrowseWindowTest, PreviewsAreMadeOnceAndFoundTheNextTime) {
  auto cancelSoon = [] {
    WhenPageShown([](QDialog* browse) { browse->findChild<QPushButton*>("Cancel")->click(); });
  };
  cancelSoon();
  EXPECT_FALSE(BrowseAndOpen(ws));
  const auto preview = drawings / "NVI" / "GUSSET.NVI";
  ASSERT_TRUE(std::filesystem::exists(preview));
  const auto madeAt = std::filesystem::last_write_time(preview);
  // The preview is made an hour older. If the second browse rewrote it, its time would change.
  std::filesystem::last_write_time(preview, madeAt - std::chrono::hours(1));
  cancelSoon();
  EXPECT_FALSE(BrowseAndOpen(ws));
  EXPECT_EQ(std::filesystem::last_write_time(preview), madeAt - std::chrono::hours(1));
  // Both browses were cancelled, so no drawing was loaded.
  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
}

}  // namespace
}  // namespace nvx::ui
