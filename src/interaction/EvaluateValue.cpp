// Evaluation of value fields through the expression evaluator, and their number format.
#include "interaction/EvaluateValue.h"

#include <cmath>

#include "core/ExpressionEvaluator.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "geometry/GeometryError.h"

namespace nvx {

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

double EvaluateValue(Workspace& ws, const std::string& text) {
  // An emptied field means "nothing", which every caller reads as 0; a message would only
  // nag the user who cleared it on purpose.
  if (IsBlank(text)) return 0.0;
  int errorNumber = 0;
  const double value = PBRVAL(text, ws.valueMemory, errorNumber);
  if (errorNumber != 0) {
    ShowValueError(ws, errorNumber);
    return 0.0;
  }
  return value;
}

void ShowValueError(Workspace& ws, int errorNumber) {
  // The evaluator's error numbers are message numbers as the geometry codes are, and they are
  // shown the same way: under "Geometry Error", after the beep.
  ShowGeometryError(ws, static_cast<GeometryError>(errorNumber));
}

std::string FormatValue(double value) {
  if (!std::isfinite(value)) return "0";
  std::string text = FormatGeneral(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace nvx
