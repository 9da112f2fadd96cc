// Radius and length leaders and angle dimensions: arrows in drawing units, text at the label.
#include "display/DimensionParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/DimensionValue.h"
#include "display/LineDrawing.h"
#include "display/TextDrawing.h"

namespace nvx {

namespace {

constexpr int kLengthPrefix = 1097;  // "L"
constexpr int kAnglePrefix = 1009;   // " A"
constexpr int kDegreeSuffix = 1192;  // "° "
// The arrow strokes are this much longer than the arrowhead's half height.
constexpr double kStrokeShare = 0.93;
// The arrowhead's half angle: that of a stroke rising a quarter of its run, about 14 degrees.
const double kArrowHalfAngle = std::atan(0.25);

double Round(double value) { return std::nearbyint(value); }

// The arrowhead's half height in drawing units: half the letter height.
double ArrowHalfHeight(const RenderTarget& target, double letterHeight) {
  return letterHeight / target.view.scale / 2;
}

}  // namespace

bool DrawLeaderDimension(RenderTarget& target, DimensionKind kind, const DimensionValues& P, Rgb24 colour) {
  const FontSpec font = MakeAnnotationFont(target, target.ws.user.annotation.DimHeight, 0);
  const double H = LetterHeight(target, font);
  const LeaderTip tip = LeaderTipOf(kind, P);
  const double lx = P[5], ly = P[6];
  if (!DimensionDrawingLine(target, tip.x, tip.y, lx, ly, colour)) return true;
  const double h = ArrowHalfHeight(target, H);
  // A label inside the circle puts the arrow on the tip's inner side, pointing outwards.
  const double halfAngle = tip.labelInside ? kArrowHalfAngle + kPi : kArrowHalfAngle;
  if (!DimensionArrow(target, tip.x, tip.y, tip.direction, halfAngle, h / kStrokeShare, colour)) return true;

  const std::string prefix = kind == DimensionKind::RadiusLeader ? std::string("R") : target.ws.Text(kLengthPrefix);
  const std::string text = prefix + FormatDimValue(std::fabs(P[4]), DimensionPlaces(target));
  const TextSize size = target.surface.TextExtent(text, font);
  // The text stands beyond the label on the side away from the tip: to its right (left) when
  // the leader runs rightwards (leftwards), raised or lowered by half its height as the leader
  // climbs or falls, a quarter letter off the leader's end.
  const double away = tip.x == lx && tip.y == ly ? tip.direction : PBANG(lx - tip.x, ly - tip.y);
  const PixelPoint label = ToScreen(target, lx, ly, 0);
  const double space = H / 4;
  const double left = std::cos(away) >= 0 ? label.x + space : label.x - space - size.width;
  const double top = label.y - size.height / 2.0 - std::sin(away) * size.height / 2.0;
  DimensionText(target, Round(left), Round(top), text, colour, font);
  return true;
}

bool DrawAngleDimension(RenderTarget& target, const DimensionValues& P, Rgb24 colour) {
  const AngleSweep sweep = SweepOfAngleDimension(P);
  if (sweep.radius == 0 || !std::isfinite(sweep.Size())) return false;
  const FontSpec font = MakeAnnotationFont(target, target.ws.user.annotation.DimHeight, 0);
  const double H = LetterHeight(target, font);
  const double S = target.view.scale;
  const double h = ArrowHalfHeight(target, H);
  const double cx = P[1], cy = P[2], R = sweep.radius;
  const double a1 = PBDEGTORAD(sweep.start), a2 = PBDEGTORAD(sweep.end);
  // Each arrow points at its line, its strokes running back along the arc.
  if (!DimensionArrow(target, cx + R * std::cos(a1), cy + R * std::sin(a1), a1 + kPi / 2, kArrowHalfAngle,
                      h / kStrokeShare, colour) ||
      !DimensionArrow(target, cx + R * std::cos(a2), cy + R * std::sin(a2), a2 - kPi / 2, kArrowHalfAngle,
                      h / kStrokeShare, colour))
    return true;

  const int places = std::max(0, DimensionPlaces(target) - 1);
  const std::string text =
      target.ws.Text(kAnglePrefix) + FormatDimValue(sweep.Size(), places) + target.ws.Text(kDegreeSuffix);
  const TextSize size = target.surface.TextExtent(text, font);
  // The arc leaves a gap for the text: the angle half the text's width spans at radius R.
  const double gap = PBRADTODEG(PBANG(R, size.width / S / 2));
  const double m = sweep.Middle();
  if (sweep.Size() > 2 * gap) {
    DrawArc3D(target, cx, cy, 0, sweep.start, m - gap, R, colour, EndMarks::Never);
    DrawArc3D(target, cx, cy, 0, m + gap, sweep.end, R, colour, EndMarks::Never);
  }
  const PixelPoint centre = ToScreen(target, cx + R * std::cos(PBDEGTORAD(m)), cy + R * std::sin(PBDEGTORAD(m)), 0);
  DimensionText(target, Round(centre.x - size.width / 2.0), Round(centre.y - size.height / 2.0), text, colour, font);
  return true;
}

}  // namespace nvx
