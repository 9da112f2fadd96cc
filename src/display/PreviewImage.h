// Preview images of geometry files: made off-screen on the preview canvas and kept in "NVI".
#pragma once

#include <functional>
#include <string>

namespace nvx {

struct Workspace;
class SurfaceSet;

// The preview canvas in logical pixels: twice the classic 1335 x 1005 twips thumbnail (at 15
// twips a pixel), so that small parts stay recognisable on today's screens.
inline constexpr int kPreviewWidth = 178;
inline constexpr int kPreviewHeight = 134;

// Saves the picture on the preview canvas to `path`; false with `failure` describing why.
using SavePreviewImage = std::function<bool(const std::string& path, std::string& failure)>;

// Reads a geometry file into a workspace's store (the geometry file reader; display cannot
// reach the file layer itself).
using ReadPreviewedFile = std::function<bool(Workspace& ws, const std::string& path)>;

// "F/NVI/BASE.NVI" for the geometry file `fileName` (folders and ".nvx" dropped) in `folder`.
std::string PreviewPathFor(const std::string& folder, const std::string& fileName);

// Draws the elements from slot BrowseBase + 11 on the preview canvas (viewport 4), fitted to
// them, on white paper in the main view's direction, and saves it as the preview of
// `fileName` in `folder`, making the "NVI" folder when missing. A failure shows "SaveBMP" and
// sets AbortFlag. The views, paper colour and endpoint marks are left as they were.
bool WritePreviewImage(Workspace& ws, SurfaceSet& surfaces, const std::string& folder, const std::string& fileName,
                       const SavePreviewImage& save);

// Reads `folder` + `fileName` with `read` silently behind the current drawing, writes its preview and drops
// the read elements again: the drawing, its counters, layers and views stay unchanged.
bool MakePreview(Workspace& ws, SurfaceSet& surfaces, const std::string& folder, const std::string& fileName,
                 const ReadPreviewedFile& read, const SavePreviewImage& save);

}  // namespace nvx
