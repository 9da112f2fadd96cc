// DXF entity kinds, the group codes each one takes, and an entity collected from its tags.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/DxfTags.h"

namespace nvx {

enum class DxfKind {
  Point,
  Line,         // LINE and 3DLINE
  Arc,
  Circle,
  Text,
  Insert,       // INSERT, also with rows and columns
  Polyline,     // POLYLINE: its VERTEX entities follow until SEQEND
  Vertex,
  SequenceEnd,  // SEQEND
  LwPolyline,   // LWPOLYLINE: vertices inside the entity
  Spline,
  Solid3D,      // 3DSOLID
  BasePoint,    // the first entry of a block file: the block's base point
  Block,        // BLOCK: a block definition starts
  BlockEnd,     // ENDBLK
  SectionEnd,   // ENDSEC
  EndOfFile,    // EOF
  Other,        // anything else: skipped
};

// The kind that a group 0 value names.
DxfKind KindOfEntity(std::string_view name);

// Numeric values an entity can carry. Which group code fills which value depends on the kind.
enum class DxfNumber {
  X, Y, Z,            // first point: start, centre, insertion point, base point
  X2, Y2, Z2,         // end point of a line
  Radius,
  StartAngle,
  EndAngle,
  Height,             // text height
  ScaleX, ScaleY, ScaleZ,
  Rotation,           // degrees
  Flags,              // group 70 of polylines, vertices and blocks
  Columns, Rows,      // group 70 and 71 of an INSERT
  ColumnSpacing, RowSpacing,
  Bulge,
  Elevation,          // group 38 of a LWPOLYLINE
  ExtrusionY, ExtrusionZ,
  Colour,
  Count,
};

// A point of a vertex list (LWPOLYLINE vertices, SPLINE points).
struct DxfVertex {
  double x = 0, y = 0, z = 0;
  double bulge = 0;
};

struct DxfEntity {
  DxfKind kind = DxfKind::Other;
  std::array<double, static_cast<std::size_t>(DxfNumber::Count)> numbers{};
  std::array<bool, static_cast<std::size_t>(DxfNumber::Count)> given{};
  std::string layer;
  bool hasLayer = false;
  std::string linetype;  // group 6; empty for none, which draws as the layer does
  std::string text;  // group 1
  std::string name;  // group 2
  std::vector<DxfVertex> vertices;
  bool numbersValid = true;  // false when a number was not finite or not a number at all

  bool Has(DxfNumber n) const { return given[static_cast<std::size_t>(n)]; }
  double Number(DxfNumber n, double fallback = 0) const {
    return Has(n) ? numbers[static_cast<std::size_t>(n)] : fallback;
  }
  // A whole number, clamped to `limit` in magnitude so that wild values stay harmless.
  int Integer(DxfNumber n, int fallback, int limit = 1 << 30) const;
  // Group 62 modulo 16 (of its magnitude: a negative colour marks a layer switched off).
  int ColourIndex() const;
  // The mirror rule of the extrusion direction: a Z component of -1 mirrors X, a Y
  // component of -1 mirrors Y.
  bool MirrorsX() const;
  bool MirrorsY() const;
};

// Collects the entity whose group 0 tag `tags` stands on: every tag up to the next group 0,
// each taken by the table of its kind. `tags` then stands on that next group 0, or at the end.
DxfEntity CollectEntity(DxfTagReader& tags);
// The same into `entity`, which starts afresh but keeps the room its texts and vertices had: a
// reader that takes one entity after another then allocates nothing per entity. `kind` is what
// KindOfEntity gives for the group 0 value, which the reader has looked at already.
void CollectEntity(DxfTagReader& tags, DxfKind kind, DxfEntity& entity);

// Moves `tags` past the entity it stands on, to the next group 0 or the end.
void SkipEntity(DxfTagReader& tags);

}  // namespace nvx
