// The steps both DXF readers share: opening the file, progress, and what is shown at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ElementStore.h"
#include "files/FileBuffer.h"

namespace nvx {

struct Workspace;
struct DxfTagView;

struct DxfSource {
  std::string path;  // as read, ".dxf" added to a name without "."
  FileBuffer file;   // the whole file

  std::string_view Bytes() const { return file.View(); }
};

// The file to read, or nothing when it is missing (status text, the path in capitals when
// `pathInCapitals`), cannot be opened (a message box with the failure) or is binary DXF (a
// message box).
std::optional<DxfSource> OpenDxfSource(Workspace& ws, std::string path, bool pathInCapitals);

// Makes room in the store for what a file of this size is likely to hold, so that growing the
// store while it is read moves no record.
void ReserveForDxf(Workspace& ws, const DxfSource& source);

// The progress bar over the file length and the status text with the line number, renewed
// every `everyLines` lines; at every eighth renewal the window runs its events when they are due.
class DxfProgress {
 public:
  DxfProgress(Workspace& ws, const DxfSource& source, int everyLines);
  // Called as the read reaches `tag`; false once the abort flag asks the read to stop.
  bool Continue(const DxfTagView& tag);

 private:
  Workspace& ws_;
  std::string text_;                 // the status text, its line number renewed in place
  std::size_t lineNumberAt_ = 0;     // where in text_ the line number starts
  int everyLines_;
  // The lines of the step shown last, [stepStart_, stepEnd_): none before the first.
  long long stepStart_ = 0;
  long long stepEnd_ = 0;
  int renewals_ = 0;
};


enum class DxfReadEnd {
  Complete,    // the EOF entry was reached
  Unexpected,  // the data ended first, or a group code was not a number
  Aborted,     // the abort flag stopped the read
};

// The closing status text ("Loaded File [...]" or "End of File reached unexpectedly" with a
// beep; none after an abort), the progress bar hidden and the count of refused zero-length lines.
void FinishDxfRead(Workspace& ws, const DxfSource& source, DxfReadEnd end);

// The geometry error box ("Geometry Error" over text `number`) with its beep.
void ReportGeometryError(Workspace& ws, int number);

}  // namespace nvx
