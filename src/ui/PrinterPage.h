// A Qt printer as the print pass sees it: its page in twips, its colour mode, the document.
#pragma once

#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "display/PrinterDevice.h"
#include "ui/PrinterSurface.h"

namespace nvx::ui {

// The name the printer list gives the printer that writes a PDF file.
inline constexpr char kPdfPrinterName[] = "Print to PDF file";

// Sets `printer` up as the PDF file printer: high resolution, with margins like a real printer's.
void MakePdfPrinter(QPrinter& printer);

class PrinterPage : public PrinterDevice {
 public:
  // The printer's units: twips, 1440 to the inch, the same on every printer.
  static constexpr double kUnitsPerInch = 1440;

  // Asked for the PDF file's name when the document starts; nothing (or an empty name) when
  // the user gave up.
  using AskFileName = std::function<std::optional<std::string>()>;

  // Prints on `printer`, which the caller keeps; `deviceName` as the printer list shows it.
  // A PDF printer asks `askFileName` for its file at every start, when given; without it the
  // printer's output file name is used.
  PrinterPage(QPrinter& printer, std::string deviceName, AskFileName askFileName = {});
  ~PrinterPage() override;

  std::string DeviceName() const override { return deviceName_; }
  bool Monochrome() const override;
  void SetPortrait(bool portrait) override;
  bool Portrait() const override;
  DocumentStart StartDocument() override;
  double PageWidth() const override;
  double PageHeight() const override;
  std::string FontName() const override { return fontName_; }
  void SetFontName(const std::string& face) override { fontName_ = face; }
  double HeaderWidth(const std::string& text) override;
  void PrintHeader(double x, const std::string& text) override;
  DrawingSurface& Surface() override { return *surface_; }
  bool EndDocument() override;
  std::string LastError() const override { return error_; }

 private:
  QFont HeaderFont() const;
  QRectF PageInUnits() const;

  QPrinter& printer_;
  std::string deviceName_;
  AskFileName askFileName_;
  std::string fontName_;
  std::string error_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PrinterSurface> surface_;
};

}  // namespace nvx::ui
