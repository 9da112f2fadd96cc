/*
 * Turns the settings file and the per-user store into typed values and writes the window placement
 * back. ReadOptions reads three sections of the settings file through KeyReader, whose helpers
 * replace missing, empty or unreadable values with a fallback. The per-user readers follow the
 * same pattern through free functions, and ReadUserValues gathers display flags, placement,
 * colours, annotation values and layers. Every read validates or clamps its value, so callers
 * receive values inside the ranges the header documents. SaveWindowPlacement writes "Display" keys
 * in the same forms that ReadUserValues parses back at the next start.
 */
#include "core/SettingKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/IniFile.h"
#include "core/Paths.h"
#include "core/TextNumbers.h"

namespace nvx {

namespace {

constexpr char kOptionsSection[] = "Options";
constexpr char kBurnSection[] = "ToolPathBurn";
constexpr char kMillSection[] = "ToolPathMill";

// Readers of one value each. A missing, empty or unreadable value gives `fallback`.
class KeyReader {
 public:
  // Holds a reference to the file and the section name without copying them, so both must outlive
  // the reader; ReadOptions keeps its readers local for that reason.
  KeyReader(const IniFile& ini, const char* section) : ini_(ini), section_(section) {}

  std::optional<double> Value(const char* key) const { return NumericPrefix(ini_.Read(section_, key)); }

  double Number(const char* key, double fallback) const { return Value(key).value_or(fallback); }

  // As Number, and a value of 0 gives the default as well.
  double NumberWhenZero(const char* key, double fallback) const {
    double value = Number(key, fallback);
    return value == 0 ? fallback : value;
  }

  int Integer(const char* key, int fallback) const {
    // A value outside the int range falls back instead of overflowing the cast; nearbyint follows
    // the current rounding mode, which by default rounds halves to even, so 2.5 gives 2 and 3.5
    // gives 4.
    std::optional<double> value = Value(key);
    if (!value) return fallback;
    double rounded = std::nearbyint(*value);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
      return fallback;
    return static_cast<int>(rounded);
  }

  // "True", "False" (any case) or a number, non-zero meaning true.
  bool Boolean(const char* key, bool fallback) const {
    std::string text = ini_.Read(section_, key);
    // Only ASCII capitals are lowered, so "TRUE" and "True" both match below, while other bytes
    // pass through unchanged.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    if (text == "true") return true;
    if (text == "false") return false;
    // Anything other than the two words is read as a number, so "1" is true and "0" is false; text
    // with no numeric prefix keeps `fallback`.
    std::optional<double> value = NumericPrefix(text);
    return value ? *value != 0 : fallback;
  }

  std::string Text(const char* key, const std::string& fallback) const {
    std::string text = ini_.Read(section_, key);
    return text.empty() ? fallback : text;
  }

  bool NonEmpty(const char* key) const { return !ini_.Read(section_, key).empty(); }
  std::string Read(const char* key) const { return ini_.Read(section_, key); }

