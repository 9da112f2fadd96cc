// A real drawing opened in the window, then Fit, Double, Last and a zoom window by two clicks.
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/Startup.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "support/TempFolder.h"
#include "ui/DrawingArea.h"
#include "ui/MainWindow.h"
#include "ui/MenuBinder.h"
#include "WindowTestSupport.h"
#include "ui/QtPlatform.h"

namespace nvx::ui {
namespace {

using test::Settle;

// Press then release at a whole-pixel point, each delivered at once; the release reports no
// buttons held.
void Click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}


// Each test starts a 1280 x 800 main window; unlike the view panel fixture, it sets no message
// defaults.
class ViewportTest : public test::WindowTest {
 protected:
  void SetUp() override {
    StartWindow(QSize(1280, 800));
  }

  void Trigger(const char* id) {
    window->menus().Action(id)->trigger();
    Settle();
  }

  void Save(const char* name) { EXPECT_TRUE(window->grab().save(QString(NVX_ARTIFACT_DIR) + "/" + name)); }

};

TEST_F(ViewportTest, OpenFitDoubleLastAndZoomWindow) {
  const std::string drawing = std::string(NVX_CORPUS_DIR) + "/dxf/lc_t-part.dxf";
  ASSERT_TRUE(std::filesystem::exists(drawing)) << "corpus drawing missing: " << drawing;
  // Set before the file is opened, as in OpenCorpusDrawing.
  ws.options.DXFPolyline = true;
  ASSERT_TRUE(OpenFile(ws, drawing));
  Settle();
  const ViewState& view = ws.views[0];
  const float fitted = view.scale;
  // The part spans 240 x 140 drawing units and must fill most of the viewport.
  EXPECT_GT(fitted * 240, 0.8 * view.width * 0.95);
  Save("viewport-fit.png");

  // Double multiplies the scale by 1.412, within a relative 1e-5; Last returns to the earlier
  // scale exactly.
  Trigger("mnuWZoomDouble");
  EXPECT_NEAR(view.scale, fitted * 1.412, fitted * 1e-5);
  Trigger("mnuWZoomLast");
  EXPECT_FLOAT_EQ(view.scale, fitted);

  // A zoom window around the flange on the left: two clicks in the drawing area.
  Trigger("mnuWZoomWindow");
  DrawingArea& area = window->drawingArea();
  const double cx = view.offsetX, cy = view.offsetY;
  // The corners are cut down to whole pixels, so dx and dy are worked out from those pixels and
  // differ slightly from the nominal 40 x 100 units.
  const QPoint first(static_cast<int>(cx - 120 * view.scale), static_cast<int>(cy - 40 * view.scale));
  const QPoint second(static_cast<int>(cx - 80 * view.scale), static_cast<int>(cy + 60 * view.scale));
  const double dx = (second.x() - first.x()) / view.scale;
  const double dy = (second.y() - first.y()) / view.scale;
  // The window fits at 0.95 of the tighter ratio; with dx 40, dy 100 and a 1000 x 700 viewport,
  // min(25, 7) × 0.95 = 6.65.
  const double expected = 0.95 * std::min(view.width / dx, view.height / dy);
  Click(&area, first);
  Click(&area, second);
  Settle();
  EXPECT_NEAR(view.scale, expected, expected * 1e-3) << "the window of about 40 x 100 units fills the viewport";
  EXPECT_EQ(ws.views.pendingPick, ViewPick::None);
  Save("viewport-zoom-window.png");

  Trigger("mnuWZoomFit");
  EXPECT_FLOAT_EQ(view.scale, fitted);
}

TEST_F(ViewportTest, AFileDroppedOnTheDrawingAreaOpens) {
  const std::string drawing = std::string(NVX_CORPUS_DIR) + "/dxf/lc_kin45_geneva.dxf";
  ASSERT_TRUE(std::filesystem::exists(drawing)) << "corpus drawing missing: " << drawing;
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(drawing))});
  DrawingArea& area = window->drawingArea();
  // As a desktop delivers it: the drag enters, then the drop.
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&area, &enter);
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&area, &drop);
  Settle();
  EXPECT_EQ(ws.DrawingPath, drawing);
  // A nonzero arc count shows that the dropped file's entities were read, not only that its path
  // was recorded.
  EXPECT_GT(ws.counts.ArcCount, 0);
  Save("viewport-dropped-file.png");
}

TEST_F(ViewportTest, ABrokenViewHeaderStillOpensWithAUsableView) {
  // Zero, an overflowing value, NaN and a negative number are each written as the header's scale.
  for (const char* scale : {"0", "1e300", "nan", "-5"}) {
    SCOPED_TRACE(scale);
    // A one-line .nvx file with CRLF line ends; the scale under test is the seventh value of the
    // WINDOW## header.
    const std::string file =
        folder.Write(std::string("broken-") + scale + ".nvx",
                     std::string("WINDOW## 0, 100, 0, 50, 10, 10, ") + scale +
                         ", 0, 0, 0, 1, 0\r\nLINE 0, 0, 0, 100, 50, 0, 1, 0, 1, 0\r\n")
            .string();
    ASSERT_TRUE(OpenFile(ws, file));
    Settle();
    const ViewState& view = ws.views[0];
    // Whatever the header held, the loaded scale ends up finite and between 0.001 and 95400.
    EXPECT_TRUE(std::isfinite(view.scale));
    EXPECT_GE(view.scale, 0.001f);
    EXPECT_LE(view.scale, 95400.0f);
    Trigger("mnuWZoomFit");
    // Fitted, the 100 x 50 line fills the viewport's width or height.
    EXPECT_NEAR(view.scale, 0.95 * std::min(view.width / 100.0, view.height / 50.0), 1e-3);
  }
}

}  // namespace
}  // namespace nvx::ui
