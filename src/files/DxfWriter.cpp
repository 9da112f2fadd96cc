#include "files/DxfWriter.h"

#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/MessageNumbers.h"
#include "core/ElementStore.h"
#include "core/Layers.h"
#include "core/NumericLibrary.h"
#include "core/Platform.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "files/DxfHeader.h"
#include "files/ReadOnlyCheck.h"
#include "files/WholeFileWrite.h"
#include "geometry/Tolerance.h"

namespace nvx {

namespace {

// Numbers of the user texts shown.
constexpr int kHiddenLayersText = 1197;    // "Invisible Layers NOT Saved!"

constexpr int kStatusInterval = 17;  // slots between two running counts in the status bar

// One coordinate group of an entity record: its group code line and the element value it holds.
struct CoordinateGroup {
  std::string_view code;
  int value;  // index into ElementBuffer::P
};

struct EntityKind {
  std::string_view name;
  std::span<const CoordinateGroup> groups;
};

constexpr CoordinateGroup kPointGroups[] = {{" 10", 1}, {" 20", 2}, {" 30", 3}};
constexpr CoordinateGroup kLineGroups[] = {{" 10", 1}, {" 20", 2}, {" 30", 3},
                                           {" 11", 4}, {" 21", 5}, {" 31", 6}};
constexpr CoordinateGroup kCircleGroups[] = {{" 10", 1}, {" 20", 2}, {" 30", 3}, {" 40", 4}};
constexpr CoordinateGroup kArcGroups[] = {{" 10", 1}, {" 20", 2}, {" 30", 3},
                                          {" 40", 4}, {" 50", 5}, {" 51", 6}};

constexpr EntityKind kPoint{"POINT", kPointGroups};
constexpr EntityKind kLine{"LINE", kLineGroups};
constexpr EntityKind kCircle{"CIRCLE", kCircleGroups};
constexpr EntityKind kArc{"ARC", kArcGroups};

// An arc that sweeps a whole turn, wherever it starts: a circle that was rotated or mirrored keeps
// its new start angle (90 to 450, say). As an ARC its end would name the same direction as its
// start, which some readers take for no sweep at all. The sweep is rounded as arc angles are.
bool IsWholeTurn(const ElementBuffer& arc) { return PBROUND(arc.P[6] - arc.P[5], kAnglePlaces) == 360; }

// The record an element becomes; null for the types the file does not take.
const EntityKind* KindOf(const ElementBuffer& e) {
  switch (e.type) {
    case element_type::kPoint: return &kPoint;
    case element_type::kLine: return &kLine;
    case element_type::kArc: return IsWholeTurn(e) ? &kCircle : &kArc;
    default: return nullptr;
  }
}

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

void AddLines(std::string& out, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) AddLine(out, line);
}

// The colour value: three blanks, then the number with a leading blank when not negative.
std::string ColourText(int colour) { return std::string(colour >= 0 ? "    " : "   ") + std::to_string(colour); }

void AddEntity(std::string& out, const EntityKind& kind, const ElementBuffer& e) {
  AddLine(out, kind.name);
  AddLines(out, {"  8", std::to_string(e.layer), " 62", ColourText(e.colour)});
  for (const CoordinateGroup& group : kind.groups) {
    AddLine(out, group.code);
    AddLine(out, FormatDecimals(e.P[static_cast<std::size_t>(group.value)], 1, 9));
  }
  AddLine(out, "  0");
}

bool LayerShown(const LayerTable& layers, int layer) {
  return layer < 0 || layer > kHighlightLayer || layers.LayerVisible[static_cast<std::size_t>(layer)];
}

// Gives the working buffer back as it was however the export ends.
class KeptBuffer {
 public:
  explicit KeptBuffer(ElementBuffer& buffer) : buffer_(buffer), kept_(buffer) {}
  ~KeptBuffer() { buffer_ = std::move(kept_); }
  KeptBuffer(const KeptBuffer&) = delete;
  KeptBuffer& operator=(const KeptBuffer&) = delete;

 private:
  ElementBuffer& buffer_;
  ElementBuffer kept_;
};

// Appends the records of every exportable element; true when an element on a hidden layer in
// use was left out.
bool AddEntities(Workspace& ws, std::string& out) {
  const KeptBuffer kept(ws.CurrentElement);
  bool hiddenLeftOut = false;
  ws.platform.SetStatusText(ws.Text(text::kProcessingData));
  for (int slot = kFirstDrawingSlot; slot <= ws.store.ElementCount; ++slot) {
    if (slot % kStatusInterval == 0) ws.platform.SetStatusText(ws.Text(text::kProcessingData) + std::to_string(slot));
    LoadElem(ws, slot);
    const ElementBuffer& e = ws.CurrentElement;
    if (e.type < 0) continue;  // deleted: LoadElem filled in nothing but the type
    if (!LayerShown(ws.layers, e.layer)) {
      if (ws.layers.LayerInUse[static_cast<std::size_t>(e.layer)]) hiddenLeftOut = true;
      continue;
    }
    if (const EntityKind* kind = KindOf(e)) AddEntity(out, *kind, e);
  }
  return hiddenLeftOut;
}

// "True" (any case) or a non-zero number.
bool SettingIsTrue(const std::string& value) {
  std::string lower;
  for (char c : value) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower == "true") return true;
  const std::optional<double> number = NumericPrefix(value);
  return number && *number != 0;
}

std::string DxfText(Workspace& ws, bool& hiddenLeftOut) {
  std::string out;
  if (!SettingIsTrue(ReadSetting(ws, "Options", "SuppressHeader")))
    for (const std::string& line : DxfHeaderLines(ws.views.storedWindow)) AddLine(out, line);
  AddLines(out, {"  0", "SECTION", "  2", "ENTITIES", "  0"});
  hiddenLeftOut = AddEntities(ws, out);
  AddLines(out, {"ENDSEC", "  0", "EOF"});
  return out;
}

void ReportFailure(Workspace& ws, const std::string& description) {
  ws.platform.Tell(ws.Text(text::kError), description, Icon::Error);
}

// True when the file may be written: it does not exist or the user agreed to replace it.
bool ConfirmReplace(Workspace& ws, const std::string& path) {
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (error) {
    ReportFailure(ws, error.message());
    return false;
  }
  if (!exists) return true;
  const std::string title = ws.Text(text::kFileTitle) + path + ws.Text(text::kExists);
  return ws.platform.Ask(title, ws.Text(text::kReplaceFile), Buttons::YesNo, Icon::Error) == Answer::Yes;
}

bool WriteDxfFileUnguarded(Workspace& ws, const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    ReportFailure(ws, std::make_error_code(std::errc::invalid_argument).message());
    return false;
  }
  if (!ConfirmReplace(ws, path) || !PassReadOnlyCheck(ws, path)) return false;
  bool hiddenLeftOut = false;
  const std::string text = DxfText(ws, hiddenLeftOut);
  if (const std::error_code error = WriteThroughTemporary(path, text)) {
    ReportFailure(ws, error.message());
    return false;
  }
  ws.platform.SetStatusText(ws.Text(text::kSaveOf) + path + ws.Text(text::kCompleted));
  if (hiddenLeftOut) ws.platform.Tell(ws.Text(text::kInformation), ws.Text(kHiddenLayersText), Icon::Information);
  return true;
}

}  // namespace

bool WriteDxfFile(Workspace& ws, std::string path) {
  try {
    return WriteDxfFileUnguarded(ws, path);
  } catch (const std::exception& failure) {  // memory ran out building the text
    ReportFailure(ws, failure.what());
    return false;
  }
}

}  // namespace nvx
