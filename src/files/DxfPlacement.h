// Where the entities of an inserted DXF block land, and storing an element there.
#pragma once

#include "files/EntityStore.h"

namespace nvx {

struct Workspace;
struct DxfEntity;

// An affine map of the plane, with Z scaled and moved on its own:
//   world x = xx*x + xy*y + tx,  world y = yx*x + yy*y + ty,  world z = zz*z + tz.
// Nested inserts compose their maps, so a block inside a block lands where the DXF transform
// puts it at any depth.
struct BlockPlacement {
  double xx = 1, xy = 0, yx = 0, yy = 1;
  double tx = 0, ty = 0;
  double zz = 1, tz = 0;

  bool IsIdentity() const;
  // This placement applied to what `inner` has placed.
  BlockPlacement After(const BlockPlacement& inner) const;
  void Apply(double& x, double& y, double& z) const;
  // The length a unit step along X becomes: the factor for radii and text heights.
  double XScale() const;
};

// The placement of one cell of an INSERT (column and row 0 for a plain one): the DXF transform
// world = insertion + R(rotation) * (cell offset + S(scale) * (p - base)), then mirrored by the
// INSERT's own extrusion. Cell offsets are column and row spacing along the block's rotated axes.
BlockPlacement PlacementOfInsert(const DxfEntity& insert, double baseX, double baseY, double baseZ, int column,
                                 int row);

// The placement's linear part L (after an entity's mirror) split as L = R(theta) * K, with K upper
// triangular and K's first entry |L * (1, 0)| >= 0. StoreImportedElement applies R(theta) and the
// move; K is applied first, the generalisation of scaling a block's coordinates before storing.
struct SplitLinear {
  double theta = 0;  // radians
  double k11 = 1, k12 = 0, k22 = 1;
};

// The split of the last placement and mirror asked for: a block's entities share both, so it is
// worked out once per placement instead of once per element.
class PlacementSplits {
 public:
  const SplitLinear& Of(const BlockPlacement& placement, ExtrusionMirror mirror);

 private:
  bool known_ = false;
  double xx_ = 0, xy_ = 0, yx_ = 0, yy_ = 0;
  ExtrusionMirror mirror_;
  SplitLinear split_;
};

// Stores ws.CurrentElement (a point, line or arc in block coordinates, with its own extrusion
// mirror) at `placement` through StoreImportedElement: true when it was stored.
bool StorePlaced(Workspace& ws, const BlockPlacement& placement, ExtrusionMirror mirror, PlacementSplits& splits);

// A text position in block coordinates taken to the world.
void PlacePoint(const BlockPlacement& placement, ExtrusionMirror mirror, double& x, double& y, double& z);

}  // namespace nvx
