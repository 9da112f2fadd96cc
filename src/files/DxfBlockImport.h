// One read of the block-aware DXF reader: entities, block definitions and inserts, polylines.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/DxfBlockFiles.h"
#include "files/DxfElements.h"
#include "files/DxfEntities.h"
#include "files/DxfLayers.h"
#include "files/DxfPlacement.h"
#include "files/DxfPolylines.h"
#include "files/DxfReadSteps.h"
#include "files/DxfStyles.h"
#include "files/DxfTags.h"
#include "files/EntityStore.h"

namespace nvx {

struct Workspace;

// Choices of this reader that go beyond the plain reader's rules, made on purpose:
// - LWPOLYLINE is taken over like POLYLINE (vertices, bulges, closed flag; widths dropped, the
//   elevation as Z), closed polylines get their closing segment, and only 3D and polyface meshes
//   count as unsupported polylines.
// - Nested inserts, once the user allows complex block structures, compose their insertion
//   point, scale and rotation with those of the inserts around them, to any depth up to
//   kMaxDepth; a block inserting itself, directly or through others, is reported as too complex.
// - A block lands where the DXF transform puts it: insertion + R(rotation) * S(scale) * (p - base),
//   the INSERT's own extrusion mirroring the result. A negative scale turns arcs over too; a
//   non-uniform scale gives arcs the X scale's magnitude as the radius factor.
// - An INSERT with columns and rows (MINSERT) places one copy per cell along the block's axes.
// - An entity with a number that is not finite (1e400, "nan") or not a number is skipped.
class DxfBlockImport {
 public:
  // Nested inserts are followed this deep at most; a deeper structure is reported as too complex.
  static constexpr int kMaxDepth = 16;
  // Block placements per read at most (inserts, nested ones and MINSERT cells together): a
  // structure that multiplies beyond this is reported as too complex instead of running on.
  static constexpr long kMaxPlacements = 100000;

  // Deletes the block files left in `blockFolder`. `styles` tells how the drawing's layers and
  // linetypes show; it outlives the import.
  DxfBlockImport(Workspace& ws, std::filesystem::path blockFolder, const DxfStyles& styles);

  // Reads the main file's tags.
  DxfReadEnd Run(DxfTagReader& tags, DxfProgress& progress);
  // The warning about what could not be taken over, when there is something to say.
  void ReportUnsupported();
  void DeleteBlockFiles() { blocks_.DeleteAll(); }
  // Hides the layers that took only entities of layers the drawing had off or frozen.
  void HideLayers() const;

 private:
  struct OpenPolyline {
    PolylineTracer tracer{PolylineTracer::Options{}};
    int layer = 0;
    int colour = 0;
    double style = 0;  // the line style its segments are drawn in
    ExtrusionMirror mirror;
    bool closed = false;
    bool unsupported = false;  // a mesh: its vertices are passed over
    bool threeD = false;       // vertices carry their own Z; else the polyline's elevation counts
    double elevation = 0;
  };

  // One pass over the main file, or one placement of a block.
  struct Reading {
    BlockPlacement placement;
    int depth = 0;  // 0 in the main file
    std::optional<OpenPolyline> polyline;
    // Inside a block: what its entities on layer "0" and of linetype BYBLOCK take from the INSERT.
    std::string insertLayer = "0";
    std::string insertLinetype;
  };

  using Handler = void (DxfBlockImport::*)(const DxfEntity&, Reading&);
  struct KindHandler {
    DxfKind kind;
    Handler handle;
  };
  static const KindHandler kHandlers[];

  // One placement of a block: its entities taken in turn.
  void Place(const BlockDefinition& block, Reading& reading);
  void CopyBlock(DxfTagReader& tags);
  void Take(const DxfEntity& entity, Reading& reading);

  void TakeLayer(const DxfEntity& entity, const Reading& reading);
  int ColourOf(const DxfEntity& entity) const;
  // The DXF layer an entity is on: a block's entities on layer "0" are on the INSERT's.
  std::string LayerNameOf(const DxfEntity& entity, const Reading& reading) const;
  double StyleOf(const DxfEntity& entity, const Reading& reading) const;
  void Store(const DxfElement& element, int layer, int colour, double style, ExtrusionMirror mirror,
             const Reading& reading);
  void Store(const DxfEntity& entity, const DxfElement& element, const Reading& reading);
  void StoreSegment(const std::optional<PolylineSegment>& segment, int layer, int colour, double style,
                    ExtrusionMirror mirror, const Reading& reading);

  void Point(const DxfEntity& e, Reading& r);
  void Line(const DxfEntity& e, Reading& r);
  void Arc(const DxfEntity& e, Reading& r);
  void Circle(const DxfEntity& e, Reading& r);
  void Text(const DxfEntity& e, Reading& r);
  void Insert(const DxfEntity& e, Reading& r);
  void Spline(const DxfEntity& e, Reading& r);
  void Solid(const DxfEntity& e, Reading& r);
  void Polyline(const DxfEntity& e, Reading& r);
  void Vertex(const DxfEntity& e, Reading& r);
  void LwPolyline(const DxfEntity& e, Reading& r);
  void FinishPolyline(Reading& r);

  bool NestedInsertsAllowed();
  void InsertCells(const DxfEntity& insert, const BlockDefinition& block, Reading& r);

  Workspace& ws_;
  const DxfStyles& styles_;
  DxfHiddenLayers hidden_;
  BlockFiles blocks_;
  NamedLayers layers_;
  PlacementSplits splits_;
  DxfEntity entity_;  // the main file's entity being taken, refilled for each
  int layer_ = 0;
  std::vector<std::string> activeBlocks_;  // file names of the blocks being placed, outermost first
  long placements_ = 0;
  bool aborted_ = false;

  enum class NestedAnswer { NotAsked, Yes, No };
  NestedAnswer nested_ = NestedAnswer::NotAsked;
  bool tooComplex_ = false;
  int unsupportedPolylines_ = 0;
  int solids_ = 0;
  int splines_ = 0;
  bool bulgeErrorShown_ = false;
};

}  // namespace nvx
