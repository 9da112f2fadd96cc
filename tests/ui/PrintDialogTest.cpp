// "Select Printer and Orientation": what it selects from the per-user store, what OK keeps
// there, its place, and File > Print of the started program onto the PDF file printer.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/Startup.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"
#include "ui/MenuBinder.h"
#include "ui/PrintDialog.h"
#include "ui/PrinterPage.h"
#include "WindowTestSupport.h"

namespace nvx::ui {
namespace {

using test::Settle;

// Index 2 is the PDF file printer, so a stored "PrinterInUse" of "2" selects it in the tests
// below.
const QStringList kPrinters = {"Office", "Plotter", kPdfPrinterName};

// Each test gets its own temporary folder, scripted platform, workspace and dialog, built in
// declaration order: ws first, then the started steps, then the dialog.
class PrintDialogTest : public ::testing::Test {
 protected:
  // Records a failure when the named child is missing, but still returns the null pointer to the
  // caller.
  template <typename T>
  T* Child(const char* name) {
    T* child = dialog.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // An unset key reads as an empty string, which is what the Cancel test checks for.
  std::string Stored(const char* key) { return GetUserSetting(ws, PrintDialog::kPrinterSection, key); }

  // Runs the dialog modally; `act` works on it while it is shown.
  bool ChooseWhile(const std::function<void()>& act) {
    // A zero-delay timer queues `act` for the event loop that the modal Choose starts, so it runs
    // while the dialog is shown; a direct call would run too early, or never while Choose blocks.
    QTimer::singleShot(0, &dialog, act);
    return dialog.Choose(kPrinters);
  }

  nvx::test::TempFolder folder;
  nvx::test::ScriptedPlatform platform;
  Workspace ws{platform};
  // The texts and the per-user store in place before the dialog takes its captions.
  bool started = [this] {
    ws.messages.SetFirstDefaults();
    StartUp(ws, folder.path(), folder / "user");
    return true;
  }();
  PrintDialog dialog{ws};
};

TEST_F(PrintDialogTest, FirstTimeTheSecondPrinterLandscapeAndTheHeaderAreChosen) {
  // Nothing is stored yet, so Load falls back to its first-time choices without showing the
  // dialog.
  dialog.Load(kPrinters);
  EXPECT_EQ(dialog.windowTitle(), "Select Printer and Orientation");
  EXPECT_EQ(dialog.SelectedIndex(), 1);
  EXPECT_EQ(dialog.SelectedPrinter(), "Plotter");
  EXPECT_TRUE(Child<QRadioButton>("optLandscape")->isChecked());
  EXPECT_EQ(Child<QRadioButton>("optPortrait")->text(), "Portrait");
  EXPECT_EQ(Child<QCheckBox>("chkFilename")->text(), "Print Geometry Filename");
  EXPECT_TRUE(dialog.Choice().header);
  EXPECT_FALSE(dialog.Choice().portrait);
  EXPECT_EQ(Child<QPushButton>("cmdOK")->toolTip(), "Ok");
  EXPECT_EQ(Child<QPushButton>("cmdCancel")->toolTip(), "Cancel");
}

TEST_F(PrintDialogTest, StoredPrinterAndOrientationAreSelected) {
  struct Case {
    const char* printerInUse;
    const char* orientation;
    int index;
    bool portrait;
  };
  // Orientation "-1" means portrait and "0" means landscape; index 7 lies past the three printers,
  // so the first printer is used.
  const Case cases[] = {
      {"2", "-1", 2, true},
      {"0", "0", 0, false},
      {"7", "-1", 0, true},  // a printer no longer installed: the first one
  };
  // The same dialog is loaded again on each pass, so each Load reads the store anew.
  for (const Case& c : cases) {
    SaveUserSetting(ws, PrintDialog::kPrinterSection, "PrinterInUse", c.printerInUse);
    SaveUserSetting(ws, PrintDialog::kPrinterSection, "PrinterOrinetation", c.orientation);
    dialog.Load(kPrinters);
    EXPECT_EQ(dialog.SelectedIndex(), c.index) << c.printerInUse;
    EXPECT_EQ(dialog.Choice().portrait, c.portrait) << c.printerInUse;
  }
}

TEST_F(PrintDialogTest, OkKeepsThePrinterAndTheOrientation) {
  const bool chosen = ChooseWhile([this] {
    Child<QComboBox>("cboPrinter")->setCurrentIndex(2);
    Child<QRadioButton>("optPortrait")->click();
    Child<QPushButton>("cmdOK")->click();
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(Stored("PrinterInUse"), "2");
  EXPECT_EQ(Stored("PrinterOrinetation"), "-1");
  EXPECT_EQ(dialog.SelectedPrinter(), kPdfPrinterName);
  EXPECT_TRUE(dialog.Choice().portrait);

  // The combo box is left alone here; the dialog opens on the stored index 2, so OK stores 2
  // again.
  EXPECT_TRUE(ChooseWhile([this] {
    Child<QRadioButton>("optLandscape")->click();
    Child<QPushButton>("cmdOK")->click();
  }));
  EXPECT_EQ(Stored("PrinterInUse"), "2");  // the stored choice was selected again
  EXPECT_EQ(Stored("PrinterOrinetation"), "0");
}

TEST_F(PrintDialogTest, CancelOrClosingAnswersNoAndKeepsNothing) {
  EXPECT_FALSE(ChooseWhile([this] {
    Child<QComboBox>("cboPrinter")->setCurrentIndex(0);
    Child<QPushButton>("cmdCancel")->click();
  }));
  // Closing the dialog answers false, just as Cancel does.
  EXPECT_FALSE(ChooseWhile([this] { dialog.close(); }));
  EXPECT_EQ(Stored("PrinterInUse"), "");
  EXPECT_EQ(Stored("PrinterOrinetation"), "");
}

TEST_F(PrintDialogTest, DialogReturnsToItsPlaceOnTheScreen) {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  // Twips per pixel: 1440 twips to the inch divided by the dots per inch, so 15 at 96 dpi, where
  // -300 px is stored as -4500.
  const double twips = 1440.0 / dialog.logicalDpiX();
  // Where it was closed, in twips; from the negative corner it comes back to the screen's edge.
  ws.userStore.Set(PrintDialog::kSection, "Top", std::to_string(static_cast<int>(-300 * twips)));
  ws.userStore.Set(PrintDialog::kSection, "Left", std::to_string(static_cast<int>(-200 * twips)));
  // The negative stored place is pulled back to the screen's top-left corner, (0, 0).
  ChooseWhile([this] {
    EXPECT_EQ(dialog.pos(), QPoint(0, 0));
    dialog.move(40, 30);
    Child<QPushButton>("cmdCancel")->click();
  });
  // Hiding kept the new place in twips; a place beyond the screen is pulled back onto it.
  EXPECT_EQ(std::stoi(ws.userStore.Read(PrintDialog::kSection, "Left")), static_cast<int>(40 * twips));
  EXPECT_EQ(std::stoi(ws.userStore.Read(PrintDialog::kSection, "Top")), static_cast<int>(30 * twips));

  PrintDialog again(ws);
  // Left is set to four times the screen's right edge; Top keeps the 30 px kept by the first run,
  // so only x is clamped, flush with the right edge.
  ws.userStore.Set(PrintDialog::kSection, "Left", std::to_string(static_cast<int>(screen.right() * 4 * twips)));
  QTimer::singleShot(0, &again, [&] {
    EXPECT_EQ(again.x(), screen.right() - again.width());
    EXPECT_EQ(again.y(), 30);
    again.reject();
  });
  // The place is read when Choose shows the dialog, so setting Left after constructing `again`
  // still takes effect.
  again.Choose(kPrinters);
}

TEST_F(PrintDialogTest, WithoutAStoredPlaceItOpensInTheMiddleOfTheScreen) {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  ChooseWhile([this, screen] {
    const QPoint middle = dialog.geometry().center();
    // A tolerance of 2 px allows for rounding when the screen and dialog sizes are halved.
    EXPECT_LE(std::abs(middle.x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(middle.y() - screen.center().y()), 2);
    const QPixmap picture = dialog.grab();
    EXPECT_TRUE(picture.save(QString(NVX_ARTIFACT_DIR) + "/print-dialog.png"));
    dialog.reject();
  });
}

// File > Print of the started program, with the PDF file printer picked in the dialog.
class PrintCommandWindowTest : public test::BasicWindowTest<test::ScriptedDesktop> {};

TEST_F(PrintCommandWindowTest, PrintWritesTheDrawingToThePdfFileChosen) {
  ws.messages.SetFirstDefaults();
  StartWindow(QSize(1000, 700));
  ASSERT_TRUE(OpenCorpusDrawing("os_example008.dxf"));
  QAction* print = window->menus().Action("mnuFPrint");
  ASSERT_NE(print, nullptr);
  ASSERT_TRUE(print->isEnabled());
  const std::string pdf = (folder / "page.pdf").string();
  // Ok answers the single confirmation box, and saveFiles supplies the file name for the PDF
  // printer.
  platform.answers = {Answer::Ok};
  platform.saveFiles = {pdf};
  // A copy of the view is taken so the test can show that printing leaves the scale and offset as
  // they were.
  const ViewState before = ws.views[0];

  QTimer::singleShot(0, window.get(), [] {
    // The print command's dialog is the active modal widget while trigger() waits.
    auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* printers = dialog->findChild<QComboBox*>("cboPrinter");
    printers->setCurrentIndex(printers->findText(kPdfPrinterName));
    dialog->findChild<QRadioButton*>("optPortrait")->click();
    dialog->findChild<QPushButton*>("cmdOK")->click();
  });
  print->trigger();
  Settle();

  ASSERT_EQ(platform.asked.size(), 1u);
  EXPECT_EQ(platform.asked[0].first, "Print Geometry - Confirm");
  EXPECT_EQ(platform.asked[0].second, std::string("To the ") + kPdfPrinterName + " (Portrait)");
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // PDF files begin with "%PDF-"; a size above 1000 bytes shows that more than an empty page was
  // written.
  EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
  EXPECT_GT(file.size(), 1000);
  EXPECT_EQ(ws.views[0].scale, before.scale);
  EXPECT_EQ(ws.views[0].offsetX, before.offsetX);
}

}  // namespace
}  // namespace nvx::ui
