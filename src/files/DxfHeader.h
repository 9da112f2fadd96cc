// The fixed HEADER section that opens every exported DXF file.
#pragma once

#include <string>
#include <vector>

#include "core/ViewState.h"

namespace nvx {

// The HEADER section as lines without line ends, from "  0" and "SECTION" to "ENDSEC". Every
// value is fixed but those of $EXTMIN and $EXTMAX, which are the window of the last fit.
std::vector<std::string> DxfHeaderLines(const StoredWindow& lastFit);

}  // namespace nvx
