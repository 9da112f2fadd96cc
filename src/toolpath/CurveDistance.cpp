#include "toolpath/CurveDistance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/NumericLibrary.h"

namespace nvx {

namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }
double Between(Point2 p, Point2 q) { return std::hypot(p.x - q.x, p.y - q.y); }

bool WithinSweep(double degrees, double start, double sweep) {
  double along = sweep >= 0 ? degrees - start : start - degrees;
  along = std::fmod(along, 360.0);
  if (along < 0) along += 360;
  return along <= std::fabs(sweep);
}

bool OnArc(const Curve& arc, Point2 p) { return WithinArc(arc, p.x - arc.centre.x, p.y - arc.centre.y); }

// The least of the distances offered, with the point of the first curve.
struct Least {
  double distance = std::numeric_limits<double>::infinity();
  Point2 at;
  void Offer(double d, Point2 p) {
    if (d < distance) {
      distance = d;
      at = p;
    }
  }
};

// Where a line crosses a circle: up to two points of the line from a to b (parameters 0..1).
int LineCircle(Point2 a, Point2 b, Point2 c, double r, Point2 out[2]) {
  const double ux = b.x - a.x, uy = b.y - a.y;
  const double fx = a.x - c.x, fy = a.y - c.y;
  const double qa = ux * ux + uy * uy;
  if (qa == 0) return 0;
  const double qb = 2 * (fx * ux + fy * uy), qc = fx * fx + fy * fy - r * r;
  const double disc = qb * qb - 4 * qa * qc;
  if (disc < 0) return 0;
  const double root = std::sqrt(disc);
  int n = 0;
  for (const double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)})
    if (t >= 0 && t <= 1) out[n++] = {a.x + t * ux, a.y + t * uy};
  return n;
}

// A line against an arc: crossings, ends, and the arc's points where it runs parallel to the
// line. `lineFirst` says which of the two `at` is to lie on.
void LineArc(const Curve& line, const Curve& arc, bool lineFirst, Least& least) {
  const auto offer = [&](Point2 onLine, Point2 onArc) {
    least.Offer(Between(onLine, onArc), lineFirst ? onLine : onArc);
  };
  Point2 crossings[2];
  const int n = LineCircle(line.a, line.b, arc.centre, arc.radius, crossings);
  for (int k = 0; k < n; ++k)
    if (OnArc(arc, crossings[k])) offer(crossings[k], crossings[k]);
  const double ux = line.b.x - line.a.x, uy = line.b.y - line.a.y;
  const double length = std::hypot(ux, uy);
  if (length == 0) return;
  const double nx = -uy / length, ny = ux / length;
  for (const double side : {1.0, -1.0}) {
    const Point2 p{arc.centre.x + side * arc.radius * nx, arc.centre.y + side * arc.radius * ny};
    if (!OnArc(arc, p)) continue;
    const double t = ((p.x - line.a.x) * ux + (p.y - line.a.y) * uy) / (length * length);
    if (t < 0 || t > 1) continue;
    offer({line.a.x + t * ux, line.a.y + t * uy}, p);
  }
}

void LineLine(const Curve& first, const Curve& second, Least& least) {
  const double rx = first.b.x - first.a.x, ry = first.b.y - first.a.y;
  const double sx = second.b.x - second.a.x, sy = second.b.y - second.a.y;
  const double d = Cross(rx, ry, sx, sy);
  if (d == 0) return;
  const double qx = second.a.x - first.a.x, qy = second.a.y - first.a.y;
  const double t = Cross(qx, qy, sx, sy) / d, u = Cross(qx, qy, rx, ry) / d;
  if (t >= 0 && t <= 1 && u >= 0 && u <= 1) least.Offer(0, {first.a.x + t * rx, first.a.y + t * ry});
}

