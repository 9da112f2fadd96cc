// What the annotation dialogs remember while the program runs, and the machining text that
// waits for its arc.
#pragma once

#include <array>
#include <string>

namespace nvx {

// Machining text round an arc: set by the dialog's Accept, used by the arc pick.
struct PendingArcText {
  int side = 0;  // +1 round the top of the circle, -1 round the bottom, 0 none waiting
  std::string fontFolder;
  std::string text;
  double height = 0;
  double spacing = 0;  // drawing units between characters
};

struct AnnotationMemory {
  std::string annotateText;     // the text last placed with Annotate
  double annotateHeight = -1;   // the height last entered; below 0 none yet (DimHeight applies)
  // The Machining Fonts dialog: chosen font, text, X and Y location, height, spacing in %.
  int fontChoice = 0;
  std::string fontText;
  std::array<std::string, 4> fontEntries{"0", "0", "10", "20"};
  PendingArcText arcText;
};

}  // namespace nvx
