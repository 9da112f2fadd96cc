// Dos-style input in the message bar, the menus withdrawing it, and the coordinates read-out.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "CommandWindowSupport.h"
#include "ui/MainWindow.h"
#include "ui/MessageBar.h"
#include "ui/ValueDialogWindow.h"

namespace nvx::ui {
namespace {

using test::PointAt;
using test::Settle;

// After the base setup, each test runs with Dos-style input switched on and the view reset to the
// known one; the message bar's height is taken before the switch so a test can see it grow.
class TypedInputTest : public test::CommandWindowTest {
 protected:
  void SetUp() override {
    test::CommandWindowTest::SetUp();
    // Read before the menu is triggered; afterwards it would already be the taller height.
    barHeight = window->messageBar().height();
    // The menu item toggles: the last test triggers it again to switch Dos style off.
    Trigger("mnuHDosStyle");
    // The taller message bar took room from the drawing, which was fitted again.
    UseKnownView();
  }

  MessageBar& Bar() { return window->messageBar(); }
  QLineEdit& Line() { return Bar().inputLine(); }

  void Type(const char* text) {
    // Ctrl+A selects the line, so each entry replaces the previous one, which stays in the line
    // selected; Return submits and Settle lets the command act on it.
    QTest::keyClick(&Line(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&Line(), text);
    QTest::keyClick(&Line(), Qt::Key_Return);
    Settle();
  }

  int barHeight = 0;
};

TEST_F(TypedInputTest, TheBarGrowsAndTakesPointValuesTypedAsCoordinates) {
  ASSERT_TRUE(ws.menus.Checked("mnuHDosStyle"));
  EXPECT_EQ(GetUserSetting(ws, "Display", "DosStyle"), "1");
  EXPECT_GT(Bar().height(), barHeight);
  EXPECT_FALSE(Bar().InputShown()) << "nothing is asked yet";

  Trigger("mnuPValues");
  ASSERT_TRUE(Bar().InputShown());
  EXPECT_EQ(Bar().inputLabel().text(), "Enter Values >");
  EXPECT_EQ(Prompt(), "Point Values ");
  EXPECT_TRUE(Line().hasFocus());
  EXPECT_FALSE(window->valueDialog().isVisible());
  // "10,20" gives X 10 and Y 20; "X5Z-2" names its axes, and the Y it leaves out is 0, giving the
  // point (5, 0, -2).
  Type("10,20");
  Type("X5Z-2");
  EXPECT_EQ(Live(), (std::vector<test::Shape>{PointAt(10, 20), PointAt(5, 0, -2)}));
  EXPECT_EQ(Prompt(), "Hit Esc to End Input ");
  // The entry stays in the line, selected, for the next one.
  EXPECT_EQ(Line().text(), "X5Z-2");
  EXPECT_EQ(Line().selectedText(), "X5Z-2");
  Save("typed-input-point-values.png");
  Save(Bar(), "typed-input-message-bar.png");

  // A left click in the bar enters the line again; a right click is Esc.
  QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
  Settle();
  EXPECT_EQ(Live().size(), 3u);
  QTest::mouseClick(&Bar(), Qt::RightButton, Qt::NoModifier, QPoint(20, 8));
  Settle();
  EXPECT_FALSE(Bar().InputShown());
  EXPECT_EQ(ws.command.InputKind, input_kind::kNone);
  EXPECT_TRUE(Area().hasFocus());
}

TEST_F(TypedInputTest, ADoubleClickInTheDrawingEntersTheLineUnlessItSaysYes) {
  Trigger("mnuPValues");
  // The text is typed without Return; the double click in the drawing submits "3,4" as a point,
  // while a line reading "Y" submits nothing and the count stays 1.
  QTest::keyClicks(&Line(), "3,4");
  QTest::mouseDClick(&Area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  Settle();
  EXPECT_EQ(Live(), (std::vector<test::Shape>{PointAt(3, 4)}));
  QTest::keyClick(&Line(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&Line(), "Y");
  QTest::mouseDClick(&Area(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  Settle();
  EXPECT_EQ(Live().size(), 1u);
}

TEST_F(TypedInputTest, EscInTheLineEndsTheInput) {
  Trigger("mnuCValues");
  ASSERT_TRUE(Line().hasFocus());
  QTest::keyClicks(&Line(), "50,50");
  QTest::keyClick(&Line(), Qt::Key_Return);
  // Entering the centre makes the bar ask for the radius; Escape then discards the partial circle,
  // leaving nothing live.
  EXPECT_EQ(Bar().inputLabel().text(), "Enter Radius >") << "the radius is asked for";
  QTest::keyClick(&Line(), Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(Bar().InputShown());
  EXPECT_EQ(ws.command.CommandCode, 0);
  EXPECT_TRUE(ws.command.input.partialCircle.empty());
  EXPECT_TRUE(Live().empty());
}

TEST_F(TypedInputTest, AOneValueDialogIsAskedInTheBarAndTheDrawingGetsTheKeysBack) {
  // Grid Snap asks for a single value, so the bar asks for it instead of the dialog; "2.5*2" is
  // evaluated to 5.
  Trigger("mnuMGridSnap");
  EXPECT_FALSE(window->valueDialog().isVisible());
  ASSERT_TRUE(Bar().InputShown());
  EXPECT_EQ(Bar().inputLabel().text(), "Grid Value >") << "\" >\" added to a label without one";
  EXPECT_EQ(Prompt(), "Grid Snap ");
  Type("2.5*2");
  EXPECT_EQ(ws.views.gridValue, 5);
  EXPECT_FALSE(Bar().InputShown());
  EXPECT_TRUE(Area().hasFocus());

  // The read-out gives the snap grid point the pointer is nearest: (6.2, 3.9) shows (5, 5).
  QTest::mouseMove(&Area(), Pixel(6.2, 3.9));
  EXPECT_EQ(Bar().Coordinates(), "X 5.000   Y 5.000");
  // With a grid of 5, -7.6 lies 2.4 from -10 and 2.6 from -5, and -2.6 lies 2.4 from -5 and 2.6
  // from 0, so -10 and -5 are shown.
  QTest::mouseMove(&Area(), Pixel(-7.6, -2.6));
  EXPECT_EQ(Bar().Coordinates(), "X -10.000   Y -5.000");
}

TEST_F(TypedInputTest, OpeningAMenuWithdrawsTheTypedInput) {
  Trigger("mnuPValues");
  ASSERT_TRUE(Bar().InputShown());
  auto* points = window->menuBar()->findChild<QMenu*>("mnuP");
  ASSERT_NE(points, nullptr);
  // Showing the Points menu alone withdraws the input, leaving the prompt as a single blank; the
  // popup is hidden again at the end.
  points->popup(window->mapToGlobal(QPoint(40, 20)));
  Settle();
  EXPECT_FALSE(Bar().InputShown());
  EXPECT_EQ(ws.command.InputKind, input_kind::kNone);
  EXPECT_EQ(Prompt(), " ");
  points->hide();
}

TEST_F(TypedInputTest, WithoutDosStyleTheReadoutShowsTheCursorUnsnapped) {
  // The second trigger switches Dos style off; the known view is set again because the bar shrinks
  // and the drawing is fitted once more.
  Trigger("mnuHDosStyle");
  UseKnownView();
  EXPECT_FALSE(Bar().findChild<QWidget*>("InputRow")->isVisible());
  // Negative, so the read-out shows the pointer's own coordinates 6.2 and 3.9.
  ws.views.gridValue = -5;  // a guide grid is drawn, not snapped to
  QTest::mouseMove(&Area(), Pixel(6.2, 3.9));
  EXPECT_EQ(Bar().Coordinates(), "X 6.200   Y 3.900");
}

}  // namespace
}  // namespace nvx::ui
