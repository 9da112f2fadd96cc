// Commands driven through the main window by real clicks and keys: a line by two points, a
// fillet chosen among its candidates, a trim, Escape, the side toggles, the popup, Ctrl+B.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "CommandWindowSupport.h"
#include "geometry/ElementCreators.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/SideButtons.h"
#include "ui/CalculatorWindow.h"
#include "ui/CommandColumn.h"
#include "ui/MainWindow.h"
#include "ui/ValueDialogWindow.h"
#include "ui/ViewPanel.h"

namespace nvx::ui {
namespace {

using test::ArcAt;
using test::LineFrom;
using test::Settle;

class CommandWindowTest : public test::CommandWindowTest {
 protected:
  QAbstractButton* Button(const char* id) { return window->commandColumn().Button(id); }

  // Pixels within `radius` of `centre` that are not paper.
  int InkAround(const QImage& picture, QPoint centre, int radius) {
    const QRgb paper = QColor(ToQColor(PaperColour(ws))).rgb();
    int ink = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
      for (int x = centre.x() - radius; x <= centre.x() + radius; ++x)
        ink += picture.valid(x, y) && picture.pixel(x, y) != paper;
    return ink;
  }
};

TEST_F(CommandWindowTest, LinePointPointTakesTwoClicksAndPromptsEachStep) {
  Trigger("mnuLPointPoint");
  EXPECT_EQ(Prompt(), "Pick First Point ");
  ClickAt(5, 5);
  EXPECT_EQ(Prompt(), "Pick Second Point ");
  EXPECT_TRUE(Live().empty());
  ClickAt(-5, 2.5);
  // Nothing lay near either click, so the line joins the two cursor positions.
  EXPECT_EQ(Live(), (std::vector<test::Shape>{LineFrom(5, 5, -5, 2.5)}));
  EXPECT_EQ(Prompt(), "Pick First Point ") << "Repeat Last waits for the next line";
  // The line is on the screen: its middle (0, 3.75) is inked.
  EXPECT_GT(InkAround(Picture(), Pixel(0, 3.75), 1), 0);
  Save("command-line-point-point.png");

  // A third click near (5, 5) snaps to the end of the line just made.
  ClickAt(5.1, 5.1);
  ClickAt(5, -5);
  EXPECT_EQ(Live().back(), LineFrom(5, 5, 5, -5));
}

TEST_F(CommandWindowTest, AFilletArcIsChosenAmongCandidatesThatSurviveAZoom) {
  AddLine(ws, 0, 0, 0, 10, 0, 0);
  AddLine(ws, 0, 0, 0, 0, 10, 0);
  Settle();
  Trigger("mnuCLineLine");
  EXPECT_EQ(Prompt(), "Pick First Line ");
  ClickAt(5, 0);
  EXPECT_EQ(Prompt(), "Pick Second Line ");
  ClickAt(0, 5);

  // The radius dialog is up and the window runs on: the test goes on while it is shown.
  ValueDialogWindow& dialog = window->valueDialog();
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
  EXPECT_EQ(dialog.windowTitle(), "Arc");
  ASSERT_EQ(dialog.FieldCount(), 1);
  QLineEdit* radius = dialog.Field(0);
  QTest::mouseClick(radius, Qt::LeftButton);
  QTest::keyClick(radius, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(radius, "4/2");
  Save(dialog, "command-fillet-radius-dialog.png");
  QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(dialog.isVisible());

  // Four circles of radius 2 touch both lines, centred at (+-2, +-2).
  ASSERT_TRUE(ws.command.candidatesShown);
  EXPECT_EQ(LiveCandidates(), 4);
  EXPECT_EQ(ws.command.CommandStep, 3);
  EXPECT_EQ(Prompt(), "Pick Arc Required ");
  Save("command-fillet-candidates.png");

  // Zoom Double by its key draws everything anew; the candidates are drawn again, highlighted.
  // The wanted arc's middle, at 225 degrees on the circle about (2, 2), is where it is picked.
  const double middle = 2 - std::sqrt(2.0);
  QTest::keyClick(&Area(), Qt::Key_D);
  Settle();
  EXPECT_GT(ws.views[0].scale, 20.f);
  EXPECT_GT(InkAround(Picture(), Pixel(middle, middle), 2), 0) << "the candidate is still shown";
  // The line (0,0)-(10,0) lies 0.59 units (more than 10 pixels) below: nothing else is there.
  Save("command-fillet-candidates-after-zoom.png");

  ClickAt(middle, middle);
  EXPECT_EQ(LiveCandidates(), 0);
  EXPECT_FALSE(ws.command.candidatesShown);
  ASSERT_EQ(Live().size(), 3u);
  EXPECT_EQ(Live()[2], ArcAt(2, 2, 2, 180, 270));
  EXPECT_EQ(Prompt(), "Pick First Line ");
  Save("command-fillet-chosen.png");
}

TEST_F(CommandWindowTest, TrimFromItsToolbarButtonKeepsThePickedSide) {
  QAbstractButton* trim = Button("barFour1");
  EXPECT_FALSE(trim->isEnabled()) << "nothing to trim yet";
  AddLine(ws, 0, 0, 0, 10, 0, 0);
  AddLine(ws, 5, -5, 0, 5, 5, 0);
  Settle();
  ASSERT_TRUE(trim->isEnabled());
  QTest::mouseClick(trim, Qt::LeftButton);
  Settle();
  EXPECT_EQ(Prompt(), "[Single] Pick Element to Trim ");
  ClickAt(2, 0);
  EXPECT_EQ(Prompt(), "Pick Trimming Element ");
  ClickAt(5, 3);
  // The first line now runs from the crossing (5, 0) back to the end on the picked side.
  EXPECT_EQ(Live(), (std::vector<test::Shape>{LineFrom(5, 0, 0, 0), LineFrom(5, -5, 5, 5)}));
  EXPECT_EQ(Prompt(), "[Single] Pick Element to Trim ");
  Save("command-trim.png");

  // Insert (on its release) undoes the trim.
  QTest::keyClick(&Area(), Qt::Key_Insert);
  Settle();
  EXPECT_EQ(Live(), (std::vector<test::Shape>{LineFrom(0, 0, 10, 0), LineFrom(5, -5, 5, 5)}));
}

TEST_F(CommandWindowTest, EscapeCancelsWhereverTheFocusIsInTheWindow) {
  struct Case {
    const char* name;
    QWidget* focus;
  };
  const Case cases[] = {
      {"drawing area", &Area()},
      {"command button", Button("cmdChain")},
      {"view panel", &window->viewPanel()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.focus, nullptr);
    Trigger("mnuLPointPoint");
    ClickAt(1, 1);
    ASSERT_EQ(ws.command.CommandStep, 2);
    c.focus->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(ws.command.CommandCode, 0);
    EXPECT_EQ(ws.command.CommandStep, 0);
    EXPECT_EQ(Prompt(), " ");
    EXPECT_TRUE(Area().hasFocus()) << "the drawing takes the keys again";
    ClickAt(3, 3);
    EXPECT_TRUE(Live().empty()) << "after Escape a click makes nothing";
  }
}

TEST_F(CommandWindowTest, SideTogglesShowTheMachinesStateWithTheirSecondPicture) {
  // Button order and tips as the machine lists them; Copy/Move and Branch start on.
  int index = 0;
  for (const SideButton& side : SideButtons()) {
    if (!side.toggle) continue;
    QAbstractButton* button = Button(side.id);
    ASSERT_NE(button, nullptr) << side.id;
    EXPECT_TRUE(button->isEnabled()) << side.id;
    EXPECT_EQ(button->toolTip(), side.tip) << side.id;
    ++index;
    EXPECT_EQ(button->isChecked(), index == 5 || index == 6) << side.id;
  }
  EXPECT_EQ(Button("barFour1")->toolTip(), "Trim & Extend");

  QAbstractButton* trimDouble = Button("barToggle3");
  const QImage off = trimDouble->grab().toImage();
  QTest::mouseClick(trimDouble, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(ws.command.toggles.TrimDouble);
  EXPECT_TRUE(trimDouble->isChecked());
  EXPECT_NE(trimDouble->grab().toImage(), off) << "the checked button shows its other picture";
  Save(window->commandColumn(), "command-column-toggle-on.png");

  // A toggle the machine changes (here without the button) is shown as it is.
  window->engine().RunItem("barToggle1");
  EXPECT_TRUE(Button("barToggle1")->isChecked());
  // While a view operation is busy the toolbar does nothing, and the button stays as it was.
  ws.views.ViewBusy = true;
  QTest::mouseClick(trimDouble, Qt::LeftButton);
  ws.views.ViewBusy = false;
  EXPECT_TRUE(ws.command.toggles.TrimDouble);
  EXPECT_TRUE(trimDouble->isChecked());
}

TEST_F(CommandWindowTest, ThePopupOffersEscapeContinueRedrawAndTheCalculator) {
  Trigger("mnuLPointPoint");
  ClickAt(1, 1);
  ClickAt(4, 2, Qt::RightButton);
  QMenu& popup = window->popup();
  ASSERT_TRUE(popup.isVisible());
  QStringList captions;
  for (const QAction* action : popup.actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"&Escape", "&Continue", "&Redraw", "&Calculator"}));
  EXPECT_EQ(ws.command.CommandStep, 2) << "the right click itself cancels nothing";
  Save(popup, "command-popup.png");

  const auto choose = [&](int entry) {
    QAction* action = popup.actions()[entry];
    QTest::mouseClick(&popup, Qt::LeftButton, Qt::NoModifier, popup.actionGeometry(action).center());
    Settle();
  };
  choose(0);
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(ws.command.CommandCode, 0);

  ClickAt(4, 2, Qt::RightButton);
  ASSERT_TRUE(popup.isVisible());
  choose(3);
  EXPECT_TRUE(window->calculator().isVisible());
  EXPECT_EQ(window->calculator().Target(), nullptr) << "opened from the popup it fills no field";
}

TEST_F(CommandWindowTest, KeysReachTheMachineWithTheirCodes) {
  // Letters (either case) are shortcuts; Ctrl+B writes the picture; Y and N answer questions.
  AddLine(ws, -5, -5, 0, 5, 5, 0);
  AddLine(ws, -5, 5, 0, 5, -5, 0);
  Settle();
  QTest::keyClick(&Area(), Qt::Key_L);
  EXPECT_FALSE(ws.menus.Checked("mnuWRepeatLast"));
  QTest::keyClick(&Area(), Qt::Key_T);
  EXPECT_EQ(ws.command.CommandCode, command::kTrim);
  QTest::keyClick(&Area(), Qt::Key_N);
  EXPECT_EQ(ws.command.yesNoAnswer, 7);
  QTest::keyClick(&Area(), Qt::Key_Y);
  EXPECT_EQ(ws.command.yesNoAnswer, 6);
  // The message bar's buttons answer the same question.
  window->messageBar().findChild<QPushButton*>("cmdNo")->click();
  EXPECT_EQ(ws.command.yesNoAnswer, 7);

  QTest::keyClick(&Area(), Qt::Key_B, Qt::ControlModifier);
  const std::filesystem::path bitmap = folder / "Bitmaps" / "Untitled.bmp";
  ASSERT_TRUE(std::filesystem::exists(bitmap));
  const QImage saved(QString::fromStdString(bitmap.string()));
  const QImage shown = Picture().convertToFormat(saved.format());
  EXPECT_EQ(saved.size(), shown.size());
  EXPECT_EQ(saved, shown) << "the bitmap is the drawing area's picture";

  // Delete, on its release, starts Delete Elements.
  QTest::keyClick(&Area(), Qt::Key_Delete);
  EXPECT_EQ(Prompt(), "Select Element to Delete ");
}

}  // namespace
}  // namespace nvx::ui
