// While a file is imported, refused zero-length lines are counted instead of reported singly.
#pragma once

#include "core/ElementStore.h"

namespace nvx {

struct Workspace;

// For the life of the object: the counter starts at 0 and SaveElem counts into it. Afterwards
// the count stays readable as Workspace::lastImportRejected, the counter is 0 again and the
// earlier reporting is back, however the import ended.
class ImportCounting {
 public:
  explicit ImportCounting(Workspace& ws);
  ~ImportCounting();
  ImportCounting(const ImportCounting&) = delete;
  ImportCounting& operator=(const ImportCounting&) = delete;

 private:
  Workspace& ws_;
  ZeroLengthReport previous_;
};

// The warning after an import that refused zero-length lines: their number and
// " Zero Length Line(s) Ignored", titled "Import Information". Nothing when none were refused.
void ReportRejectedLines(Workspace& ws);

}  // namespace nvx
