// Dimension > Calculate Area: the boundary length of the chained and grouped lines and arcs, and
// the area the chains enclose, worked out exactly from their lines and arcs (holes taken away).
#include <cmath>
#include <utility>
#include <span>
#include <string>

#include "chains/ChainBuilder.h"
#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "geometry/ArcAngles.h"
#include "hatch/AreaMeasure.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandTable.h"

namespace nvx {

namespace {

constexpr int kBoundaryLengthText = 171;  // "Boundary Length:"
constexpr int kChainOpenText = 1054;      // "Chain ["
constexpr int kNotClosedText = 1191;      // "] not closed"
constexpr int kInformationText = 1198;    // "Information"
constexpr char kAreaLabel[] = "Area:";    // the area is exact, not approximate

// Lines and arcs that belong to a chain or a group; hatch lines are neither.
double BoundaryLength(const Workspace& ws) {
  double length = 0;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& r = ws.store[slot];
    if (r.tag == 0) continue;
    const int type = DecodeType(r.code);
    if (type == element_type::kLine) {
      length += std::hypot(r.P[4] - r.P[1], r.P[5] - r.P[2], r.P[6] - r.P[3]);
    } else if (type == element_type::kArc) {
      double start = r.P[5], end = r.P[6];
      if (r.P[4] < 0) std::swap(start, end);
      NormaliseArcAngles(start, end);
      length += std::fabs(r.P[4]) * PBDEGTORAD(end - start);
    }
  }
  return length;
}

std::string Figure(double value) { return FormatDecimals(PBROUND(value, 4), 1, 4); }

void CalculateAreaStart(CommandEngine& e) {
  Workspace& ws = e.ws();
  EndChain(ws);
  const double length = BoundaryLength(ws);
  if (length == 0) return;
  if (ws.hooks.busyPointer) ws.hooks.busyPointer();
  const ChainAreaMeasure measure = MeasureChainFiles(ws);
  if (ws.hooks.normalPointer) ws.hooks.normalPointer();
  const std::string boundary = ws.Text(kBoundaryLengthText) + Figure(length);
  if (measure.firstOpen != 0 || measure.stopped) {
    if (measure.firstOpen != 0) {
      e.Beep();
      ws.platform.SetStatusText(ws.Text(kChainOpenText) + std::to_string(measure.firstOpen) + ws.Text(kNotClosedText));
    }
    ws.platform.Tell(ws.Text(kInformationText), boundary, Icon::Information);
    return;
  }
  ws.platform.SetStatusText(std::string(" ") + kAreaLabel + Figure(measure.area) + "  -  " + boundary);
}

const CommandRow kAreaCommands[] = {
    // Runs to its end at once: no command code, no steps.
    {0, "mnuDCalculateArea", 0, CalculateAreaStart, nullptr, nullptr},
};

}  // namespace

std::span<const CommandRow> AreaCommands() { return kAreaCommands; }

}  // namespace nvx
