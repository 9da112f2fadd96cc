// The error codes the plane geometry routines return, and how an interactive caller shows one.
#pragma once

#include <string>

namespace nvx {

struct Workspace;
class MessageTable;

// 0 is success; every other code is also the number of the message text that explains it.
enum class GeometryError : int {
  None = 0,
  ParallelLines = 1,        // "Parallel Lines"
  LineMissesCircle = 2,     // "Line and Circle not intersecting"
  CirclesApart = 3,         // "Circles not intersecting"
  PointsCollinear = 4,      // "Points make a Line": no circle through three points
  TangencyImpossible = 5,   // "Tangency not possible"
  ConcentricCircles = 6,    // "Concentric circles"
  OperationImpossible = 7,  // "Operation not possible"
  ZeroLength = 8,           // "Zero Length not allowed": an offset by zero
  OffsetBeyondRadius = 10,  // "Offset Greater than Radius"
  RadiusAboveMaximum = 11,  // "Radius Greater than Maximum Rad"
};

// Number of the message text that explains `error`.
constexpr int MessageNumber(GeometryError error) { return static_cast<int>(error); }

// Number of the title text of every geometry error box ("Geometry Error").
inline constexpr int kGeometryErrorTitleText = 1090;

// The text that explains `error`, as the message table currently holds it.
const std::string& GeometryErrorText(const MessageTable& messages, GeometryError error);

// The user-facing part of a failed construction: clears the message bar, beeps and shows the
// explaining text in a warning box titled "Geometry Error". The command state (step, prompt,
// candidates) is the caller's to reset.
void ShowGeometryError(Workspace& ws, GeometryError error);

}  // namespace nvx
