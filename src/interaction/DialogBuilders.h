// The value dialogs of the commands, captioned and labelled from the message table.
#pragma once

#include <string>
#include <vector>

#include "core/ValueDialog.h"

namespace nvx {

struct Workspace;

// A field labelled with text `label`, holding `value`.
struct FieldSpec {
  int label;
  double value;
};

// A dialog of `kind` captioned with text `caption`, with "Accept" and "Cancel".
ValueDialog MakeDialog(const Workspace& ws, DialogKind kind, int caption, const std::vector<FieldSpec>& fields);
// The same with option buttons captioned by texts, `option` selected.
ValueDialog MakeDialog(const Workspace& ws, DialogKind kind, int caption, const std::vector<FieldSpec>& fields,
                       const std::vector<int>& options, int option);

}  // namespace nvx
