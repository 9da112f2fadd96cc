// A value dialog as data: caption, labelled number fields, one group of option buttons.
#pragma once

#include <string>
#include <vector>

namespace nvx {

enum class DialogKind {
  OneValue,         // one label and one field
  TwoValues,        // two labels and fields
  PointValues,      // X, Y, Z
  CircleValues,     // centre X, centre Y, radius, start angle, end angle
  EndpointValues,   // "Position" X and Y, "Absolute" or "Incremental"
  RectangleValues,  // datum location (five options), datum X and Y, two lengths, corner radius
  PitchCircle,      // radius, number of points, start angle, increment; "Chain" or "Points"
  PointsOnLine,     // number of points; "Chain" or "Points"
  OffsetChain,      // distance, repetitions; "Left" or "Right"; "Roll Corners", "Fillet Chain"
};

// A check box; the command may show and hide check boxes and the option group as they change.
struct DialogCheck {
  std::string caption;
  bool checked = false;
  bool visible = true;
};

struct DialogField {
  std::string label;
  std::string text;  // what the field holds; an expression until "Accept" evaluates it
};

// The window shows it modally; a script fills its fields; Dos-style input asks for its first
// value in the message bar. "Accept" hands the evaluated fields to the command that opened it.
struct ValueDialog {
  DialogKind kind = DialogKind::OneValue;
  int command = 0;  // the command whose accept step consumes the values
  std::string caption;
  std::vector<DialogField> fields;
  std::string optionTitle;           // frame around the option buttons; empty when none
  std::vector<std::string> options;  // option buttons of one group, in order
  int option = 0;                    // the one selected
  bool optionsVisible = true;
  std::vector<DialogCheck> checks;
  std::string accept = "Accept";
  std::string cancel = "Cancel";
  bool staysOpen = false;  // stays open after "Accept" while Repeat Last is on
  bool typedInput = false; // asked value by value in the message bar instead of shown
};

}  // namespace nvx
