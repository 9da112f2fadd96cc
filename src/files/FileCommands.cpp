/*
 * Carries the File menu's commands between the element store, the file dialogs and disk, and keeps
 * the recent-file list. OpenFile takes a path (given, or from the dialog), picks and checks the
 * reader before anything on screen is lost, asks whether to replace a drawing that holds elements,
 * clears the store, reads through ReadChosenFile and then puts the path on the recent list.
 * StartFolder both picks and stores CurrentFolder, which the open, save and DXF dialogs share. The
 * recent list lives in the setting "ToolPathBurn"/"Recent" as backtick-separated entries. Entries
 * inside the geometry folder are kept without that folder, which OpenRecentFile adds back.
 */
#include "files/FileCommands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/MessageNumbers.h"
#include "core/Paths.h"
#include "core/Startup.h"
#include "core/Workspace.h"
#include "files/DrawingRecognition.h"
#include "files/DxfWriter.h"
#include "files/GeometryFileWriter.h"
#include "files/ReaderChoice.h"

namespace nvx {

namespace {

constexpr int kGeometryFilenameText = 1047;  // "Geometry Filename"
constexpr int kOpenFilterText = 1049;        // "Geometry Files *.nvx|*.nvx|...|ALL Files *.*|*.*"
constexpr int kAllFilesFilter = 7;           // that filter's "ALL Files" entry reads anything as geometry
constexpr int kDeleteCurrentText = 1070;     // "Delete Current Geometry"
constexpr int kDeleteTitle = 1071;           // "Delete"
constexpr int kDxfFilenameText = 124;        // "DXF Filename"
constexpr int kDxfFilterText = 125;          // "DXF Files *.dxf|*.dxf|ALL Files *.*|*.*"
constexpr int kRecentItems = 4;
constexpr char kRecentSeparator = '`';

// A hook left empty is skipped, so each command runs even when that part of the interface is
// absent.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// Each byte goes through unsigned char, so bytes above 127 never reach std::toupper as negative
// values.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  // An empty prefix never matches, so an unset geometry folder leaves recent entries whole. For
  // example, prefix "c:\geo\" matches "C:\GEO\part.nvx".
  return !prefix.empty() && text.size() >= prefix.size() && Upper(text.substr(0, prefix.size())) == Upper(prefix);
}

std::string FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent and gives an empty folder, which StartFolder treats as none.
  // Otherwise the separator is added, so a file name can simply be appended, as BrowseAndOpen does
  // with CurrentFolder + BrowseChoice.
  return parent.empty() ? std::string() : WithTrailingSeparator(parent);
}

// The folder dialogs start in: the drawing's own folder, else the current one, else the
// geometry folder.
std::string StartFolder(Workspace& ws) {
  std::string folder = FolderOf(ws.DrawingPath);
  if (folder.empty()) folder = ws.CurrentFolder;
  if (folder.empty()) folder = ws.options.NORVPathDirectory;
  // The folder chosen is written back, so later dialogs start from it too.
  ws.CurrentFolder = folder;
  return folder;
}

void ShowCaption(Workspace& ws) { ws.platform.SetWindowTitle(ws.productCaption + "[" + ws.DrawingPath + "]"); }

// "Yes" to "Delete Current Geometry": the store starts again, every layer shows.
void ClearForOpen(Workspace& ws) {
  ws.counts = ElementCounts{};
  // Slots up to kScratchSlots are scratch, so this count means an empty store. OpenFile and
  // UpdateFileMenuItems compare against the same boundary.
  ws.store.ElementCount = kScratchSlots;
  ws.store.SavedCount = 0;
  ws.CurrentElement.tag = 0;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    ws.layers.LayerVisible[static_cast<std::size_t>(layer)] = true;
    ws.layers.LayerInUse[static_cast<std::size_t>(layer)] = false;
  }
  Call(ws.hooks.resetChains);
  Call(ws.hooks.redrawAll);
}