void ArcArc(const Curve& first, const Curve& second, Least& least) {
  const double dx = second.centre.x - first.centre.x, dy = second.centre.y - first.centre.y;
  const double d = std::hypot(dx, dy);
  const double gap = std::fabs(first.radius - second.radius);
  if (d <= 1e-12 * (1 + first.radius + second.radius)) {
    // One centre: where the arcs overlap in direction they lie the difference of radii apart.
    for (const Point2 end : {second.a, second.b}) {
      if (OnArc(first, end)) least.Offer(gap, NearestOn(first, end));
    }
    for (const Point2 end : {first.a, first.b}) {
      if (OnArc(second, end)) least.Offer(gap, end);
    }
    return;
  }
  const double ux = dx / d, uy = dy / d;
  if (d <= first.radius + second.radius && d >= gap) {
    const double along = (first.radius * first.radius - second.radius * second.radius + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, first.radius * first.radius - along * along));
    for (const double side : {1.0, -1.0}) {
      const Point2 p{first.centre.x + along * ux - side * h * uy, first.centre.y + along * uy + side * h * ux};
      if (OnArc(first, p) && OnArc(second, p)) least.Offer(0, p);
    }
  }
  // Both inside their arcs on the line through the centres.
  for (const double s1 : {1.0, -1.0}) {
    const Point2 p{first.centre.x + s1 * first.radius * ux, first.centre.y + s1 * first.radius * uy};
    if (!OnArc(first, p)) continue;
    for (const double s2 : {1.0, -1.0}) {
      const Point2 q{second.centre.x + s2 * second.radius * ux, second.centre.y + s2 * second.radius * uy};
      if (OnArc(second, q)) least.Offer(Between(p, q), p);
    }
  }
}

}  // namespace

bool WithinArc(const Curve& arc, double dx, double dy) {
  // Up to half a turn, the direction lies between the two ends' directions as the arc turns:
  // two cross products say so without an angle.
  if (std::fabs(arc.sweepDegrees) <= 180) {
    const double ax = arc.a.x - arc.centre.x, ay = arc.a.y - arc.centre.y;
    const double bx = arc.b.x - arc.centre.x, by = arc.b.y - arc.centre.y;
    const double turn = arc.sweepDegrees >= 0 ? 1 : -1;
    return turn * Cross(ax, ay, dx, dy) >= 0 && turn * Cross(dx, dy, bx, by) >= 0;
  }
  return WithinSweep(PBRADTODEG(std::atan2(dy, dx)), arc.startDegrees, arc.sweepDegrees);
}

Point2 NearestOn(const Curve& curve, Point2 p) {
  if (curve.arc) {
    const double dx = p.x - curve.centre.x, dy = p.y - curve.centre.y;
    const double fromCentre = std::hypot(dx, dy);
    if (fromCentre > 0 && WithinArc(curve, dx, dy))
      return {curve.centre.x + dx * curve.radius / fromCentre, curve.centre.y + dy * curve.radius / fromCentre};
    return Between(p, curve.a) <= Between(p, curve.b) ? curve.a : curve.b;
  }
  const double ux = curve.b.x - curve.a.x, uy = curve.b.y - curve.a.y;
  const double length2 = ux * ux + uy * uy;
  const double t = length2 > 0 ? std::clamp(((p.x - curve.a.x) * ux + (p.y - curve.a.y) * uy) / length2, 0.0, 1.0) : 0;
  return {curve.a.x + t * ux, curve.a.y + t * uy};
}

double PointDistance(const Curve& curve, Point2 p) {
  if (curve.arc) {
    const double dx = p.x - curve.centre.x, dy = p.y - curve.centre.y;
    const double fromCentre = std::hypot(dx, dy);
    if (fromCentre > 0 && WithinArc(curve, dx, dy)) return std::fabs(fromCentre - curve.radius);
    return std::min(Between(p, curve.a), Between(p, curve.b));
  }
  return Between(p, NearestOn(curve, p));
}

// The least distance between two curves lies between an end of one and the other, at a
// crossing, or between two inner points whose join is square to both: for a line and an arc
// the arc's points parallel to the line, for two arcs their points on the line through the
// centres.
double CurveDistance(const Curve& first, const Curve& second, Point2* onFirst) {
  Least least;
  for (const Point2 end : {first.a, first.b}) least.Offer(PointDistance(second, end), end);
  for (const Point2 end : {second.a, second.b}) {
    const Point2 near = NearestOn(first, end);
    least.Offer(Between(near, end), near);
  }
  if (!first.arc && !second.arc) {
    LineLine(first, second, least);
  } else if (first.arc && second.arc) {
    ArcArc(first, second, least);
  } else {
    LineArc(first.arc ? second : first, first.arc ? first : second, !first.arc, least);
  }
  if (onFirst != nullptr) *onFirst = least.at;
  return least.distance;
}

}  // namespace nvx
