#include "hatch/HatchEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "chains/ChainBuilder.h"
#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "core/ChainState.h"
#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/Paths.h"
#include "core/Workspace.h"
#include "files/ReadOnlyCheck.h"
#include "geometry/ArcPoints.h"
#include "geometry/Bounds.h"

namespace nvx {

namespace {

constexpr int kChainOpenText = 1054;        // "Chain ["
constexpr int kNotClosedText = 1191;        // "] not closed"
constexpr int kZeroStepText = 98;           // "Step Size cannot be Zero!"
constexpr int kMachiningErrorTitle = 1108;  // "Machining Error"
constexpr int kChainErrorTitle = 1053;      // "Chain Error"
constexpr int kTooManyElementsText = 1115;  // "Maximum number of elements exceeded"
constexpr int kCalculatingAreaText = 172;   // "Please Wait! Calculating Area"
// Not in the message table yet: the refusal of a spacing far too small for the drawing.
constexpr char kTooManyLinesText[] = "Spacing too small: more than 1000000 hatch lines";

// The engine's work file; nothing is written into it, but it is created as the other work
// files are, so that a read-only leftover is reported before any hatching.
constexpr char kWorkFileSuffix[] = ".rf$";

// Every scan line lies this far beside its nominal place, so that a scan line never runs
// exactly through the start point of the first chain, which lies on the first one.
constexpr double kScanOffset = 0.000001;
// The first scan line that meets anything runs along the boundary at the start point; it is
// taken again this far in.
constexpr double kRestartOffset = 0.001;
// A scan line that meets the boundary only once is moved on by these steps before it is given
// up: the first few moves are small so that the hatch keeps its spacing.
constexpr double kSmallNudge = 0.0001;
constexpr int kSmallNudges = 4;
constexpr double kNudge = 0.001;
constexpr int kMostNudges = 20;

constexpr int kClosurePlaces = 4;  // a chain is closed when its ends agree to 4 decimals
constexpr double kHalfPlace = 0.00005;  // a hatch line shorter than this in x and y is not stored

constexpr int kLastHatchSet = 32767;

constexpr auto kAreaProgressInterval = std::chrono::seconds(3);
constexpr int kMostProgressDots = 30;

// The scan frame: `along` the hatch direction and `across` it (+90 degrees), both measured from
// the start point of the first chain. Scan line t of side +1 lies at across = t + kScanOffset,
// of side -1 at across = -(t + kScanOffset). Measuring along the line from the start point
// instead of from the base point D before it changes no order.
struct Frame {
  Point2 origin;
  double cosA = 1, sinA = 0;

  double Along(Point2 p) const { return (p.x - origin.x) * cosA + (p.y - origin.y) * sinA; }
  double Across(Point2 p) const { return -(p.x - origin.x) * sinA + (p.y - origin.y) * cosA; }
  Point2 At(double along, double across) const {
    return {origin.x + along * cosA - across * sinA, origin.y + along * sinA + across * cosA};
  }
};

// A piece of boundary along which `across` only rises or only falls, so that a scan line meets
// it at most once: a line, or an arc cut at the two points where it runs along the scan
// direction. A scan line at `level` meets it when lo <= level < hi. That rule counts a vertex
// shared by two pieces once when the boundary passes through it and twice or not at all when
// it only touches, so every closed chain meets every scan line an even number of times.
struct Piece {
  double lo = 0, hi = 0;
  bool arc = false;
  // A line: its positions along at the ends at lo and at hi.
  double alongLo = 0, alongHi = 0;
  // An arc: its centre, radius and half (+1 the half ahead of the centre along the scan).
  double centreAlong = 0, centreAcross = 0, radius = 0, half = 1;

