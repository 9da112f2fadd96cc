// Reading the number typed into a value field, and writing a value back into one.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// The value of the expression `text`, read with the value memory as V0, V1, ... (V0 is pi).
// An empty or blank text is an emptied field and gives 0 without a message. An expression the
// evaluator cannot read shows its error text (104 to 107) in the "Geometry Error" box with the
// warning beep and gives 0.
double EvaluateValue(Workspace& ws, const std::string& text);

// Shows the evaluator's error `errorNumber` the way EvaluateValue does.
void ShowValueError(Workspace& ws, int errorNumber);

// `value` as a value field shows it: up to 15 significant digits, no leading blank
// ("12.5", "-0.25", "1e+20"); a value that is no finite number is written "0".
std::string FormatValue(double value);

}  // namespace nvx
