// nvx-cli burn: reads a drawing, chains it, burns it and writes the toolpath.
#pragma once

namespace nvx::cli {

// The whole command with its own options (argv[1] is "burn"); prints one JSON object.
// Exit status 0 when the toolpath was written, 1 when not, 2 for a bad command line.
int RunBurn(int argc, char** argv);

}  // namespace nvx::cli
