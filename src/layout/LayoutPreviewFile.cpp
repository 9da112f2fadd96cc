// The layout window's picture of its input: a toolpath file drawn on the host's preview canvas.
#include "layout/LayoutPreviewFile.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/NumericLibrary.h"
#include "core/Paths.h"
#include "core/Workspace.h"
#include "layout/LayoutHost.h"
#include "toolpath/ToolpathReader.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {

namespace {

namespace code = toolpath_record;

constexpr int kErrorText = 2121;         // "Error:"
constexpr int kFileText = 2124;          // "File ["
constexpr int kShortcutText = 2137;      // "Looks like a Windows Shortcut!"
constexpr int kTooManyText = 2143;       // "Maximum number of elements exceeded"
constexpr int kSystemErrorText = 2183;   // "System Error"

constexpr int kBlue = 1;
constexpr int kRed = 4;
// The read-out moves on every this many records, and the window's events run.
constexpr long long kReadOutStep = 48;
// Arc angles are rounded so that an arc back to its start draws as a full circle.
constexpr int kAnglePlaces = 9;

double Degrees(double dx, double dy) { return PBROUND(PBRADTODEG(PBANG(dx, dy)), kAnglePlaces); }

// A shortcut file starts with "L"; no toolpath does. False (with the reason shown) when the
// file is no toolpath to draw.
bool LooksLikeToolpath(Workspace& ws, const std::string& path) {
  errno = 0;
  std::ifstream probe(path, std::ios::binary);
  if (!probe) {
    const std::string reason = errno != 0 ? std::generic_category().message(errno) : "The file could not be opened";
    ws.platform.Tell(ws.Text(kSystemErrorText), ws.Text(kErrorText) + " " + reason, Icon::Error);
    return false;
  }
  char first = 0;
  if (probe.get(first) && first == 'L') {
    const std::string name = std::filesystem::path(path).filename().string();
    ws.platform.Tell(ws.Text(kFileText) + name + "]", ws.Text(kShortcutText), Icon::Warning);
    return false;
  }
  return true;
}

}  // namespace

PreviewStatus PreviewToolpath(Workspace& ws, LayoutHost& host, const std::string& path, PreviewMode mode) {
  if (!LooksLikeToolpath(ws, path)) return PreviewStatus::Refused;
  ToolpathReader reader(ws, path);
  int colour = kBlue, alternate = kRed;
  double x = 0, y = 0, z = 0;  // where the last move ended
  bool numberOffered = false;
  long long records = 0;
  ToolpathRecord r;
  while (records < kMaximumPreviewRecords && reader.Next(r)) {
    ++records;
    // The read-out has always shown half the count read.
    if (mode == PreviewMode::Measure && records % kReadOutStep == 0) {
      host.ShowRecordsRead(records / 2);
      ws.platform.ProcessEvents();
    }
    switch (r.code) {
      case code::kTool:
      case code::kToolContinued:
        colour = kBlue;
        alternate = kRed;
        if (!numberOffered && !ws.layout.continued) ws.layout.programNumber = r.text.substr(0, r.text.find(' '));
        numberOffered = true;
        break;
      case code::kComment:
        std::swap(colour, alternate);
        break;
      case code::kRapid:
      case code::kDepthStart:
        host.PreviewRapid(r.Value(2), r.Value(3), r.Value(4), colour);
        x = r.Value(2), y = r.Value(3), z = r.Value(4);
        break;
      case code::kLine:
        host.PreviewLine(x, y, r.Value(2), r.Value(3), z, r.Value(4), colour);
        x = r.Value(2), y = r.Value(3), z = r.Value(4);
        break;
      case code::kClockwiseArc:
      case code::kAnticlockwiseArc: {
        const double cx = r.Value(5), cy = r.Value(6), endX = r.Value(3), endY = r.Value(4);
        const double radius = PBRAD(endX - cx, endY - cy) * (r.code == code::kAnticlockwiseArc ? -1 : 1);
        // Drawn backwards, from the end to the start, which is the same arc.
        host.PreviewArc(cx, cy, r.Value(7), Degrees(endX - cx, endY - cy), Degrees(x - cx, y - cy), radius, colour);
        x = endX, y = endY;
        break;
      }
      default:
        break;
    }
  }
  // The limit is told once, while measuring; the drawing pass shows the same records.
  if (records >= kMaximumPreviewRecords && mode == PreviewMode::Measure)
    ws.platform.Tell(kApplicationName, ws.Text(kTooManyText), Icon::Information);
  host.ShowRecordsRead(static_cast<long long>(std::nearbyint(static_cast<double>(records) / 2)));
  return PreviewStatus::Read;
}

void EmptyPreview(LayoutHost& host) {
  host.PreviewClear();
  host.PreviewFit(-1000, 1000, -700, 700);
  host.PreviewAxes();
}

std::optional<PreviewSize> RebuildPreview(Workspace& ws, LayoutHost& host, const std::string& path) {
  EmptyPreview(host);
  host.ResetPreviewExtents();
  if (PreviewToolpath(ws, host, path, PreviewMode::Measure) == PreviewStatus::Refused) return std::nullopt;
  const ViewExtents drawn = host.PreviewExtents();
  // A file without moves leaves the empty canvas: there is nothing to fit.
  if (drawn.xmax < drawn.xmin || drawn.ymax < drawn.ymin) {
    EmptyPreview(host);
    return PreviewSize{};
  }
  host.PreviewFit(drawn.xmin, drawn.xmax, drawn.ymin, drawn.ymax);
  host.PreviewClear();
  host.PreviewAxes();
  PreviewToolpath(ws, host, path, PreviewMode::Draw);
  return PreviewSize{std::fabs(drawn.xmax - drawn.xmin), std::fabs(drawn.ymax - drawn.ymin)};
}

}  // namespace nvx
