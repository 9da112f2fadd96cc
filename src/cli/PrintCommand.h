// nvx-cli print: a drawing printed onto a PDF page through the program's own print path.
#pragma once

#include <string>

#include "cli/CliSession.h"

namespace nvx::cli {

struct PrintOptions {
  bool landscape = false;  // portrait unless asked
};

// The viewport the drawing is fitted into before it is printed, as the window would frame it.
inline constexpr int kPrintViewWidth = 1200;
inline constexpr int kPrintViewHeight = 900;

// Reads FILE, fits it into a 1200 x 900 main viewport and prints it, headed by its file name,
// on the PDF file printer into OUT; prints a JSON summary of the page. Exit status 0 when the
// page was written; 1, with the reason on standard error and no OUT left behind, otherwise.
// nvx-cli hands this to nvx-cli-render, which carries the printer output.
int RunPrint(const std::string& file, const std::string& out, const ReadOptions& read, const PrintOptions& print);

}  // namespace nvx::cli
