// Every key of the settings file and the per-user store, with its type and default.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/Layers.h"

namespace nvx {

class IniFile;

// The most chains (and groups) a drawing may hold: their numbers tag the elements.
inline constexpr int kMostChainsAllowed = 1000000;

// Values of the settings file, read once at start-up. Defaults are the values of a missing,
// empty or unreadable key; the comments give the rules that replace other values.
struct Options {
  // [Options]
  double AllowDosInput = 0;         // 0 hides Help > "Dos Style Input"
  double NoEscMenu = 0;             // > 0: right click cancels Group to Chain at once
  double ZoomDotted = 0;            // > 0: zoom window drawn dotted
  double RecentFiles = 0;           // > 0: recent-file list kept and shown
  double SelectArcAngle = 0;        // > 0: arc choice of the two-value dialog not offered
  double PrinterScaleModifier = 205;
  double Browse = 0;                // non-zero: previews written, Browse enabled
  double BrowseSorted = 0;
  int MakeRapidsLine = 0;
  int WindowChainByLayer = 0;
  int AnalyseTall = 0;
  int AnalyseHeight = 0;            // > 7: font size of the analysis panel
  int SelectTools = 0;
  double PointerFinger = 0;
  bool AxesDotted = true;           // missing: on; present: on when above 0
  std::string TemporaryDirectory;   // folder; default the program folder
  int MaximumElements = 2000;       // 2000 when 0 or above 32765
  double ArcDrawStep = 0.25;        // 0.25 when 0
  double ChordalDeviation = 0.1;    // 0.1 when 0
  int MouseCursor = 2;              // pointer shape number; 2 is the crosshair
  double FlatDXF = 0;
  double GravityField = 8;          // 8 when 0; pick radius in pixels
  double MaximumRad = 100000;       // 100000 when 0
  bool ShowOutline = false;
  bool OpenTool = false;
  std::string FontName = "Arial";
  bool ReverseSliders = false;      // on when above 0 or when the text starts with "Y"
  double IconsVisible = 0;
  std::string MachiningFonts = "Text,Roman,Solid";
  bool HideMenus = false;
  bool LineStyle = true;            // read; line styles are always on
  int LockMenu = 0;                 // > 0 hides "Short Menu"
  int ErrorSound = 32;              // rounded down to a multiple of 16
  bool DXFPolyline = false;         // also set by DXFText
  bool WaitMouseUp = false;         // any non-empty value
  bool FocusOnValue = false;

  // [ToolPathBurn]
  std::string NORVPathDirectory;    // geometry folder; default program folder + "NVX"
  std::string Recent;               // up to four files separated by '`'
  bool MemoriseTools = true;        // present and 0 switches the tool database off
  std::string DataFile = "MILL";    // tool database base name
  int UseMessageBar = 0;
  int AnnotateHeights = 0;
  int ForceRapids = 0;
  double BackPlotDelay = 0.1;       // only values above 0 are taken
  int ScaleDimensions = 0;
  double ChainingTolerance = 0.001; // 0.001 when 0
  int ExpandPecking = 1;            // 1 when empty
  double ZFeedPercentage = 0.25;    // 0.25 when 0
  int MaximumChains = 99;           // 99 when 0 or above kMostChainsAllowed
  // Burning cuts in the order that keeps rapids short (everything inside a cut still before
  // it); 0 cuts the chains in the order of their numbers.
  bool OrderCuts = true;
  // Group to Chain turns holes (inside an odd number of outlines) against the outlines and
  // cuts them first (the default); 0 turns chains by the parity of their layer.
  bool OrientByContainment = true;
  double Scale = 2;                 // 2 when 0; initial scale of every viewport
  bool DXFText = false;             // true also sets DXFPolyline

  // [ToolPathMill]
  bool ShowMinimumZ = false;        // any non-empty value
};

// Reads every key of the settings file in start-up order. Folder values are resolved
// against `programFolder` and end with a separator.
Options ReadOptions(const IniFile& settings, const std::filesystem::path& programFolder);

// Windows-style colour value: red in the low byte, then green, then blue.
constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b) << 16;
}

// Screen colours of the colour numbers 16 to 23 (per-user section "Colour").
struct ScreenColours {
  static constexpr int kFirst = 16;
  static constexpr std::array<const char*, 8> kKeys = {"Stop", "Chain", "Group", "Display",
                                                       "Rapid", "Feed", "Alternate", "Taper"};
  static constexpr std::array<std::uint32_t, 8> kDefaults = {
      Rgb(0, 192, 192),   Rgb(224, 224, 128), Rgb(192, 32, 224),  Rgb(192, 192, 192),
      Rgb(96, 160, 224),  Rgb(224, 96, 128),  Rgb(128, 160, 128), Rgb(128, 96, 128)};
  static constexpr int kPaper = 19;
  // Paper at or below this magnitude is dark: axis labels and the window background go white.
  static constexpr std::uint32_t kDarkPaperLimit = 2049999;

  std::array<std::uint32_t, 8> rgb = kDefaults;
  std::uint32_t operator[](int colourNumber) const { return rgb[static_cast<std::size_t>(colourNumber - kFirst)]; }
};

// Hatch and dimension values (per-user section "Options"; a stored 0 keeps the default).
struct AnnotationValues {
  double HatchSpacing = 5;
  double HatchAngle = 45;
  double DimHeight = 10;
  double DimPlaces = 3;
};

// Per-user section "Display".
struct DisplayValues {
  bool Simple = false;    // short menu
  bool DosStyle = false;
  bool ToolTips = false;  // stored 1
  bool AutoFitOff = false;  // stored "1" means AutoFit off
  bool ScrollOn = false;
};

// Window placement in the per-user store; positions in twips (1/1440 inch).
struct WindowPlacement {
  enum class State { Normal = 0, Minimised = 1, Maximised = 2 };
  State state = State::Normal;
  int top = 510;
  int left = 525;
  int width = 9585;
  int height = 6810;
};

// Everything the per-user store holds that start-up reads.
struct UserValues {
  DisplayValues display;
  WindowPlacement placement;
  bool placementStored = false;
  ScreenColours colours;
  AnnotationValues annotation;
  std::array<std::string, kLayerCount> layerNames;
  std::array<int, kLayerCount> layerColours{};
  int currentLayer = 0;
};

// Settings section [Plate]: the entries of the plate window's four drop-down lists, keys
// "Length0".."Length20" and likewise "Width", "Thickness" and "Material" (a material entry is a
// name, ";" and its specific gravity). No defaults: a missing key is an empty entry.
struct PlateLists {
  static constexpr int kEntries = 21;
  std::array<std::string, kEntries> length, width, thickness, material;
};
PlateLists ReadPlateLists(const IniFile& settings);

// Per-user sections "PDDisplay" (placement of the plate database window, twips) and "Plate"
// (the plate last loaded from the database and the scrap allowances of the layout).
struct PlateUserValues {
  int windowTop = 0;
  int windowLeft = 0;
  double length = 0;
  double width = 0;
  double xScrap = 0;
  double yScrap = 0;
};
PlateUserValues ReadPlateUserValues(const IniFile& store);

// `layerWord` is the text that starts a default layer name ("Layer").
UserValues ReadUserValues(const IniFile& store, const std::string& layerWord);
void SaveWindowPlacement(IniFile& store, const WindowPlacement& placement, bool scrollOn);

}  // namespace nvx
