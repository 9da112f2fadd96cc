// nvx-cli post: a toolpath file turned into the G-code of a machine, without a window.
#pragma once

namespace nvx::cli {

// The whole command (argv[1] is "post"): posts IN to OUT for a machine and prints one JSON
// object, or lists the machines. Exit status 0 when the G-code was written, 1 when not (the
// reason on standard error), 2 for a bad command line.
int RunPost(int argc, char** argv);

}  // namespace nvx::cli