  double AlongAt(double level) const {
    if (!arc) return alongLo + (level - lo) / (hi - lo) * (alongHi - alongLo);
    const double k = std::clamp((level - centreAcross) / radius, -1.0, 1.0);
    return centreAlong + half * radius * std::sqrt(1 - k * k);
  }
};

void AddPiece(std::vector<Piece>& pieces, Piece piece, double across0, double across1, double along0,
              double along1) {
  // A piece running along the scan direction is never met; one with no finite place neither.
  if (!std::isfinite(across0) || !std::isfinite(across1) || across0 == across1) return;
  if (across0 < across1) {
    piece.lo = across0, piece.hi = across1, piece.alongLo = along0, piece.alongHi = along1;
  } else {
    piece.lo = across1, piece.hi = across0, piece.alongLo = along1, piece.alongHi = along0;
  }
  pieces.push_back(piece);
}

// The angles base + k * step strictly between `from` and `to` (either order), in the order
// from `from` to `to`.
std::vector<double> AnglesBetween(double from, double to, double base, double step) {
  std::vector<double> angles;
  const double low = std::min(from, to), high = std::max(from, to);
  for (double a = base + std::ceil((low - base) / step) * step; a < high; a += step)
    if (a > low) angles.push_back(a);
  if (to < from) std::reverse(angles.begin(), angles.end());
  return angles;
}

// The signed sweep of an arc record in the order of travel: anticlockwise for a positive
// radius, clockwise for a negative one; equal angles make a full circle.
double TravelSweep(double radius, double a1, double a2) {
  double sweep = a2 - a1;
  if (radius > 0 && sweep <= 0) sweep += 360;
  if (radius < 0 && sweep >= 0) sweep -= 360;
  return std::clamp(sweep, -360.0, 360.0);
}

// The segments of the loaded chains: each chain's lines and arcs, from the point each starts at.
struct Boundary {
  std::vector<Piece> pieces;
  Bounds extents;
  Point2 firstStart;
  bool any = false;
};

class BoundaryBuilder {
 public:
  // The angle is taken below 360 so that the angles it gives stay exact to a fraction of a degree.
  explicit BoundaryBuilder(double angleDegrees) : angle_(std::fmod(angleDegrees, 360.0)) {}

  // Adds one closed chain; its last point is taken as exactly its first, so that the pieces
  // close up without the rounding gap the closure test allows.
  void AddChain(const Profile& profile) {
    const ProfileSegment& start = profile[1];
    const Point2 first{start.values[1], start.values[2]};
    if (!boundary_.any) {
      boundary_.any = true;
      boundary_.firstStart = first;
      frame_.origin = first;
      frame_.cosA = std::cos(angle_ * kRadiansPerDegree);
      frame_.sinA = std::sin(angle_ * kRadiansPerDegree);
    }
    boundary_.extents.Add(first.x, first.y);
    Point2 previous = first;
    for (int n = 2; n <= profile.count; ++n) {
      const ProfileSegment& segment = profile[n];
      const auto& v = segment.values;
      const bool arc = segment.kind == chain_record::kArc;
      Point2 end = arc ? Point2{v[1], v[2]} : Point2{v[4], v[5]};
      if (n == profile.count) end = first;
      boundary_.extents.Add(end.x, end.y);
      if (segment.kind == chain_record::kLine) AddLine(previous, end);
      if (arc) AddArc(previous, end, {v[3], v[4], std::fabs(v[6])}, TravelSweep(v[6], v[7], v[8]), std::fmod(v[7], 360.0));
      previous = end;
    }
  }

  const Frame& frame() const { return frame_; }
  Boundary& boundary() { return boundary_; }

 private:
  static constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

  void AddLine(Point2 a, Point2 b) {
    AddPiece(boundary_.pieces, Piece{}, frame_.Across(a), frame_.Across(b), frame_.Along(a), frame_.Along(b));
  }

  void AddArc(Point2 start, Point2 end, Circle circle, double sweep, double a1) {
    if (!(circle.r > 0) || !std::isfinite(sweep) || !std::isfinite(a1)) return;
    for (const double a : AnglesBetween(a1, a1 + sweep, 0, 90)) {
      const Point2 p = PointOnArc(circle, a);
      boundary_.extents.Add(p.x, p.y);
    }
    // Cut where the arc runs along the scan direction: 90 degrees either side of it.
    std::vector<double> cuts = AnglesBetween(a1, a1 + sweep, angle_ + 90, 180);
    const Point2 centre{circle.x, circle.y};
    Piece piece;
    piece.arc = true;
    piece.centreAlong = frame_.Along(centre);
    piece.centreAcross = frame_.Across(centre);
    piece.radius = circle.r;
    double fromAngle = a1;
    Point2 from = start;
    cuts.push_back(a1 + sweep);
    for (std::size_t k = 0; k < cuts.size(); ++k) {
      const bool last = k + 1 == cuts.size();
      const Point2 to = last ? end : PointOnArc(circle, cuts[k]);
      const double middle = (fromAngle + cuts[k]) / 2;
      piece.half = std::cos((middle - angle_) * kRadiansPerDegree) >= 0 ? 1 : -1;
      AddPiece(boundary_.pieces, piece, frame_.Across(from), frame_.Across(to), frame_.Along(from), frame_.Along(to));
      from = to;
      fromAngle = cuts[k];
    }
  }

