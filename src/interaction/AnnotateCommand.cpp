// Dimension > Annotate: a text string and height asked in a dialog, then placed with a click.
#include <span>
#include <string>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "interaction/AnnotationElements.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandTable.h"
#include "interaction/DialogBuilders.h"
#include "interaction/EvaluateValue.h"
#include "interaction/Picking.h"

namespace nvx {

namespace {

constexpr int kAnnotateCode = 5609;
constexpr int kAnnotateCaption = 136;  // "Annotate"
constexpr int kTextLabel = 135;        // "Text String"
constexpr int kHeightLabel = 236;      // "Text Height"
constexpr int kPickPosition = 137;     // "Select Text Position"

bool HeightsAsked(const Workspace& ws) { return ws.options.AnnotateHeights != 0; }

// The height the dialog offers: the one entered last, DimHeight before any.
double OfferedHeight(const Workspace& ws) {
  return ws.annotate.annotateHeight < 0 ? ws.user.annotation.DimHeight : ws.annotate.annotateHeight;
}

void StartAnnotate(CommandEngine& e) {
  Workspace& ws = e.ws();
  e.StartCommand(kAnnotateCode, 0);
  ValueDialog dialog =
      MakeDialog(ws, DialogKind::Annotate, kAnnotateCaption, {{kTextLabel, 0}, {kHeightLabel, OfferedHeight(ws)}});
  for (DialogField& field : dialog.fields) field.label += ' ';
  DialogField& text = dialog.fields[0];
  text.isText = true;
  text.text = ws.annotate.annotateText;
  // Without heights of their own, texts take DimHeight when drawn; the field shows but is greyed.
  dialog.fields[1].enabled = HeightsAsked(ws);
  e.OpenDialog(std::move(dialog));
}

// An empty text places nothing; otherwise the text (and the height, when asked) is kept for
// the click and for the next Annotate.
void AcceptAnnotate(CommandEngine& e, const DialogValues& values) {
  Workspace& ws = e.ws();
  const std::string text = values.texts.empty() ? std::string() : values.texts[0];
  if (text.empty()) {
    e.state().CommandCode = 0;
    e.ShowPrompt("");
    return;
  }
  ws.annotate.annotateText = text;
  if (HeightsAsked(ws)) ws.annotate.annotateHeight = values[1];
  e.state().CommandStep = 1;
  e.ShowPromptText(kPickPosition);
  e.state().savedPrompt = e.state().prompt;
}

// The text stands on the clicked position (on the snap grid when one is on). A height of 0
// means "no height of its own": the text follows DimHeight.
void PlaceText(CommandEngine& e) {
  Workspace& ws = e.ws();
  // Repeat Last after a cancelled first dialog leaves no text to place.
  if (ws.annotate.annotateText.empty()) {
    e.Beep();
    return;
  }
  const Point2 at = SnapToGrid(ws, ws.command.cursorX, ws.command.cursorY);
  const double height = HeightsAsked(ws) ? ws.annotate.annotateHeight : 0;
  AddAnnotation(ws, element_type::kText, {0, at.x, at.y, height, 0, 0, 0}, 0, ws.annotate.annotateText);
  e.CompleteCommand(kPickPosition);
}

const CommandRow kAnnotateCommands[] = {
    {kAnnotateCode, "mnuDAnnotate", kPickPosition, StartAnnotate, PlaceText, AcceptAnnotate},
};

}  // namespace

std::span<const CommandRow> AnnotateCommands() { return kAnnotateCommands; }

}  // namespace nvx
