// nvx-cli render: draws a drawing, fitted, into a PNG with the program's own rendering.
#pragma once

#include <string>
#include <vector>

#include "cli/CliSession.h"

namespace nvx::cli {

struct RenderOptions {
  int width = 1200;
  int height = 900;
  bool iso = false;  // the isometric view instead of XY
};

// Exit status 0 when FILE was read and OUT written.
int RunRender(const std::string& file, const std::string& out, const ReadOptions& read, const RenderOptions& render);

// Runs the sibling nvx-cli-render in place of this process with `arguments` after its name
// (the Qt half of the tool draws the pictures); returns only when it cannot be started.
int RunRenderProgram(const std::vector<std::string>& arguments);

}  // namespace nvx::cli
