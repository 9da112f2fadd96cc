// Arcs of chains and groups turned into lines within the chordal deviation.
#include "transform/ArcsToLines.h"

#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/ElementTransform.h"

namespace nvx {

long long ArcsToLinesCount(const Workspace& ws, int slot) {
  const ElementRecord& arc = ws.store[slot];
  return ArcLineCount(arc.P[4], arc.P[6] - arc.P[5], ws.options.ChordalDeviation);
}

std::vector<int> ArcsToLines(Workspace& ws, int slot) {
  std::vector<int> made;
  LoadElem(ws, slot);
  const ElementBuffer arc = ws.CurrentElement;
  if (arc.type != element_type::kArc) return made;
  const long long count = ArcsToLinesCount(ws, slot);
  const std::vector<ChordPoint> points = ArcChordPoints(arc.P[1], arc.P[2], arc.P[4], arc.P[5], arc.P[6], count);
  const double z = arc.P[3];
  // A full circle small enough for one line would give a line of zero length: the store drops
  // it, and nobody needs to be told.
  const ZeroLengthReport report = ws.zeroLengthReport;
  ws.zeroLengthReport = ZeroLengthReport::Quiet;
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    ElementBuffer& line = ws.CurrentElement;
    line = ElementBuffer{};
    line.type = element_type::kLine;
    line.layer = arc.layer;
    line.colour = arc.colour;
    line.tag = arc.tag;
    line.extraValue = arc.extraValue;
    line.P = {0, points[k].x, points[k].y, z, points[k + 1].x, points[k + 1].y, z};
    NewSlot(ws);
    const int index = ws.store.ElementCount;
    SaveElem(ws, index);
    if (ws.store.ElementCount != index) continue;
    CountElement(ws.counts, element_type::kLine, +1);
    made.push_back(index);
  }
  ws.zeroLengthReport = report;
  ws.CurrentElement = arc;
  ws.CurrentElement.type = DeletedType(element_type::kArc);
  SaveElem(ws, slot);
  CountElement(ws.counts, element_type::kArc, -1);
  ws.menus.SetAvailable("mnuCUnDelete", true);
  return made;
}

}  // namespace nvx
