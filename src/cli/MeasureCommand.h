// nvx-cli measure: the parts, holes, boundary length and exact area of a drawing's chains.
#pragma once

namespace nvx::cli {

// The whole command (argv[1] is "measure"); prints one JSON object. Exit status 0 when the
// drawing was read and chained, 1 when nothing was read, 2 for a bad command line.
int RunMeasure(int argc, char** argv);

}  // namespace nvx::cli
