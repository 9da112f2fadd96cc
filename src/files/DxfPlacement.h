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

// Stores ws.CurrentElement (a point, line or arc in block coordinates, with its own extrusion
// mirror) at `placement` through StoreImportedElement: true when it was stored.
bool StorePlaced(Workspace& ws, const BlockPlacement& placement, ExtrusionMirror mirror);

// A text position in block coordinates taken to the world.
void PlacePoint(const BlockPlacement& placement, ExtrusionMirror mirror, double& x, double& y, double& z);

}  // namespace nvx