std::optional<FileDialogResult> AskForDrawing(Workspace& ws) {
  ws.platform.SetStatusText("");
  const std::string folder = StartFolder(ws);
  FileDialogRequest request;
  request.title = ws.Text(kGeometryFilenameText) + " - [" + folder + "]";
  request.filter = ws.Text(kOpenFilterText);
  request.initialFolder = folder;
  // Only the stem is offered, so the dialog's filter supplies the extension.
  request.initialName = std::filesystem::path(ws.DrawingPath).stem().string();
  return ws.platform.OpenFileDialog(request);
}

bool ReadChosenFile(Workspace& ws, const std::string& path, DrawingReader reader) {
  Call(ws.hooks.busyPointer);
  if (reader == DrawingReader::Geometry) ShowCaption(ws);
  // Raised while reading so that the first element does not fit the view half way.
  ws.counts.EndPointCount += 1;
  ws.viewHeaderRead = false;
  const bool read = ReadDrawing(ws, path, reader);
  // The raise is undone as soon as the read ends, whatever its result.
  ws.counts.EndPointCount -= 1;
  // A drawing that brings its own view keeps it; every other one is fitted.
  if (reader != DrawingReader::Geometry || !ws.viewHeaderRead) Call(ws.hooks.fitView);
  // After an import, DrawingNamed is false, so Save goes through Save As rather than writing
  // geometry over the imported file.
  if (reader != DrawingReader::Geometry) {
    ShowCaption(ws);
    ws.DrawingNamed = false;
  }
  Call(ws.hooks.normalPointer);
  Call(ws.hooks.redrawAll);
  return read;
}

}  // namespace

bool OpenFile(Workspace& ws, const std::optional<std::string>& given) {
  Call(ws.hooks.cancelCommand);
  std::string path;
  int filterIndex = 0;
  if (given) {
    path = *given;
  } else {
    const std::optional<FileDialogResult> chosen = AskForDrawing(ws);
    if (!chosen) return false;
    path = chosen->path;
    filterIndex = chosen->filterIndex;
  }
  // Chosen before anything is cleared, so a file that cannot be read here loses nothing.
  DrawingReader reader = ChooseReader(GeometryFileOfPreview(path), ws.options.DXFPolyline);
  if (filterIndex == kAllFilesFilter) reader = DrawingReader::Geometry;
  if (reader == DrawingReader::Trace) {
    // Tracing bitmaps is a separate program that this installation does not have.
    ws.platform.Tell(ws.Text(text::kError), "Trace DLL not available", Icon::Information);
    return false;
  }
  if (reader == DrawingReader::Toolpath && !ws.hooks.importToolpath) {
    ws.platform.Tell(ws.Text(text::kError), "Toolpath files are read by the backplot, which this program lacks",
                     Icon::Information);
    return false;
  }
  // A file that is no drawing of its kind is refused before the drawing on the screen goes.
  if (const std::optional<std::string> why = NotADrawing(GeometryFileOfPreview(path), reader)) {
    ws.platform.Tell(ws.Text(text::kError), GeometryFileOfPreview(path) + " " + *why, Icon::Error);
    return false;
  }
  ws.AbortFlag = 0;
  bool replace = true;
  // Only a store holding elements beyond the scratch slots is asked about; an empty drawing is
  // replaced without a question.
  if (ws.store.ElementCount > kScratchSlots)
    replace = ws.platform.Ask(ws.Text(kDeleteTitle), ws.Text(kDeleteCurrentText), Buttons::YesNo, Icon::Error) == Answer::Yes;
  // "No" inserts the file beside the drawing; once groups exist the inserted elements become one.
  if (replace) ClearForOpen(ws);
  path = GeometryFileOfPreview(path);
  ws.DrawingPath = path;
  ws.CurrentFolder = FolderOf(path);

  const bool read = ReadChosenFile(ws, path, reader);
  // When the file was inserted beside the drawing, DrawingModified is left as it was.
  if (replace) ws.DrawingModified = false;
  ws.platform.ProcessEvents();
  Call(ws.hooks.menusChanged);
  UpdateRecentFiles(ws);
  return read;
}

