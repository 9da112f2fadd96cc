// nvx-cli plates: the plate register without a window (list, add, modify, remove, corner).
#pragma once

namespace nvx::cli {

// The whole command (argv[1] is "plates"); prints one JSON object on success. Exit status 0
// when done, 1 when the register refused or could not be used (the reason on standard
// error, nothing changed), 2 for a bad command line.
int RunPlates(int argc, char** argv);

}  // namespace nvx::cli
