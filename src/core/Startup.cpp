/*
 * Runs the program's start-up and the life-cycle steps around a drawing: StartUp, then the
 * command-line file, then FinishStartUp, while NewDrawing and CloseMainWindow handle later resets
 * and shutdown. StartUp chooses paths, loads the settings, the per-user store and the message
 * texts, reads the options, resets the element store and applies the per-user layers and menu
 * states. Each piece of work outside the core goes through optional hooks on the Workspace, which
 * are checked before any call, and menusChanged is raised after menu states change. The element
 * store always begins with kScratchSlots reserved slots, and NewDrawing uses a count above that as
 * the sign of a drawing worth keeping.
 */
#include "core/Startup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "core/LauncherPrograms.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr int kLayerWordText = 218;  // "Layer"
constexpr int kPlateManagementText = 797;

// Each sibling program and the menu items hidden while it is missing. The post processor's
// item always shows: this program carries a post processor of its own.
struct SiblingItems {
  const char* program;
  std::vector<const char*> items;
};

// LocateSiblingProgram checks for each program at start-up, and a missing one hides every item on
// its line.
const SiblingItems kSiblingItems[] = {
    {"PTSGEN32.EXE", {"mnuPAlongChain"}},
    {"HPGLCONV.EXE", {"mnuFHpgl"}},
    {"SHPWIZ32.EXE", {"mnuFShapeMacro", "mnuFShapeWizard"}},
};

void Notify(Workspace& ws) {
  if (ws.hooks.menusChanged) ws.hooks.menusChanged();
}

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

std::string UpperExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

void ApplyUserLayers(Workspace& ws) {
  for (int n = 0; n < kLayerCount; ++n) {
    auto i = static_cast<std::size_t>(n);
    ws.layers.LayerName[i] = ws.user.layerNames[i];
    ws.layers.LayerColour[i] = ws.user.layerColours[i];
  }
  ws.layers.CurrentLayer = ws.user.currentLayer;
  // ReadUserValues has already clamped the current layer, so it indexes the colour array directly.
  ws.layers.CurrentColour = ws.layers.LayerColour[static_cast<std::size_t>(ws.layers.CurrentLayer)];
}

void InitialiseStore(Workspace& ws) {
  ws.layers.LayerInUse[kHighlightLayer] = true;
  ws.layers.LayerVisible[kHighlightLayer] = true;
  ws.valueMemory[0] = 3.14159265358979;
  // The scratch slots count as elements from the start, so real elements are numbered after them.
  ws.store.ElementCount = kScratchSlots;
}

void WriteScratchSlots(Workspace& ws) {
  ws.CurrentElement = ElementBuffer{};
  // Slots 1 to kScratchSlots are each written as an empty element through SaveElem, starting from
  // a cleared buffer.
  for (int slot = 1; slot <= kScratchSlots; ++slot) {
    ws.CurrentElement.type = element_type::kEmpty;
    SaveElem(ws, slot);
  }
}

void HideMissingSiblings(Workspace& ws) {
  for (const SiblingItems& sibling : kSiblingItems) {
    bool missing = !LocateSiblingProgram(ws, sibling.program).found;
    for (const char* item : sibling.items) ws.menus.SetHidden(item, kHiddenMissingProgram, missing);
  }
}

void ApplyMenuStartState(Workspace& ws) {
  MenuModel& menus = ws.menus;
  menus.SetCaption("mnuFBasic", ws.Text(kPlateManagementText));
  const bool shortMenu = ws.user.display.Simple;
  menus.SetChecked("mnuWShortMenu", shortMenu);
  menus.ApplyShortMenu(shortMenu);
  ws.helpFile = shortMenu ? "short" : "full";
  // The tooltip tick shows only outside the short menu, even when the store has it on.
  menus.SetChecked("mnuHToolTips", !shortMenu && ws.user.display.ToolTips);
  menus.SetChecked("mnuWAutoFit", !ws.user.display.AutoFitOff);
  menus.SetHidden("mnuHDosStyle", kHiddenBySetting, ws.options.AllowDosInput == 0);
  // The DOS style item is hidden unless AllowDosInput is set, and it is ticked only when both the
  // setting and the stored choice are on.
  menus.SetChecked("mnuHDosStyle", ws.options.AllowDosInput != 0 && ws.user.display.DosStyle);
  // The recent-file list shows only once it has entries.
  for (const char* item : {"mnuFSepRecent", "mnuFRecent1", "mnuFRecent2", "mnuFRecent3", "mnuFRecent4"})
    menus.SetHidden(item, kHiddenBySetting, true);
  HideMissingSiblings(ws);
}

