// Putting an accepted layout's work file into the output toolpath.
#pragma once

#include <string>

namespace nvx {

// Adds the records of `workFile` to `output`: after its old records when `append` and the file
// exists, else as the whole file. The output is written under a temporary name and renamed over
// the old one only when complete, so a failure leaves it as it was. The failure's description,
// empty on success.
std::string PutLayoutIntoOutput(const std::string& workFile, const std::string& output, bool append);

}  // namespace nvx
