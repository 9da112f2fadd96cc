#include "core/ImportCounting.h"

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

}  // namespace nvx
