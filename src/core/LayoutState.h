// The Auto Layout window's files and its continue flag, kept while the program runs.
#pragma once

#include <string>

namespace nvx {

// The layout reads one toolpath file and adds its repetitions to another. New clears the
// continue flag; the window keeps the rest between uses.
struct LayoutState {
  std::string inputPath;     // the toolpath to repeat; empty while none is chosen
  std::string outputPath;    // the toolpath that receives the layout; empty until the window sets it
  std::string inputFolder;   // folder of the last input chosen, with a trailing separator
  std::string outputFolder;  // folder of the last output chosen, with a trailing separator
  bool continued = false;    // an accepted layout is appended to the output instead of replacing it
  std::string programNumber; // the Program Number field as typed, kept while continuing
};

}  // namespace nvx
