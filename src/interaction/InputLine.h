// One entry of the message bar's typed-input line, read as point values, circle values or a
// single value, and what the command layer is to do with it.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

enum class InputLineAction {
  MakePoint,    // AddPoint(x, y, z); show `promptText`, beep, the line shows `lineText` again
  MakeArc,      // AddArc(x, y, z, radius, start, end); label `labelText`; then as MakePoint
  AskRadius,    // keep `partialCircle`; label `labelText` ("Enter Radius >"); the line shows "0"
  Refuse,       // nothing made: show `promptText` and beep; the entry stays in the line
  Unclosed,     // an "(" without ")" stopped the processing: nothing made, nothing shown
  SingleValue,  // TypedValue = value, which ends the wait for the dialog's value
  OtherKind,    // the pending input belongs to another command, which reads the entry itself
};

struct InputLineResult {
  InputLineAction action = InputLineAction::OtherKind;
  double x = 0, y = 0, z = 0;                  // the point, or the arc's centre
  double radius = 0, start = 0, end = 360;     // the arc, angles in degrees, start < end
  double value = 0;                            // SingleValue
  std::string partialCircle;  // the partial circle entry to keep from now on; empty: none
  int promptText = 0;         // message number of the prompt to show; 0 leaves the prompt
  int labelText = 0;          // message number of the new input label; 0 leaves the label
  std::string lineText;       // what the input line shows next, selected
};

// Processes `entry` as the Enter key of the input line does for the pending `inputKind`
// (input_kind::kPointValues, kCircleValues, kSingleValue), with `partialCircle` the circle entry
// kept while the radius is asked for. The only side effects are the error boxes of
// EvaluateValue, for a single value and for bracketed terms it cannot read.
//
// Coordinates: bracketed terms "(...)" are replaced by their value, innermost first; a term holds
// V and a memory number, or a number optionally followed by +, -, * or / and a second number
// (anything else is left to the expression evaluator). A term or a number directly followed by
// I, M, T or D is converted: inches to millimetres, millimetres to inches, reciprocal, half.
// Blanks do not count. The letters X, Y, Z, R, S, E introduce values; a bare value takes the
// next label in order (X, Y, Z for points; X, Y, R, S, E for circles) after its comma position
// or after the value before it, whichever comes later. Missing values are 0, except E which is
// 360; R counts without its sign. An entry with a character that is none of these, a letter
// without its value or a bare value with no label left is refused like one without values.
// After a partial circle entry the new entry is appended to it behind a comma; when the new
// entry starts with a bare value, that value is the radius asked for.
InputLineResult ProcessInputLine(Workspace& ws, const std::string& entry, int inputKind,
                                 const std::string& partialCircle);

}  // namespace nvx
