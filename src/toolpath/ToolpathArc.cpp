/*
 * Reads an arc record's end, centre and depth and, with the start the previous move reached,
 * derives the radius and the angles of start and end seen from the centre. It then measures how
 * far the arc turns in its direction of travel, and treats start and end angles that agree as one
 * full turn.
 */
#include "toolpath/ToolpathArc.h"

#include <cmath>

#include "core/NumericLibrary.h"
#include "geometry/Tolerance.h"

namespace nvx {

namespace {

// Angles are rounded to 9 places so that a point on an axis gives 90, not 90.00000000000001.
constexpr int kAngleRoundingPlaces = 9;

double DirectionDegrees(Point2 from, Point2 to) {
  double angle = PBROUND(PBRADTODEG(PBANG(to.x - from.x, to.y - from.y)), kAngleRoundingPlaces);
  // A value rounded up to 360 wraps to 0, keeping the range [0, 360).
  if (angle >= 360.0) angle -= 360.0;
  return angle + 0.0;  // no -0
}

}  // namespace

std::optional<ToolpathArc> InterpretArc(Point3 start, const ToolpathRecord& record) {
  if (!IsArcMove(record.code)) return std::nullopt;
  ToolpathArc arc;
  arc.start = {start.x, start.y};
  arc.end = {record.Value(3), record.Value(4)};
  arc.centre = {record.Value(5), record.Value(6)};
  arc.z = record.Value(7);
  arc.radius = PBRAD(arc.end.x - arc.centre.x, arc.end.y - arc.centre.y);
  arc.startAngle = DirectionDegrees(arc.centre, arc.start);
  arc.endAngle = DirectionDegrees(arc.centre, arc.end);
  arc.clockwise = record.code == toolpath_record::kClockwiseArc;

  // Measured along the travel and wrapped into [0, 360): anticlockwise from 350 to 10 gives 10 -
  // 350 = -340, plus 360 = 20.
  double turned = arc.clockwise ? arc.startAngle - arc.endAngle : arc.endAngle - arc.startAngle;
  if (turned < 0.0) turned += 360.0;
  const double rounded = PBROUND(turned, kAnglePlaces);
  arc.fullCircle = rounded == 0.0 || rounded == 360.0;
  arc.sweep = arc.fullCircle ? 360.0 : turned;
  return arc;
}

}  // namespace nvx
