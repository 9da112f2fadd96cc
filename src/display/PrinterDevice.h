// What only a printer knows: its page, its colour mode, and starting and sending a document.
#pragma once

#include <string>

#include "display/DrawingSurface.h"

namespace nvx {

enum class DocumentStart {
  Started,
  Declined,  // the user gave up on the way (a file printer's file name was not given)
  Failed,    // the printer could not start; LastError says why
};

// A printer, as the print pass draws a page on it. Coordinates of the page are the printer's
// own units, the origin at the top-left corner of the printable area, y growing downwards.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;

  // The name the printer list shows, which the confirmation and the error messages repeat.
  virtual std::string DeviceName() const = 0;
  // A printer without colour: dimensions are printed black.
  virtual bool Monochrome() const = 0;
  virtual void SetPortrait(bool portrait) = 0;
  virtual bool Portrait() const = 0;

  virtual DocumentStart StartDocument() = 0;
  // The printable area in printer units; valid once the document has started.
  virtual double PageWidth() const = 0;
  virtual double PageHeight() const = 0;

  // The face the page's own lines (the header) are written in.
  virtual std::string FontName() const = 0;
  virtual void SetFontName(const std::string& face) = 0;
  // Width in printer units of `text` in the header font.
  virtual double HeaderWidth(const std::string& text) = 0;
  // The first line of the page: `text` underlined, starting at `x` printer units; an empty
  // text is an empty line.
  virtual void PrintHeader(double x, const std::string& text) = 0;

  // The page the renderer draws on; its pen widths are the printer's device pixels.
  virtual DrawingSurface& Surface() = 0;

  // Ends the page and sends the document; false when it could not be finished.
  virtual bool EndDocument() = 0;
  // Why the last start or end failed, in words for the user.
  virtual std::string LastError() const = 0;
};

}  // namespace nvx
