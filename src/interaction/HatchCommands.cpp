// Dimension > Hatch (the spacing and angle dialog that runs the hatch engine) and Hatch to Lines.
#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "hatch/HatchEngine.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandTable.h"
#include "interaction/DialogBuilders.h"
#include "interaction/EvaluateValue.h"

namespace nvx {

namespace {

constexpr int kHatchCode = 5604;
constexpr int kHatchCaption = 630;        // "&Hatch"
constexpr int kSpacingLabel = 1159;       // "Spacing"
constexpr int kAngleLabel = 1036;         // "Angle"
constexpr int kSelectToChangeText = 94;  // "Select element to change"

// Two points are one place when they differ by less than half the store's fourth decimal.
constexpr double kHalfPlace = 0.00005;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// The menu caption without its access-key marker.
std::string PlainCaption(std::string caption) {
  caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
  return caption;
}

void StartHatch(CommandEngine& e) {
  Workspace& ws = e.ws();
  e.StartCommand(kHatchCode, 0);
  const AnnotationValues& values = ws.user.annotation;
  ValueDialog dialog = MakeDialog(ws, DialogKind::TwoValues, kHatchCaption,
                                  {{kSpacingLabel, values.HatchSpacing}, {kAngleLabel, values.HatchAngle}});
  dialog.caption = PlainCaption(dialog.caption);
  for (DialogField& field : dialog.fields) field.label += ' ';
  e.OpenDialog(std::move(dialog));
}

// The accepted spacing and angle are kept for the next run (and the next session) and hatch
// every chain; a spacing of 0 does nothing.
void AcceptHatch(CommandEngine& e, const DialogValues& values) {
  Workspace& ws = e.ws();
  const double spacing = values[0];
  const double angle = values[1];
  if (spacing == 0) return;
  ws.user.annotation.HatchSpacing = spacing;
  ws.user.annotation.HatchAngle = angle;
  SaveUserSetting(ws, "Options", "HatchSpacing", FormatValue(spacing));
  SaveUserSetting(ws, "Options", "HatchAngle", FormatValue(angle));
  HatchRequest request;
  request.mode = HatchMode::Hatch;
  request.spacing = spacing;
  request.angleDegrees = angle;
  HatchEngine(ws, request);
  e.EnableMenus();
}

bool ZeroLength(const ElementRecord& record) {
  return std::fabs(record.P[1] - record.P[4]) < kHalfPlace && std::fabs(record.P[2] - record.P[5]) < kHalfPlace &&
         std::fabs(record.P[3] - record.P[6]) < kHalfPlace;
}

// Every line of the picked hatch line's set becomes a free line on the current layer. A hatch
// line of zero length (only an old file can hold one) stays as it is, as the store keeps no
// line of zero length.
void HatchSetToLines(Workspace& ws, int set) {
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& record = ws.store[slot];
    if (DecodeType(record.code) != element_type::kHatch || record.tag != set || ZeroLength(record)) continue;
    LoadElem(ws, slot);
    Call(ws.hooks.eraseCurrentElement);
    ElementBuffer& e = ws.CurrentElement;
    e.type = element_type::kLine;
    e.tag = 0;
    e.layer = ws.layers.CurrentLayer;
    SaveElem(ws, slot);
    CountElement(ws.counts, element_type::kHatch, -1);
    CountElement(ws.counts, element_type::kLine, +1);
    Call(ws.hooks.drawCurrentElement);
    KeepResponsive(ws);
  }
}

void HatchToLinesClick(CommandEngine& e) {
  Workspace& ws = e.ws();
  const auto pick = e.PickOfKind(PickKind::AnyButPoint);
  if (!pick) return;
  const bool inDrawing = pick->element >= kFirstDrawingSlot && pick->element <= ws.store.LastSlot();
  if (!inDrawing || DecodeType(ws.store[pick->element].code) != element_type::kHatch) {
    e.Beep();
    return;
  }
  HatchSetToLines(ws, ws.store[pick->element].tag);
  e.EnableMenus();
  e.CompleteCommand(kSelectToChangeText);
}

const CommandRow kHatchCommands[] = {
    {kHatchCode, "mnuDHatch", 0, StartHatch, nullptr, AcceptHatch},
    {command::kHatchToLines, "mnuDHatchToLines", kSelectToChangeText, nullptr, HatchToLinesClick, nullptr},
};

}  // namespace

std::span<const CommandRow> HatchCommands() { return kHatchCommands; }

}  // namespace nvx
