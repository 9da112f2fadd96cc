// Findings about a chain as it is: what burning and measuring report of an open one.
#pragma once

#include "core/JobReport.h"

namespace nvx {

struct Profile;

// An open chain is no outline: which side is scrap cannot be told. At its start, naming both ends.
JobFinding OpenOutlineFinding(int chain, const Profile& profile);

}  // namespace nvx