 private:
  const IniFile& ini_;
  const char* section_;
};

// The warning sounds are 0, 16, 32, 48 and 64: a fraction rounds down with the rest.
int RoundDownToSixteen(double sound) {
  // Example: 40 gives floor(2.5) * 16 = 32; 70 gives 64 after the clamp; -5 gives -16 and is
  // clamped to 0.
  return static_cast<int>(std::clamp(std::floor(sound / 16) * 16, 0.0, 64.0));
}

}  // namespace

Options ReadOptions(const IniFile& settings, const std::filesystem::path& programFolder) {
  const KeyReader options(settings, kOptionsSection);
  const KeyReader burn(settings, kBurnSection);
  const KeyReader mill(settings, kMillSection);
  Options o;

  // In the order start-up reads them.
  o.AllowDosInput = options.Number("AllowDosInput", 0);
  o.ShowMinimumZ = mill.NonEmpty("ShowMinimumZ");
  o.MemoriseTools = burn.Number("MemoriseTools", 1) != 0;
  o.DataFile = burn.Text("DataFile", "MILL");
  o.NoEscMenu = options.Number("NoEscMenu", 0);
  o.ZoomDotted = options.Number("ZoomDotted", 0);
  o.RecentFiles = options.Number("RecentFiles", 0);
  o.SelectArcAngle = options.Number("SelectArcAngle", 0);
  o.PrinterScaleModifier = options.Number("PrinterScaleModifier", 205);
  o.Browse = options.Number("Browse", 0);
  o.BrowseSorted = options.Number("BrowseSorted", 0);
  o.MakeRapidsLine = options.Integer("MakeRapidsLine", 0);
  o.WindowChainByLayer = options.Integer("WindowChainByLayer", 0);
  o.UseMessageBar = burn.Integer("UseMessageBar", 0);
  o.AnnotateHeights = burn.Integer("AnnotateHeights", 0);
  o.ForceRapids = burn.Integer("ForceRapids", 0);
  // The default 0.1 applies when the key is missing, and a stored 0 or a negative value leaves the
  // struct default, so the delay is always above 0.
  if (double delay = burn.Number("BackPlotDelay", 0.1); delay > 0) o.BackPlotDelay = delay;
  o.AnalyseTall = options.Integer("AnalyseTall", 0);
  o.AnalyseHeight = options.Integer("AnalyseHeight", 0);
  o.ScaleDimensions = burn.Integer("ScaleDimensions", 0);
  o.SelectTools = options.Integer("SelectTools", 0);

  std::string geometryFolder = burn.Read("NORVPathDirectory");
  // With no value, the folder "NVX" is resolved against the program folder like any relative
  // setting.
  o.NORVPathDirectory = ResolveFolder(geometryFolder.empty() ? "NVX" : geometryFolder, programFolder);
  o.PointerFinger = options.Number("PointerFinger", 0);
  // Only a present value changes the struct default, so a missing key keeps the axes dotted and a
  // stored 0 turns them off.
  if (std::optional<double> dotted = options.Value("AxesDotted")) o.AxesDotted = *dotted > 0;
  o.ChainingTolerance = burn.NumberWhenZero("ChainingTolerance", 0.001);
  o.ExpandPecking = burn.Integer("ExpandPecking", 1);
  o.ZFeedPercentage = burn.NumberWhenZero("ZFeedPercentage", 0.25);
  o.OrientByContainment = burn.Integer("OrientByContainment", 1) != 0;
  o.OrderCuts = burn.Integer("OrderCuts", 1) != 0;
  o.MaximumChains = burn.Integer("MaximumChains", 99);
  // The range is checked after rounding, so a stored 0, a negative count or one above
  // kMostChainsAllowed becomes 99.
  if (o.MaximumChains <= 0 || o.MaximumChains > kMostChainsAllowed) o.MaximumChains = 99;
  o.Scale = burn.NumberWhenZero("Scale", 2);

  std::string temporary = options.Read("TemporaryDirectory");
  // An empty value uses the program folder itself, given the same trailing separator that
  // ResolveFolder adds.
  o.TemporaryDirectory = temporary.empty() ? WithTrailingSeparator(programFolder)
                                           : ResolveFolder(temporary, programFolder);
  o.MaximumElements = options.Integer("MaximumElements", 2000);
  // Example: a stored 40000 or -1 becomes 2000, and 32765 is the largest count kept.
  if (o.MaximumElements <= 0 || o.MaximumElements > 32765) o.MaximumElements = 2000;
  o.ArcDrawStep = options.NumberWhenZero("ArcDrawStep", 0.25);
  o.ChordalDeviation = options.NumberWhenZero("ChordalDeviation", 0.1);
  // The fallback is the struct default, so a missing or unreadable value keeps the crosshair.
  o.MouseCursor = options.Integer("MouseCursor", o.MouseCursor);
  o.FlatDXF = options.Number("FlatDXF", 0);
  o.GravityField = options.NumberWhenZero("GravityField", 8);
  o.MaximumRad = options.NumberWhenZero("MaximumRad", 100000);
  o.ShowOutline = options.Boolean("ShowOutline", false);
  o.OpenTool = options.Boolean("OpenTool", false);

  o.FontName = options.Text("FontName", "Arial");
  std::string reverse = options.Read("ReverseSliders");
  // Either form turns it on: a number above 0 such as "1", or text whose first letter is Y, such
  // as "yes".
  o.ReverseSliders = options.Number("ReverseSliders", 0) > 0 || (!reverse.empty() && (reverse[0] == 'Y' || reverse[0] == 'y'));

  o.MachiningFonts = options.Text("MachiningFonts", "Text,Roman,Solid");
  o.HideMenus = options.Boolean("HideMenus", false);
  o.IconsVisible = options.Number("IconsVisible", 0);
  o.LineStyle = options.Boolean("LineStyle", true);
  o.LockMenu = options.Integer("LockMenu", 0);
  o.ErrorSound = RoundDownToSixteen(options.Number("ErrorSound", 32));
  o.DXFPolyline = options.Boolean("DXFPolyline", false);
  o.DXFText = burn.Boolean("DXFText", false);
  // DXFText comes from [ToolPathBurn] and overrides an [Options] DXFPolyline of false, so it must
  // be read after DXFPolyline.
  if (o.DXFText) o.DXFPolyline = true;
  o.Recent = burn.Read("Recent");
  o.WaitMouseUp = options.NonEmpty("WaitMouseUp");
  o.FocusOnValue = options.Boolean("FocusOnValue", false);
  return o;
}

namespace {

std::optional<double> UserNumber(const IniFile& store, const char* section, const std::string& key) {
  // Returns no value when the key is missing or has no numeric prefix; callers choose the
  // fallback.
  return NumericPrefix(store.Read(section, key));
}

// A per-user true/false value: "True"/"False" in any case, or a number.
bool UserBoolean(const IniFile& store, const char* section, const char* key) {
  std::string text = store.Read(section, key);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  // Unlike KeyReader::Boolean there is no fallback: any value that is not "true" and has no
  // non-zero numeric prefix gives false.
  if (text == "true") return true;
  std::optional<double> value = NumericPrefix(text);
  return value && *value != 0;
}

int UserInteger(const IniFile& store, const char* section, const char* key, int fallback) {
  std::optional<double> value = UserNumber(store, section, key);
  // Values above 1e9 in magnitude are refused, which keeps the rounded result inside the int range
  // before the cast.
  if (!value || std::fabs(*value) > 1e9) return fallback;
  return static_cast<int>(std::nearbyint(*value));
}

ScreenColours ReadColours(const IniFile& store) {
  ScreenColours colours;
  for (std::size_t i = 0; i < colours.rgb.size(); ++i) {
    std::optional<double> value = UserNumber(store, "Colour", ScreenColours::kKeys[i]);
    // The index is shifted by kFirst to get the colour number, so entry 3 ("Display", colour 19)
    // is the paper.
    bool paper = static_cast<int>(i) + ScreenColours::kFirst == ScreenColours::kPaper;
    if (!value) continue;
    // Example: a stored paper value of 1 gives colour 0, while a stored 0 gives -1, which the
    // range check rejects so the default stays.
    double stored = paper ? *value - 1 : *value;  // the paper is stored plus 1, 0 meaning default
    // Values outside 24-bit RGB keep the default of that entry rather than being truncated.
    if (stored < 0 || stored > 0xFFFFFF) continue;
    colours.rgb[i] = static_cast<std::uint32_t>(stored);
  }
  return colours;
}

AnnotationValues ReadAnnotation(const IniFile& store) {
  AnnotationValues values;
  auto read = [&](const char* key, double& field) {
    std::optional<double> value = UserNumber(store, "Options", key);
    if (value && *value != 0) field = *value;
  };
  read("HatchSpacing", values.HatchSpacing);
  read("HatchAngle", values.HatchAngle);
  read("DimHeight", values.DimHeight);
  read("DimPlaces", values.DimPlaces);
  return values;
}

}  // namespace

UserValues ReadUserValues(const IniFile& store, const std::string& layerWord) {
  UserValues values;
  values.display.Simple = UserBoolean(store, "Display", "Simple");
  values.display.DosStyle = UserBoolean(store, "Display", "DosStyle");
  // These two flags match only the exact text "1", unlike the UserBoolean flags around them.
  values.display.ToolTips = store.Read("Display", "ToolTips") == "1";
  values.display.AutoFitOff = store.Read("Display", "AutoFit") == "1";
  values.display.ScrollOn = UserBoolean(store, "Display", "ScrollOn");

  int size = UserInteger(store, "Display", "Size", 0);
  // Any size other than 1 or 2, including a missing key, gives a normal window.
  values.placement.state = size == 2   ? WindowPlacement::State::Maximised
                           : size == 1 ? WindowPlacement::State::Minimised
                                       : WindowPlacement::State::Normal;
  // The Width key alone records whether any placement was saved; the other three values still fall
  // back one by one to the struct defaults.
  values.placementStored = store.Find("Display", "Width").has_value();
  values.placement.top = UserInteger(store, "Display", "Top", values.placement.top);
  values.placement.left = UserInteger(store, "Display", "Left", values.placement.left);
  values.placement.width = UserInteger(store, "Display", "Width", values.placement.width);
  values.placement.height = UserInteger(store, "Display", "Height", values.placement.height);

  values.colours = ReadColours(store);
  values.annotation = ReadAnnotation(store);

  for (int n = 0; n < kLayerCount; ++n) {
    auto index = static_cast<std::size_t>(n);
    std::string name = store.Read("Layer", std::to_string(n) + "Name");
    // Example: with layerWord "Layer", a missing name for layer 3 becomes "Layer 3"; stored or
    // default names are cut to kLayerNameLength characters.
    if (name.empty()) name = layerWord + " " + std::to_string(n);
    values.layerNames[index] = name.substr(0, kLayerNameLength);
    int colour = UserInteger(store, "Layer", (std::to_string(n) + "Colour").c_str(), n);
    // A colour outside 0 to 15, or a missing one, falls back to the layer's own number.
    values.layerColours[index] = colour >= 0 && colour <= 15 ? colour : n;
  }
  int current = UserInteger(store, "Layer", "LayerOn", 0);
  // An out-of-range stored layer selects layer 0, so the current layer always indexes the arrays
  // safely.
  values.currentLayer = current >= 0 && current < kLayerCount ? current : 0;
  return values;
}

PlateLists ReadPlateLists(const IniFile& settings) {
  PlateLists lists;
  for (int n = 0; n < PlateLists::kEntries; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const std::string number = std::to_string(n);
    // Values are kept as raw text, so an empty entry stays empty and a material entry keeps its
    // ";" part unparsed.
    lists.length[i] = settings.Read("Plate", "Length" + number);
    lists.width[i] = settings.Read("Plate", "Width" + number);
    lists.thickness[i] = settings.Read("Plate", "Thickness" + number);
    lists.material[i] = settings.Read("Plate", "Material" + number);
  }
  return lists;
}

PlateUserValues ReadPlateUserValues(const IniFile& store) {
  PlateUserValues values;
  values.windowTop = UserInteger(store, "PDDisplay", "Top", 0);
  values.windowLeft = UserInteger(store, "PDDisplay", "Left", 0);
  // Missing or unreadable values give 0 here, so 0 also marks a plate that was never loaded.
  values.length = UserNumber(store, "Plate", "Length").value_or(0);
  values.width = UserNumber(store, "Plate", "Width").value_or(0);
  values.xScrap = UserNumber(store, "Plate", "XScrap").value_or(0);
  values.yScrap = UserNumber(store, "Plate", "YScrap").value_or(0);
  return values;
}

void SaveWindowPlacement(IniFile& store, const WindowPlacement& placement, bool scrollOn) {
  WindowPlacement stored = placement;
  // For a minimised or maximised window the four sizes are replaced by the struct defaults (510,
  // 525, 9585, 6810), so restoring later opens a normal window of default size.
  if (placement.state != WindowPlacement::State::Normal) stored = WindowPlacement{placement.state};
  // The state is written as its enum number 0, 1 or 2, which ReadUserValues maps back to the same
  // state.
  store.Write("Display", "Size", std::to_string(static_cast<int>(stored.state)));
  store.Write("Display", "Top", std::to_string(stored.top));
  store.Write("Display", "Left", std::to_string(stored.left));
  store.Write("Display", "Width", std::to_string(stored.width));
  store.Write("Display", "Height", std::to_string(stored.height));
  // Written as "True"/"False", which UserBoolean reads back at the next start.
  store.Write("Display", "ScrollOn", scrollOn ? "True" : "False");
}

}  // namespace nvx
