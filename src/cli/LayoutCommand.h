// nvx-cli layout: repeats a toolpath over the cells of a plate, as the Auto Layout window does.
#pragma once

namespace nvx::cli {

// The whole command with its own options (argv[1] is "layout"); prints one JSON object.
// Exit status 0 when the layout was written, 1 when not, 2 for a bad command line.
int RunLayoutCommand(int argc, char** argv);

}  // namespace nvx::cli
