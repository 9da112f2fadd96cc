// One printed page of the drawing as the main viewport frames it, drawn by the renderer.
#pragma once

#include "display/PrinterDevice.h"

namespace nvx {

struct Workspace;

enum class PrintOutcome {
  Printed,
  Stopped,   // Escape: the page was sent with what had been drawn
  Declined,  // the printer was given up before the page started; nothing printed
  Failed,    // the user was told why
};

struct PrintedPage {
  PrintOutcome outcome = PrintOutcome::Declined;
  // Printer units per pixel of viewport 0: the page ratio the picture was scaled by.
  double ratio = 1;
};

// The pen width of printed elements in printer device pixels: "PrinterPenWidth" of [Options]
// rounded, 3 when absent, at least 1.
int PrinterPenWidth(const Workspace& ws);

// Prints every element on a visible layer, and a toolpath on show, onto one page of `printer`:
// the picture of viewport 0 scaled to the page's width, with the drawing's file name as an
// underlined first line when `header`. Shows progress and stops at Escape; the view, the paper
// colour and the screen are as before afterwards. A failure is shown in a message box titled
// with the printer's name.
PrintedPage PrintPage(Workspace& ws, PrinterDevice& printer, bool header);

}  // namespace nvx
