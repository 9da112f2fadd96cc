// Lines and arcs in drawing coordinates, clipped and chorded for the pixel raster.
#include "display/LineDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/ViewTransform.h"
#include "geometry/Tolerance.h"

namespace nvx {
namespace {

// Below this gap a line counts as touching the clipping circle: one crossing point.
constexpr double kTouchGap = 1e-5;
// Endpoint dots: pen widths for normal and thick-styled elements.
constexpr int kEndDotWidth = 3;
constexpr int kThickEndDotWidth = 5;
// Bounds the work for an arc zoomed to millions of pixels; far more chords than any raster needs.
constexpr double kMaxChords = 1e6;
// A sweep beyond this many degrees is not an arc the drawing can hold (and 360-steps would stall).
constexpr double kMaxSweep = 1e6;

// The surfaces take 16-bit coordinates; keep the fraction, clamp the magnitude.
double Device(double p) { return std::clamp(p, -32767.0, 32767.0); }

bool WithinLimit(PixelPoint p) { return std::fabs(p.x) <= kPixelLimit && std::fabs(p.y) <= kPixelLimit; }

bool WithinArcMargin(const RenderTarget& target, PixelPoint p) {
  return p.x >= -kArcMargin && p.x <= target.Width() + kArcMargin && p.y >= -kArcMargin &&
         p.y <= target.Height() + kArcMargin;
}

void EndDots(RenderTarget& target, PixelPoint a, bool showA, PixelPoint b, bool showB, Rgb24 colour) {
  target.surface.SetPenWidth(target.state.styledThick ? kThickEndDotWidth : kEndDotWidth);
  if (showA) target.surface.SetPixel(Device(a.x), Device(a.y), colour);
  if (showB) target.surface.SetPixel(Device(b.x), Device(b.y), colour);
  target.surface.SetPenWidth(1);
}

bool EndDotsWanted(const RenderTarget& target, EndMarks marks) {
  return marks == EndMarks::Allowed && target.ws.views.endpointsVisible;
}

// Clips the ends of a segment that lie outside the rectangle around the clipping circle to
// that circle. False when nothing of the segment is left. The crossing points are taken
// along the segment's own direction, so the clipped segment keeps its orientation and never
// extends beyond the original ends.
bool ClipToCircle(const RenderTarget& target, PixelPoint& a, PixelPoint& b, bool aOutside, bool bOutside) {
  const double cx = target.Width() / 2, cy = target.Height() / 2;
  const double radius = std::hypot(cx, cy);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (!(length > 0)) return false;  // a point outside the viewport, or not a number
  const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
  const double along = (cx - a.x) * ux + (cy - a.y) * uy;     // foot of the perpendicular
  const double distance = ux * (cy - a.y) - uy * (cx - a.x);  // signed, centre from the line
  const double gap = radius - std::fabs(distance);
  if (gap < -GeomTolerance(target.ws.options.ChainingTolerance)) return false;
  const double half = gap <= kTouchGap ? 0 : std::sqrt(radius * radius - distance * distance);
  const double from = aOutside ? std::max(0.0, along - half) : 0.0;
  const double to = bOutside ? std::min(length, along + half) : length;
  if (from > to) return false;
  const PixelPoint start = a;
  a = {start.x + from * ux, start.y + from * uy};
  b = {start.x + to * ux, start.y + to * uy};
  return true;
}

}  // namespace

PixelPoint ToScreen(const RenderTarget& target, double x, double y, double z) {
  const ViewPoint plane = Project(x, y, z, target.view.Xangle, target.view.Yangle);
  const ViewPoint pixel = ToPixel(target.view, plane.u, plane.v);
  return {pixel.u, pixel.v};
}

void DrawLine3D(RenderTarget& target, Point3 a3, Point3 b3, Rgb24 colour, EndMarks marks) {
  PixelPoint a = ToScreen(target, a3.x, a3.y, a3.z);
  PixelPoint b = ToScreen(target, b3.x, b3.y, b3.z);
  const double w = target.Width(), h = target.Height();
  if ((a.x < 0 && b.x < 0) || (a.y < 0 && b.y < 0) || (a.x > w && b.x > w) || (a.y > h && b.y > h)) return;
  // The rectangle around the circle through the corners: ends inside it are drawn as they are.
  const double radius = std::hypot(w / 2, h / 2);
  const double p = radius - w / 2, q = radius - h / 2;
  const auto outside = [&](PixelPoint e) { return !(e.x >= -p && e.x <= w + p && e.y >= -q && e.y <= h + q); };
  const bool aOutside = outside(a), bOutside = outside(b);
  if ((aOutside || bOutside) && !ClipToCircle(target, a, b, aOutside, bOutside)) return;
  target.surface.Line(Device(a.x), Device(a.y), Device(b.x), Device(b.y), colour);
  target.surface.SetPixel(Device(b.x), Device(b.y), colour);  // the last pixel belongs to the line
  if (EndDotsWanted(target, marks)) EndDots(target, a, true, b, true, colour);
}

int ArcChordCount(double radius, double sweepRadians, double arcDrawStep, double scale) {
  if (scale == 0) scale = 0.001f;
  if (!(arcDrawStep > 0)) arcDrawStep = kDefaultArcDrawStep;
  const double sagitta = arcDrawStep / scale;  // in drawing units
  const double rho = std::fabs(radius);
  if (rho < sagitta) return 1;
  // The chord angle whose sagitta is the allowed one (a little under it, conservatively).
  const double chordAngle = PBANG(rho - sagitta, 2 * std::sqrt(rho * rho - (rho - sagitta) * (rho - sagitta)));
  if (!(chordAngle > 0)) return static_cast<int>(kMaxChords);
  const double chords = std::nearbyint(std::fabs(sweepRadians) / chordAngle + 1);
  return static_cast<int>(std::clamp(chords, 1.0, kMaxChords));
}

int DrawArc3D(RenderTarget& target, double cx, double cy, double z, double start, double end, double radius,
              Rgb24 colour, EndMarks marks) {
  if (radius == 0 || !std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(end)) return 0;
  if (std::fabs(end - start) > kMaxSweep) return 0;
  if (radius > 0) {
    while (end <= start) end += 360;
  } else {
    while (start <= end) start += 360;
  }
  const double rho = std::fabs(radius);
  int chords = ArcChordCount(rho, PBDEGTORAD(end - start), target.ws.options.ArcDrawStep, target.view.scale);
  if (target.state.styledBroken) chords = std::max(1, static_cast<int>(std::nearbyint(chords / 2.0)));

  const auto pointAt = [&](int k) {
    const double angle = PBDEGTORAD(start + k * (end - start) / chords);
    return ToScreen(target, cx + rho * std::cos(angle), cy + rho * std::sin(angle), z);
  };
  const PixelPoint first = pointAt(0);
  PixelPoint last = first;
  bool haveLast = WithinLimit(first);
  for (int k = 1; k < chords; ++k) {
    const PixelPoint p = pointAt(k);
    if (!WithinLimit(p)) continue;  // the next chord starts from the last good point
    if (haveLast && WithinArcMargin(target, last)) {
      target.surface.Line(Device(last.x), Device(last.y), Device(p.x), Device(p.y), colour);
    }
    last = p;
    haveLast = true;
  }
  const PixelPoint endPoint = pointAt(chords);
  const bool endShown = WithinLimit(endPoint) && WithinArcMargin(target, endPoint);
  if (endShown) {
    if (haveLast) target.surface.Line(Device(last.x), Device(last.y), Device(endPoint.x), Device(endPoint.y), colour);
    target.surface.SetPixel(Device(endPoint.x), Device(endPoint.y), colour);
  }
  if (EndDotsWanted(target, marks)) {
    EndDots(target, first, WithinLimit(first) && WithinArcMargin(target, first), endPoint, endShown, colour);
  }
  return chords;
}

}  // namespace nvx
