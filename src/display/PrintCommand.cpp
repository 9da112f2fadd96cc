// File > Print: the printer dialog, the confirmation, then the page.
#include "display/PrintCommand.h"

#include <string>

#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr int kConfirmText = 997;         // "Confirm"
constexpr int kPrintGeometryText = 1132;  // "Print Geometry"
constexpr int kToTheText = 1168;          // "To the "
constexpr int kPortraitText = 1293;       // "Portrait"
constexpr int kLandscapeText = 1294;      // "Landscape"

bool Confirmed(Workspace& ws, const PrinterDevice& printer) {
  // The title reads "Print Geometry - Confirm", and the text reads "To the <device name>
  // (Portrait)" or "(Landscape)"; only Ok counts as a yes.
  const std::string title = ws.Text(kPrintGeometryText) + " - " + ws.Text(kConfirmText);
  const std::string text = ws.Text(kToTheText) + printer.DeviceName() + " (" +
                           ws.Text(printer.Portrait() ? kPortraitText : kLandscapeText) + ")";
  return ws.platform.Ask(title, text, Buttons::OkCancel, Icon::Question) == Answer::Ok;
}

}  // namespace

PrintedPage PrintGeometry(Workspace& ws, PrinterChooser& chooser) {
  // Without a current printer the dialog is never opened.
  if (chooser.CurrentPrinter() == nullptr) return {};
  const std::optional<PrintChoice> choice = chooser.ChoosePrinter();
  if (!choice) return {};
  // The printer is fetched again because OK in the dialog can change which printer is current.
  PrinterDevice* printer = chooser.CurrentPrinter();
  if (printer == nullptr) return {};
  // The orientation is set before the confirmation, so that the confirmation reads back the
  // orientation just chosen.
  printer->SetPortrait(choice->portrait);
  if (!Confirmed(ws, *printer)) return {};
  return PrintPage(ws, *printer, choice->header);
}

}  // namespace nvx
