// The Auto Layout window offscreen: the preview of its input, the count confirmation in place
// of its buttons, a run accepted, cancelled and stopped by Escape, and its opening from the
// ToolPath window.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "WindowTestSupport.h"
#include "core/ConsoleColours.h"
#include "ui/LayoutCanvas.h"
#include "ui/LayoutWindow.h"
#include "ui/ToolPathWindow.h"

namespace nvx::ui {
namespace {

namespace fs = std::filesystem;

// The 100 x 50 rectangle as burning writes it, program number 7.
constexpr char kPart[] =
    "10\r\n7 1 0 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100\r\n11\r\n0 2 0 1 5\r\n0\r\n0 0 0 0 0\r\n13\r\nStart_C\r\n"
    "1\r\n0 100 0 0 100\r\n1\r\n0 100 50 0 100\r\n1\r\n0 0 50 0 100\r\n1\r\n0 0 0 0 100\r\n13\r\nEnd_C\r\n"
    "4\r\nComp.Off\r\n";

// Pixels of the picture in a colour.
int CountPixels(const QImage& image, Rgb24 colour) {
  const QRgb wanted = ToQColor(colour).rgb();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == wanted) ++count;
  return count;
}

class LayoutWindowTest : public ::testing::Test {
 protected:
  LayoutWindowTest() {
    StartUp(ws, folder.path(), folder / "user");
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    // The plate the register loaded last: 2000 wide, 1000 long.
    SaveUserSetting(ws, "Plate", "Width", "2000");
    SaveUserSetting(ws, "Plate", "Length", "1000");
    part = folder.Write("part.cnk", kPart).string();
    output = (folder / "sheet.cnk").string();
    ws.layout.outputPath = output;
    window = std::make_unique<LayoutWindow>(ws);
  }

  // Runs `then` once the run shows the counts (the local wait has begun).
  void WhenCountsShown(std::function<void()> then) {
    QTimer::singleShot(0, window.get(), [this, then = std::move(then)] {
      countsSeen = window->CountFrame()->isVisible() && !window->ButtonFrame()->isVisible();
      shownX = window->CountX()->text();
      shownY = window->CountY()->text();
      then();
    });
  }

  void Save(const QString& name) {
    const QPixmap picture = window->grab();
    EXPECT_TRUE(picture.save(QString(NVX_ARTIFACT_DIR) + "/" + name)) << name.toStdString();
  }

