// One post: a toolpath file read, turned into the G-code of a machine and written over the output.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "post/PostedMove.h"

namespace nvx {

struct Workspace;

struct PostSummary {
  std::string machine;   // the profile's name (its file name without the extension)
  int lines = 0;         // lines of G-code written
  int rapids = 0;        // rapid moves of the toolpath posted
  int feeds = 0;         // straight feed moves of the toolpath posted
  int arcs = 0;          // arc moves of the toolpath posted (a full circle split in two counts once)
  int pierces = 0;
  double rapidDistance = 0, feedDistance = 0;  // drawing units, in the plane, over the toolpath's moves
  double timeSeconds = 0;                      // the estimate: moves, acceleration, dwells
  std::vector<std::string> warnings;           // each names the toolpath line it concerns
};

struct PostOutcome {
  bool ok = false;
  std::string error;  // what stopped the post, when not ok; names the file and line where there is one
  PostSummary summary;
};

// `machine` is a name from ListMachines or a path to a profile file. Writes outputPath
// atomically: the G-code goes to a file beside it that is renamed over it, so a failed or
// aborted post leaves the output as it was. `aborted` is polled while the records are mapped.
PostOutcome PostToolpathFile(Workspace& ws, const std::string& toolpathPath, const std::string& machine,
                             const std::string& outputPath, const std::function<bool()>& aborted = {});

// The post without writing a file, for a window that shows the program and its backplot.
struct PostedProgram {
  PostOutcome outcome;           // ok, error and summary as PostToolpathFile gives them
  std::string gcode;             // the whole program, lines ended by CR LF
  std::vector<PostedMove> moves;  // every motion of the program in order, Z moves included
};
PostedProgram PostToolpathToText(Workspace& ws, const std::string& toolpathPath, const std::string& machine,
                                 const std::function<bool()>& aborted = {});

}  // namespace nvx
