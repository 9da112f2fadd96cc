#include "post/ArcBlocks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "post/GcodeText.h"

namespace nvx {

namespace {

struct Vec {
  double x, y;
};

Vec Minus(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }
// sqrt of the squares: coordinates are held far below where the squares could overflow.
double Length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }
bool Same(Point2 a, Point2 b) { return a.x == b.x && a.y == b.y; }

Point2 Round(Point2 p, int decimals) { return {RoundToDecimals(p.x, decimals), RoundToDecimals(p.y, decimals)}; }

// The point of the perpendicular bisector of `a`-`b` nearest `centre`: from there both ends
// are equally far.
Point2 OnBisector(Point2 a, Point2 b, Point2 centre) {
  const Point2 middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
  const Vec chord = Minus(b, a);
  const double chordLength = Length(chord);
  const Vec normal{-chord.y / chordLength, chord.x / chordLength};
  const Vec toCentre = Minus(centre, middle);
  const double along = toCentre.x * normal.x + toCentre.y * normal.y;
  return {middle.x + along * normal.x, middle.y + along * normal.y};
}

// I and J for an arc from `start` to `end` about `centre`, the ends already rounded. The
// nearest rounding of the centre can leave the two radii more than a unit apart; the values
// up to two units around it are tried, and of those whose radii agree to a unit the one
// nearest the true centre wins (the closest radii when none do, which happens only on arcs
// that turn less than 30 degrees or more than 330, by about a tenth of a unit).
ArcBlock CentreBlock(Point2 start, Point2 end, Point2 centre, bool clockwise, int decimals) {
  const double unit = std::pow(10.0, -decimals);
  const double agree = unit * (1 + 1e-6);  // a unit, spared the noise of binary fractions
  const double i0 = RoundToDecimals(centre.x - start.x, decimals);
  const double j0 = RoundToDecimals(centre.y - start.y, decimals);
  ArcBlock block;
  block.clockwise = clockwise;
  block.end = end;
  block.i = i0;
  block.j = j0;
  block.centre = {start.x + i0, start.y + j0};
  // A full circle's radii agree whatever I and J are; and the nearest rounding, when its radii
  // agree, is the nearest centre of all that do.
  const auto mismatchOf = [&](double i, double j) {
    return std::abs(Length({i, j}) - Length(Minus(end, {start.x + i, start.y + j})));
  };
  if (Same(start, end) || mismatchOf(i0, j0) <= agree) return block;
  bool bestAgrees = false;
  double bestScore = INFINITY;  // the distance from the centre when the radii agree, else the mismatch
  for (int di = -2; di <= 2; ++di) {
    for (int dj = -2; dj <= 2; ++dj) {
      const double i = RoundToDecimals(i0 + di * unit, decimals);
      const double j = RoundToDecimals(j0 + dj * unit, decimals);
      const Point2 c{start.x + i, start.y + j};
      const double mismatch = mismatchOf(i, j);
      const bool agrees = mismatch <= agree;
      const double score = agrees ? Length(Minus(c, centre)) : mismatch;
      if ((agrees && !bestAgrees) || (agrees == bestAgrees && score < bestScore)) {
        bestAgrees = agrees;
        bestScore = score;
        block.i = i;
        block.j = j;
        block.centre = c;
      }
    }
  }
  return block;
}

// An arc of at most 180 degrees by its radius. The controller puts the centre on the side of
// the chord that makes the shorter arc in the block's direction.
ArcBlock RadiusBlock(Point2 start, Point2 end, Point2 centre, bool clockwise, int decimals) {
  const Point2 aim = OnBisector(start, end, centre);
  const int places = RadiusDecimals(decimals);
  const double scale = std::pow(10.0, places);
  ArcBlock block;
  block.clockwise = clockwise;
  block.end = end;
  block.r = std::ceil(Length(Minus(aim, start)) * scale) / scale;
  const Vec chord = Minus(end, start);
  const double half = Length(chord) / 2;
  const double rise = std::sqrt(std::max(0.0, block.r * block.r - half * half));
  // Right of the chord for clockwise, left for anticlockwise.
  const Vec side = clockwise ? Vec{chord.y / (2 * half), -chord.x / (2 * half)} : Vec{-chord.y / (2 * half), chord.x / (2 * half)};
  block.centre = {(start.x + end.x) / 2 + rise * side.x, (start.y + end.y) / 2 + rise * side.y};
  return block;
}

// The point of the arc halfway along it.
Point2 Middle(const ToolpathArc& arc) {
  const double startAngle = arc.startAngle * std::numbers::pi / 180;
  const double half = arc.sweep / 2 * std::numbers::pi / 180;
  const double angle = arc.clockwise ? startAngle - half : startAngle + half;
  return {arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)};
}

}  // namespace

int RadiusDecimals(int decimals) { return std::min(decimals + kExtraRadiusPlaces, 9); }

ArcBlocks PlanArc(Point2 machineStart, const ToolpathArc& arc, ArcFormat format, int decimals) {
  ArcBlocks plan;
  const Point2 end = arc.fullCircle ? machineStart : Round(arc.end, decimals);
  const bool full = arc.fullCircle || (Same(end, machineStart) && arc.sweep > 180);
  if (Same(end, machineStart) && !full) return plan;
  if (arc.radius < kTinyArcUnits * std::pow(10.0, -decimals)) {
    if (Same(end, machineStart)) return plan;
    plan.count = 1;
    plan.blocks[0].straight = true;
    plan.blocks[0].end = end;
    return plan;
  }
  if (format == ArcFormat::CentreIncremental) {
    plan.count = 1;
    plan.blocks[0] = CentreBlock(machineStart, end, arc.centre, arc.clockwise, decimals);
    return plan;
  }
  if (!full && arc.sweep <= 180) {
    plan.count = 1;
    plan.blocks[0] = RadiusBlock(machineStart, end, arc.centre, arc.clockwise, decimals);
    return plan;
  }
  // Two halves: a controller reads a single R block as the arc of at most 180 degrees.
  const Point2 middle = Round(Middle(arc), decimals);
  plan.count = 2;
  plan.blocks[0] = RadiusBlock(machineStart, middle, arc.centre, arc.clockwise, decimals);
  plan.blocks[1] = RadiusBlock(middle, end, arc.centre, arc.clockwise, decimals);
  return plan;
}

}  // namespace nvx
