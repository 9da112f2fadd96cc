// Start-up of the program, New, and what happens when the main window closes.
#pragma once

#include <filesystem>
#include <string>

#include "core/SettingKeys.h"

namespace nvx {

struct Workspace;

inline constexpr double kRequiredLibraryVersion = 1.2;
inline constexpr char kChainExtension[] = ".CB$";
inline constexpr char kChainBackupExtension[] = ".B$$";

// The numeric library check; false when the program must end (the user was told).
bool CheckNumericLibrary(Workspace& ws, double libraryVersion);

// Everything from choosing the settings file to the layer colour of the current layer:
// settings, message texts, the burning set-up, the element store, per-user values and the
// menu state. The window places itself afterwards from ws.user.placement.
void StartUp(Workspace& ws, const std::filesystem::path& programFolder, const std::filesystem::path& userFolder);

// The file named on the command line (a preview image name opens the drawing it previews),
// or New when there is none or it does not exist.
void OpenCommandLineFile(Workspace& ws, const std::string& argument);

// The last settings of start-up: HideMenus, LockMenu and the tool database check.
void FinishStartUp(Workspace& ws);

// F/NVI/NAME.NVI → F/NAME.nvx; any other path unchanged.
std::string GeometryFileOfPreview(const std::string& path);

// The New command. Asks before clearing a drawing that holds elements.
void NewDrawing(Workspace& ws);

// Asks about unsaved changes, stores the window placement and deletes the work files.
// False when the user chose to keep the program running.
bool CloseMainWindow(Workspace& ws, const WindowPlacement& placement, bool scrollPanelsShown);

// "Short Menu": toggles, applies and remembers the short menu.
void ToggleShortMenu(Workspace& ws);

}  // namespace nvx
