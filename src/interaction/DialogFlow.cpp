// Value dialogs: opening, accepting and closing them, or asking their values in the message bar.
#include "core/Workspace.h"
#include "interaction/CommandEngine.h"
#include "geometry/ElementCreators.h"
#include "interaction/EvaluateValue.h"
#include "interaction/InputLine.h"

namespace nvx {

namespace {

// Runs a hook only when one is set.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// One- and two-value dialogs and Xform are asked in the message bar in Dos-style input.
bool AskedInMessageBar(const ValueDialog& dialog) {
  return dialog.kind == DialogKind::OneValue || dialog.kind == DialogKind::TwoValues || dialog.kind == DialogKind::Xform;
}

}  // namespace

std::string CommandEngine::FieldText(double value) { return FormatValue(value); }

// A dialog that names no command belongs to the current one, so AcceptValues and CloseDialog later
// find that command's row. The step is 0 while the dialog is open.
void CommandEngine::OpenDialog(ValueDialog dialog) {
  CommandState& s = state();
  if (dialog.command == 0) dialog.command = s.CommandCode;
  s.CommandStep = 0;
  typedFields_.clear();
  dialog.typedInput = ws_.menus.Checked("mnuHDosStyle") && AskedInMessageBar(dialog);
  s.dialog = std::move(dialog);
  // In typed input the caption becomes the prompt and the fields are asked one by one in the input
  // line.
  if (s.dialog->typedInput) {
    ws_.AbortFlag = 0;
    ShowPrompt(s.dialog->caption);
    s.InputKind = input_kind::kSingleValue;
    AskNextTypedValue();
  }
  Call(ws_.hooks.dialogChanged);
}

void CommandEngine::AskNextTypedValue() {
  CommandState& s = state();
  // The number of values typed so far is the index of the field to ask next.
  const DialogField& field = s.dialog->fields[typedFields_.size()];
  s.input.label = field.label;
  s.input.line = field.text;
  s.input.field = static_cast<int>(typedFields_.size());
  s.input.TypedValue = 99999;
  Call(ws_.hooks.inputChanged);
}

// A field missing from `fields` keeps its current text. A text field gives value 0 and keeps its
// text. A check counts as checked only while it is also visible.
void CommandEngine::AcceptDialog(const std::vector<std::string>& fields, int option) {
  CommandState& s = state();
  if (!s.dialog) return;
  DialogValues values;
  values.option = option;
  values.secondOption = s.dialog->secondOption;
  values.listChoice = s.dialog->listChoice;
  for (std::size_t i = 0; i < s.dialog->fields.size(); ++i) {
    DialogField& field = s.dialog->fields[i];
    const std::string text = i < fields.size() ? fields[i] : field.text;
    values.texts.push_back(text);
    if (field.isText) {
      values.values.push_back(0);
      field.text = text;
      continue;
    }
    values.values.push_back(EvaluateValue(ws_, text));
    // A field shows the value it gave when the dialog stays open or comes back.
    field.text = FormatValue(values.values.back());
  }
  s.dialog->option = option;
  for (const DialogCheck& check : s.dialog->checks) values.checks.push_back(check.checked && check.visible);
  AcceptValues(std::move(values));
}

void CommandEngine::SetDialogCheck(std::size_t index, bool checked) {
  CommandState& s = state();
  if (!s.dialog || index >= s.dialog->checks.size()) return;
  std::vector<DialogCheck>& checks = s.dialog->checks;
  checks[index].checked = checked;
  if (s.dialog->kind == DialogKind::OffsetChain && checks.size() == 2) {
    // Rolled corners offer the fillet; a fillet rounds both sides, so it hides the side.
    DialogCheck& roll = checks[0];
    DialogCheck& fillet = checks[1];
    fillet.visible = roll.checked;
    if (!roll.checked) fillet.checked = false;
    s.dialog->optionsVisible = !fillet.checked;
  }
  if (s.dialog->kind == DialogKind::MachiningFonts && checks.size() == 2 && s.dialog->fields.size() >= 3) {
    // Text round a circle goes where the arc picked next says: one side only, no location.
    checks[1 - index].visible = !checked;
    if (checked) checks[1 - index].checked = false;
    s.dialog->fields[1].enabled = s.dialog->fields[2].enabled = !checked;
  }
  Call(ws_.hooks.dialogChanged);
}

void CommandEngine::AcceptValues(DialogValues values) {
  CommandState& s = state();
  // The row is looked up before the dialog is reset, because the reset discards the command code
  // it was stored with.
  const CommandRow* row = FindCommand(s.dialog->command);
  // The dialog stays open only when it allows this, Repeat Last is checked, and its values were
  // not typed in the message bar. Otherwise it is closed before the accept runs, so the accept may
  // open another dialog.
  const bool staysOpen = s.dialog->staysOpen && RepeatLast() && !s.dialog->typedInput;
  if (!staysOpen) {
    s.dialog.reset();
    Call(ws_.hooks.dialogChanged);
  }
  if (row != nullptr && row->accept != nullptr) row->accept(*this, values);
  if (staysOpen) Call(ws_.hooks.dialogChanged);
}

void CommandEngine::SetDialogSecondOption(int option) {
  CommandState& s = state();
  if (!s.dialog || option < 0 || option >= static_cast<int>(s.dialog->secondOptions.size())) return;
  s.dialog->secondOption = option;
  Call(ws_.hooks.dialogChanged);
}

void CommandEngine::SetDialogListChoice(int choice) {
  CommandState& s = state();
  if (!s.dialog || choice < 0 || choice >= static_cast<int>(s.dialog->list.size())) return;
  s.dialog->listChoice = choice;
  Call(ws_.hooks.dialogChanged);
}

void CommandEngine::CloseDialog() {
  CommandState& s = state();
  if (!s.dialog) return;
  const CommandRow* row = FindCommand(s.dialog->command);
  s.dialog.reset();
  typedFields_.clear();
  // A typed-input round that was asking for the dialog's values is withdrawn with the dialog.
  if (s.InputKind == input_kind::kSingleValue) {
    s.InputKind = input_kind::kNone;
    s.input.label.clear();
    Call(ws_.hooks.inputChanged);
  }
  Call(ws_.hooks.dialogChanged);
  // The round of the command that asked is given up; a command of picks waits for new ones.
  if (row != nullptr && row->click != nullptr && s.CommandCode == row->code) {
    CompleteCommand(row->firstPrompt);
  } else {
    s.CommandStep = 0;
    ShowPrompt("");
  }
}

void CommandEngine::InputLineEscape() {
  state().input.partialCircle.clear();
  CancelCommand();
}

void CommandEngine::InputLineEnter(const std::string& text) {
  CommandState& s = state();
  if (s.InputKind == input_kind::kSingleValue && s.dialog) {
    // Each Enter fills one field. Once every field has a value, the whole list is accepted as if
    // the dialog had been accepted.
    DialogField& field = s.dialog->fields[typedFields_.size()];
    // A text field (the Xform scale with its axis letter) is kept as typed.
    const double value = field.isText ? 0.0 : EvaluateValue(ws_, text);
    s.input.TypedValue = value;
    field.text = field.isText ? text : FormatValue(value);
    typedFields_.push_back(field.text);
    if (typedFields_.size() < s.dialog->fields.size()) {
      AskNextTypedValue();
      return;
    }
    std::vector<std::string> fields = std::move(typedFields_);
    // A moved-from vector is left in an unspecified state, so it is cleared to start the next
    // dialog empty.
    typedFields_.clear();
    s.InputKind = input_kind::kNone;
    s.input.label.clear();
    Call(ws_.hooks.inputChanged);
    AcceptDialog(fields, s.dialog->option);
    // The prompt is cleared only when the accept closed the dialog and started no new step.
    if (s.CommandStep == 0 && !s.dialog) ShowPrompt("");
    if (ws_.views.hooks.focus) ws_.views.hooks.focus(0);
    return;
  }
  // Typed point and circle coordinates go to TypedCoordinates; Enter in any other input kind is
  // ignored.
  if (s.InputKind == input_kind::kPointValues || s.InputKind == input_kind::kCircleValues) {
    TypedCoordinates(text);
  }
}

// ProcessInputLine decides the action. A point or an arc is built and the entry remembered with a
// beep, a refusal only beeps, and the other actions just update the label, the prompt and the
// line.
void CommandEngine::TypedCoordinates(const std::string& text) {
  CommandState& s = state();
  const InputLineResult result = ProcessInputLine(ws_, text, s.InputKind, s.input.partialCircle);
  bool beep = false;
  switch (result.action) {
    case InputLineAction::MakePoint:
      AddPoint(ws_, result.x, result.y, result.z);
      s.input.lastEntry = text;
      beep = true;
      break;
    case InputLineAction::MakeArc: {
      const AddArcResult added = AddArc(ws_, result.x, result.y, result.z, result.radius, result.start, result.end);
      if (added.error != GeometryError::None) ShowGeometryError(ws_, added.error);
      s.input.lastEntry = text;
      beep = true;
      break;
    }
    case InputLineAction::Refuse:
      beep = true;
      break;
    case InputLineAction::AskRadius:
    case InputLineAction::Unclosed:
    case InputLineAction::SingleValue:
    case InputLineAction::OtherKind:
      break;
  }
  // The partial circle carries over between Enters, so a circle can be typed over several entries.
  s.input.partialCircle = result.partialCircle;
  if (result.labelText != 0) s.input.label = ws_.Text(result.labelText);
  if (result.promptText != 0) ShowPromptText(result.promptText);
  // On a refusal or an unclosed entry the input line is left as it was instead of being replaced
  // by lineText.
  if (result.action != InputLineAction::Refuse && result.action != InputLineAction::Unclosed)
    s.input.line = result.lineText;
  if (beep) Beep();
  Call(ws_.hooks.inputChanged);
}

}  // namespace nvx
