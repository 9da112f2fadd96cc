// The File menu's commands that move drawings between the store and disk, and the recent list.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nvx {

struct Workspace;

// Open: asks for a file unless `path` is given, asks whether to delete the current geometry,
// chooses the reader by extension and reads. True when a file was read.
bool OpenFile(Workspace& ws, const std::optional<std::string>& path = std::nullopt);
// "B&rowse": shows the Browse window (ws.hooks.browseFiles) and opens CurrentFolder +
// BrowseChoice when a file was picked there. True when a file was read.
bool BrowseAndOpen(Workspace& ws);
// Save: writes to the drawing's file when it has one, else Save As.
bool SaveFile(Workspace& ws);
bool SaveFileAs(Workspace& ws);
// The Save As dialog for a geometry file: the path chosen (".nvx" added when it has no
// extension), or nothing when cancelled. The drawing keeps its own name.
std::optional<std::string> ChooseGeometryFileToWrite(Workspace& ws);
// "Write Dxf...": asks for a name and writes the visible points, lines and arcs.
bool WriteDxfCommand(Workspace& ws);

// The File menu's commands that need geometry follow whether the drawing holds any element.
void UpdateFileMenuItems(Workspace& ws);

// The recent-file list of the settings file, newest first (at most four).
std::vector<std::string> RecentFiles(const Workspace& ws);
// Puts DrawingPath at the head of the list (when the list is kept) and shows it in the menu.
void UpdateRecentFiles(Workspace& ws);
// Shows the list in the four File menu items.
void RebuildRecentMenu(Workspace& ws);
// A recent-file item (1..4) was chosen.
void OpenRecentFile(Workspace& ws, int item);

}  // namespace nvx
