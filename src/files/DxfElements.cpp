// DXF entities turned into store elements.
#include "files/DxfElements.h"

#include <cmath>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/DxfEntities.h"
#include "files/DxfPolylines.h"
#include "geometry/ArcAngles.h"

namespace nvx {

namespace {

using N = DxfNumber;

DxfElement Centred(const DxfEntity& e, double start, double end) {
  DxfElement element;
  element.type = element_type::kArc;
  // P holds 0, the centre's X, Y and Z, the radius, then the start and end angles; a negative
  // radius such as -2.5 is stored as 2.5.
  element.P = {0, e.Number(N::X), e.Number(N::Y), e.Number(N::Z), std::fabs(e.Number(N::Radius)), start, end};
  return element;
}

}  // namespace

DxfElement PointElement(const DxfEntity& point) {
  // Unused slots stay 0: only P[1..3] carry the point.
  return {element_type::kPoint, {0, point.Number(N::X), point.Number(N::Y), point.Number(N::Z), 0, 0, 0}};
}

DxfElement PointElement(const DxfVertex& point) {
  return {element_type::kPoint, {0, point.x, point.y, point.z, 0, 0, 0}};
}

DxfElement LineElement(const DxfEntity& line) {
  // A coordinate the entity did not give reads as 0, so a LINE without group 31 lies at Z 0.
  return {element_type::kLine,
          {0, line.Number(N::X), line.Number(N::Y), line.Number(N::Z), line.Number(N::X2), line.Number(N::Y2),
           line.Number(N::Z2)}};
}

DxfElement ArcElement(const DxfEntity& arc) {
  DxfElement element = Centred(arc, arc.Number(N::StartAngle), arc.Number(N::EndAngle));
  NormaliseArcAngles(element.P[5], element.P[6]);
  return element;
}

// The fixed 0 to 360 is not passed through NormaliseArcAngles, unlike an ARC's angles.
DxfElement CircleElement(const DxfEntity& circle) { return Centred(circle, 0, 360); }

DxfElement SegmentElement(const PolylineSegment& segment) {
  return {segment.isArc ? element_type::kArc : element_type::kLine, segment.P};
}

// Field by field, as a fresh buffer would have them: no buffer is built and moved per element.
void LoadImported(Workspace& ws, const DxfElement& element, int layer, int colour, double lineStyle) {
  // Every call overwrites the one shared buffer, so each element must be stored before the next is
  // loaded.
  ElementBuffer& e = ws.CurrentElement;
  e.type = element.type;
  e.layer = layer;
  e.tag = 0;
  e.colour = colour;
  e.P = element.P;
  e.extraValue = lineStyle;
  // Cleared so that a text read earlier does not stay on a point, line or arc.
  e.text.clear();
  e.taperValue = 0;
}

}  // namespace nvx
