#include "display/FitWindow.h"

#include <algorithm>
#include <cmath>

#include "core/ElementStore.h"
#include "core/ViewState.h"
#include "core/Workspace.h"
#include "display/ViewportSize.h"
#include "display/ZoomLimits.h"

namespace nvx {

namespace {

// Part of the viewport the fitted window fills; the backplot leaves more room for its toolpath.
constexpr double kFitMargin = 0.95;
constexpr double kBackplotFitMargin = 0.85;
// A window without width or height still fits (at the largest scale).
constexpr double kSmallestExtent = 1e-5;

bool DrawingIsEmpty(const Workspace& ws) { return ws.store.LastSlot() <= kScratchSlots; }

double NonZero(double extent) { return extent == 0 ? kSmallestExtent : extent; }

// The initial scale; a setting of 0 means the default 2.
double InitialScale(const Workspace& ws) { return ws.options.Scale > 0 ? ws.options.Scale : 2; }

// Offsets that put the window's centre at the viewport's centre.
void CentreWindow(ViewState& view, PixelSize size, const StoredWindow& w, double dx, double dy) {
  const double W = size.width, H = size.height;
  view.offsetX = W - (W - dx * view.scale) / 2 - w.xmax * view.scale;
  view.offsetY = H - (H - dy * view.scale) / 2 + w.ymin * view.scale;
}

}  // namespace

void FitWindow(Workspace& ws, const SurfaceSet& surfaces, int viewport, double xmax, double xmin, double ymax,
               double ymin) {
  ViewSet& views = ws.views;
  ViewState& view = views[viewport];
  const PixelSize size = TakeViewportSize(ws, surfaces, viewport);
  const double W = size.width, H = size.height;
  if (DrawingIsEmpty(ws) && !views.BackplotMode) {
    const double s = InitialScale(ws);
    xmax = W / (2 * s);
    xmin = -xmax;
    ymax = H / (2 * s);
    ymin = -ymax;
  }
  // The analysis panel's band at the top, in drawing units, stays free above the window.
  const double band = views.analysisBandHeight > 0 ? views.analysisBandHeight / DivisibleScale(views[0].scale) : 0;
  const double dx = NonZero(xmax - xmin);
  const double dy = NonZero(ymax - ymin + band);
  const double sx = std::fabs(W / dx), sy = std::fabs(H / dy);
  const double margin = views.BackplotMode ? kBackplotFitMargin : kFitMargin;
  double scale = margin * (sx < sy ? sx : sy);
  if (viewport != kPreviewViewport)
    scale = ClampZoom(ws, scale, views.BrowseBase > 0 ? LimitMessage::Silent : LimitMessage::Shown);
  view.scale = DivisibleScale(static_cast<float>(scale));
  view.pickRadius = static_cast<float>(ws.options.GravityField / view.scale);
  views.storedWindow = StoredWindow{xmax, xmin, ymax, ymin};
  CentreWindow(view, size, views.storedWindow, dx, dy);
  if (viewport == 0) views.panBaseX = views.panBaseY = kNoPan;
}

void RecentreWindow(Workspace& ws, const SurfaceSet& surfaces, int viewport, float scaleBefore) {
  ViewSet& views = ws.views;
  ViewState& view = views[viewport];
  StoredWindow& w = views.storedWindow;
  if (viewport == 0 && views.panBaseX != kNoPan) {
    const double before = DivisibleScale(scaleBefore);
    const double moveX = (view.offsetX - views.panBaseX) / before;
    const double moveY = (view.offsetY - views.panBaseY) / before;
    w.xmax -= moveX;
    w.xmin -= moveX;
    w.ymax += moveY;
    w.ymin += moveY;
    views.panBaseX = views.panBaseY = kNoPan;
  }
  view.scale = DivisibleScale(view.scale);
  CentreWindow(view, TakeViewportSize(ws, surfaces, viewport), w, w.xmax - w.xmin, w.ymax - w.ymin);
  view.pickRadius = static_cast<float>(ws.options.GravityField / view.scale);
}

}  // namespace nvx
