// "Select Printer and Orientation": the printer, the orientation and the file-name header.
#include "ui/PrintDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "ui/Latin1.h"

namespace nvx::ui {

namespace {

constexpr int kPrintGeometryText = 1132;  // "Print Geometry"
constexpr int kPortraitText = 1293;       // "Portrait"
constexpr int kLandscapeText = 1294;      // "Landscape"
constexpr int kFilenameText = 1295;       // "Filename"
constexpr char kPrinterInUse[] = "PrinterInUse";
constexpr char kOrientation[] = "PrinterOrinetation";  // the key's spelling is what the store has always held
// Load treats any nonzero stored orientation as portrait, not just "-1".
constexpr char kPortraitValue[] = "-1";
constexpr char kLandscapeValue[] = "0";
// Without a stored choice the second printer is selected, as it always was.
constexpr int kDefaultPrinter = 1;

// At 96 dpi this gives 15 twips per pixel; the max guards against a zero dpi.
double TwipsPerPixel(const QWidget* widget) { return 1440.0 / std::max(1, widget->logicalDpiX()); }

// Reads a setting's numeric prefix and rounds it (2.6 gives 3); magnitudes above 1e9 count as
// absent so the int cast stays in range.
std::optional<int> StoredInteger(const Workspace& ws, const char* section, const char* key) {
  const std::optional<double> value = NumericPrefix(GetUserSetting(ws, section, key));
  if (!value || std::fabs(*value) > 1e9) return std::nullopt;
  return static_cast<int>(std::lround(*value));
}

}  // namespace

PrintDialog::PrintDialog(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName(kSection);
  setWindowTitle("Select Printer and Orientation");
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* frame = new QGroupBox("Printer", this);
  frame->setObjectName("fraPrinter");
  auto* frameLayout = new QVBoxLayout(frame);
  printers_ = new QComboBox(frame);
  printers_->setObjectName("cboPrinter");
  printers_->setMinimumContentsLength(32);
  frameLayout->addWidget(printers_);
  auto* options = new QHBoxLayout;
  portrait_ = new QRadioButton(FromBytes(ws_.Text(kPortraitText)), frame);
  portrait_->setObjectName("optPortrait");
  landscape_ = new QRadioButton(FromBytes(ws_.Text(kLandscapeText)), frame);
  landscape_->setObjectName("optLandscape");
  // Landscape and the file-name header are the defaults until a stored choice replaces them.
  landscape_->setChecked(true);
  options->addWidget(portrait_);
  options->addWidget(landscape_);
  options->addStretch(1);
  frameLayout->addLayout(options);
  layout->addWidget(frame);

  header_ = new QCheckBox(FromBytes(ws_.Text(kPrintGeometryText) + " " + ws_.Text(kFilenameText)), this);
  header_->setObjectName("chkFilename");
  header_->setChecked(true);
  layout->addWidget(header_);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  ok->setToolTip("Ok");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("cmdCancel");
  cancel->setToolTip("Cancel");
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &PrintDialog::Accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintDialog::Load(const QStringList& printers) {
  printers_->clear();
  printers_->addItems(printers);
  // With no stored index, printers [A, B, PDF] select B. When only the PDF printer is listed,
  // index 1 is out of range and the first entry is selected.
  const int stored = StoredInteger(ws_, kPrinterSection, kPrinterInUse).value_or(kDefaultPrinter);
  // An index the list no longer has (a printer was removed) falls back to the first entry.
  printers_->setCurrentIndex(stored >= 0 && stored < printers_->count() ? stored : 0);
  // Without a stored orientation the radio buttons keep their current state.
  if (const std::optional<int> orientation = StoredInteger(ws_, kPrinterSection, kOrientation)) {
    portrait_->setChecked(*orientation != 0);
    landscape_->setChecked(*orientation == 0);
  }
}

// Reloads the list on every call so newly added or removed printers show, then runs modally.
bool PrintDialog::Choose(const QStringList& printers) {
  Load(printers);
  return exec() == QDialog::Accepted;
}

QString PrintDialog::SelectedPrinter() const { return printers_->currentText(); }

int PrintDialog::SelectedIndex() const { return printers_->currentIndex(); }

// Fields follow PrintChoice's order: portrait first, then header.
PrintChoice PrintDialog::Choice() const { return {portrait_->isChecked(), header_->isChecked()}; }

void PrintDialog::Accept() {
  // The index is stored, not the name, so if the installed printers change order it can select a
  // different printer.
  SaveUserSetting(ws_, kPrinterSection, kPrinterInUse, std::to_string(SelectedIndex()));
  SaveUserSetting(ws_, kPrinterSection, kOrientation, portrait_->isChecked() ? kPortraitValue : kLandscapeValue);
  accept();
}

void PrintDialog::showEvent(QShowEvent* event) {
  // Whatever closes the dialog other than OK answers No.
  setResult(QDialog::Rejected);
  RestorePosition();
  QDialog::showEvent(event);
}

void PrintDialog::hideEvent(QHideEvent* event) {
  // Only hides made by the program save the position; hides that come from the window system do
  // not.
  if (!event->spontaneous()) SavePosition();
  QDialog::hideEvent(event);
}

// Where it was last closed, moved onto the screen when it would not fit there; in the middle
// of the screen the first time.
void PrintDialog::RestorePosition() {
  // Positioned only on the first show; later shows keep where it was.
  if (positioned_) return;
  positioned_ = true;
  // Sizes the dialog first so width() and height() are correct for centring and clamping.
  adjustSize();
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QApplication::primaryScreen();
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  const std::optional<int> top = StoredInteger(ws_, kSection, "Top");
  const std::optional<int> left = StoredInteger(ws_, kSection, "Left");
  if (!top || !left) {
    move(available.center() - QPoint(width() / 2, height() / 2));
    return;
  }
  const double pixels = 1 / TwipsPerPixel(this);
  // At 15 twips per pixel, a stored left of 30000 is 2000 px; with available.right() at 1279 and
  // width 400, x is clamped to 879. A negative value becomes 0.
  const int x = std::min(std::max(0, static_cast<int>(*left * pixels)), std::max(0, available.right() - width()));
  const int y = std::min(std::max(0, static_cast<int>(*top * pixels)), std::max(0, available.bottom() - height()));
  move(x, y);
}

void PrintDialog::SavePosition() {
  // Before the first show the dialog has never been positioned, so nothing is saved and the stored
  // values stay.
  if (!positioned_) return;
  const double twips = TwipsPerPixel(this);
  // Pixels go back to twips: y = 100 px at 15 twips per pixel is stored as "1500".
  ws_.userStore.Set(kSection, "Top", std::to_string(static_cast<int>(frameGeometry().y() * twips)));
  ws_.userStore.Set(kSection, "Left", std::to_string(static_cast<int>(frameGeometry().x() * twips)));
  ws_.userStore.Save();
}

}  // namespace nvx::ui
