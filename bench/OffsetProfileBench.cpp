// The offset engine over closed outlines of 20,000 segments: a gear of lines and arcs, and a
// polygon whose notches are cut out.
#include <benchmark/benchmark.h>

#include <cmath>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "core/NumericLibrary.h"
#include "core/QuietPlatform.h"
#include "core/ToolData.h"
#include "core/Workspace.h"
#include "geometry/ArcPoints.h"
#include "offset/OffsetProfile.h"

namespace nvx {
namespace {

constexpr int kTeeth = 5000;          // four segments each: 20,000
constexpr double kRootRadius = 1000;  // a tooth's flanks run radially from here
constexpr double kTipRadius = 1010;

// Each tooth: a flank out, an anticlockwise arc along the tip, a flank in, an arc along the
// root; tips and roots each take half of the 0.072 degree pitch (about 0.63 units wide).
Profile GearOutline() {
  Profile profile;
  profile.Reset(4 * kTeeth + 1);
  Point2 at = PointOnArc(Circle{0, 0, kRootRadius}, 0);
  ProfileSegment& start = profile.Append();
  start.kind = chain_record::kStart;
  start.values = {0, at.x, at.y, 0, at.x, at.y, 0, 0, 0};
  const double half = 360.0 / kTeeth / 2;
  const auto line = [&](double radius, double angle) {
    const Point2 to = PointOnArc(Circle{0, 0, radius}, angle);
    ProfileSegment& s = profile.Append();
    s.kind = chain_record::kLine;
    s.values = {0, at.x, at.y, 0, to.x, to.y, 0, 0, 0};
    at = to;
  };
  const auto arc = [&](double radius, double from, double to) {
    at = PointOnArc(Circle{0, 0, radius}, to);
    ProfileSegment& s = profile.Append();
    s.kind = chain_record::kArc;
    s.values = {0, at.x, at.y, 0, 0, 0, radius, from, to};
  };
  for (int tooth = 0; tooth < kTeeth; ++tooth) {
    const double angle = 2 * half * tooth;
    line(kTipRadius, angle);
    arc(kTipRadius, angle, angle + half);
    line(kRootRadius, angle + half);
    arc(kRootRadius, angle + half, angle + 2 * half);
  }
  return profile;
}

// A 4000-gon of radius 1000 with a notch 5 deep in the middle third of every side (0.52 wide):
// five lines a side, 20,000 in all.
Profile NotchedPolygon() {
  constexpr int kSides = 4000;
  Profile profile;
  profile.Reset(5 * kSides + 1);
  const auto corner = [](int n) { return PointOnArc(Circle{0, 0, 1000}, 360.0 * n / kSides); };
  Point2 at = corner(0);
  ProfileSegment& start = profile.Append();
  start.kind = chain_record::kStart;
  start.values = {0, at.x, at.y, 0, at.x, at.y, 0, 0, 0};
  const auto line = [&](Point2 to) {
    ProfileSegment& s = profile.Append();
    s.kind = chain_record::kLine;
    s.values = {0, at.x, at.y, 0, to.x, to.y, 0, 0, 0};
    at = to;
  };
  for (int side = 0; side < kSides; ++side) {
    const Point2 p = corner(side);
    const Point2 q = corner(side + 1);
    const double dx = (q.x - p.x) / 3;
    const double dy = (q.y - p.y) / 3;
    const double length = std::hypot(dx, dy);
    const Point2 in{-dy / length * 5, dx / length * 5};  // 5 towards the inside (left)
    const Point2 a{p.x + dx, p.y + dy};
    const Point2 b{p.x + 2 * dx, p.y + 2 * dy};
    line(a);
    line({a.x + in.x, a.y + in.y});
    line({b.x + in.x, b.y + in.y});
    line(b);
    line(q);
  }
  return profile;
}

void Run(benchmark::State& state, const Profile& outline) {
  const bool rolled = state.range(0) == 1;
  const double distance = static_cast<double>(state.range(1)) / 1000 + 3.17e-12;
  QuietPlatform platform;
  Workspace ws(platform);
  ws.options.MaximumElements = 32765;
  ws.tool[tool_value::kCornerMode] = rolled ? kRolledCorners : kSharpCorners;
  int segments = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Profile profile = outline;
    state.ResumeTiming();
    const OffsetOutcome outcome = OffsetProfile(ws, profile, distance);
    benchmark::DoNotOptimize(outcome);
    segments = profile.count - 1;
  }
  state.counters["segments_out"] = segments;
  state.SetItemsProcessed(state.iterations() * (outline.count - 1));
}

// Arguments: corner mode (0 sharp, 1 rolled) and the distance in thousandths. The gear moved
// out or in by 0.1 keeps every segment (rolled: plus an arc at every outside corner).
void BM_OffsetGear(benchmark::State& state) { Run(state, GearOutline()); }

// Out by 0.5 the walls of every notch cross: 12,000 segments turn back and are cut out, each
// drop joined again where it happened.
void BM_OffsetNotchedPolygon(benchmark::State& state) { Run(state, NotchedPolygon()); }

BENCHMARK(BM_OffsetGear)->Args({0, -100})->Args({1, -100})->Args({0, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetNotchedPolygon)->Args({0, -500})->Args({1, -500})->Args({0, 500})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
