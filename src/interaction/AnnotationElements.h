// Dimensions and texts stored as new elements, as the creators of points, lines and arcs do.
#pragma once

#include <array>
#include <string>

namespace nvx {

struct Workspace;

// Appends an element of `type` (a dimension or a text) with values P[1..6] on the current
// layer, in the current colour plus `colourFlag` (1000 for the leaders), with `text` for a
// TEXT; counts it as an annotation, draws it and runs the menu enabling. Returns the new slot,
// 0 when the store refused it.
int AddAnnotation(Workspace& ws, int type, const std::array<double, 7>& P, int colourFlag = 0,
                  const std::string& text = {});

}  // namespace nvx
