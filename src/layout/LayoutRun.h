// A layout run: a toolpath repeated over the cells of a plate, written to a work file and put
// into the output toolpath when the user accepts it.
#pragma once

#include <string>

#include "layout/LayoutCells.h"
#include "layout/LayoutSettings.h"

namespace nvx {

struct Workspace;
class LayoutHost;

// How a run ended.
enum class LayoutEnd {
  Failed,     // the input was unusable or a file could not be written; the user was told
  Cancelled,  // Cancel while the counts were shown
  Aborted,    // Escape or Close (the abort flag), or write access refused
  Rejected,   // written and not accepted
  Accepted,   // in the output toolpath
};

struct LayoutResult {
  LayoutEnd end = LayoutEnd::Failed;
  LayoutCells cells;      // the counts proposed, then as confirmed
  long long copies = 0;   // copies written, over every section
  int sections = 0;       // sections written (one more at each change of tool)
  bool truncated = false; // the input ended after a code line
};

// "NEST$DAT.B$$" in the temporary folder; rewritten by each run and deleted at its end.
std::string LayoutWorkFilePath(const Workspace& ws);

// The whole run over `input` into `output` with the settings in `fields`: the part read, its
// cells proposed and confirmed through `host`, every section written copy by copy (the
// window's events run before each copy, so that Escape and Close stop it), then the question
// "Accept Toolpath". Accepted: the records are added to the output (appended while the layout
// continues it), which becomes the toolpath file, continued; the scrap allowances are kept and
// the layout continues the output from now on.
LayoutResult RunLayout(Workspace& ws, LayoutHost& host, const std::string& input, const std::string& output,
                       const LayoutFields& fields);

}  // namespace nvx