bool BrowseAndOpen(Workspace& ws) {
  Call(ws.hooks.cancelCommand);
  ws.platform.SetStatusText("");
  if (!ws.hooks.browseFiles) return false;
  if (ws.CurrentFolder.empty()) ws.CurrentFolder = StartFolder(ws);
  ws.hooks.browseFiles();
  // The browse window reports its pick through BrowseChoice. The value is cleared after use so a
  // later browse cannot reopen the same file.
  if (ws.BrowseChoice.empty()) return false;
  const std::string path = ws.CurrentFolder + ws.BrowseChoice;
  ws.BrowseChoice.clear();
  return OpenFile(ws, path);
}

bool SaveFile(Workspace& ws) {
  if (!ws.DrawingNamed) return SaveFileAs(ws);
  return WriteGeometryFile(ws, ws.DrawingPath, true);
}

std::optional<std::string> ChooseGeometryFileToWrite(Workspace& ws) {
  ws.platform.SetStatusText("");
  std::string folder = StartFolder(ws);
  std::string name = std::filesystem::path(ws.DrawingPath).filename().string();
  // A drawing whose name lacks ".nvx" (an imported "part.dxf", say) is offered as "part.nvx" in
  // the geometry folder.
  if (Upper(name).find(".NVX") == std::string::npos) {
    folder = ws.options.NORVPathDirectory;
    name = std::filesystem::path(ws.DrawingPath).stem().string() + ".nvx";
  }
  FileDialogRequest request;
  request.title = ws.Text(kGeometryFilenameText) + " - [" + folder + "]";
  const std::string& filters = ws.Text(kOpenFilterText);
  // Keeps the text up to the second '|', so the shown filter becomes "Geometry Files *.nvx|*.nvx".
  // If there is no second '|', find gives npos and the whole text is kept.
  request.filter = filters.substr(0, filters.find('|', filters.find('|') + 1));
  request.initialFolder = folder;
  request.initialName = name;
  const std::optional<FileDialogResult> chosen = ws.platform.SaveFileDialog(request);
  if (!chosen) return std::nullopt;
  std::string path = GeometryFileOfPreview(chosen->path);
  if (std::filesystem::path(path).extension().empty()) path += ".nvx";
  return path;
}

bool SaveFileAs(Workspace& ws) {
  const std::optional<std::string> path = ChooseGeometryFileToWrite(ws);
  if (!path) return false;
  ws.DrawingPath = *path;
  ws.CurrentFolder = FolderOf(ws.DrawingPath);
  const bool written = WriteGeometryFile(ws, ws.DrawingPath, false);
  ShowCaption(ws);
  UpdateRecentFiles(ws);
  return written;
}

bool WriteDxfCommand(Workspace& ws) {
  ws.platform.SetStatusText("");
  FileDialogRequest request;
  request.title = ws.Text(kDxfFilenameText);
  request.filter = ws.Text(kDxfFilterText);
  request.initialFolder = FolderOf(ws.DrawingPath);
  request.initialName = std::filesystem::path(ws.DrawingPath).stem().string() + ".DXF";
  // The drawing's own folder is kept only when its path contains "DXF" in any case; otherwise the
  // dialog starts in the shared start folder.
  if (Upper(request.initialFolder).find("DXF") == std::string::npos) request.initialFolder = StartFolder(ws);
  const std::optional<FileDialogResult> chosen = ws.platform.SaveFileDialog(request);
  if (!chosen) return false;
  std::string path = chosen->path;
  if (std::filesystem::path(path).extension().empty()) path += ".DXF";
  return WriteDxfFile(ws, path);
}

void UpdateFileMenuItems(Workspace& ws) {
  // Save, Save As and Write DXF are offered only when the store reaches past the scratch slots.
  const bool anyElement = ws.store.LastSlot() > kScratchSlots;
  for (const char* id : {"mnuFSave", "mnuFSaveAs", "mnuFWriteDxf"}) ws.menus.SetAvailable(id, anyElement);
}