// The first file in `folder` whose name ends with `suffix` (any case), in name order.
std::vector<std::filesystem::path> FilesEndingWith(const std::filesystem::path& folder, const std::string& suffix) {
  // Collects every regular file whose name ends with the suffix in any case; a folder that cannot
  // be read gives an empty list because errors end the loop quietly.
  std::vector<std::filesystem::path> found;
  std::error_code error;
  auto upper = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
  };
  const std::string wanted = upper(suffix);
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = upper(it->path().filename().string());
    if (name.size() >= wanted.size() && name.compare(name.size() - wanted.size(), wanted.size(), wanted) == 0 &&
        it->is_regular_file(error))
      found.push_back(it->path());
  }
  // Sorting by path puts the first name in order at the front, which DeleteWorkFiles relies on.
  std::sort(found.begin(), found.end());
  return found;
}

void DeleteWorkFiles(const Workspace& ws) {
  const std::filesystem::path folder = ws.options.TemporaryDirectory;
  std::error_code ignored;
  // For these three suffixes only the first file in name order is deleted; removal errors are
  // ignored.
  for (const std::string& suffix : {std::string(".ln$"), std::string(".rf$"), std::string(kChainBackupExtension)}) {
    std::vector<std::filesystem::path> files = FilesEndingWith(folder, suffix);
    if (!files.empty()) std::filesystem::remove(files.front(), ignored);
  }
  // Every file with these two suffixes is deleted.
  for (const char* suffix : {".rl$", ".dl$"})
    for (const std::filesystem::path& file : FilesEndingWith(folder, suffix)) std::filesystem::remove(file, ignored);
}

}  // namespace

bool CheckNumericLibrary(Workspace& ws, double libraryVersion) {
  if (libraryVersion >= kRequiredLibraryVersion) return true;
  // The program may continue only with a library at or above kRequiredLibraryVersion; otherwise
  // false is returned whatever the user answers.
  Answer answer = ws.platform.Ask(kApplicationName, "Get this from the Web now?\nDLL Update to 1.20 required",
                                  Buttons::YesNo, Icon::Question);
  if (answer == Answer::Yes) ws.platform.StartProgram("about:blank", {}, {}, true);
  return false;
}

void StartUp(Workspace& ws, const std::filesystem::path& programFolder, const std::filesystem::path& userFolder) {
  ws.paths = ChoosePaths(programFolder, userFolder);
  ws.settings.Load(ws.paths.settingsFile);
  ws.userStore.Load(ws.paths.userStoreFile);

  // The texts must be loaded before ws.Text is used below, for the layer word and the plate
  // caption.
  LoadMessageTexts(ws.messages, ws.paths.textFile);
  if (ws.messages.TextFileLoaded) ws.menus.ReplaceCaptions(ws.messages, false);

  ws.productCaption = std::string("Burn ") + kApplicationName + " v3." + "265" + " - ";
  ws.options = ReadOptions(ws.settings, ws.paths.programFolder);
  // The tool database opens only after ReadOptions, since MemoriseTools decides whether it is
  // used.
  if (ws.options.MemoriseTools) Call(ws.hooks.openToolDatabase);

  InitialiseStore(ws);
  Call(ws.hooks.resetChains);
  Call(ws.hooks.resetViews);

  // The user values are read only after the texts, because the default layer names start with the
  // loaded layer word.
  ws.user = ReadUserValues(ws.userStore, ws.Text(kLayerWordText));
  ApplyUserLayers(ws);
  WriteScratchSlots(ws);
  ws.currentFileName = "Untitled.nvx";
  ApplyMenuStartState(ws);
  Notify(ws);
}

std::string GeometryFileOfPreview(const std::string& path) {
  std::filesystem::path preview(path);
  // Example: "/d/NVX/prev/PART.nvi" gives "/d/NVX/PART.nvx", the preview's stem one folder up; any
  // other extension returns the path unchanged.
  if (UpperExtension(preview) != ".NVI") return path;
  std::filesystem::path folder = preview.parent_path().parent_path();
  return (folder / preview.stem()).string() + ".nvx";
}

