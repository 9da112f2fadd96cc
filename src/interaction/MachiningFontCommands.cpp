// The Machining Fonts dialog: a text written as geometry in a shipped font, along a line or
// round the top or bottom of a picked arc.
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "chains/ChainNumbers.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/FontText.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/DialogBuilders.h"
#include "transform/Transforms.h"

namespace nvx {

namespace {

constexpr int kPickArc = 47;              // "Pick Arc"
constexpr int kFontStyle = 232;           // "Font Style"
constexpr int kTextString = 233;          // "Text String"
constexpr int kLocationX = 234;           // "Location"
constexpr int kLocationY = 235;           // "Location"
constexpr int kTextHeight = 236;          // "Text Height"
constexpr int kSpacingPercent = 237;      // "Spacing as % of Height"
constexpr int kAroundTop = 238;           // "Around Top of Circle"
constexpr int kAroundBottom = 239;        // "Around Bottom of Circle"
constexpr int kMachiningFontsCaption = 262;  // "Machining Fonts"
constexpr int kAxisX = 1180;              // "X"
constexpr int kAxisY = 1182;              // "Y"

// The dialog's fields, in order.
enum Field : std::size_t { kText, kX, kY, kHeight, kSpacing };

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The font folders the "MachiningFonts" setting names, in capitals.
std::vector<std::string> FontFolders(const Workspace& ws) {
  std::vector<std::string> folders;
  std::size_t start = 0;
  const std::string& list = ws.options.MachiningFonts;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string folder = Trimmed(list.substr(start, comma - start));
    for (char& c : folder)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!folder.empty()) folders.push_back(folder);
    start = comma + 1;
  }
  return folders;
}

void StartMachiningFonts(CommandEngine& e) {
  Workspace& ws = e.ws();
  AnnotationMemory& memory = ws.annotate;
  memory.arcText.side = 0;
  e.StartCommand(command::kMachiningFonts, 0);
  ValueDialog dialog = MakeDialog(ws, DialogKind::MachiningFonts, kMachiningFontsCaption, {});
  dialog.listLabel = ws.Text(kFontStyle);
  dialog.list = FontFolders(ws);
  dialog.listChoice = memory.fontChoice >= 0 && memory.fontChoice < static_cast<int>(dialog.list.size()) ? memory.fontChoice : 0;
  dialog.fields = {
      {ws.Text(kTextString), memory.fontText, true},
      {ws.Text(kLocationX) + " " + ws.Text(kAxisX), memory.fontEntries[0]},
      {ws.Text(kLocationY) + " " + ws.Text(kAxisY), memory.fontEntries[1]},
      {ws.Text(kTextHeight), memory.fontEntries[2]},
      {ws.Text(kSpacingPercent), memory.fontEntries[3]},
  };
  // Both boxes start cleared whatever was chosen last time.
  dialog.checks = {{ws.Text(kAroundTop)}, {ws.Text(kAroundBottom)}};
  e.OpenDialog(std::move(dialog));
}

// The group keeps its number when the text made elements, else gives it back.
void SettleGroup(Workspace& ws, int group, int firstSlot) {
  if (ws.store.ElementCount < firstSlot) {
    FreeChainNumber(ws, group, false);
    return;
  }
  ++ws.chains.table.groupsInUse;
  const ElementRecord& first = ws.store[firstSlot];
  std::array<double, 3> start{first.P[1], first.P[2], first.P[3]};
  if (DecodeType(first.code) == element_type::kArc) {
    const double angle = first.P[5] * std::numbers::pi / 180;
    start = {first.P[1] + first.P[4] * std::cos(angle), first.P[2] + first.P[4] * std::sin(angle), first.P[3]};
  }
  ws.chains.table.start[static_cast<std::size_t>(group)] = start;
}

// Writes the text from (x, y) as one new group; the characters as placed, empty when no group
// number was free.
FontTextResult WriteTextAsGroup(CommandEngine& e, const PendingArcText& text, double x, double y) {
  Workspace& ws = e.ws();
  const int group = AllocateChainNumber(ws);
  if (group == 0) {  // every chain and group number is in use
    e.Beep();
    return {};
  }
  const int firstSlot = ws.store.ElementCount + 1;
  const int savedTag = ws.CurrentElement.tag;
  ws.CurrentElement.P[1] = x;
  ws.CurrentElement.P[2] = y;
  ws.CurrentElement.tag = -group;
  FontTextResult result = WriteFontText(ws, "FONT:" + text.fontFolder + "\\" + text.text, text.height, text.spacing);
  ws.CurrentElement.tag = savedTag;
  SettleGroup(ws, group, firstSlot);
  return result;
}

void FitWhenAuto(Workspace& ws) {
  if (ws.AutoFit() && ws.hooks.fitView) ws.hooks.fitView();
}