  double angle_;
  Frame frame_;
  Boundary boundary_;
};

// The pieces one side's scan lines meet, found by a sweep: the side's levels only move one
// way, so pieces enter in the order of their near end and leave behind their far end.
class SideScanner {
 public:
  SideScanner(const std::vector<Piece>& pieces, int side) : side_(side) {
    order_.reserve(pieces.size());
    for (const Piece& piece : pieces) order_.push_back(&piece);
    if (side_ > 0) {
      std::sort(order_.begin(), order_.end(), [](const Piece* a, const Piece* b) { return a->lo < b->lo; });
    } else {
      std::sort(order_.begin(), order_.end(), [](const Piece* a, const Piece* b) { return a->hi > b->hi; });
    }
  }

  // The positions along the scan line at `level` where it meets the boundary, in order from
  // the base point's end. Levels must follow each other in the side's direction.
  const std::vector<double>& Crossings(double level) {
    if (side_ > 0) {
      while (next_ < order_.size() && order_[next_]->lo <= level) active_.push_back(order_[next_++]);
    } else {
      while (next_ < order_.size() && order_[next_]->hi > level) active_.push_back(order_[next_++]);
    }
    std::erase_if(active_, [level](const Piece* p) { return !(p->lo <= level && level < p->hi); });
    along_.clear();
    for (const Piece* piece : active_) {
      const double along = piece->AlongAt(level);
      if (std::isfinite(along)) along_.push_back(along);
    }
    std::sort(along_.begin(), along_.end());
    return along_;
  }

  // Whether no piece lies ahead of the last level given: every later scan line meets nothing.
  bool Exhausted() const { return next_ == order_.size() && active_.empty(); }

 private:
  int side_;
  std::vector<const Piece*> order_;
  std::size_t next_ = 0;
  std::vector<const Piece*> active_;
  std::vector<double> along_;
};

// How a chain file failed to load into the segment table.
enum class LoadEnd { Loaded, Aborted, Refused };

std::string WorkFilePath(const Workspace& ws) {
  return ws.options.TemporaryDirectory + kApplicationName + kWorkFileSuffix;
}

bool ChainClosed(const Profile& profile) {
  const auto& start = profile[1].values;
  const ProfileSegment& last = profile[profile.count];
  const bool arc = last.kind == chain_record::kArc;
  const double endX = arc ? last.values[1] : last.values[4];
  const double endY = arc ? last.values[2] : last.values[5];
  return PBROUND(start[1], kClosurePlaces) == PBROUND(endX, kClosurePlaces) &&
         PBROUND(start[2], kClosurePlaces) == PBROUND(endY, kClosurePlaces);
}

// Loads every chain file in name order into the boundary, checking each chain for closure and
// the running segment count against MaximumElements.
LoadEnd LoadChains(Workspace& ws, const std::vector<std::string>& files, BoundaryBuilder& builder) {
  Profile profile;
  long long segments = 0;
  for (std::size_t n = 0; n < files.size(); ++n) {
    const ProfileLoadEnd end = LoadProfile(ws, profile, files[n]);
    if (end == ProfileLoadEnd::Aborted) return LoadEnd::Aborted;
    if (end == ProfileLoadEnd::NotOpened || profile.count == 0) continue;
    segments += profile.count;
    if (segments > ws.options.MaximumElements) {
      ws.platform.Tell(ws.Text(kChainErrorTitle), ws.Text(kTooManyElementsText), Icon::Information);
      return LoadEnd::Refused;
    }
    if (!ChainClosed(profile)) {
      ws.platform.SetStatusText(ws.Text(kChainOpenText) + std::to_string(n + 1) + ws.Text(kNotClosedText));
      WarningBeep(ws);
      return LoadEnd::Refused;
    }
    builder.AddChain(profile);
  }
  return LoadEnd::Loaded;
}

void RefuseRun(Workspace& ws, const std::string& text) {
  ws.platform.Tell(ws.Text(kMachiningErrorTitle), text, Icon::Error);
  WarningBeep(ws);
}

// One run of scan lines over both sides of the first chain's start point.
class HatchScan {
 public:
  HatchScan(Workspace& ws, const HatchRequest& request, const Frame& frame, const std::vector<Piece>& pieces,
            int hatchSet)
      : ws_(ws), request_(request), frame_(frame), pieces_(pieces), spacing_(std::fabs(request.spacing)),
        hatchSet_(hatchSet), colour_(ws.layers.CurrentColour), layer_(ws.layers.CurrentLayer) {}

