// The store elements that DXF entities and polyline segments become.
#pragma once

#include <array>

namespace nvx {

struct Workspace;
struct DxfEntity;
struct DxfVertex;
struct PolylineSegment;

struct DxfElement {
  int type = 0;
  std::array<double, 7> P{};
};

DxfElement PointElement(const DxfEntity& point);
DxfElement PointElement(const DxfVertex& point);
DxfElement LineElement(const DxfEntity& line);
// Radius made positive, angles normalised.
DxfElement ArcElement(const DxfEntity& arc);
// An arc from 0 to 360 degrees.
DxfElement CircleElement(const DxfEntity& circle);
DxfElement SegmentElement(const PolylineSegment& segment);

// ws.CurrentElement made ready for storing `element` on `layer` in `colour`.
void LoadImported(Workspace& ws, const DxfElement& element, int layer, int colour, double lineStyle = 0);

}  // namespace nvx
