// What an arc record of a toolpath file describes, given where the previous move ended.
#pragma once

#include <optional>

#include "geometry/PlaneShapes.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {

struct ToolpathArc {
  Point2 start;
  Point2 end;
  Point2 centre;
  double z = 0;
  double radius = 0;      // distance from the centre to the end
  double startAngle = 0;  // degrees in [0, 360), centre to start, rounded to 9 places
  double endAngle = 0;    // degrees in [0, 360), centre to end, rounded to 9 places
  bool clockwise = false;
  bool fullCircle = false;  // start and end angles agree to a thousandth of a degree
  double sweep = 0;         // degrees turned in the direction of travel, in (0, 360]

  // The arc as the drawing stores arcs: anticlockwise from one angle to the other, with
  // ElementTo() - ElementFrom() == sweep.
  double ElementFrom() const { return clockwise ? endAngle : startAngle; }
  double ElementTo() const { return ElementFrom() + sweep; }
};

// The arc of a record with code 2 (clockwise) or 3 (anticlockwise) that starts at `start`
// (the position the previous move reached): end (value 3, value 4), centre (value 5,
// value 6), z (value 7). Empty for any other code.
std::optional<ToolpathArc> InterpretArc(Point3 start, const ToolpathRecord& record);

}  // namespace nvx
