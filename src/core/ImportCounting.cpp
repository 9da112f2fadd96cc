/*
 * Switches the workspace to counting refused zero-length lines for one import and, on destruction,
 * moves the count into lastImportRejected, zeroes the counter and restores the reporting mode in
 * force before.
 */
#include "core/ImportCounting.h"

#include <string>

#include "core/MessageNumbers.h"
#include "core/Workspace.h"

namespace nvx {

ImportCounting::ImportCounting(Workspace& ws) : ws_(ws), previous_(ws.zeroLengthReport) {
  ws_.rejectedZeroLength = 0;
  ws_.zeroLengthReport = ZeroLengthReport::CountImport;
}

ImportCounting::~ImportCounting() {
  ws_.lastImportRejected = ws_.rejectedZeroLength;
  ws_.rejectedZeroLength = 0;
  ws_.zeroLengthReport = previous_;
}

void ReportRejectedLines(Workspace& ws) {
  // This reads the live counter, which the destructor zeroes, so it reports only while an
  // ImportCounting is still alive.
  if (ws.rejectedZeroLength <= 0) return;
  ws.platform.Tell(ws.Text(text::kImportInformation),
                   std::to_string(ws.rejectedZeroLength) + ws.Text(text::kZeroLengthIgnored), Icon::Warning);
}

}  // namespace nvx
