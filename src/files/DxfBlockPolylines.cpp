// The block-aware reader's polylines: POLYLINE with its VERTEX entities, and LWPOLYLINE.
#include "files/DxfBlockImport.h"

#include <optional>
#include <utility>

#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr int kGeometryPointsMakeALine = 4;  // "Points make a Line"

// Polyline flags (group 70).
constexpr int kClosedFlag = 1;
constexpr int kThreeDFlag = 8;
// 3D meshes and polyface meshes hold surfaces, not outlines: the forms this reader cannot take.
constexpr int kMeshFlags = 16 | 64;
// A vertex that only steers a spline-fit polyline's curve and does not lie on it.
constexpr int kFrameVertexFlag = 16;

ExtrusionMirror MirrorOf(const DxfEntity& e) { return {e.MirrorsX(), e.MirrorsY()}; }

}  // namespace

void DxfBlockImport::StoreSegment(const std::optional<PolylineSegment>& segment, int layer, int colour, double style,
                                  ExtrusionMirror mirror, const Reading& reading) {
  if (!segment) return;
  if (segment->pointsMakeALine && !bulgeErrorShown_) {
    // Reported once per read; the segment is kept as its chord.
    bulgeErrorShown_ = true;
    ReportGeometryError(ws_, kGeometryPointsMakeALine);
  }
  Store(SegmentElement(*segment), layer, colour, style, mirror, reading);
}

// Closed polylines (flag 1) get their closing segment, with the last vertex's bulge.
void DxfBlockImport::Polyline(const DxfEntity& e, Reading& r) {
  TakeLayer(e, r);
  const int flags = e.Integer(DxfNumber::Flags, 0);
  OpenPolyline polyline;
  polyline.layer = layer_;
  polyline.colour = ColourOf(e);
  polyline.style = StyleOf(e, r);
  polyline.mirror = MirrorOf(e);
  polyline.closed = (flags & kClosedFlag) != 0;
  polyline.unsupported = (flags & kMeshFlags) != 0;
  polyline.threeD = (flags & kThreeDFlag) != 0;
  polyline.elevation = e.Number(DxfNumber::Z);
  if (polyline.unsupported) ++unsupportedPolylines_;
  r.polyline = std::move(polyline);
}

void DxfBlockImport::Vertex(const DxfEntity& e, Reading& r) {
  if (!r.polyline || r.polyline->unsupported) return;
  if (e.Integer(DxfNumber::Flags, 0) & kFrameVertexFlag) return;
  OpenPolyline& p = *r.polyline;
  const double z = p.threeD ? e.Number(DxfNumber::Z) : p.elevation;
  const DxfVertex vertex{e.Number(DxfNumber::X), e.Number(DxfNumber::Y), z, e.Number(DxfNumber::Bulge)};
  StoreSegment(p.tracer.Add(vertex), p.layer, p.colour, p.style, p.mirror, r);
}

void DxfBlockImport::FinishPolyline(Reading& r) {
  if (!r.polyline) return;
  OpenPolyline p = std::move(*r.polyline);
  r.polyline.reset();
  if (p.closed && !p.unsupported) StoreSegment(p.tracer.Close(), p.layer, p.colour, p.style, p.mirror, r);
}

// LWPOLYLINE is taken over like POLYLINE: vertices 10/20, bulges 42, closed by flag 1, its
// elevation (38) as Z; widths are not kept.
void DxfBlockImport::LwPolyline(const DxfEntity& e, Reading& r) {
  TakeLayer(e, r);
  const int colour = ColourOf(e);
  const double style = StyleOf(e, r);
  const ExtrusionMirror mirror = MirrorOf(e);
  const double elevation = e.Number(DxfNumber::Elevation);
  PolylineTracer tracer(PolylineTracer::Options{});
  for (DxfVertex vertex : e.vertices) {
    if (aborted_ || ws_.AbortFlag == -1) return;
    vertex.z = elevation;
    StoreSegment(tracer.Add(vertex), layer_, colour, style, mirror, r);
  }
  if (e.Integer(DxfNumber::Flags, 0) & kClosedFlag) StoreSegment(tracer.Close(), layer_, colour, style, mirror, r);
}

}  // namespace nvx
