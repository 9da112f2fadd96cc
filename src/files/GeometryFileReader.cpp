#include "files/GeometryFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/MessageNumbers.h"
#include "core/ImportCounting.h"
#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Layers.h"
#include "core/NumericLibrary.h"
#include "core/TextNumbers.h"
#include "core/ViewState.h"
#include "core/Workspace.h"
#include "files/FontText.h"
#include "files/GeometryFileLines.h"
#include "files/GeometryFileVersions.h"
#include "geometry/ArcAngles.h"

namespace nvx {

namespace {

constexpr char kDefaultExtension[] = ".nvx";
constexpr int kProgressStep = 27;  // elements read between two updates of the progress bar

// What a scale that is no number at all becomes; the zoom limits come with the view state.
constexpr double kDefaultScale = 2;

// Where the oldest files keep the hatch set of a line marked as a hatch line.
constexpr int kOldestHatchSetValue = 9;

constexpr int kMirroredArc = 2;    // direction flag of an arc stored mirrored about the Y axis
constexpr int kHighestColour = 15; // layer colours are console colours 0..15
// Colour and tag are 16-bit fields of the record.
constexpr int kShortMinimum = std::numeric_limits<std::int16_t>::min();
constexpr int kShortMaximum = std::numeric_limits<std::int16_t>::max();

// A file name without any "." gets the default extension. Only the name counts: folders
// may have dots in their names.
std::string WithDefaultExtension(std::string path) {
  if (std::filesystem::path(path).filename().string().find('.') == std::string::npos) path += kDefaultExtension;
  return path;
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The whole file at once (drawings are small next to memory, and one read is fast); nothing
// when it is missing or not a file. A failed read keeps what came before the failure.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  const auto size = std::filesystem::file_size(path, error);
  if (!error) bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// A guard against corrupt files: whatever the file says, the scale stays within the limits
// the zoom commands keep, and a value that is not a number at all gives the default.
double GuardedScale(double scale) {
  if (!std::isfinite(scale)) return kDefaultScale;
  if (scale == 0) return kSmallestScale;
  return std::clamp(scale, kSmallestScale, kLargestScale);
}

int ValueOf(const LineValues& values, int number) {
  return ClampedInteger(values[static_cast<std::size_t>(number)], kShortMinimum, kShortMaximum);
}

// The direction flag, the sign of the radius and the normal form of the angles.
void ApplyArcRules(ElementBuffer& e, int direction) {
  if (direction == kMirroredArc) {
    const double start = 180 - e.P[6];
    const double end = 180 - e.P[5];
    e.P[5] = start;
    e.P[6] = end;
    e.P[1] = -e.P[1];
  }
  if (e.P[4] < 0) {
    std::swap(e.P[5], e.P[6]);
    e.P[4] = -e.P[4];
  }
  NormaliseArcAngles(e.P[5], e.P[6]);
}

void MakeFullCircle(ElementBuffer& e) {
  e.P[4] = std::fabs(e.P[4]);
  e.P[5] = 0;
  e.P[6] = 360;
}

class GeometryFileReader {
 public:
  explicit GeometryFileReader(Workspace& ws) : ws_(ws), entryTag_(ws.CurrentElement.tag) {}

  void ReadLines(std::string_view bytes);
  void Finish(const std::string& path);

 private:
  void ReadLine(std::string_view raw);
  void ReadElement(const ElementLineLayout& layout, std::string_view raw);
  void FillTail(const ElementLineLayout& layout, const LineValues& values, std::string_view raw);
  void ApplyOlderVersion(const ElementLineLayout& layout, const LineValues& values);
  bool StoreElement();
  void StartChainSection();
  void EndChainSection();
  bool DroppedFromChainSection(const ElementLineLayout& layout) const;
  void ReadWindow();
  void ReadLayer(std::string_view raw);
  void AfterLayerChange();
  void SetViewAngles(double xAngle, double yAngle);

  Workspace& ws_;
  const int entryTag_;
  GeometryFileVersion version_ = GeometryFileVersion::Current;
  bool windowApplied_ = false;
  int elementsRead_ = 0;
  // The hatching commands will continue numbering hatch sets after the highest one read.
  int highestHatchSet_ = 0;
  std::string blankless_;  // the current line without its blanks
  // Inside a CHAIN section the elements read become a chain (when the chain layer is there to
  // take them); the section runs to the next CHAIN line or the end of the file.
  bool inChainSection_ = false;
};

// Lines end at a carriage return or a line feed; the empty lines between them are skipped.
void GeometryFileReader::ReadLines(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size() && ws_.AbortFlag == 0) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    if (end > start) {
      KeepResponsive(ws_);
      ReadLine(bytes.substr(start, end - start));
    }
    start = end + 1;
  }
}

void GeometryFileReader::ReadLine(std::string_view raw) {
  RemoveBlanks(raw, blankless_);
  const std::string_view line = blankless_;
  if (line.starts_with(kChainKeyword)) {
    StartChainSection();
    return;
  }
  if (const ElementLineLayout* layout = FindLayoutByKeyword(line)) {
    ReadElement(*layout, raw);
  } else if (line.starts_with(kLayerKeyword)) {
    ReadLayer(raw);
  } else if (line.starts_with(kWindowKeyword)) {
    ReadWindow();
  } else if (line.starts_with(kElementsKeyword)) {
    const LineValues values = SplitValues(line, kElementsKeyword.size());
    ws_.platform.ShowProgress(ClampedInteger(values[1], 0, ws_.store.GrowthLimit()));
  }
}

void GeometryFileReader::ReadElement(const ElementLineLayout& layout, std::string_view raw) {
  const LineValues values = SplitValues(blankless_, layout.keyword.size());
  ElementBuffer& e = ws_.CurrentElement;
  e.type = layout.type;
  e.P = {};
  for (int k = 1; k <= layout.pointValues; ++k) e.P[static_cast<std::size_t>(k)] = values[static_cast<std::size_t>(k)];
  e.tag = entryTag_;
  // A chain runs an arc the way the sign of its radius says: clockwise when negative.
  const bool clockwise = !layout.fullCircle && values[4] < 0 && ValueNumber(layout, TailItem::Direction) > 0;
  FillTail(layout, values, raw);
  if (version_ != GeometryFileVersion::Current) ApplyOlderVersion(layout, values);
  if (inChainSection_ && DroppedFromChainSection(layout)) return;
  if (StoreElement() && inChainSection_) ws_.hooks.chainSectionElement(ws_.store.ElementCount, clockwise);
  if (++elementsRead_ % kProgressStep == 0) ws_.platform.SetProgress(elementsRead_);
  // Viewport 0 is refreshed here after the first elements once the viewports exist.
}

// Colour, layer, extra value and the rules of each kind's own tail items.
void GeometryFileReader::FillTail(const ElementLineLayout& layout, const LineValues& values, std::string_view raw) {
  ElementBuffer& e = ws_.CurrentElement;
  e.colour = ValueOf(values, ValueNumber(layout, TailItem::Colour));
  const int layer = ValueOf(values, ValueNumber(layout, TailItem::Layer));
  e.layer = layer >= 0 && layer < kLayerCount ? layer : ws_.layers.CurrentLayer;
  // Lines without an extra value give 0: keeping the previous element's value would hand its
  // line style on to the next dimension or circle.
  const int extra = ValueNumber(layout, TailItem::Extra);
  e.extraValue = extra > 0 ? values[static_cast<std::size_t>(extra)] : 0;
  if (const int direction = ValueNumber(layout, TailItem::Direction)) ApplyArcRules(e, ValueOf(values, direction));
  if (layout.fullCircle) MakeFullCircle(e);
  if (const int dimType = ValueNumber(layout, TailItem::DimType)) {
    // Below 5 reads as 5; so does anything beyond the two dimension types, from a corrupt file.
    e.type = ValueOf(values, dimType) == element_type::kDimension2 ? element_type::kDimension2
                                                                   : element_type::kDimension;
  }
  if (const int hatchSet = ValueNumber(layout, TailItem::HatchSet)) {
    const int set = ValueOf(values, hatchSet);
    e.tag = set == 0 ? 1 : set;
    highestHatchSet_ = std::max(highestHatchSet_, e.tag);
  }
  if (ValueNumber(layout, TailItem::Text) > 0) {
    // Only the commas before the text separate values; the text keeps its own and its blanks.
    e.text = std::string(TextAfterComma(raw, ValueNumber(layout, TailItem::Text) - 1));
    if (ws_.options.AnnotateHeights == 0) e.P[3] = 0;
  }
}

// Older files number colours differently, have no text heights and, in the oldest version,
// mark hatch lines by a colour value above 99.
void GeometryFileReader::ApplyOlderVersion(const ElementLineLayout& layout, const LineValues& values) {
  ElementBuffer& e = ws_.CurrentElement;
  if (e.type == element_type::kText) e.P[3] = 0;
  const bool lineKind = layout.type == element_type::kLine || layout.type == element_type::kHatch;
  if (version_ == GeometryFileVersion::Oldest && lineKind && e.colour >= kOldestHatchColourOffset) {
    e.type = element_type::kHatch;
    e.colour -= kOldestHatchColourOffset;
    const int set = std::abs(ValueOf(values, kOldestHatchSetValue));
    e.tag = set == 0 ? 1 : set;
    highestHatchSet_ = std::max(highestHatchSet_, e.tag);
    return;
  }
  // The oldest files' dimension colours used a further numbering that is not known; they are
  // taken as they are.
  if (layout.olderColours) e.colour = TranslateOlderColour(e.colour);
}

// Counts and draws only what SaveElem really stored: it refuses zero-length lines and blank
// texts (taking its slot back) and turns invalid elements negative.
bool GeometryFileReader::StoreElement() {
  const int before = ws_.store.ElementCount;
  NewSlot(ws_);
  SaveElem(ws_, ws_.store.ElementCount);
  const int type = ws_.CurrentElement.type;
  if (ws_.store.ElementCount <= before || type < 0) return false;
  CountElement(ws_.counts, type, +1);
  if (ws_.hooks.drawCurrentElement) ws_.hooks.drawCurrentElement();
  return true;
}

// Without the chain layer (the file tools) the sections' elements are read as ordinary ones.
void GeometryFileReader::StartChainSection() {
  EndChainSection();
  if (!ws_.hooks.chainSectionStart || !ws_.hooks.chainSectionElement || !ws_.hooks.chainSectionEnd) return;
  ws_.hooks.chainSectionStart();
  inChainSection_ = true;
}

void GeometryFileReader::EndChainSection() {
  if (!inChainSection_) return;
  inChainSection_ = false;
  ws_.hooks.chainSectionEnd();
}

// A chain keeps no line of zero length and no arc of zero radius, to four places.
bool GeometryFileReader::DroppedFromChainSection(const ElementLineLayout& layout) const {
  const ElementBuffer& e = ws_.CurrentElement;
  if (layout.type == element_type::kArc) return PBROUND(std::fabs(e.P[4]), 4) == 0;
  if (layout.type != element_type::kLine && layout.type != element_type::kHandLine) return false;
  const double length = std::hypot(e.P[4] - e.P[1], e.P[5] - e.P[2], e.P[6] - e.P[3]);
  return PBROUND(length, 4) == 0;
}

void GeometryFileReader::ReadWindow() {
  version_ = VersionOfWindowLine(blankless_);
  if (entryTag_ != 0) return;  // an inserted group keeps the view of the drawing it joins
  std::size_t first = kWindowKeyword.size();
  while (first < blankless_.size() && blankless_[first] == '#') ++first;
  const LineValues v = SplitValues(blankless_, first);
  ViewSet& views = ws_.views;
  views.extents = ViewExtents{v[2], v[4], v[1], v[3], false};
  views.storedWindow = StoredWindow{v[2], v[1], v[4], v[3]};
  views.windowCorners = views.storedWindow;
  ViewState& active = views.Active();
  active.offsetX = v[5];
  active.offsetY = v[6];
  active.scale = static_cast<float>(GuardedScale(v[7]));
  active.pickRadius = static_cast<float>(ws_.options.GravityField / active.scale);
  const int layer = ClampedInteger(v[8], -1, kLayerCount);
  ws_.layers.CurrentLayer = layer >= 0 && layer < kLayerCount ? layer : 0;
  SetViewAngles(v[9], v[10]);
  views.axisVisible = v[11] != 0;
  ws_.menus.SetChecked("mnuWAxisVisible", views.axisVisible);
  views.ExtraViewportCount = ClampedInteger(v[12], 0, 3) == 3 ? 3 : 0;
  windowApplied_ = true;
  ws_.viewHeaderRead = true;
  AfterLayerChange();
}

// The angles of viewport 0 are the current angles too, and the direction panel shows them.
void GeometryFileReader::SetViewAngles(double xAngle, double yAngle) {
  ViewSet& views = ws_.views;
  views[0].Xangle = views.currentXangle = std::isfinite(xAngle) ? xAngle : 0;
  views[0].Yangle = views.currentYangle = std::isfinite(yAngle) ? yAngle : 0;
  if (!views.hooks.showAngles) return;
  auto degrees = [](double radians) { return std::to_string(std::lround(std::fmod(PBRADTODEG(radians), 360))); };
  views.hooks.showAngles(degrees(views[0].Xangle), degrees(views[0].Yangle));
}

// Visibility flags, then ten colours, then ten names; names come from the line as read, since
// they may hold blanks. A value the line lacks, or a colour out of range, keeps what the layer has.
void GeometryFileReader::ReadLayer(std::string_view raw) {
  LayerTable& layers = ws_.layers;
  const std::string_view afterKeyword = std::string_view(blankless_).substr(kLayerKeyword.size());
  const std::string_view flags = afterKeyword.substr(0, std::min<std::size_t>(kLayerCount, afterKeyword.find(',')));
  for (std::size_t i = 0; i < flags.size(); ++i) layers.LayerVisible[i] = flags[i] == '1';
  for (int n = 0; n < kLayerCount; ++n) {
    const auto index = static_cast<std::size_t>(n);
    const std::optional<double> colour = NumericPrefix(CommaField(blankless_, 1 + n));
    if (colour && *colour >= 0 && *colour <= kHighestColour) layers.LayerColour[index] = ClampedInteger(*colour, 0, kHighestColour);
    const std::string_view name = CommaField(raw, 1 + kLayerCount + n);
    if (!name.empty()) layers.LayerName[index] = std::string(name.substr(0, kLayerNameLength));
    const std::string number = std::to_string(n);
    // Kept in memory here; the "LayerOn" write below saves the store once for all of them.
    ws_.userStore.Set("Layer", number + "Colour", std::to_string(layers.LayerColour[index]));
    ws_.userStore.Set("Layer", number + "Name", layers.LayerName[index]);
  }
  AfterLayerChange();
}

void GeometryFileReader::AfterLayerChange() {
  LayerTable& layers = ws_.layers;
  SaveUserSetting(ws_, "Layer", "LayerOn", std::to_string(layers.CurrentLayer));
  layers.CurrentColour = layers.LayerColour[static_cast<std::size_t>(layers.CurrentLayer)];
}

void GeometryFileReader::Finish(const std::string& path) {
  EndChainSection();
  ws_.platform.SetStatusText(ws_.Text(text::kLoadedFile) + UpperCase(path) + "]");
  if (ws_.counts.HatchCount > 0) ws_.menus.SetAvailable("mnuDHatchToLines", true);
  // Older files hold no usable view angles: their drawing is shown in the XY view. The preset
  // angles of the other views are restored here too once the viewports keep them.
  if (version_ != GeometryFileVersion::Current && windowApplied_) SetViewAngles(0, 0);
  ws_.platform.HideProgress();
}


bool ReadGeometryFileUnguarded(Workspace& ws, std::string path) {
  for (int n = 0; n < kLayerCount; ++n) ws.layers.LayerVisible[static_cast<std::size_t>(n)] = true;
  ws.AbortFlag = 0;
  // Machining text: the path names a font and the text to write with its glyphs, at the
  // height and spacing the Machining Fonts dialog last accepted.
  if (IsFontPath(path)) {
    const PendingArcText& font = ws.annotate.arcText;
    return WriteFontText(ws, path, font.height, font.spacing).written;
  }
  path = WithDefaultExtension(std::move(path));
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    ws.platform.SetStatusText(ws.Text(text::kFileOpen) + path + ws.Text(text::kNotFound));
    return false;
  }
  ImportCounting counting(ws);
  GeometryFileReader reader(ws);
  reader.ReadLines(*bytes);
  reader.Finish(path);
  return ws.AbortFlag == 0;
}

}  // namespace

bool ReadGeometryFile(Workspace& ws, std::string path) {
  try {
    return ReadGeometryFileUnguarded(ws, std::move(path));
  } catch (const std::exception& failure) {
    ws.platform.Tell(ws.Text(text::kError), failure.what(), Icon::Error);
    ws.platform.HideProgress();
    return false;
  }
}

}  // namespace nvx
