// Set as Datum: a picked point becomes the origin of the whole drawing.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

struct DatumOutcome {
  bool refused = false;  // nothing moved: a moved value would lie beyond the store's limit
  std::string message;   // the text of the refusal's box
  int moved = 0;         // elements moved, deleted ones included
};

// Moves every element of the drawing (all layers; free, chained and grouped; dimensions, texts
// and hatch lines; deleted elements too, so that undeleting brings them back in place) by
// (-x, -y), and the rotation centre with them. As after any transform the chain files are
// deleted and the chains become groups, ready for Group to Chain. The view is refitted.
DatumOutcome MoveOriginTo(Workspace& ws, double x, double y);

}  // namespace nvx
