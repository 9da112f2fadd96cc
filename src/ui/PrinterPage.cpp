// A Qt printer as the print pass sees it: its page in twips, its colour mode, the document.
#include "ui/PrinterPage.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <cmath>

#include "ui/Latin1.h"

namespace nvx::ui {

namespace {

constexpr int kHeaderHeight = 200;     // twips: a 10-point line
constexpr int kPdfResolution = 600;    // dots per inch: a laser printer's, fine enough for thin pens
constexpr qreal kPdfMargin = 10;       // millimetres on every side, as a real printer leaves

}  // namespace

void MakePdfPrinter(QPrinter& printer) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(kPdfResolution);
  printer.setColorMode(QPrinter::Color);
  // These margins shrink the page layout's paint rect, so the page the print pass measures
  // excludes them.
  printer.setPageMargins(QMarginsF(kPdfMargin, kPdfMargin, kPdfMargin, kPdfMargin), QPageLayout::Millimeter);
}

PrinterPage::PrinterPage(QPrinter& printer, std::string deviceName, AskFileName askFileName)
    : printer_(printer),
      deviceName_(std::move(deviceName)),
      askFileName_(std::move(askFileName)),
      fontName_(ToBytes(QFont().family())) {}

// The surface holds a reference to the painter, so it goes first; ending an active painter closes
// a document that EndDocument never finished.
PrinterPage::~PrinterPage() {
  surface_.reset();
  if (painter_ && painter_->isActive()) painter_->end();
}

bool PrinterPage::Monochrome() const { return printer_.colorMode() == QPrinter::GrayScale; }

void PrinterPage::SetPortrait(bool portrait) {
  printer_.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

bool PrinterPage::Portrait() const { return printer_.pageLayout().orientation() == QPageLayout::Portrait; }

DocumentStart PrinterPage::StartDocument() {
  error_.clear();
  const bool toFile = printer_.outputFormat() == QPrinter::PdfFormat;
  if (toFile && askFileName_) {
    const std::optional<std::string> name = askFileName_();
    // Declined leaves no painter, so EndDocument afterwards returns false.
    if (!name || name->empty()) return DocumentStart::Declined;
    printer_.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(*name)));
  }
  // A file that cannot be made is known before the painter tries (and complains on its own).
  const bool writable = !toFile || QFileInfo(QFileInfo(printer_.outputFileName()).absolutePath()).isWritable();
  painter_ = std::make_unique<QPainter>();
  if (!writable || !painter_->begin(&printer_)) {
    painter_.reset();
    error_ = toFile ? "Cannot write the file '" + QFile::encodeName(printer_.outputFileName()).toStdString() + "'"
                    : "The printer cannot start the document";
    return DocumentStart::Failed;
  }
  // Twips per device pixel, e.g. 1440 / 600 dpi = 2.4; the max guards against a reported
  // resolution of 0.
  const double unitsX = kUnitsPerInch / std::max(1, printer_.logicalDpiX());
  const double unitsY = kUnitsPerInch / std::max(1, printer_.logicalDpiY());
  const QRectF page = PageInUnits();
  surface_ = std::make_unique<PrinterSurface>(*painter_, unitsX, unitsY, static_cast<int>(std::lround(page.width())),
                                              static_cast<int>(std::lround(page.height())));
  return DocumentStart::Started;
}

// The printable area: the painter's origin is its top-left corner.
QRectF PrinterPage::PageInUnits() const {
  // The paint rect is the area inside the margins, e.g. 8 inches wide gives 8 × 1440 = 11520
  // units.
  const QRectF inches = printer_.pageLayout().paintRect(QPageLayout::Inch);
  return {0, 0, inches.width() * kUnitsPerInch, inches.height() * kUnitsPerInch};
}

double PrinterPage::PageWidth() const { return PageInUnits().width(); }

double PrinterPage::PageHeight() const { return PageInUnits().height(); }

QFont PrinterPage::HeaderFont() const {
  QFont font(QString::fromStdString(fontName_));
  // The surface has scaled the painter to twips, so this pixel size is 200 twips on paper.
  font.setPixelSize(kHeaderHeight);
  font.setUnderline(true);
  // Binding the font to the printer makes its metrics follow the printer's resolution, not the
  // screen's.
  return QFont(font, &printer_);
}

double PrinterPage::HeaderWidth(const std::string& text) {
  return QFontMetricsF(HeaderFont(), &printer_).horizontalAdvance(FromBytes(text));
}

void PrinterPage::PrintHeader(double x, const std::string& text) {
  if (text.empty() || !painter_) return;
  const QFont font = HeaderFont();
  painter_->setFont(font);
  painter_->setPen(Qt::black);
  // drawText places the baseline at y, so adding the ascent puts the header's top at the top of
  // the printable area.
  painter_->drawText(QPointF(x, QFontMetricsF(font, &printer_).ascent()), FromBytes(text));
}

bool PrinterPage::EndDocument() {
  surface_.reset();
  // With no painter, the document never started or already ended.
  if (!painter_) return false;
  const bool sent = painter_->end();
  painter_.reset();
  if (!sent) error_ = "The document could not be sent to " + deviceName_;
  return sent;
}

}  // namespace nvx::ui