void AcceptMachiningFonts(CommandEngine& e, const DialogValues& v) {
  Workspace& ws = e.ws();
  AnnotationMemory& memory = ws.annotate;
  const std::vector<std::string> folders = FontFolders(ws);
  memory.fontChoice = v.listChoice;
  memory.fontText = v.texts.empty() ? std::string() : v.texts[kText];
  for (std::size_t i = 0; i < memory.fontEntries.size(); ++i) memory.fontEntries[i] = CommandEngine::FieldText(v[kX + i]);

  PendingArcText& text = memory.arcText;
  text.fontFolder = v.listChoice >= 0 && v.listChoice < static_cast<int>(folders.size())
                        ? folders[static_cast<std::size_t>(v.listChoice)]
                        : std::string();
  text.text = memory.fontText;
  text.height = v[kHeight];
  text.spacing = v[kHeight] * v[kSpacing] / 100;
  const bool top = v.checks.size() > 0 && v.checks[0];
  const bool bottom = v.checks.size() > 1 && v.checks[1];
  text.side = top ? +1 : bottom ? -1 : 0;
  // A text of no height, or of an unknown font, can make nothing.
  if (!(text.height > 0) || !std::isfinite(text.spacing) || text.fontFolder.empty()) {
    text.side = 0;
    e.Beep();
    e.CancelCommand();
    return;
  }
  if (text.side != 0) {
    e.StartCommand(command::kTextOnArc, kPickArc);
    return;
  }
  WriteTextAsGroup(e, text, v[kX], v[kY]);
  ws.command.CommandCode = 0;
  ws.command.CommandStep = 0;
  e.ShowPrompt("");
  FitWhenAuto(ws);
}

// One rotation about (cx, cy) by `degrees` and then a shift, of the character's slots only.
void MoveCharacter(Workspace& ws, const FontCharacter& c, double degrees, double cx, double cy, double dx, double dy) {
  TransformRequest request;
  request.angle = degrees;
  request.centreX = cx;
  request.centreY = cy;
  request.dx = dx;
  request.dy = dy;
  request.firstSlot = c.firstSlot;
  request.lastSlot = c.lastSlot;
  request.copy = false;
  TransformSelection(ws, request);
}

// Each character, written along the X axis from the origin, stood on the arc: turned upright
// to the arc's normal with the middle of its baseline on the circle. On the top (side +1) the
// text runs clockwise centred at 90 degrees; on the bottom (side -1) it runs anticlockwise
// centred at 270 degrees, its baseline one height outside the circle so that its top touches.
void PlaceOnArc(Workspace& ws, const FontTextResult& result, const PendingArcText& text, double cx, double cy,
                double radius) {
  const double s = text.side;
  const double depth = s > 0 ? 0 : text.height;
  radius += depth;
  const double degreesPerUnit = 360 / (2 * std::numbers::pi * (radius - depth));
  const double half = (result.penX - text.spacing) / 2;
  const double start = s * (90 + half * degreesPerUnit);
  // Each move would redraw the drawing; a long text is drawn once, at the end.
  std::function<void()> redraw = std::exchange(ws.hooks.redrawAll, nullptr);
  for (const FontCharacter& c : result.characters) {
    if (c.lastSlot < c.firstSlot) continue;  // a character that drew nothing: the whole store would be taken
    const double middle = c.penX + c.width / 2;
    MoveCharacter(ws, c, -90 * s, middle, c.baselineY, -middle, -c.baselineY);
    const double angle = start - s * middle * degreesPerUnit;
    const double radians = angle * std::numbers::pi / 180;
    MoveCharacter(ws, c, angle, 0, 0, cx + radius * std::cos(radians), cy + radius * std::sin(radians));
  }
  ws.hooks.redrawAll = std::move(redraw);
  if (ws.hooks.redrawAll) ws.hooks.redrawAll();
}

void PickArcForText(CommandEngine& e) {
  Workspace& ws = e.ws();
  const auto pick = e.PickOfKind(PickKind::Arc);
  if (!pick) return;
  const ElementRecord& arc = ws.store[pick->element];
  const double cx = arc.P[1], cy = arc.P[2], radius = arc.P[4];
  e.ShowPrompt("");
  PendingArcText text = ws.annotate.arcText;
  ws.annotate.arcText.side = 0;
  const double rotationX = ws.transform.RotationCentreX, rotationY = ws.transform.RotationCentreY;
  const FontTextResult result = WriteTextAsGroup(e, text, 0, 0);
  PlaceOnArc(ws, result, text, cx, cy, radius);
  ws.transform.RotationCentreX = rotationX;
  ws.transform.RotationCentreY = rotationY;
  ws.command.CommandCode = 0;
  ws.command.CommandStep = 0;
  FitWhenAuto(ws);
}

const CommandRow kMachiningFontCommands[] = {
    {command::kMachiningFonts, "mnuDMachiningFonts", 0, StartMachiningFonts, nullptr, AcceptMachiningFonts},
    {command::kTextOnArc, nullptr, kPickArc, nullptr, PickArcForText, nullptr},
};

}  // namespace

std::span<const CommandRow> MachiningFontCommands() { return kMachiningFontCommands; }

}  // namespace nvx
