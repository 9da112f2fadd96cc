// The layout window's picture of its input: a toolpath file drawn on the host's preview canvas.
#pragma once

#include <optional>
#include <string>

namespace nvx {

struct Workspace;
class LayoutHost;

// The preview reads at most this many records; a longer file shows its beginning.
inline constexpr long long kMaximumPreviewRecords = 8000;

enum class PreviewMode {
  Measure,  // the read-out counts the records while they are read
  Draw,
};

enum class PreviewStatus {
  Read,
  Refused,  // not a toolpath (a shortcut file), or unreadable: nothing more is drawn
};

// Reads `path` and draws its moves: rapids as small crosses, lines, arcs; in blue, switching
// to red and back at each comment and back to blue at each tool record. A tool record offers
// its program number unless the layout continues an output. Shows the record read-out.
PreviewStatus PreviewToolpath(Workspace& ws, LayoutHost& host, const std::string& path, PreviewMode mode);

// The part's size as the window shows it.
struct PreviewSize {
  double x = 0, y = 0;
};

// The preview of a new input: measured at a fixed scale first, then fitted to what was drawn
// and drawn again. Empty when the file was refused.
std::optional<PreviewSize> RebuildPreview(Workspace& ws, LayoutHost& host, const std::string& path);

// The canvas before any input: x from -1000 to 1000, y from -700 to 700, with the axes.
void EmptyPreview(LayoutHost& host);

}  // namespace nvx