  nvx::test::TempFolder folder;
  test::ScriptedDesktop platform;
  Workspace ws{platform};
  std::string part, output;
  std::unique_ptr<LayoutWindow> window;
  bool countsSeen = false;
  QString shownX, shownY;
};

TEST_F(LayoutWindowTest, OpensWithThePreviewOfItsInput) {
  window->Open(part);
  test::Settle();
  EXPECT_EQ(window->InputShown(), "part.cnk");
  EXPECT_EQ(window->OutputShown(), "sheet.cnk");
  EXPECT_EQ(window->Field(layout_field::kPlateWidth)->text(), "2000");
  EXPECT_EQ(window->Field(layout_field::kPlateLength)->text(), "1000");
  EXPECT_EQ(window->Field(layout_field::kXScrap)->text(), "10");
  EXPECT_EQ(window->Field(layout_field::kProgramNumber)->text(), "7");  // the input's own
  EXPECT_EQ(window->SizeShown(false), "100.0");
  EXPECT_EQ(window->SizeShown(true), "50.0");
  EXPECT_EQ(window->RecordsShown(), "5");  // half of its 10 records
  // The part fills the canvas: 0.95 of the scale that fits 100 x 50, the cuts in blue.
  const QImage picture = window->Canvas().Picture();
  EXPECT_GT(CountPixels(picture, kConsoleColours[1]), 400);
  EXPECT_EQ(ws.layers.CurrentColour, 1);
}

TEST_F(LayoutWindowTest, TheCountsAreConfirmedInPlaceOfTheButtons) {
  window->Open(part);
  test::Settle();
  platform.answers = {Answer::Yes};
  WhenCountsShown([this] {
    Save("layout-counts.png");
    window->CountX()->setText("3");
    window->CountY()->setText("2");
    QTest::mouseClick(window->Button("cmdOK"), Qt::LeftButton);
  });
  window->Process();
  test::Settle();
  EXPECT_TRUE(countsSeen);
  EXPECT_EQ(shownX, "16");  // 2000 / 120
  EXPECT_EQ(shownY, "14");  // 1000 / 70
  EXPECT_EQ(window->LastRun().end, LayoutEnd::Accepted);
  EXPECT_EQ(window->LastRun().copies, 6);
  EXPECT_TRUE(fs::exists(output));
  EXPECT_TRUE(window->ButtonFrame()->isVisible());
  EXPECT_FALSE(window->CountFrame()->isVisible());
  // The output is continued from now on: its program number stays.
  EXPECT_FALSE(window->Field(layout_field::kProgramNumber)->isEnabled());
  EXPECT_EQ(ws.toolpathFile.Path(), output);
  // The picture shows the plate in green (10) and the six copies.
  EXPECT_GT(CountPixels(window->Canvas().Picture(), kConsoleColours[10]), 200);
  Save("layout.png");
}

TEST_F(LayoutWindowTest, CancelGivesTheButtonsBackAndWritesNothing) {
  window->Open(part);
  test::Settle();
  WhenCountsShown([this] { QTest::mouseClick(window->Button("cmdOKCancel"), Qt::LeftButton); });
  window->Process();
  EXPECT_EQ(window->LastRun().end, LayoutEnd::Cancelled);
  EXPECT_FALSE(fs::exists(output));
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->ButtonFrame()->isVisible());
  // The preview of the input is back.
  EXPECT_EQ(window->SizeShown(false), "100.0");
}

TEST_F(LayoutWindowTest, EscapeWhileTheCountsAreShownEndsTheRunAndHidesTheWindow) {
  window->Open(part);
  test::Settle();
  WhenCountsShown([this] { QTest::keyClick(window->CountX(), Qt::Key_Escape); });
  window->Process();
  EXPECT_EQ(window->LastRun().end, LayoutEnd::Aborted);
  EXPECT_EQ(ws.AbortFlag, -1);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(fs::exists(output));
}

TEST_F(LayoutWindowTest, ProcessWithoutAnInputIsRefused) {
  window->Open("");
  test::Settle();
  window->Process();
  ASSERT_EQ(platform.asked.size(), 1u);
  EXPECT_EQ(platform.asked[0].first, "Operation Error");
  EXPECT_EQ(platform.asked[0].second, "ToolPath Files Must be selected first");
  EXPECT_EQ(window->LastRun().end, LayoutEnd::Failed);  // no run
}

TEST_F(LayoutWindowTest, AFieldTakingTheFocusHasItsTextSelected) {
  window->Open(part);
  window->activateWindow();
  test::Settle();
  QLineEdit* scrap = window->Field(layout_field::kYScrap);
  scrap->setFocus(Qt::TabFocusReason);
  test::Settle();
  EXPECT_EQ(scrap->selectedText(), "10");
}

using LayoutFromToolPathTest = test::BasicWindowTest<test::ScriptedDesktop>;

TEST_F(LayoutFromToolPathTest, AutoLayoutOpensTheWindowOnTheToolpath) {
  StartWindow(QSize(900, 700));
  const std::string toolpath = folder.Write("job.cnk", kPart).string();
  ASSERT_TRUE(static_cast<bool>(window->toolPathWindow().openLayout));
  window->toolPathWindow().openLayout(toolpath);
  test::Settle();
  auto* layout = window->findChild<LayoutWindow*>();
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(layout->isVisible());
  EXPECT_EQ(layout->InputShown(), "job.cnk");
  layout->Button("cmdCancel")->click();  // Close
  EXPECT_FALSE(layout->isVisible());
  EXPECT_EQ(ws.AbortFlag, -1);
}

}  // namespace
}  // namespace nvx::ui
