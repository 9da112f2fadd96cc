// A plate from the register drawn into the drawing as reference geometry in colour 22 (its
// outline, two dimensions and its cast number), and taken out again.
#pragma once

#include <string>
#include <vector>

#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

// The colour of plate outlines; everything in it belongs to the drawn plate.
inline constexpr int kPlateColour = 22;

struct PlateShape {
  double length = 0;        // extent in Y
  double width = 0;         // extent in X
  double cornerLength = 0;  // the cut-out along Y
  double cornerWidth = 0;   // the cut-out along X
  int corner = 0;           // 0 none, 1 bottom left, 2 bottom right, 3 top right, 4 top left
  std::string castNumber;
};

// The outline's corners in drawing order from (0, 0) upwards, closed (the last point is the
// first). A corner number outside 1..4 draws the whole rectangle.
std::vector<Point2> PlateOutline(const PlateShape& plate);

// Every element in colour 22, deleted ones too, becomes an empty slot that cannot be
// undeleted; the counters lose the live ones. Returns how many slots were emptied.
int ErasePlateDrawing(Workspace& ws);

// Erases the plate drawn before, then draws `plate` on the current layer: the outline as lines,
// a dimension along the top edge and one along the right edge, and the cast number under the
// bottom left corner; remembers its length and width for the plate layout and fits the view.
void LoadPlateDrawing(Workspace& ws, const PlateShape& plate);

// Erases the plate drawn before and redraws the drawing.
void UnloadPlateDrawing(Workspace& ws);

}  // namespace nvx
