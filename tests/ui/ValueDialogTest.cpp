// The value dialog window and the calculator: built from the command's dialog, shown without
// waiting, Accept and Cancel, its keys, and a field filled from the calculator.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "CommandWindowSupport.h"
#include "geometry/ElementCreators.h"
#include "interaction/CommandEngine.h"
#include "ui/CalculatorWindow.h"
#include "ui/MainWindow.h"
#include "ui/ValueDialogWindow.h"

namespace nvx::ui {
namespace {

using test::LineFrom;
using test::PointAt;
using test::Settle;

// Helpers for driving the value dialog the way a user does; every test starts from the base
// command window setup.
class ValueDialogTest : public test::CommandWindowTest {
 protected:
  ValueDialogWindow& Dialog() { return window->valueDialog(); }

  // A field clicked, emptied and typed into, as a user does.
  void TypeInto(QLineEdit* field, const char* text) {
    QTest::mouseClick(field, Qt::LeftButton);
    // Ctrl+A after the click selects the field's text, so what is typed replaces it instead of
    // joining it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }

  // Looks up the form layout's label for field number field; it returns an empty string when that
  // label is not a QLabel.
  QString Label(int field) {
    auto* form = Dialog().findChild<QFormLayout*>();
    auto* label = qobject_cast<QLabel*>(form->labelForField(Dialog().Field(field)));
    return label ? label->text() : QString();
  }

  // A real mouse click is delivered instead of calling click(), and Settle lets the command's
  // queued work run.
  void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }
};

TEST_F(ValueDialogTest, PointValuesStaysOpenWithRepeatLastReadyForTheNextPoint) {
  Trigger("mnuPValues");
  ValueDialogWindow& dialog = Dialog();
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.windowTitle(), "Point Values");
  ASSERT_EQ(dialog.FieldCount(), 3);
  EXPECT_EQ(Label(0), "X Position");
  EXPECT_EQ(Label(2), "Z Position");
  EXPECT_TRUE(dialog.acceptButton()->isDefault());
  EXPECT_EQ(dialog.acceptButton()->text(), "Accept");
  EXPECT_EQ(dialog.cancelButton()->text(), "Cancel");
  // FocusOnValue is off by default, so the dialog opens with Accept holding the focus.
  EXPECT_TRUE(dialog.acceptButton()->hasFocus()) << "FocusOnValue is off";
  Save(dialog, "value-dialog-point-values.png");

  TypeInto(dialog.Field(0), "1");
  // Enter in a field moves to Accept and accepts nothing yet.
  QTest::keyClick(dialog.Field(0), Qt::Key_Return);
  EXPECT_TRUE(dialog.acceptButton()->hasFocus());
  EXPECT_TRUE(Live().empty());
  TypeInto(dialog.Field(1), "4/2");
  // Fields take expressions: "4/2" gives 2 and "(1+2)" gives 3, making the point (1, 2, 3).
  TypeInto(dialog.Field(2), "(1+2)");
  Click(dialog.acceptButton());
  EXPECT_EQ(Live(), (std::vector<test::Shape>{PointAt(1, 2, 3)}));

  // Still open, showing the values it gave, the first one selected for typing over.
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Texts(), (QStringList{"1", "2", "3"}));
  EXPECT_TRUE(dialog.Field(0)->hasFocus());
  EXPECT_EQ(dialog.Field(0)->selectedText(), "1");
  // Typing "7" over the selected "1" gives the next point (7, 2, 3), with the other two fields
  // reused.
  QTest::keyClicks(dialog.Field(0), "7");
  Click(dialog.acceptButton());
  EXPECT_EQ(Live().back(), PointAt(7, 2, 3));

  // Esc in a field gives the dialog up.
  QTest::keyClick(dialog.Field(1), Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(ws.command.dialog.has_value());
  // Giving up adds no point: the two accepted points stay.
  EXPECT_EQ(Live().size(), 2u);
}

TEST_F(ValueDialogTest, CancelAndTheWindowsCloseBothGiveTheDialogUp) {
  // Run twice, once by Cancel and once by close(); either way the dialog is gone and gridValue
  // stays 0, although "5" was typed.
  for (const bool byCloseBox : {false, true}) {
    SCOPED_TRACE(byCloseBox ? "close box" : "Cancel");
    Trigger("mnuMGridSnap");
    ASSERT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Dialog().windowTitle(), "Grid Snap");
    TypeInto(Dialog().Field(0), "5");
    if (byCloseBox) {
      Dialog().close();
      Settle();
    } else {
      Click(Dialog().cancelButton());
    }
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_FALSE(ws.command.dialog.has_value());
    EXPECT_EQ(ws.views.gridValue, 0) << "nothing was accepted";
  }
}

