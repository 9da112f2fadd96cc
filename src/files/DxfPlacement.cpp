// Block placements: composing them, and storing elements through them.
#include "files/DxfPlacement.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "files/DxfEntities.h"
#include "geometry/ArcAngles.h"

namespace nvx {

namespace {

// The placement's linear part after the entity's own mirror, which acts in block coordinates.
BlockPlacement WithMirror(BlockPlacement p, ExtrusionMirror mirror) {
  // Mirroring X in block coordinates is L * diag(-1, 1), which negates L's first column (xx and
  // yx); mirroring Y negates the second column.
  if (mirror.x) p.xx = -p.xx, p.yx = -p.yx;
  if (mirror.y) p.xy = -p.xy, p.yy = -p.yy;
  return p;
}

// theta is the direction of L's first column and k11 its length; k12 and k22 are L's second column
// turned back by theta, so R(theta) * K rebuilds L. A scale of 2 by 3 gives theta 0, k11 2, k12 0
// and k22 3; with X mirrored, theta becomes pi and k22 becomes -3.
SplitLinear Split(const BlockPlacement& p) {
  SplitLinear s;
  s.theta = std::atan2(p.yx, p.xx);
  const double c = std::cos(s.theta);
  const double n = std::sin(s.theta);
  s.k11 = std::hypot(p.xx, p.yx);
  s.k12 = c * p.xy + n * p.yy;
  s.k22 = -n * p.xy + c * p.yy;
  return s;
}

// Compared bit for bit: +0 and -0 are equal numbers but turn atan2 different ways.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// x is worked out first because it needs y before y is scaled.
void ApplyK(const SplitLinear& s, double zz, double& x, double& y, double& z) {
  x = s.k11 * x + s.k12 * y;
  y = s.k22 * y;
  z *= zz;
}

// An arc under K: centre moved, radius scaled by K's X factor (the rule for non-uniform scales),
// and reflected about the X axis when K turns the plane over.
void ApplyKToArc(const SplitLinear& s, double zz, ElementBuffer& e) {
  // The radius is scaled only by k11. When k22 is negative, each angle a becomes 360 - a and start
  // and end swap to keep the arc anticlockwise, so 30 to 90 becomes 270 to 330.
  ApplyK(s, zz, e.P[1], e.P[2], e.P[3]);
  e.P[4] *= s.k11;
  if (s.k22 < 0) {
    const double start = 360 - e.P[6];
    const double end = 360 - e.P[5];
    e.P[5] = start;
    e.P[6] = end;
    NormaliseArcAngles(e.P[5], e.P[6]);
  }
}

}  // namespace

// Exact comparisons, so any round-off in a composed placement sends StorePlaced through the split.
bool BlockPlacement::IsIdentity() const {
  return xx == 1 && xy == 0 && yx == 0 && yy == 1 && tx == 0 && ty == 0 && zz == 1 && tz == 0;
}

// The linear parts multiply as this * inner, and inner's move is taken through this placement's
// linear part before this move is added.
BlockPlacement BlockPlacement::After(const BlockPlacement& inner) const {
  BlockPlacement r;
  r.xx = xx * inner.xx + xy * inner.yx;
  r.xy = xx * inner.xy + xy * inner.yy;
  r.yx = yx * inner.xx + yy * inner.yx;
  r.yy = yx * inner.xy + yy * inner.yy;
  r.tx = xx * inner.tx + xy * inner.ty + tx;
  r.ty = yx * inner.tx + yy * inner.ty + ty;
  r.zz = zz * inner.zz;
  r.tz = zz * inner.tz + tz;
  return r;
}

// x and y are copied first because each result needs both old values.
void BlockPlacement::Apply(double& x, double& y, double& z) const {
  const double px = x;
  const double py = y;
  x = xx * px + xy * py + tx;
  y = yx * px + yy * py + ty;
  z = zz * z + tz;
}

double BlockPlacement::XScale() const { return std::hypot(xx, yx); }

// Scales default to 1. The mirror signs multiply whole rows of the rotated, scaled matrix, and the
// move is set so the base point lands on the mirrored cell point. With no rotation, scale 1, base
// (1, 1) and insertion (5, 0), tx is 4 and ty is -1, taking (1, 1) to (5, 0).
BlockPlacement PlacementOfInsert(const DxfEntity& insert, double baseX, double baseY, double baseZ, int column,
                                 int row) {
  const double sx = insert.Number(DxfNumber::ScaleX, 1);
  const double sy = insert.Number(DxfNumber::ScaleY, 1);
  const double sz = insert.Number(DxfNumber::ScaleZ, 1);
  const double radians = PBDEGTORAD(insert.Number(DxfNumber::Rotation));
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const double mx = insert.MirrorsX() ? -1 : 1;
  const double my = insert.MirrorsY() ? -1 : 1;
  const double offsetX = column * insert.Number(DxfNumber::ColumnSpacing);
  const double offsetY = row * insert.Number(DxfNumber::RowSpacing);

  BlockPlacement p;
  p.xx = mx * c * sx;
  p.xy = -mx * s * sy;
  p.yx = my * s * sx;
  p.yy = my * c * sy;
  const double cellX = insert.Number(DxfNumber::X) + c * offsetX - s * offsetY;
  const double cellY = insert.Number(DxfNumber::Y) + s * offsetX + c * offsetY;
  p.tx = mx * cellX - (p.xx * baseX + p.xy * baseY);
  p.ty = my * cellY - (p.yx * baseX + p.yy * baseY);
  p.zz = sz;
  p.tz = insert.Number(DxfNumber::Z) - sz * baseZ;
  return p;
}

// Only the linear part and the mirror are compared, since the split does not depend on the move.
const SplitLinear& PlacementSplits::Of(const BlockPlacement& placement, ExtrusionMirror mirror) {
  if (known_ && SameBits(placement.xx, xx_) && SameBits(placement.xy, xy_) && SameBits(placement.yx, yx_) &&
      SameBits(placement.yy, yy_) && mirror.x == mirror_.x && mirror.y == mirror_.y)
    return split_;
  split_ = Split(WithMirror(placement, mirror));
  known_ = true;
  xx_ = placement.xx, xy_ = placement.xy, yx_ = placement.yx, yy_ = placement.yy;
  mirror_ = mirror;
  return split_;
}

// An identity placement stores the element as it is, with its own mirror. Otherwise K is applied
// to ws.CurrentElement in place, with the mirror already folded into the split, and
// StoreImportedElement adds theta and the move with no mirror. A line has both end points taken
// through K; other non-arc types only P1 to P3.
bool StorePlaced(Workspace& ws, const BlockPlacement& placement, ExtrusionMirror mirror, PlacementSplits& splits) {
  if (placement.IsIdentity()) return StoreImportedElement(ws, {}, mirror);
  const SplitLinear& split = splits.Of(placement, mirror);
  ElementBuffer& e = ws.CurrentElement;
  if (e.type == element_type::kArc) {
    ApplyKToArc(split, placement.zz, e);
  } else {
    ApplyK(split, placement.zz, e.P[1], e.P[2], e.P[3]);
    if (e.type == element_type::kLine) ApplyK(split, placement.zz, e.P[4], e.P[5], e.P[6]);
  }
  InsertionTransform insertion;
  insertion.x = placement.tx;
  insertion.y = placement.ty;
  insertion.z = placement.tz;
  insertion.rotationDegrees = PBRADTODEG(split.theta);
  return StoreImportedElement(ws, insertion, {});
}

// The mirror goes first, in block coordinates, as WithMirror does for elements.
void PlacePoint(const BlockPlacement& placement, ExtrusionMirror mirror, double& x, double& y, double& z) {
  if (mirror.x) x = -x;
  if (mirror.y) y = -y;
  placement.Apply(x, y, z);
}

}  // namespace nvx
