// nvx-cli print: a drawing printed onto a PDF page through the program's own print path.
#include "cli/PrintCommand.h"

#include <QFile>
#include <QPrinter>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/ImageSession.h"
#include "cli/JsonWriter.h"
#include "display/PrintPage.h"
#include "display/ZoomCommands.h"
#include "ui/PrinterPage.h"

namespace nvx::cli {

namespace {

void PrintSummary(const std::string& file, const std::string& out, const ui::PrinterPage& page, double ratio) {
  JsonWriter json;
  json.Raw("{").Key("file").String(file);
  json.Raw(", ").Key("output").String(out);
  json.Raw(", ").Key("printer").String(page.DeviceName());
  json.Raw(", ").Key("orientation").String(page.Portrait() ? "portrait" : "landscape");
  json.Raw(", ").Key("pageWidth").Number(page.PageWidth());
  json.Raw(", ").Key("pageHeight").Number(page.PageHeight());
  json.Raw(", ").Key("ratio").Number(ratio);
  json.Raw("}");
  std::cout << json.str() << '\n';
}

}  // namespace

int RunPrint(const std::string& file, const std::string& out, const ReadOptions& read, const PrintOptions& print) {
  // The main viewport the drawing is framed in: the fit measures its texts on this surface.
  ImageSession image(QSize(kPrintViewWidth, kPrintViewHeight));
  Workspace& ws = image.ws();
  if (!image.OpenDrawing(file, read)) return 1;
  ws.DrawingPath = file;
  FitViewport(ws, image.surfaces(), 0);

  std::error_code error;
  const bool existed = std::filesystem::exists(out, error);
  QPrinter printer(QPrinter::HighResolution);
  ui::MakePdfPrinter(printer);
  printer.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(out)));
  ui::PrinterPage page(printer, ui::kPdfPrinterName);
  page.SetPortrait(!print.landscape);
  const PrintedPage printed = PrintPage(ws, page, true);
  if (printed.outcome != PrintOutcome::Printed) {
    // A page that failed half way is no page: nothing of it is left behind.
    if (!existed) std::filesystem::remove(out, error);
    std::cerr << "nvx-cli: cannot print to '" << out << "'\n";
    return 1;
  }
  PrintSummary(file, out, page, printed.ratio);
  return 0;
}

}  // namespace nvx::cli
