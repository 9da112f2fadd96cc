// File > Print and File > Printer Setup of the main window, over the installed printers and a
// PDF file printer.
#include "ui/PrintCommands.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Workspace.h"
#include "display/PrintCommand.h"
#include "ui/Latin1.h"
#include "ui/PrintDialog.h"
#include "ui/PrinterPage.h"

namespace nvx::ui {

namespace {

// The menu ids that RunPrintCommand compares against and that MakePrintCommandsAvailable enables.
constexpr char kPrintItem[] = "mnuFPrint";
constexpr char kSetupItem[] = "mnuFPrinterSetup";
constexpr char kPdfFilter[] = "PDF *.pdf|*.pdf";

// The printers of one window: each keeps its settings (paper, orientation) between prints.
class PrintCommands : public QObject, public PrinterChooser {
 public:
  // The object name by which CommandsOf finds this window's existing instance among its direct
  // children, so each window gets one set of printers.
  static constexpr char kName[] = "PrintCommands";

  // Parented to the window, so Qt deletes it, with its printers, page and dialog, when the window
  // goes.
  PrintCommands(Workspace& ws, QWidget* window) : QObject(window), ws_(ws), window_(window) { setObjectName(kName); }

  PrinterDevice* CurrentPrinter() override;
  std::optional<PrintChoice> ChoosePrinter() override;
  void PrinterSetup();

 private:
  QPrinter& Printer(const QString& name);
  std::optional<std::string> AskPdfFileName();

  Workspace& ws_;
  QWidget* window_;
  // One QPrinter per printer name, made on first use and kept, so paper and orientation survive
  // between prints; current_ stays empty until CurrentPrinter first picks a printer.
  std::map<QString, std::unique_ptr<QPrinter>> printers_;
  QString current_;
  std::unique_ptr<PrinterPage> page_;
  PrintDialog* dialog_ = nullptr;
};

// With no installed default printer, the PDF file printer stands in.
QString DefaultPrinterName() {
  const QString name = QPrinterInfo::defaultPrinterName();
  return name.isEmpty() ? QString(kPdfPrinterName) : name;
}

QPrinter& PrintCommands::Printer(const QString& name) {
  // operator[] inserts an empty pointer for a name not seen before, which is then filled; a name
  // already present returns its existing QPrinter.
  std::unique_ptr<QPrinter>& printer = printers_[name];
  if (!printer) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (name == kPdfPrinterName) {
      MakePdfPrinter(*printer);
    } else {
      printer->setPrinterName(name);
      // A printer without colour says so: its dimensions are then printed black.
      printer->setColorMode(QPrinterInfo::printerInfo(name).defaultColorMode());
    }
  }
  return *printer;
}

PrinterDevice* PrintCommands::CurrentPrinter() {
  if (current_.isEmpty()) current_ = DefaultPrinterName();
  QPrinter& printer = Printer(current_);
  // No page is built for an invalid printer, so a later call tries again.
  if (!printer.isValid()) return nullptr;  // no device to print on
  if (!page_) {
    PrinterPage::AskFileName ask;
    // Only the PDF printer gets a file-name callback; other printers get an empty one.
    if (current_ == kPdfPrinterName) ask = [this] { return AskPdfFileName(); };
    page_ = std::make_unique<PrinterPage>(printer, ToBytes(current_), ask);
  }
  return page_.get();
}

std::optional<PrintChoice> PrintCommands::ChoosePrinter() {
  if (dialog_ == nullptr) dialog_ = new PrintDialog(ws_, window_);
  if (!dialog_->Choose(OfferedPrinters())) return std::nullopt;
  // The page is dropped only when the printer changes, so reselecting the same printer keeps it.
  if (dialog_->SelectedPrinter() != current_) {
    current_ = dialog_->SelectedPrinter();
    page_.reset();
  }
  return dialog_->Choice();
}

std::optional<std::string> PrintCommands::AskPdfFileName() {
  FileDialogRequest request;
  request.title = kPdfPrinterName;
  request.filter = kPdfFilter;
  request.initialFolder = ws_.CurrentFolder;
  // The drawing's path, else the current file name, gives the suggested name: "C:/work/part.dxf"
  // suggests "part.pdf".
  const std::string drawing = ws_.DrawingPath.empty() ? ws_.currentFileName : ws_.DrawingPath;
  request.initialName = std::filesystem::path(drawing).stem().string() + ".pdf";
  const std::optional<FileDialogResult> chosen = ws_.platform.SaveFileDialog(request);
  if (!chosen || chosen->path.empty()) return std::nullopt;
  std::filesystem::path path = chosen->path;
  // ".pdf" is added only to a name typed without any extension.
  if (!path.has_extension()) path += ".pdf";
  return path.string();
}

// The platform's page setup of the default printer; Cancel leaves it as it was.
void PrintCommands::PrinterSetup() {
  // Setup always edits the default printer's entry in printers_, not current_'s, and those
  // settings stay for later prints on that printer.
  QPageSetupDialog setup(&Printer(DefaultPrinterName()), window_);
  setup.exec();
}

PrintCommands& CommandsOf(Workspace& ws, QWidget* window) {
  QObject* found = window->findChild<QObject*>(PrintCommands::kName, Qt::FindDirectChildrenOnly);
  if (auto* commands = dynamic_cast<PrintCommands*>(found)) return *commands;
  // Made on the first print command for this window.
  return *new PrintCommands(ws, window);
}

}  // namespace

void MakePrintCommandsAvailable(Workspace& ws) {
  ws.menus.SetAvailable(kPrintItem, true);
  ws.menus.SetAvailable(kSetupItem, true);
}

bool RunPrintCommand(const QString& id, Workspace& ws, QWidget* window) {
  if (id == kPrintItem) {
    PrintGeometry(ws, CommandsOf(ws, window));
  } else if (id == kSetupItem) {
    CommandsOf(ws, window).PrinterSetup();
  } else {
    return false;
  }
  return true;
}

QStringList OfferedPrinters() {
  QStringList printers = QPrinterInfo::availablePrinterNames();
  // The PDF printer comes last, after the installed printers, and PrintDialog stores its selection
  // as an index into this order.
  printers.append(kPdfPrinterName);
  return printers;
}

}  // namespace nvx::ui