  HatchOutcome Run() {
    int first = +1;
    SideEnd end = ScanSide(first, true);
    if (end == SideEnd::NothingMet) {
      first = -1;
      end = ScanSide(first, true);
    }
    if (end == SideEnd::Finished) end = ScanSide(-first, false);
    outcome_.aborted = end == SideEnd::Aborted;
    outcome_.completed = !outcome_.aborted;
    return outcome_;
  }

 private:
  enum class SideEnd {
    Finished,    // a scan line met nothing after earlier ones had met the boundary
    NothingMet,  // the side's first scan line met nothing, and no scan line before it did
    GivenUp,     // a scan line kept meeting the boundary only once: the engine ends
    Aborted,     // Escape, or the store refused a hatch line
  };

  // The first side starts at the start point; the other side one spacing away from the first
  // side's first line, so that the lines of both sides keep one spacing across the start point.
  SideEnd ScanSide(int side, bool restart) {
    SideScanner scanner(pieces_, side);
    double t = restart || spacing_ <= kRestartOffset ? (restart ? 0 : spacing_) : spacing_ - kRestartOffset;
    int nudges = 0;
    while (true) {
      KeepResponsive(ws_);
      if (ws_.AbortFlag != 0) return SideEnd::Aborted;
      const double level = side * (t + kScanOffset);
      const std::vector<double>& crossings = scanner.Crossings(level);
      if (crossings.empty()) {
        if (scanner.Exhausted()) return metAny_ ? SideEnd::Finished : SideEnd::NothingMet;
        // A gap between parts: a later scan line meets the next one.
        nudges = 0;
        t += spacing_;
        continue;
      }
      if (!metAny_) {
        metAny_ = true;
        if (restart) {
          // Scan lines only move on: the sweep of the pieces goes one way.
          t = t < kRestartOffset ? kRestartOffset : t + kRestartOffset;
          continue;
        }
      }
      if (crossings.size() < 2) {
        if (++nudges > kMostNudges) return SideEnd::GivenUp;
        t += nudges <= kSmallNudges ? kSmallNudge : kNudge;
        continue;
      }
      nudges = 0;
      if (crossings.size() % 2 == 0 && !Pair(crossings, level)) return SideEnd::Aborted;
      t += spacing_;
    }
  }

  // The 1st crossing to the 2nd, the 3rd to the 4th ...; on every other scan line from the far
  // end, so that consecutive hatch lines run in opposite directions. False when the store
  // refused a line.
  bool Pair(const std::vector<double>& crossings, double level) {
    const std::size_t n = crossings.size();
    for (std::size_t k = 0; k < n; k += 2) {
      const double from = fromFarEnd_ ? crossings[n - 1 - k] : crossings[k];
      const double to = fromFarEnd_ ? crossings[n - 2 - k] : crossings[k + 1];
      if (!Emit(frame_.At(from, level), frame_.At(to, level), std::fabs(to - from))) return false;
    }
    fromFarEnd_ = !fromFarEnd_;
    return true;
  }

