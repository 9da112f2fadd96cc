// The storing step shared by the drawing importers: flattening, block insertion, mirroring.
#pragma once

namespace nvx {

struct Workspace;

// Where a block's entities land: world = insertion + R(rotation) * (point - base). Entities
// outside a block insertion use the identity (all zero). Scaling happens before storing.
struct InsertionTransform {
  double x = 0, y = 0, z = 0;              // insertion point
  double rotationDegrees = 0;
  double baseX = 0, baseY = 0, baseZ = 0;  // block base point, also the pivot of the rotation
};

// Mirroring from an entity's extrusion direction: X when its Z component is -1, Y when its
// Y component is -1.
struct ExtrusionMirror {
  bool x = false;
  bool y = false;
};

// Stores ws.CurrentElement (a point, line or arc as read from a file) through the import
// rules: "FlatDXF" flattening, the insertion transform, the mirror, then NewSlot and SaveElem.
// Counts and draws what was stored; true when it was stored.
bool StoreImportedElement(Workspace& ws, const InsertionTransform& insertion = {}, ExtrusionMirror mirror = {});

}  // namespace nvx
