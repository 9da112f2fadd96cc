// Element counters kept by every creator, importer, delete and undelete; menus enable on them.
#pragma once

namespace nvx {

struct ElementCounts {
  int EndPointCount = 0;    // +1 for a point, +2 for a line, hand-rough line or arc
  int PointCount = 0;
  int LineCount = 0;        // lines and hand-rough lines
  int ArcCount = 0;         // arcs and circles
  int HatchCount = 0;
  int AnnotationCount = 0;  // dimensions and texts
};

// Adds (`delta` +1) or removes (-1) one element of `type` to the counters.
inline void CountElement(ElementCounts& counts, int type, int delta) {
  switch (type) {
    case 0: counts.PointCount += delta; counts.EndPointCount += delta; break;
    case 1:
    case 3: counts.LineCount += delta; counts.EndPointCount += 2 * delta; break;
    case 2: counts.ArcCount += delta; counts.EndPointCount += 2 * delta; break;
    case 5:
    case 6:
    case 8: counts.AnnotationCount += delta; break;
    case 7: counts.HatchCount += delta; break;
    default: break;
  }
}

}  // namespace nvx
