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

}  // namespace nvx
