#include "toolpath/BurnLeads.h"

#include <cmath>

#include "core/NumericLibrary.h"

namespace nvx {

namespace {

// The unit vector at `degrees`; exact along the axes, where most cuts start and end, so that a
// lead about an axis-parallel cut lands on round coordinates.
Point2 Direction(double degrees) {
  const double turns = degrees / 90;
  if (turns == std::floor(turns)) {
    switch (static_cast<int>(std::fmod(std::fmod(turns, 4) + 4, 4))) {
      case 0: return {1, 0};
      case 1: return {0, 1};
      case 2: return {-1, 0};
      default: return {0, -1};
    }
  }
  const double a = PBDEGTORAD(degrees);
  return {std::cos(a), std::sin(a)};
}

Point2 Toward(Point2 from, double degrees, double length) {
  const Point2 d = Direction(degrees);
  return {from.x + length * d.x, from.y + length * d.y};
}

double Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

}  // namespace

LeadIn MakeLeadIn(Point2 P, double thetaDegrees, double radius, double approach, double modifierDegrees) {
  if (radius == 0) return {P, P, P};
  const double m = radius < 0 ? -modifierDegrees : modifierDegrees;
  const double heading = thetaDegrees + m;
  LeadIn lead;
  lead.centre = Toward(P, heading + 90, radius);
  lead.arcStart = Toward(lead.centre, heading, -std::fabs(radius));
  lead.pierce = Toward(lead.arcStart, heading + 90, Sign(radius) * std::fabs(approach));
  return lead;
}

LeadOut MakeLeadOut(Point2 E, double phiDegrees, double radius, double runOff, double modifierDegrees) {
  if (radius == 0) return {E, E, E};
  const double m = radius < 0 ? -modifierDegrees : modifierDegrees;
  const double back = phiDegrees + m;
  const double onward = back + 180;  // the direction the torch leaves in
  LeadOut lead;
  lead.centre = Toward(E, back - 90, radius);
  lead.arcEnd = Toward(lead.centre, onward, std::fabs(radius));
  // A quarter turn towards the centre's side: left when anticlockwise, right when clockwise.
  lead.runOffEnd = Toward(lead.arcEnd, onward + 90 * Sign(radius), std::fabs(runOff));
  return lead;
}

}  // namespace nvx
