/*
 * Builds value dialogs by turning message numbers into texts: the caption, each field's label, the
 * Accept and Cancel buttons and, in the second form, the option captions. Field values are shown
 * through FormatValue, the same formatting the dialog flow writes back into a field after
 * evaluating it.
 */
#include "interaction/DialogBuilders.h"

#include "core/Workspace.h"
#include "interaction/EvaluateValue.h"

namespace nvx {

namespace {

constexpr int kAcceptText = 215;  // "Accept"
constexpr int kCancelText = 216;  // "Cancel"

}  // namespace

ValueDialog MakeDialog(const Workspace& ws, DialogKind kind, int caption, const std::vector<FieldSpec>& fields) {
  ValueDialog dialog;
  dialog.kind = kind;
  dialog.caption = ws.Text(caption);
  for (const FieldSpec& field : fields) dialog.fields.push_back({ws.Text(field.label), FormatValue(field.value)});
  dialog.accept = ws.Text(kAcceptText);
  dialog.cancel = ws.Text(kCancelText);
  return dialog;
}

ValueDialog MakeDialog(const Workspace& ws, DialogKind kind, int caption, const std::vector<FieldSpec>& fields,
                       const std::vector<int>& options, int option) {
  ValueDialog dialog = MakeDialog(ws, kind, caption, fields);
  for (const int text : options) dialog.options.push_back(ws.Text(text));
  // The selected option is stored as given; it is not checked against the number of options.
  dialog.option = option;
  return dialog;
}

}  // namespace nvx