TEST_F(ValueDialogTest, FocusOnValuePutsTheFocusOnTheFirstFieldSelected) {
  // With FocusOnValue on, the first field gets focus with its text, the remembered radius 12.5,
  // selected for typing over.
  ws.options.FocusOnValue = true;
  ws.command.memory.LastRadius = 12.5;
  AddPoint(ws, 1, 1, 0);
  Settle();
  Trigger("mnuCCentrePoint");
  // The click on the point (1, 1) supplies the centre, and the dialog then asks for the radius.
  ClickAt(1, 1);
  ASSERT_TRUE(Dialog().isVisible());
  EXPECT_TRUE(Dialog().Field(0)->hasFocus());
  EXPECT_EQ(Dialog().Field(0)->selectedText(), "12.5");
  QTest::keyClicks(Dialog().Field(0), "3");
  // Return in the field only moves to Accept; the second Return, on Accept, makes the circle of
  // radius 3 around (1, 1).
  QTest::keyClick(Dialog().Field(0), Qt::Key_Return);
  QTest::keyClick(Dialog().acceptButton(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Live(), (std::vector<test::Shape>{PointAt(1, 1), test::ArcAt(1, 1, 3, 0, 360)}));
}

TEST_F(ValueDialogTest, TheOptionGroupPassesTheChosenDatum) {
  Trigger("mnuLRectangleValues");
  ValueDialogWindow& dialog = Dialog();
  ASSERT_TRUE(dialog.isVisible());
  auto* group = dialog.findChild<QGroupBox*>("Options");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), "Datum Location");
  ASSERT_NE(dialog.Option(4), nullptr);
  EXPECT_TRUE(dialog.Option(0)->isChecked());
  EXPECT_EQ(dialog.Option(4)->text(), "Centre");
  Save(dialog, "value-dialog-rectangle.png");
  // On the round indicator, where a radio button takes its clicks.
  QAbstractButton* centre = dialog.Option(4);
  QTest::mouseClick(centre, Qt::LeftButton, Qt::NoModifier, QPoint(8, centre->height() / 2));
  EXPECT_TRUE(centre->isChecked());
  Click(dialog.acceptButton());
  // The 150 x 100 rectangle centred on the datum (0, 0): the first side runs along the bottom.
  ASSERT_EQ(Live().size(), 4u);
  EXPECT_EQ(Live()[0], LineFrom(-75, -50, 75, -50));
  // The chosen option's index 4 is kept in the command memory.
  EXPECT_EQ(ws.command.memory.rectangleDatum, 4);
}