std::vector<std::string> RecentFiles(const Workspace& ws) {
  std::vector<std::string> files;
  const std::string value = ReadSetting(ws, "ToolPathBurn", "Recent");
  std::size_t start = 0;
  // Empty fields are skipped and at most four entries are taken. For example, "a`b``c" gives a, b,
  // c. The test start <= size ends the loop once the last field is read.
  while (start <= value.size() && files.size() < kRecentItems) {
    // With no separator left, find gives npos, and min clamps it to the end of the value.
    const std::size_t end = std::min(value.find(kRecentSeparator, start), value.size());
    if (end > start) files.push_back(value.substr(start, end - start));
    start = end + 1;
  }
  return files;
}

void RebuildRecentMenu(Workspace& ws) {
  // A RecentFiles option of zero or below hides the separator and all four items.
  const std::vector<std::string> files = ws.options.RecentFiles > 0 ? RecentFiles(ws) : std::vector<std::string>();
  ws.menus.SetHidden("mnuFSepRecent", kHiddenBySetting, files.empty());
  for (int item = 1; item <= kRecentItems; ++item) {
    const std::string id = "mnuFRecent" + std::to_string(item);
    const bool shown = item <= static_cast<int>(files.size());
    ws.menus.SetCaption(id, shown ? files[static_cast<std::size_t>(item - 1)] : std::string());
    ws.menus.SetHidden(id, kHiddenBySetting, !shown);
    ws.menus.SetAvailable(id, shown);
  }
  Call(ws.hooks.menusChanged);
}

void UpdateRecentFiles(Workspace& ws) {
  if (ws.options.RecentFiles <= 0 || ws.DrawingPath.empty()) return;
  const std::string& geometryFolder = ws.options.NORVPathDirectory;
  auto relative = [&](const std::string& path) {
    // A path inside the geometry folder is stored without that folder, so the list still works if
    // the folder moves.
    return StartsWithNoCase(path, geometryFolder) ? path.substr(geometryFolder.size()) : path;
  };
  const std::string entry = relative(ws.DrawingPath);
  std::vector<std::string> files = RecentFiles(ws);
  // A path already on the list, in any case, leaves the list and the menu unchanged; it is not
  // moved to the head.
  if (std::any_of(files.begin(), files.end(), [&](const std::string& f) { return Upper(f) == Upper(entry); })) return;
  std::string value = entry;
  // At most three older entries follow the new one, four in all. Each is passed through relative
  // again.
  for (std::size_t i = 0; i < files.size() && i < kRecentItems - 1; ++i) value += kRecentSeparator + relative(files[i]);
  WriteSetting(ws, "ToolPathBurn", "Recent", value);
  RebuildRecentMenu(ws);
}

void OpenRecentFile(Workspace& ws, int item) {
  std::vector<std::string> files = RecentFiles(ws);
  if (item < 1 || item > static_cast<int>(files.size())) return;
  std::string path = files[static_cast<std::size_t>(item - 1)];
  // An entry without a folder of its own lies in the geometry folder.
  if (std::filesystem::path(path).is_relative()) path = ws.options.NORVPathDirectory + path;
  std::error_code error;
  // The error_code overload makes a missing or unreadable path give false rather than throw.
  if (std::filesystem::is_regular_file(path, error)) {
    OpenFile(ws, path);
    return;
  }
  // An entry whose file is gone is dropped from the setting and the menu, and then the open dialog
  // is shown instead.
  files.erase(files.begin() + (item - 1));
  std::string value;
  // Entries are joined with the separator only between them, so no empty field is written.
  for (const std::string& file : files) value += (value.empty() ? "" : std::string(1, kRecentSeparator)) + file;
  WriteSetting(ws, "ToolPathBurn", "Recent", value);
  RebuildRecentMenu(ws);
  OpenFile(ws);
}

}  // namespace nvx
