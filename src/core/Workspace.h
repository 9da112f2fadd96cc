// All state of one open program: the drawing, its tables, settings and texts.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/AnnotationState.h"
#include "core/BackplotState.h"
#include "core/BurnState.h"
#include "core/ChainState.h"
#include "core/CommandState.h"
#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/IniFile.h"
#include "core/Layers.h"
#include "core/LayoutState.h"
#include "core/MenuModel.h"
#include "core/MessageTable.h"
#include "core/Paths.h"
#include "core/Platform.h"
#include "core/SettingKeys.h"
#include "core/SiblingTasks.h"
#include "core/ToolData.h"
#include "core/ToolpathChoice.h"
#include "core/TransformState.h"
#include "core/ViewState.h"

namespace nvx {

// Entry points of subsystems that the start-up, New and saving rules call in their place.
// Each stays empty until its subsystem is built and registers itself.
struct WorkspaceHooks {
  std::function<void()> fitView;        // the Fit command of the view
  std::function<void()> resetViews;     // every viewport cleared, initial scale, origin centred
  std::function<void()> cancelCommand;  // Escape on the command in progress
  std::function<void()> resetChains;    // every chain slot free, chain files deleted
  std::function<bool()> saveFileAs;     // Save As; true when the drawing was written
  std::function<bool(const std::string&)> readGeometryFile;  // reads a drawing into the store
  std::function<bool(const std::string&)> importToolpath;    // a toolpath file's moves as elements
  std::function<void()> openToolDatabase;  // creates the tool database when missing
  std::function<void()> menusChanged;   // the window shows the menu model anew
  std::function<void()> drawCurrentElement;  // draws CurrentElement in every viewport
  std::function<void()> redrawAll;      // every shown viewport redrawn
  std::function<void()> busyPointer;    // hourglass while a file is read
  std::function<void()> normalPointer;
  std::function<void(const std::string&)> writePreview;  // preview image of the file just saved
  std::function<bool()> browseFiles;    // the Browse window; true when a file was chosen
  std::function<void()> eraseCurrentElement;      // CurrentElement in the paper colour everywhere
  std::function<void()> highlightCurrentElement;  // CurrentElement highlighted (twice takes it off)
  std::function<void(double x, double y, double z)> markPoint;  // a small cross at a drawing point
  std::function<void(int colourIndex)> drawCurrentElementAs;  // CurrentElement in a colour slot (chain, group ...)
  std::function<void(double x, double y, double z)> markStop;  // the stop marker of a chain: a small circle
  std::function<void()> growToInclude;  // AutoFit: the view takes in CurrentElement when outside
  std::function<void()> enableMenus;    // construction items follow the element counters
  std::function<void(int chain)> restoreChain;  // Undo: a deleted chain back from its backup chain file
  // CHAIN sections of a geometry file: each section read becomes one chain of its own. Every
  // element stored inside it is handed on by its slot; an arc runs clockwise when `clockwise`.
  std::function<void()> chainSectionStart;
  std::function<void(int slot, bool clockwise)> chainSectionElement;
  std::function<void()> chainSectionEnd;
  // What the command machine asks of the window; each may stay empty (headless).
  std::function<void()> dialogChanged;   // the value dialog opened, changed or closed
  std::function<void()> inputChanged;    // the typed-input label or line changed
  std::function<void()> togglesChanged;  // a side toggle or Repeat Last changed
  std::function<void()> showPopup;       // the right-button popup
  std::function<void()> showCalculator;  // the calculator, for the focused field
  std::function<bool(const std::string& path)> saveViewportImage;  // the first viewport as a bitmap
  // The ToolPath window's Process: generation over every chain into `toolpathFile`; true when
  // the user accepted the toolpath (the window then saves its settings).
  std::function<bool(const std::string& toolpathFile, bool continued)> generateToolpath;
  // Backplots an existing toolpath file on the screen (the ToolPath window reads its values).
  std::function<void(const std::string& toolpathFile)> backplotToolpath;
  // The font families the window can draw text in (Set Font Style); empty headless.
  std::function<std::vector<std::string>()> screenFonts;
};

struct Workspace {
  explicit Workspace(Platform& platform) : platform(platform) {}
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  Platform& platform;
  Paths paths;
  IniFile settings;   // the sectioned settings file of the program folder
  IniFile userStore;  // the per-user store
  Options options;
  UserValues user;
  MessageTable messages;
  MenuModel menus = MenuModel::MainWindow();
  WorkspaceHooks hooks;

  ElementStore store;
  ElementBuffer CurrentElement;
  bool LoadDeleted = false;
  ElementCounts counts;
  LayerTable layers;
  bool DrawingModified = false;
  int AbortFlag = 0;
  ZeroLengthReport zeroLengthReport = ZeroLengthReport::Message;
  int rejectedZeroLength = 0;  // zero-length lines refused while importing
  int lastImportRejected = 0;  // what the last finished import refused, for reports

  // The expression value memory: element 0 holds pi, 1 and up the last analysed values.
  std::vector<double> valueMemory = std::vector<double>(16, 0.0);

  ViewSet views;
  CommandState command;
  ChainState chains;
  ToolData tool;
  ToolpathChoice toolpathFile;
  BurnState burn;
  BackplotState backplot;
  AnalysisTexts analysis;
  TransformState transform;
  AnnotationMemory annotate;
  LayoutState layout;
  SiblingTasks siblings;

  std::string productCaption;
  std::string currentFileName = "Untitled.nvx";
  std::string DrawingPath;
  bool DrawingNamed = false;
  std::string CurrentFolder;   // folder of the last file opened or saved, with a trailing separator
  std::string BrowseChoice;    // file name picked in the Browse window, empty when none
  bool viewHeaderRead = false; // the last geometry file read set the view from its header
  std::string helpFile;
  std::chrono::steady_clock::time_point lastEventsRun{};

  bool AutoFit() const { return menus.Checked("mnuWAutoFit"); }
  const std::string& Text(int n) const { return messages(n); }
};

// The settings file value, empty when missing.
std::string ReadSetting(const Workspace& ws, const std::string& section, const std::string& key);
bool WriteSetting(Workspace& ws, const std::string& section, const std::string& key, const std::string& value);
std::string GetUserSetting(const Workspace& ws, const std::string& section, const std::string& key);
bool SaveUserSetting(Workspace& ws, const std::string& section, const std::string& key, const std::string& value);

// The warning beep with the configured sound.
void WarningBeep(Workspace& ws);

// Lets pending window events run, at most every 1.2 seconds, from inside a long loop.
void KeepResponsive(Workspace& ws);

}  // namespace nvx
