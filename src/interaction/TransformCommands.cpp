// Transform menu: Rotation Centre and Set as Datum (a point pick each), and the Xform Chain and
// Mirror dialogs that move, scale, rotate, repeat or mirror every chain and group.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "core/Workspace.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandTable.h"
#include "interaction/DialogBuilders.h"
#include "interaction/EvaluateValue.h"
#include "transform/DatumMove.h"
#include "transform/Transforms.h"

namespace nvx {

namespace {

constexpr int kPickRotationCentre = 79;  // "Pick Rotation Centre"
constexpr int kPickPoint = 78;           // "Pick Point"
constexpr int kXformCaption = 263;       // "Xform Chain"
// "X Offset", "Y Offset", "Z Offset", "Scale", "Rotation Angle", "Repetitions"
constexpr int kXformLabels[] = {223, 224, 225, 226, 227, 228};
constexpr std::size_t kScaleField = 3;
constexpr std::size_t kRepetitionsField = 5;
constexpr int kCopyText = 229;            // "Copy"
constexpr int kMoveText = 230;            // "Move"
constexpr int kRotationCentreText = 231;  // "Rotation Centre"
constexpr int kXText = 1180;              // "X"
constexpr int kYText = 1182;              // "Y"
constexpr int kMirrorCaption = 1118;      // "Mirror"
constexpr int kMirrorBoth = 259;          // "Mirror in X and Y"
constexpr int kMirrorXOnly = 260;         // "Mirror in X Only"
constexpr int kMirrorYOnly = 261;         // "Mirror in Y Only"
constexpr int kMoveRepeatedText = 916;    // "Move selected with Multiple Repetitions"
constexpr int kErrorTitle = 1083;         // "Error"

// Repetitions beyond this are refused by the transform anyway; the bound keeps the count an int.
constexpr double kRepetitionsCeiling = 1e9;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// ---- Rotation Centre and Set as Datum ----

void RotationCentreClick(CommandEngine& e) {
  Workspace& ws = e.ws();
  const PickPoint3 picked = e.PickPointInto(1);
  ws.transform.RotationCentreX = picked.x;
  ws.transform.RotationCentreY = picked.y;
  // The overlay rings the centre: the views show the new one.
  Call(ws.hooks.redrawAll);
  e.CompleteCommand(kPickRotationCentre);
}

void SetDatumClick(CommandEngine& e) {
  Workspace& ws = e.ws();
  const PickPoint3 picked = e.PickPointInto(1);
  MoveOriginTo(ws, picked.x, picked.y);
  e.EnableMenus();
  e.CompleteCommand(kPickPoint);
}

// ---- The two dialogs ----

// The rotation centre in the dialog's read-only frame.
void ShowRotationCentre(const Workspace& ws, ValueDialog& dialog) {
  dialog.infoTitle = ws.Text(kRotationCentreText);
  dialog.info = {{ws.Text(kXText), FormatValue(ws.transform.RotationCentreX)},
                 {ws.Text(kYText), FormatValue(ws.transform.RotationCentreY)}};
}

int CopyOption(const Workspace& ws) { return ws.command.toggles.CopyMode ? 0 : 1; }

// The dialog's Copy and Move options set the side toolbar's toggle.
void SetCopyMode(Workspace& ws, bool copy) {
  if (ws.command.toggles.CopyMode == copy) return;
  ws.command.toggles.CopyMode = copy;
  Call(ws.hooks.togglesChanged);
}

ValueDialog XformDialog(const Workspace& ws) {
  ValueDialog dialog = MakeDialog(ws, DialogKind::Xform, kXformCaption, {}, {kCopyText, kMoveText}, CopyOption(ws));
  for (std::size_t k = 0; k < std::size(kXformLabels); ++k)
    dialog.fields.push_back({ws.Text(kXformLabels[k]) + " ", ws.transform.xformEntries[k]});
  // The scale is read as typed: its letters choose the axis.
  dialog.fields[kScaleField].isText = true;
  ShowRotationCentre(ws, dialog);
  return dialog;
}

void StartXform(CommandEngine& e) {
  e.StartCommand(command::kXform, 0);
  e.OpenDialog(XformDialog(e.ws()));
}

// The scale entry's axis: "X" scales only y (mode 2) and wins over "Z", which scales only x.
int AxisModeOf(const std::string& scaleText) {
  std::string upper = scaleText;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper.find('X') != std::string::npos) return 2;
  if (upper.find('Z') != std::string::npos) return 1;
  return 0;
}

// |S| of the scale entry without its axis letters; 1 for 0 (or an entry that gives nothing).
double ScaleOf(Workspace& ws, const std::string& scaleText) {
  std::string number;
  for (const char c : scaleText)
    if (std::toupper(static_cast<unsigned char>(c)) != 'X' && std::toupper(static_cast<unsigned char>(c)) != 'Z')
      number += c;
  const double scale = std::fabs(EvaluateValue(ws, number));
  return scale == 0 ? 1 : scale;
}

int RepetitionsOf(double entered) {
  const double rounded = std::nearbyint(entered);
  if (!(rounded >= 1)) return 1;
  return static_cast<int>(std::min(rounded, kRepetitionsCeiling));
}

void AcceptXform(CommandEngine& e, const DialogValues& values) {
  Workspace& ws = e.ws();
  const bool typed = ws.menus.Checked("mnuHDosStyle");
  // The entries come back next time as the values they gave; the scale as typed.
  std::array<std::string, 6>& entries = ws.transform.xformEntries;
  for (std::size_t k = 0; k < entries.size(); ++k)
    entries[k] = k == kScaleField ? (k < values.texts.size() ? values.texts[k] : entries[k]) : FormatValue(values[k]);
  const int repetitions = RepetitionsOf(values[kRepetitionsField]);
  const bool copy = values.option == 0;
  SetCopyMode(ws, copy);
  if (!copy && repetitions >= 2) {
    ws.platform.Tell(ws.Text(kErrorTitle), ws.Text(kMoveRepeatedText), Icon::Error);
    // The dialog stays for another choice.
    if (!typed) e.OpenDialog(XformDialog(ws));
    return;
  }
  TransformRequest request;
  request.dx = values[0];
  request.dy = values[1];
  request.dz = values[2];
  request.scale = ScaleOf(ws, entries[kScaleField]);
  request.angle = values[4];
  request.repetitions = repetitions;
  request.axisMode = AxisModeOf(entries[kScaleField]);
  request.centreX = ws.transform.RotationCentreX;
  request.centreY = ws.transform.RotationCentreY;
  // Repetitions are copies whatever the toggle says.
  request.copy = copy || repetitions > 1;
  TransformSelection(ws, request);
  ws.platform.SetStatusText("");
  e.EnableMenus();
}

ValueDialog MirrorDialog(const Workspace& ws) {
  ValueDialog dialog = MakeDialog(ws, DialogKind::Mirror, kMirrorCaption, {}, {kMirrorBoth, kMirrorXOnly, kMirrorYOnly},
                                  ws.transform.mirrorChoice);
  dialog.secondOptions = {ws.Text(kCopyText), ws.Text(kMoveText)};
  dialog.secondOption = CopyOption(ws);
  ShowRotationCentre(ws, dialog);
  return dialog;
}

void StartMirror(CommandEngine& e) {
  e.StartCommand(command::kMirror, 0);
  e.OpenDialog(MirrorDialog(e.ws()));
}

void AcceptMirror(CommandEngine& e, const DialogValues& values) {
  Workspace& ws = e.ws();
  const int choice = std::clamp(values.option, 0, 2);
  ws.transform.mirrorChoice = choice;
  const bool copy = values.secondOption == 0;
  SetCopyMode(ws, copy);
  MirrorRequest request;
  request.mirrorX = choice != 2;
  request.mirrorY = choice != 1;
  request.centreX = ws.transform.RotationCentreX;
  request.centreY = ws.transform.RotationCentreY;
  request.copy = copy;
  MirrorSelection(ws, request);
  ws.platform.SetStatusText("");
  e.EnableMenus();
}

const CommandRow kTransformCommands[] = {
    {command::kRotationCentre, "mnuTRotationCentre", kPickRotationCentre, nullptr, RotationCentreClick, nullptr},
    {command::kSetDatum, "mnuTSetDatum", kPickPoint, nullptr, SetDatumClick, nullptr},
    {command::kXform, "mnuTXform", 0, StartXform, nullptr, AcceptXform},
    {command::kMirror, "mnuTMirror", 0, StartMirror, nullptr, AcceptMirror},
};

}  // namespace

std::span<const CommandRow> TransformCommands() { return kTransformCommands; }

}  // namespace nvx
