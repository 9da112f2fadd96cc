#include "files/FontText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/ImportCounting.h"
#include "core/Layers.h"
#include "core/MessageNumbers.h"
#include "core/Paths.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "files/GeometryFileLines.h"
#include "geometry/ArcAngles.h"

namespace nvx {

namespace {

constexpr std::string_view kFontPrefix = "FONT:";
constexpr std::string_view kDocumentMark = ".DOC";
constexpr char kGlyphExtension[] = ".nvx";

constexpr int kPathNotFound = 43;    // "Path Not found"
constexpr int kFirstPunctuationName = 201;  // "comma" ... 214 "equal", in the order below
constexpr std::string_view kNamedPunctuation = ",;?\":.'&!+-/*=";
constexpr int kLowerCasePrefix = 1097;  // "L": lower-case letters have glyphs of their own
constexpr int kLineOfFile = 1190;       // "] Line"
constexpr int kUnknown = 1023;          // " unknown"

constexpr double kLineSpacing = 1.5;  // document lines, in text heights
// A glyph is about one unit high; a coordinate beyond this is no glyph but a corrupt file, and
// times a text height it could leave the range the store keeps.
constexpr double kGlyphCoordinateLimit = 1e4;
constexpr int kMirroredArc = 2;  // direction flag of an arc stored mirrored about the Y axis

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder of `name` in `parent`, whatever the letter case of either; empty when none.
std::filesystem::path FindFolderNoCase(const std::filesystem::path& parent, const std::string& name) {
  std::error_code error;
  if (name.empty()) return {};
  if (std::filesystem::is_directory(parent / name, error)) return parent / name;
  const std::string wanted = UpperCase(name);
  for (std::filesystem::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
    if (UpperCase(it->path().filename().string()) == wanted && it->is_directory(error)) return it->path();
  }
  return {};
}

std::vector<std::string> DocumentLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (end < bytes.size() || !line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The text lines to write: the text itself, or the lines of the document it names.
std::vector<std::string> TextLines(const std::string& text) {
  if (UpperCase(text).find(kDocumentMark) != std::string::npos) {
    std::string path = text;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (const std::optional<std::string> bytes = ReadWholeFile(path)) return DocumentLines(*bytes);
  }
  return {text};
}

// One element of a glyph in glyph units, with the arc rules of the file already applied.
struct GlyphElement {
  int type = 0;
  int layer = 0;  // the file's layer; points and circles keep it
  bool keepsLayer = false;
  std::array<double, 7> P{};
};

struct Glyph {
  enum class State { Good, Missing, Corrupt } state = State::Missing;
  std::vector<GlyphElement> elements;
  double width = 0;  // glyph units
};

// The text of value `k` (1 = just after the keyword) of a blankless element line.
std::string_view ValueText(std::string_view values, int k) {
  std::size_t start = 0;
  for (int i = 1; i < k; ++i) {
    const std::size_t comma = values.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  return values.substr(start, values.find(',', start) - start);
}

bool UsableCoordinate(std::optional<double> value) {
  return value && std::isfinite(*value) && std::fabs(*value) <= kGlyphCoordinateLimit;
}

double LargestX(const GlyphElement& e) {
  switch (e.type) {
    case element_type::kPoint:
      return e.P[1];
    case element_type::kArc: {
      if (e.P[6] - e.P[5] >= 360) return e.P[1] + e.P[4];
      const double radians = 3.14159265358979323846 / 180;
      return e.P[1] + e.P[4] * std::max(std::cos(e.P[5] * radians), std::cos(e.P[6] * radians));
    }
    default:
      return std::max(e.P[1], e.P[4]);
  }
}

// The rules of the geometry file for arcs: a mirrored arc's direction flag, a negative radius
// and a full circle, then the normal form of the angles.
void ApplyArcRules(const ElementLineLayout& layout, const LineValues& tail, GlyphElement& e) {
  if (layout.fullCircle) {
    e.P[4] = std::fabs(e.P[4]);
    e.P[5] = 0;
    e.P[6] = 360;
    return;
  }
  const int direction = ClampedInteger(tail[static_cast<std::size_t>(ValueNumber(layout, TailItem::Direction))], 0, 9);
  if (direction == kMirroredArc) {
    const double startAngle = 180 - e.P[6];
    e.P[6] = 180 - e.P[5];
    e.P[5] = startAngle;
    e.P[1] = -e.P[1];
  }
  if (e.P[4] < 0) {
    std::swap(e.P[5], e.P[6]);
    e.P[4] = -e.P[4];
  }
  NormaliseArcAngles(e.P[5], e.P[6]);
}

// One element line of a glyph; nothing when one of its coordinates is missing or no number.
std::optional<GlyphElement> ParseElementLine(const ElementLineLayout& layout, std::string_view blankless) {
  const std::string_view values = blankless.substr(layout.keyword.size());
  GlyphElement e;
  e.type = layout.type;
  const int needed = layout.fullCircle ? 4 : layout.pointValues;
  for (int k = 1; k <= needed; ++k) {
    const std::optional<double> value = NumericPrefix(ValueText(values, k));
    if (!UsableCoordinate(value)) return std::nullopt;
    e.P[static_cast<std::size_t>(k)] = *value;
  }
  const LineValues tail = SplitValues(blankless, layout.keyword.size());
  e.layer = ClampedInteger(tail[static_cast<std::size_t>(ValueNumber(layout, TailItem::Layer))], -1, kLayerCount);
  e.keepsLayer = (e.type == element_type::kPoint || layout.fullCircle) && e.layer >= 0 && e.layer < kLayerCount;
  if (e.type == element_type::kArc) ApplyArcRules(layout, tail, e);
  return e;
}

// Reads one glyph file strictly: every element line must bring its coordinates as numbers,
// and the file must hold at least one element. `badLine` is the first line that did not.
Glyph ParseGlyph(const std::string& bytes, int& badLine) {
  Glyph glyph;
  glyph.state = Glyph::State::Corrupt;
  badLine = 0;
  std::string blankless;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view raw = std::string_view(bytes).substr(start, end - start);
    ++lineNumber;
    start = end + 1;
    if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    RemoveBlanks(raw, blankless);
    const ElementLineLayout* layout = FindLayoutByKeyword(blankless);
    // Header lines and kinds a glyph has no use for are passed over as in any geometry file.
    if (layout == nullptr || layout->type == element_type::kDimension || layout->type == element_type::kHatch ||
        layout->type == element_type::kText)
      continue;
    const std::optional<GlyphElement> element = ParseElementLine(*layout, blankless);
    if (!element) {
      badLine = lineNumber;
      return glyph;
    }
    glyph.width = glyph.elements.empty() ? LargestX(*element) : std::max(glyph.width, LargestX(*element));
    glyph.elements.push_back(*element);
  }
  if (glyph.elements.empty()) return glyph;
  glyph.state = Glyph::State::Good;
  glyph.width = std::max(glyph.width, 0.0);
  return glyph;
}

class FontWriter {
 public:
  FontWriter(Workspace& ws, std::filesystem::path folder, double height, double spacing)
      : ws_(ws), folder_(std::move(folder)), height_(height), spacing_(spacing), tag_(ws.CurrentElement.tag) {}

  // Writes one line of text from (x, y); the pen ends after its last character.
  void WriteLine(const std::string& text, double x, double y, FontTextResult& result);

 private:
  const Glyph& GlyphFor(char character);
  std::string GlyphName(char character) const;
  Glyph LoadGlyph(const std::string& name);
  void StoreGlyph(const Glyph& glyph, double penX, double penY);

  Workspace& ws_;
  std::filesystem::path folder_;
  double height_;
  double spacing_;
  int tag_;
  double lastWidth_ = 0;  // drawing units
  // Every glyph is read (and any fault reported) once per text, however often it occurs.
  std::map<char, Glyph> glyphs_;
};

std::string FontWriter::GlyphName(char character) const {
  if (const std::size_t named = kNamedPunctuation.find(character); named != std::string_view::npos)
    return ws_.Text(kFirstPunctuationName + static_cast<int>(named));
  if (character >= 'a' && character <= 'z') {
    const std::string own = ws_.Text(kLowerCasePrefix) + character;
    if (!FindFileNoCase(folder_, own + kGlyphExtension).empty()) return own;
  }
  return std::string(1, character);
}

const Glyph& FontWriter::GlyphFor(char character) {
  auto found = glyphs_.find(character);
  if (found == glyphs_.end()) found = glyphs_.emplace(character, LoadGlyph(GlyphName(character))).first;
  return found->second;
}

Glyph FontWriter::LoadGlyph(const std::string& name) {
  std::string file = name + kGlyphExtension;
  std::erase(file, ' ');
  const std::string shown = (folder_ / file).string();
  // Control characters name no file; the lookup must not see them either.
  const bool nameable = std::none_of(file.begin(), file.end(), [](char c) { return c >= 0 && c < ' '; }) &&
                        file.find('/') == std::string::npos;
  const std::filesystem::path path = nameable ? FindFileNoCase(folder_, file) : std::filesystem::path();
  const std::optional<std::string> bytes = path.empty() ? std::nullopt : ReadWholeFile(path);
  if (!bytes) {
    const std::string text = ws_.Text(text::kFileOpen) + shown + ws_.Text(text::kNotFound);
    ws_.platform.SetStatusText(text);
    ws_.platform.Tell(ws_.Text(text::kError), text, Icon::Information);
    return {};
  }
  int badLine = 0;
  Glyph glyph = ParseGlyph(*bytes, badLine);
  if (glyph.state == Glyph::State::Good) return glyph;
  const std::string text = badLine > 0 ? ws_.Text(text::kFileOpen) + shown + ws_.Text(kLineOfFile) + " " +
                                             std::to_string(badLine) + ":" + ws_.Text(kUnknown)
                                       : ws_.Text(text::kFileOpen) + shown + "] " + ws_.Text(text::kUnexpectedEnd);
  ws_.platform.SetStatusText(text);
  ws_.platform.Tell(ws_.Text(text::kError), text, Icon::Error);
  return glyph;
}

void FontWriter::StoreGlyph(const Glyph& glyph, double penX, double penY) {
  const double h = height_;
  for (const GlyphElement& g : glyph.elements) {
    if (ws_.AbortFlag != 0) return;
    ElementBuffer& e = ws_.CurrentElement;
    e.type = g.type;
    e.P = g.P;
    e.P[1] = g.P[1] * h + penX;
    e.P[2] = g.P[2] * h + penY;
    e.P[3] = g.P[3] * h;
    if (g.type == element_type::kArc) {
      e.P[4] = g.P[4] * h;
    } else if (g.type != element_type::kPoint) {
      e.P[4] = g.P[4] * h + penX;
      e.P[5] = g.P[5] * h + penY;
      e.P[6] = g.P[6] * h;
    }
    e.colour = ws_.layers.CurrentColour;
    e.layer = g.keepsLayer ? g.layer : ws_.layers.CurrentLayer;
    e.extraValue = 0;
    e.text.clear();
    e.tag = tag_;
    const int before = ws_.store.ElementCount;
    NewSlot(ws_);
    SaveElem(ws_, ws_.store.ElementCount);
    if (ws_.store.ElementCount <= before || ws_.CurrentElement.type < 0) continue;
    ws_.layers.LayerInUse[static_cast<std::size_t>(ws_.CurrentElement.layer)] = true;
    CountElement(ws_.counts, ws_.CurrentElement.type, +1);
    if (ws_.hooks.drawCurrentElement) ws_.hooks.drawCurrentElement();
  }
}

void FontWriter::WriteLine(const std::string& text, double x, double y, FontTextResult& result) {
  double pen = x;
  for (const char character : text) {
    if (ws_.AbortFlag != 0) break;
    KeepResponsive(ws_);
    if (character != ' ') {
      const Glyph& glyph = GlyphFor(character);
      FontCharacter placed;
      placed.penX = pen;
      placed.baselineY = y;
      placed.firstSlot = ws_.store.ElementCount + 1;
      if (glyph.state == Glyph::State::Good) {
        StoreGlyph(glyph, pen, y);
        lastWidth_ = glyph.width * height_;
      }
      placed.lastSlot = ws_.store.ElementCount;
      placed.width = glyph.state == Glyph::State::Good ? glyph.width * height_ : 0;
      result.characters.push_back(placed);
    }
    pen += spacing_ + lastWidth_;
  }
  result.penX = pen;
}

}  // namespace

bool IsFontPath(std::string_view path) { return UpperCase(path).find(kFontPrefix) != std::string::npos; }

FontTextResult WriteFontText(Workspace& ws, std::string_view path, double height, double spacing) {
  FontTextResult result;
  ws.AbortFlag = 0;
  const std::string upper = UpperCase(path);
  const std::size_t prefix = upper.find(kFontPrefix);
  const std::string_view rest = prefix == std::string::npos ? path : path.substr(prefix + kFontPrefix.size());
  const std::size_t separator = rest.find('\\');
  const std::string folderName(rest.substr(0, separator));
  const std::string text(separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1));

  const std::filesystem::path folder = FindFolderNoCase(ws.paths.programFolder, folderName);
  if (folder.empty()) {
    ws.platform.SetStatusText(ws.Text(kPathNotFound));
    ws.platform.Tell(ws.Text(text::kError),
                     ws.Text(kPathNotFound) + "! [" + WithTrailingSeparator(ws.paths.programFolder) + folderName + "]",
                     Icon::Error);
    return result;
  }
  ImportCounting counting(ws);
  FontWriter writer(ws, folder, height, spacing);
  const double startX = ws.CurrentElement.P[1];
  double y = ws.CurrentElement.P[2];
  for (const std::string& line : TextLines(text)) {
    writer.WriteLine(line, startX, y, result);
    y -= kLineSpacing * height;
    if (ws.AbortFlag != 0) break;
  }
  if (!result.characters.empty()) {
    ws.menus.SetAvailable("mnuMGroupToChain", true);
    ws.menus.SetAvailable("mnuDHatch", true);
    ws.menus.SetAvailable("mnuFWriteChain", true);
  }
  result.written = ws.AbortFlag == 0;
  return result;
}

}  // namespace nvx