  bool Emit(Point2 a, Point2 b, double length) {
    if (request_.mode == HatchMode::Area) {
      ++outcome_.lines;
      outcome_.length += length;
      ShowAreaProgress();
      return true;
    }
    // The store keeps no line of zero length, which a hatch line must become in Hatch to Lines.
    if (std::fabs(a.x - b.x) < kHalfPlace && std::fabs(a.y - b.y) < kHalfPlace) return true;
    if (!(std::fabs(a.x) <= kCoordinateLimit && std::fabs(a.y) <= kCoordinateLimit &&
          std::fabs(b.x) <= kCoordinateLimit && std::fabs(b.y) <= kCoordinateLimit))
      return true;
    ElementBuffer& e = ws_.CurrentElement;
    e = ElementBuffer{};
    e.type = element_type::kHatch;
    e.layer = layer_;
    e.colour = colour_;
    e.tag = hatchSet_;
    e.P = {0, a.x, a.y, 0, b.x, b.y, 0};
    NewSlot(ws_);
    const int index = ws_.store.ElementCount;
    SaveElem(ws_, index);
    if (ws_.store.ElementCount != index) return false;
    CountElement(ws_.counts, element_type::kHatch, +1);
    if (ws_.hooks.drawCurrentElement) ws_.hooks.drawCurrentElement();
    ++outcome_.lines;
    return true;
  }

  // Every 3 seconds "Please Wait! Calculating Area" and a row of dots one longer each time.
  void ShowAreaProgress() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastProgress_ < kAreaProgressInterval) return;
    lastProgress_ = now;
    dots_ = dots_ % kMostProgressDots + 1;
    ws_.platform.SetStatusText(ws_.Text(kCalculatingAreaText) + std::string(static_cast<std::size_t>(dots_), '.'));
  }

  Workspace& ws_;
  const HatchRequest& request_;
  const Frame& frame_;
  const std::vector<Piece>& pieces_;
  const double spacing_;
  const int hatchSet_;
  const int colour_;
  const int layer_;
  HatchOutcome outcome_;
  bool metAny_ = false;      // some scan line of the run has met the boundary
  bool fromFarEnd_ = false;  // the next scan line pairs its crossings from the far end
  std::chrono::steady_clock::time_point lastProgress_ = std::chrono::steady_clock::now();
  int dots_ = 0;
};

}  // namespace

int HighestHatchSet(const Workspace& ws) {
  int highest = 0;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& record = ws.store[slot];
    const int type = DecodeType(record.code);
    if (type == element_type::kHatch || type == DeletedType(element_type::kHatch))
      highest = std::max(highest, static_cast<int>(record.tag));
  }
  return highest;
}

HatchOutcome HatchEngine(Workspace& ws, const HatchRequest& request) {
  // A chain still being built has an open, unfinished file.
  EndChain(ws);
  const std::vector<std::string> files = ChainFilesInOrder(ws);
  if (files.empty()) return {};
  const std::string workPath = WorkFilePath(ws);
  if (!PassReadOnlyCheck(ws, workPath)) return {};
  const OpenTextFile workFile(std::fopen(workPath.c_str(), "wb"));

  BoundaryBuilder builder(request.angleDegrees);
  const LoadEnd loaded = LoadChains(ws, files, builder);
  if (loaded != LoadEnd::Loaded) {
    HatchOutcome outcome;
    outcome.aborted = loaded == LoadEnd::Aborted;
    return outcome;
  }
  if (request.spacing == 0) {
    RefuseRun(ws, ws.Text(kZeroStepText));
    return {};
  }
  if (!std::isfinite(request.angleDegrees)) {
    WarningBeep(ws);
    return {};
  }
  const Boundary& boundary = builder.boundary();
  const double diagonal =
      boundary.any ? std::hypot(boundary.extents.xmax - boundary.extents.xmin, boundary.extents.ymax - boundary.extents.ymin)
                   : 0;
  if (!(diagonal / std::fabs(request.spacing) <= kMostHatchScanLines)) {
    RefuseRun(ws, kTooManyLinesText);
    return {};
  }

  // The tag that carries the set is 16 bits wide: past its end the last number is shared.
  const int hatchSet = request.mode == HatchMode::Hatch ? std::min(HighestHatchSet(ws) + 1, kLastHatchSet) : 0;
  ws.AbortFlag = 0;
  ws.command.longOperation = true;
  HatchOutcome outcome = HatchScan(ws, request, builder.frame(), boundary.pieces, hatchSet).Run();
  ws.command.longOperation = false;
  ws.platform.SetStatusText("");
  if (request.mode == HatchMode::Hatch && outcome.lines > 0) {
    outcome.hatchSet = hatchSet;
    if (ws.hooks.enableMenus) ws.hooks.enableMenus();
  }
  return outcome;
}

}  // namespace nvx
