// File > Print: the printer dialog, the confirmation, then the page.
#pragma once

#include <optional>

#include "display/PrintPage.h"
#include "display/PrinterDevice.h"

namespace nvx {

struct Workspace;

// What the printer dialog answers with OK.
struct PrintChoice {
  bool portrait = false;
  bool header = true;  // "Print Geometry Filename": the drawing's file name heads the page
};

// What the window offers the print command: its printers and the dialog that picks one.
class PrinterChooser {
 public:
  virtual ~PrinterChooser() = default;
  // The printer in use; nothing when no printer is available.
  virtual PrinterDevice* CurrentPrinter() = 0;
  // The printer dialog; OK makes the chosen printer the current one. Nothing for Cancel.
  virtual std::optional<PrintChoice> ChoosePrinter() = 0;
};

// Asks for the printer and orientation and for a confirmation naming them, then prints the
// page. Nothing happens without a printer, and nothing is printed when the dialog or the
// confirmation is cancelled (the outcome is then Declined).
PrintedPage PrintGeometry(Workspace& ws, PrinterChooser& chooser);

}  // namespace nvx
