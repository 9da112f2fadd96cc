// File > Print and File > Printer Setup of the main window, over the installed printers and a
// PDF file printer.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace nvx {
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

// Marks the two printing items as available.
void MakePrintCommandsAvailable(Workspace& ws);

// Runs "mnuFPrint" or "mnuFPrinterSetup" for `window`; false for any other item. The printers
// and the dialog live as long as the window.
bool RunPrintCommand(const QString& id, Workspace& ws, QWidget* window);

// The printers the dialog lists: the installed ones by name, then the PDF file printer.
QStringList OfferedPrinters();

}  // namespace nvx::ui
