#include "display/ViewExtents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/ElementStore.h"
#include "core/Layers.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/AnnotationMeasure.h"
#include "display/SurfaceSet.h"
#include "display/ViewTransform.h"
#include "display/ZoomLimits.h"

namespace nvx {

namespace {

// Arc steps for the extents: the quadrant points suffice in the XY view; a tilted circle
// projects to an ellipse whose extremes lie anywhere, so other views sample every 15°.
constexpr double kPlanStep = 90;
constexpr double kTiltedStep = 15;
// An arc ending beyond this runs through a second turn of the step angles.
constexpr double kSecondTurnEnd = 360.01;
// A dimension's P6 holding this marker places its label at a distance P5 from (P1, P2).
constexpr double kLabelAtDistance = 98765.56789;
// Dimension colour fields of this or more are leaders; they reuse the last allowance.
constexpr int kLeaderColour = 1000;

struct Scan {
  Workspace& ws;
  const SurfaceSet& surfaces;
  double xAngle, yAngle;
  double viewport0Scale;
  ViewExtents extents;
  double dimAllowance = 0;

  void Add(double x, double y, double z) {
    const ViewPoint p = Project(x, y, z, xAngle, yAngle);
    if (IncludePoint(extents, p.u, p.v)) extents.textSensitive = false;
  }
  bool PlanView() const { return xAngle == 0 && yAngle == 0; }
};

using Scanner = void (*)(Scan&, const ElementRecord&);

void ScanPoint(Scan& s, const ElementRecord& e) { s.Add(e.P[1], e.P[2], e.P[3]); }

void ScanLine(Scan& s, const ElementRecord& e) {
  s.Add(e.P[1], e.P[2], e.P[3]);
  s.Add(e.P[4], e.P[5], e.P[6]);
}

void ScanArc(Scan& s, const ElementRecord& e) {
  const double step = ArcExtentStep(s.xAngle, s.yAngle);
  for (const DrawingPoint& p : ArcExtentPoints(e.P[1], e.P[2], e.P[3], e.P[4], e.P[5], e.P[6], step)) s.Add(p.x, p.y, p.z);
}

// Both ends at the height P3, each widened by the half width in the view plane.
void ScanHandLine(Scan& s, const ElementRecord& e) {
  const double half = std::fabs(e.P[6]);
  for (const std::array<double, 2> end : {std::array{e.P[1], e.P[2]}, std::array{e.P[4], e.P[5]}}) {
    const ViewPoint p = Project(end[0], end[1], e.P[3], s.xAngle, s.yAngle);
    for (const std::array<double, 2> d : {std::array{half, 0.0}, std::array{-half, 0.0}, std::array{0.0, half},
                                          std::array{0.0, -half}})
      if (IncludePoint(s.extents, p.u + d[0], p.v + d[1])) s.extents.textSensitive = false;
  }
}

// Dimension labels only exist in the XY view; the label text needs room beside its position.
void ScanDimension(Scan& s, const ElementRecord& e) {
  if (!s.PlanView()) return;
  double x = e.P[5], y = e.P[6];
  if (e.P[6] == kLabelAtDistance) {
    const double m = PBDEGTORAD((e.P[3] + e.P[4]) / 2);
    x = e.P[1] + std::fabs(e.P[5]) * std::cos(m);
    y = e.P[2] + std::fabs(e.P[5]) * std::sin(m);
  }
  if (e.colour < kLeaderColour) {
    const bool alongX = e.P[5] >= std::fmin(e.P[1], e.P[3]) && e.P[5] <= std::fmax(e.P[1], e.P[3]);
    const double value = alongX ? std::fabs(e.P[3] - e.P[1]) : std::fabs(e.P[4] - e.P[2]);
    const TextSize size = MeasureDimensionLabel(s.ws, s.surfaces, value);
    s.dimAllowance = std::round(std::fmax(size.width, size.height) / s.viewport0Scale);
  }
  const double b = s.dimAllowance;
  ViewExtents& ext = s.extents;
  if (x > ext.xmax) {
    ext.xmax = x + b;
    ext.textSensitive = false;
  }
  if (x < ext.xmin) ext.xmin = x - b / 2;
  if (y > ext.ymax) ext.ymax = y + b / 2;
  if (y < ext.ymin) ext.ymin = y - b / 2;
}

// The anchor and the far corner of the text as the annotation font sizes it at this scale.
void ScanText(Scan& s, const ElementRecord& e) {
  const TextSize size = MeasureText(s.ws, s.surfaces, e.text, e.P[3]);
  s.Add(e.P[1], e.P[2], e.P[3]);
  s.Add(e.P[1] + size.width / s.viewport0Scale, e.P[2] + size.height / s.viewport0Scale, 0);
  s.extents.textSensitive = true;
}

// By element type 0..8; types without an entry (wide arcs, hatch lines) never count.
constexpr std::array<Scanner, 9> kScanners = {ScanPoint,     ScanLine,      ScanArc,  ScanHandLine, nullptr,
                                              ScanDimension, ScanDimension, nullptr,  ScanText};

Scanner ScannerOf(int type) {
  if (type < 0 || type >= static_cast<int>(kScanners.size())) return nullptr;
  return kScanners[static_cast<std::size_t>(type)];
}

bool LayerShown(const Workspace& ws, int layer) {
  if (layer < 0 || layer >= static_cast<int>(ws.layers.LayerVisible.size())) return false;
  return ws.layers.LayerVisible[static_cast<std::size_t>(layer)];
}

void ScanBackplot(Scan& s) {
  const ViewSet& views = s.ws.views;
  const ViewPoint high = Project(views.backplotMax.x, views.backplotMax.y, views.backplotMax.z, s.xAngle, s.yAngle);
  const ViewPoint low = Project(views.backplotMin.x, views.backplotMin.y, views.backplotMin.z, s.xAngle, s.yAngle);
  s.extents.xmax = std::fmax(s.extents.xmax, high.u);
  s.extents.ymax = std::fmax(s.extents.ymax, high.v);
  s.extents.xmin = std::fmin(s.extents.xmin, low.u);
  s.extents.ymin = std::fmin(s.extents.ymin, low.v);
}

}  // namespace

double ArcExtentStep(double xAngle, double yAngle) { return xAngle == 0 && yAngle == 0 ? kPlanStep : kTiltedStep; }

std::vector<DrawingPoint> ArcExtentPoints(double cx, double cy, double cz, double radius, double start, double end,
                                          double stepDegrees) {
  auto at = [&](double degrees) {
    const double a = PBDEGTORAD(degrees);
    return DrawingPoint{cx + radius * std::cos(a), cy + radius * std::sin(a), cz};
  };
  std::vector<DrawingPoint> points = {at(start), at(end)};
  const double last = end > kSecondTurnEnd ? 720 : 360;
  for (int k = 0; k * stepDegrees <= last; ++k) {
    const double angle = k * stepDegrees;
    if (angle > start && angle < end) points.push_back(at(angle));
  }
  return points;
}

bool IncludePoint(ViewExtents& extents, double u, double v) {
  const bool raisesX = u > extents.xmax;
  if (raisesX) extents.xmax = u;
  if (u < extents.xmin) extents.xmin = u;
  if (v > extents.ymax) extents.ymax = v;
  if (v < extents.ymin) extents.ymin = v;
  return raisesX;
}

ViewExtents ComputeExtents(Workspace& ws, const SurfaceSet& surfaces, int viewport) {
  const ViewState& view = ws.views[viewport];
  Scan scan{ws, surfaces, view.Xangle, view.Yangle, DivisibleScale(ws.views[0].scale), ViewExtents{}};
  // The scratch slots hold candidate solutions, not the drawing.
  const int first = std::max(ws.views.BrowseBase, kScratchSlots) + 1;
  const int last = ws.store.LastSlot();
  for (int index = first; index <= last && ws.store.Valid(index); ++index) {
    const ElementRecord& e = ws.store[index];
    const Scanner scanner = ScannerOf(DecodeType(e.code));
    if (scanner != nullptr && LayerShown(ws, DecodeLayer(e.code))) scanner(scan, e);
  }
  if (ws.views.BackplotMode) ScanBackplot(scan);
  return scan.extents;
}

}  // namespace nvx
