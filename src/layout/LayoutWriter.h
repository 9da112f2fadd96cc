// Writing a layout's records: each section's header and counts, its copies shifted into their
// cells with the records that mark them, and its closing record.
#pragma once

#include <string>

#include "layout/LayoutCells.h"
#include "layout/LayoutPart.h"
#include "layout/LayoutSettings.h"
#include "layout/LayoutValueTexts.h"

namespace nvx {

class LayoutHost;

// Records go to `out` as code line and value line, each ended by CR LF. The count of copies,
// the Start_C/End_C alternation and the numbering of record 61 run on over every section of a
// run; the last end point written starts again at (0, 0) with each section.
class LayoutWriter {
 public:
  // `stopText` is the value line of stop records. Each copy is shown on the host's preview as it
  // is written, in console colour `colour`.
  LayoutWriter(std::string stopText, LayoutHost& host, int colour);

  // The section's header lines as read, then record 62 with the counts. The section, the
  // part's extents and the settings stay as they are until the section is ended.
  void StartSection(const LayoutSection& section, const LayoutExtents& part, const LayoutSettings& settings,
                    const LayoutCells& cells, std::string& out);

  // One copy of the section's records shifted into the cell whose corner is `corner`. Every
  // copy after the run's first is followed by record 60 and, when the part starts with a rapid
  // or an 80 record, preceded by record 61.
  void Copy(CellCorner corner, std::string& out);

  // Record 12 with the closing values read (an empty line without them).
  void EndSection(std::string& out);

  long long CopiesWritten() const { return copies_; }

 private:
  void CopyStart(const LayoutShift& shift, std::string& out);
  void WriteRecord(std::size_t i, const LayoutShift& shift, std::string& out);

  std::string stopText_;
  LayoutHost& host_;
  int colour_;
  const LayoutSection* section_ = nullptr;
  LayoutShift base_;  // the section's shift with the corner at (0, 0)
  LayoutCells cells_;
  LayoutValueTexts texts_;
  long long copies_ = 0;
  long long copyStarts_ = 0;  // records 61 written
  bool startOfCut_ = true;    // the next record 13 says "Start_C"
  bool markRapids_ = false;   // an 81 record came and no 80 since: rapids are marked on the preview
  double lastX_ = 0, lastY_ = 0;
};

}  // namespace nvx
