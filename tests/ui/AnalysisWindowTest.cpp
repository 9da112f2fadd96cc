// Analyse in the started program: an arc clicked, its values in the strip on one line or in the
// tall window one per line, and the tall window's place kept when it closes.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CommandWindowSupport.h"
#include "geometry/ElementCreators.h"
#include "ui/AnalysisPanel.h"
#include "ui/AnalysisStrip.h"
#include "ui/AnalysisWindow.h"

namespace nvx::ui {
namespace {

using test::Settle;

// The arc about (2, 1) of radius 5 from 30 to 120 degrees, clicked at 75 degrees. Its ends are
// (2 + 5 cos 30, 1 + 5 sin 30) = (6.3301, 3.5) and (2 + 5 cos 120, 1 + 5 sin 120) =
// (-0.5, 5.3301); it is a quarter of the circle, 2.5 pi = 7.854 long.
constexpr double kClickX = 3.2941;  // 2 + 5 cos 75
constexpr double kClickY = 5.8296;  // 1 + 5 sin 75
const char kOneLine[] = "Arc X:2.0  Y:1.0  Z:0.0  Rad:5.0  Sa:30.0  Ea:120.0  Xs:6.3301  Ys:3.5  Xe:-0.5  Ye:5.3301  L:7.854    Outline";
const char kLines[] = "Arc\nX:2.0\nY:1.0\nZ:0.0\nRad:5.0\nSa:30.0\nEa:120.0\nXs:6.3301\nYs:3.5\nXe:-0.5\nYe:5.3301\nL:7.854\nOutline";

class AnalysisWindowTest : public test::CommandWindowTest {
 protected:
  void AnalyseTheArc(int analyseTall) {
    ws.options.AnalyseTall = analyseTall;
    ws.layers.LayerName[0] = "Outline";
    AddArc(ws, 2, 1, 0, 5, 30, 120);
    Settle();
    Trigger("mnuDAnalyse");
    ClickAt(kClickX, kClickY);
  }

  AnalysisPanel& Panel() { return window->analysisPanel(); }
  void SaveShot(QWidget& widget, const char* name) {
    const QPixmap picture = widget.grab();
    EXPECT_TRUE(picture.save(QString(NVX_ARTIFACT_DIR) + "/" + name)) << name;
    picture.save(QString::fromStdString((folder / name).string()));
  }
};

TEST_F(AnalysisWindowTest, TheStripShowsTheValuesOnOneLineUntilItsCloseButton) {
  AnalyseTheArc(0);
  EXPECT_EQ(Area().cursor().shape(), Qt::WhatsThisCursor) << "the analysis pointer while Analyse runs";
  AnalysisStrip& strip = Panel().strip();
  ASSERT_TRUE(strip.isVisible());
  EXPECT_EQ(strip.Text().toStdString(), kOneLine);
  EXPECT_FALSE(Panel().tallWindow().isVisible());
  EXPECT_EQ(strip.geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(strip.width(), Area().width()) << "across the drawing, from the buttons to the slider";
  EXPECT_EQ(ws.views.analysisBandHeight, strip.height());
  SaveShot(*window, "analysis-strip.png");

  QTest::mouseClick(&strip.closeButton(), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(strip.isVisible());
  EXPECT_EQ(ws.views.analysisBandHeight, 0);
  EXPECT_FALSE(ws.analysis.shown);
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_EQ(Area().cursor().shape(), Qt::CrossCursor);
}

TEST_F(AnalysisWindowTest, TheTallWindowShowsOneValuePerLineAndKeepsItsPlace) {
  AnalyseTheArc(1);
  AnalysisWindow& tall = Panel().tallWindow();
  ASSERT_TRUE(tall.isVisible());
  EXPECT_FALSE(Panel().strip().isVisible());
  EXPECT_TRUE(tall.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(tall.Text().toStdString(), kLines);
  // Sized to its text: the widest line and every line fit.
  const QFontMetrics metrics(tall.font());
  const QStringList lines = tall.Text().split('\n');
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  EXPECT_GE(tall.width(), widest);
  EXPECT_GE(tall.height(), static_cast<int>(lines.size()) * metrics.lineSpacing());
  EXPECT_LT(tall.height(), (static_cast<int>(lines.size()) + 3) * metrics.lineSpacing()) << "no more than it needs";
  SaveShot(tall, "analysis-tall.png");

  // A double click puts the text on the clipboard.
  QTest::mouseDClick(&tall, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), tall.Text());

  // Moved by the user, then closed: the place is kept in twips, and closing acts as the close
  // button of the strip.
  tall.move(150, 120);
  Settle();
  tall.close();
  Settle();
  const double twipsPerPixel = 1440.0 / tall.logicalDpiX();
  EXPECT_EQ(GetUserSetting(ws, AnalysisWindow::kSection, "Left"), std::to_string(static_cast<int>(150 * twipsPerPixel)));
  EXPECT_EQ(GetUserSetting(ws, AnalysisWindow::kSection, "Top"), std::to_string(static_cast<int>(120 * twipsPerPixel)));
  EXPECT_FALSE(ws.analysis.shown);
  EXPECT_EQ(ws.command.CommandCode, 0);

  // The next analysis opens it where it was left.
  Trigger("mnuDAnalyse");
  ClickAt(kClickX, kClickY);
  ASSERT_TRUE(tall.isVisible());
  EXPECT_EQ(tall.frameGeometry().topLeft(), QPoint(150, 120));
}

}  // namespace
}  // namespace nvx::ui