// Every part a command's dialog may have reaches the window, and what the user changes there
// reaches the command, while the texts typed so far stay in their fields.
TEST_F(ValueDialogTest, ListsChecksSecondOptionsAndFramesFollowTheCommand) {
  // The dialog is built here and handed straight to the engine, so each kind of part is shown
  // without going through a menu command.
  ValueDialog data;
  data.kind = DialogKind::OffsetChain;  // its check rule: "Fillet" is offered only with "Roll"
  data.command = 999;
  data.caption = "Every Part";
  // The third field's last flag greys it, and its label with it, as checked below.
  data.fields = {{"Name ", "old", true}, {"Count ", "2"}, {"Greyed ", "0", false, false}};
  data.listLabel = "Font Style ";
  data.list = {"ONE", "TWO", "THREE"};
  data.listChoice = 1;
  data.options = {"Left", "Right"};
  data.secondOptionTitle = "Mode";
  data.secondOptions = {"Copy", "Move"};
  data.infoTitle = "Rotation Centre ";
  data.info = {{"X ", "12.5"}, {"Y ", "-3"}};
  // The second check box starts disabled; the command enables it only once "Roll" is checked.
  data.checks = {{"Roll", false, true}, {"Fillet", false, false}};
  window->engine().OpenDialog(data);
  Settle();
  ValueDialogWindow& dialog = Dialog();
  ASSERT_TRUE(dialog.isVisible());
  ASSERT_NE(dialog.List(), nullptr);
  EXPECT_EQ(dialog.List()->currentRow(), 1);
  EXPECT_FALSE(dialog.Field(2)->isEnabled());
  EXPECT_FALSE(Dialog().findChild<QFormLayout*>()->labelForField(dialog.Field(2))->isEnabled());
  ASSERT_NE(dialog.Check(1), nullptr);
  EXPECT_FALSE(dialog.Check(1)->isEnabled());
  auto* frame = dialog.findChild<QGroupBox*>("Info");
  ASSERT_NE(frame, nullptr);
  // Two rows of label and value give the Info frame four labels.
  EXPECT_TRUE(frame->findChildren<QLabel*>().size() == 4u);
  Save(dialog, "value-dialog-every-part.png");

  TypeInto(dialog.Field(0), "NVX 42");
  // The list choice reaches ws.command.dialog at once, before Accept.
  dialog.List()->setCurrentRow(2);
  // Checking "Roll" makes the command enable "Fillet", and field 0 keeps its typed "NVX 42".
  QTest::mouseClick(dialog.Check(0), Qt::LeftButton, Qt::NoModifier, QPoint(8, dialog.Check(0)->height() / 2));
  Settle();
  ASSERT_TRUE(ws.command.dialog);
  EXPECT_EQ(ws.command.dialog->listChoice, 2);
  EXPECT_TRUE(ws.command.dialog->checks[0].checked);
  EXPECT_TRUE(dialog.Check(1)->isEnabled()) << "the command offered the second check box";
  EXPECT_EQ(dialog.Field(0)->text(), "NVX 42") << "a check box must not wipe what was typed";
  QAbstractButton* move = dialog.SecondOption(1);
  ASSERT_NE(move, nullptr);
  // Choosing "Move", the second of the second options, sets secondOption to 1.
  QTest::mouseClick(move, Qt::LeftButton, Qt::NoModifier, QPoint(8, move->height() / 2));
  Settle();
  EXPECT_EQ(ws.command.dialog->secondOption, 1);
  Click(dialog.acceptButton());
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ValueDialogTest, TheCalculatorFillsTheFieldItWasOpenedFrom) {
  Trigger("mnuMGridSnap");
  QLineEdit* field = Dialog().Field(0);
  QTest::mouseClick(field, Qt::LeftButton);
  // Shift+? in a field opens the calculator for that field as a window-modal child of the dialog;
  // the "?" itself is not typed into the field.
  QTest::keyClick(field, Qt::Key_Question, Qt::ShiftModifier);
  Settle();
  CalculatorWindow& calculator = window->calculator();
  ASSERT_TRUE(calculator.isVisible());
  EXPECT_EQ(calculator.Target(), field);
  EXPECT_EQ(calculator.parentWidget(), &Dialog()) << "it works for the dialog, over it";
  EXPECT_EQ(calculator.windowModality(), Qt::WindowModal);
  EXPECT_FALSE(field->text().contains('?'));

  // 12 X 3 = on the keypad, then + 4 = typed: 40.
  for (const char* key : {"C", "1", "2", "X", "3", "="}) Click(calculator.Key(key));
  EXPECT_EQ(calculator.Readout(), "36");
  QTest::keyClicks(&calculator, "+4");
  QTest::keyClick(&calculator, Qt::Key_Return);
  EXPECT_EQ(calculator.Readout(), "40");

  // Store puts the readout in the variable clicked next; a click on a variable recalls it.
  QTableWidget& memory = calculator.memory();
  // Clicks the centre of the value cell, column 1, of the given row of the memory table.
  const auto clickVariable = [&](int row) {
    QTest::mouseClick(memory.viewport(), Qt::LeftButton, Qt::NoModifier,
                      memory.visualItemRect(memory.item(row, 1)).center());
  };
  // Store followed by a click on row 3 writes 40 into ws.valueMemory[3] and the table; after C
  // resets the readout to 0, a click on row 3 recalls 40.
  Click(calculator.Key("Store"));
  clickVariable(3);
  EXPECT_EQ(ws.valueMemory[3], 40);
  EXPECT_EQ(memory.item(3, 1)->text(), "40");
  Click(calculator.Key("C"));
  EXPECT_EQ(calculator.Readout(), "0");
  clickVariable(3);
  EXPECT_EQ(calculator.Readout(), "40");
  Save(*window, "value-dialog-with-calculator-main.png");
  Save(calculator, "calculator.png");

  // Accept closes the calculator, puts 40 into the field it was opened from and gives that field
  // back the focus; the dialog's Accept then sets the grid to 40.
  Click(calculator.Key("Accept"));
  EXPECT_FALSE(calculator.isVisible());
  EXPECT_EQ(field->text(), "40");
  EXPECT_TRUE(field->hasFocus());
  Click(Dialog().acceptButton());
  EXPECT_EQ(ws.views.gridValue, 40);
  EXPECT_TRUE(ws.menus.Checked("mnuMGridSnap"));
}

TEST_F(ValueDialogTest, HelpCalculatorOpensAFreeCalculator) {
  // Opened from Help, the calculator has no target field and is non-modal.
  Trigger("mnuHCalculator");
  CalculatorWindow& calculator = window->calculator();
  ASSERT_TRUE(calculator.isVisible());
  EXPECT_EQ(calculator.Target(), nullptr);
  EXPECT_EQ(calculator.windowModality(), Qt::NonModal);
  // V0 holds pi and cannot be overwritten.
  Click(calculator.Key("Store"));
  QTableWidget& memory = calculator.memory();
  QTest::mouseClick(memory.viewport(), Qt::LeftButton, Qt::NoModifier,
                    memory.visualItemRect(memory.item(0, 1)).center());
  EXPECT_DOUBLE_EQ(ws.valueMemory[0], 3.14159265358979);
  QTest::keyClick(&calculator, Qt::Key_Escape);
  EXPECT_FALSE(calculator.isVisible());
}

}  // namespace
}  // namespace nvx::ui