void OpenCommandLineFile(Workspace& ws, const std::string& argument) {
  if (argument.empty()) {
    NewDrawing(ws);
    return;
  }
  const std::string file = GeometryFileOfPreview(argument);
  std::error_code error;
  // A missing file or a missing reader starts an empty drawing instead; only the missing reader is
  // reported on the status bar.
  if (!std::filesystem::is_regular_file(file, error) || !ws.hooks.readGeometryFile) {
    NewDrawing(ws);
    if (!ws.hooks.readGeometryFile) ws.platform.SetStatusText(ws.Text(34) + file + "] not read");
    return;
  }
  ws.platform.SetWindowTitle(ws.productCaption + "[" + file + "]");
  Call(ws.hooks.resetViews);
  ws.hooks.readGeometryFile(file);
  Call(ws.hooks.fitView);
  Notify(ws);
  // Cleared after the read and the fit so that the loaded drawing starts unmodified.
  ws.DrawingModified = false;
}

void FinishStartUp(Workspace& ws) {
  // The captions were replaced when the texts were loaded and some were set since (the
  // plate database item); HideMenus only hides what is left empty.
  if (ws.options.HideMenus) ws.menus.HideEmptyCaptions();
  // A LockMenu value above 0 hides the short-menu switch, leaving the user unable to change the
  // menu set.
  ws.menus.SetHidden("mnuWShortMenu", kHiddenBySetting, ws.options.LockMenu > 0);
  Notify(ws);
}

void NewDrawing(Workspace& ws) {
  // The user is asked only when elements lie beyond the scratch slots; any answer other than OK
  // leaves the drawing untouched.
  if (ws.store.ElementCount > kScratchSlots) {
    Answer answer = ws.platform.Ask(ws.Text(1071), ws.Text(1069), Buttons::OkCancel, Icon::Error);
    if (answer != Answer::Ok) return;
  }
  ws.DrawingModified = false;
  Call(ws.hooks.cancelCommand);
  Call(ws.hooks.resetChains);

  ws.counts = ElementCounts{};
  ws.toolpathFile.Forget();  // a new drawing gets a toolpath file of its own
  ws.layout.continued = false;  // and the next layout replaces its output
  for (int layer = 0; layer < kLayerCount; ++layer) {
    ws.layers.LayerVisible[static_cast<std::size_t>(layer)] = true;
    ws.layers.LayerInUse[static_cast<std::size_t>(layer)] = false;
  }
  ws.store.ElementCount = kScratchSlots;
  ws.store.SavedCount = 0;
  ws.DrawingNamed = false;
  ws.DrawingPath.clear();
  ws.currentFileName = "Untitled.nvx";

  Call(ws.hooks.resetViews);
  // Message 0 is reset to its built-in text, which also gives the window title for an untitled
  // drawing.
  ws.messages.Set(0, MessageTable::BuiltinDefault(0));
  ws.platform.SetWindowTitle(ws.productCaption + ws.Text(0));
  Notify(ws);
}

bool CloseMainWindow(Workspace& ws, const WindowPlacement& placement, bool scrollPanelsShown) {
  // Yes runs the save and asks again while the drawing stays modified, for example when the save
  // was cancelled; No closes without saving, and Cancel returns false to keep the window open.
  while (ws.DrawingModified) {
    Answer answer = ws.platform.Ask(ws.Text(1084), ws.Text(1152), Buttons::YesNoCancel, Icon::Question);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::No) break;
    if (ws.hooks.saveFileAs) ws.hooks.saveFileAs();
  }
  // The placement is written whatever the answer, once closing is certain.
  SaveWindowPlacement(ws.userStore, placement, scrollPanelsShown);
  ws.platform.ProcessEvents();
  Call(ws.hooks.resetChains);  // the chain files go with the program
  DeleteWorkFiles(ws);
  return true;
}

void ToggleShortMenu(Workspace& ws) {
  const bool shortMenu = !ws.menus.Checked("mnuWShortMenu");
  ws.menus.SetChecked("mnuWShortMenu", shortMenu);
  ws.menus.ApplyShortMenu(shortMenu);
  // Stored as "True"/"False" in Display/Simple, which StartUp reads back as the short-menu state.
  SaveUserSetting(ws, "Display", "Simple", shortMenu ? "True" : "False");
  Notify(ws);
}

}  // namespace nvx
