// nvx-cli render: draws a drawing, fitted, into a PNG with the program's own rendering.
#pragma once

#include <string>

#include "cli/CliSession.h"

namespace nvx::cli {

struct RenderOptions {
  int width = 1200;
  int height = 900;
  bool iso = false;  // the isometric view instead of XY
};

// Exit status 0 when FILE was read and OUT written.
int RunRender(const std::string& file, const std::string& out, const ReadOptions& read, const RenderOptions& render);

}  // namespace nvx::cli
