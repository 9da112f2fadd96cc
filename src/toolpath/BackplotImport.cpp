#include "toolpath/BackplotImport.h"

#include "core/ConsoleColours.h"
#include "core/Workspace.h"
#include "geometry/ElementCreators.h"
#include "toolpath/BackplotRun.h"
#include "toolpath/ToolpathArc.h"

namespace nvx {

namespace {

constexpr int kRapidColour = 20;
constexpr int kLastImportNozzle = 15;

// The creators take the current layer and colour; an import puts its own in place meanwhile.
class ImportLayerAndColour {
 public:
  ImportLayerAndColour(Workspace& ws, const ImportPlace& place)
      : layers_(ws.layers), layer_(ws.layers.CurrentLayer), colour_(ws.layers.CurrentColour) {
    layers_.CurrentLayer = place.layer;
    layers_.CurrentColour = place.colour;
  }
  ~ImportLayerAndColour() {
    layers_.CurrentLayer = layer_;
    layers_.CurrentColour = colour_;
  }
  ImportLayerAndColour(const ImportLayerAndColour&) = delete;
  ImportLayerAndColour& operator=(const ImportLayerAndColour&) = delete;

 private:
  LayerTable& layers_;
  int layer_, colour_;
};

}  // namespace

bool ImportToolpath(Workspace& ws, const std::string& path) { return BackplotToolpath(ws, path, BackplotKind::Import); }

int ImportColour(const Workspace& ws, int nozzle) {
  if (nozzle < 1 || nozzle > kLastImportNozzle) return ws.layers.CurrentColour;
  // The oldest files' table lists today's colours 0..15 in order, so entry k is colour k.
  const int colour = 16 - nozzle;
  return kConsoleColours[static_cast<std::size_t>(colour)] == ws.user.colours[ScreenColours::kPaper] ? nozzle + 1 : colour;
}

void ImportRapid(Workspace& ws, const ImportPlace& place, Point3 from, Point3 to, double clearance) {
  if (ws.options.MakeRapidsLine < 1) {
    const ImportLayerAndColour scope(ws, place);
    AddPoint(ws, to.x, to.y, to.z - clearance);
    return;
  }
  if (from.x == to.x && from.y == to.y && from.z == to.z) return;
  const ImportLayerAndColour scope(ws, {place.layer, kRapidColour});
  AddLine(ws, from.x, from.y, from.z, to.x, to.y, to.z);
}

void ImportLine(Workspace& ws, const ImportPlace& place, Point3 from, Point3 to) {
  // A move that stays where it is makes no line (the store would refuse it with a message).
  if (from.x == to.x && from.y == to.y && from.z == to.z) return;
  const ImportLayerAndColour scope(ws, place);
  AddLine(ws, from.x, from.y, from.z, to.x, to.y, to.z);
}

void ImportArc(Workspace& ws, const ImportPlace& place, const ToolpathArc& arc) {
  const ImportLayerAndColour scope(ws, place);
  AddArc(ws, arc.centre.x, arc.centre.y, arc.z, arc.radius, arc.ElementFrom(), arc.ElementTo());
}

void InstallToolpathImport(Workspace& ws) {
  ws.hooks.importToolpath = [&ws](const std::string& path) { return ImportToolpath(ws, path); };
}

}  // namespace nvx
