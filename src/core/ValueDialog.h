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
  Xform,            // offsets, scale, angle, repetitions; "Copy" or "Move"; the rotation centre
  Mirror,           // the mirror axes; "Copy" or "Move"; the rotation centre
  MachiningFonts,   // font list, text, location, height, spacing; round the top or bottom of a circle
  FontStyle,        // screen font list with a sample, text height, decimal places
  Annotate,         // text string and height
};

// A check box; the command may show and hide check boxes and the option group as they change.
struct DialogCheck {
  std::string caption;
  bool checked = false;
  bool visible = true;
};

struct DialogField {
  std::string label;
  std::string text;     // what the field holds; an expression until "Accept" evaluates it
  bool isText = false;  // taken as typed (a text string), never evaluated
  bool enabled = true;  // greyed out, with its label, when false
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
  // A second group of option buttons (Copy or Move beside the mirror axes).
  std::string secondOptionTitle;
  std::vector<std::string> secondOptions;
  int secondOption = 0;
  // A list to choose one entry from, shown above the fields.
  std::string listLabel;
  std::vector<std::string> list;
  int listChoice = 0;
  // Values shown read-only in a frame (the rotation centre): label and text.
  std::string infoTitle;
  std::vector<DialogField> info;
  std::vector<DialogCheck> checks;
  std::string accept = "Accept";
  std::string cancel = "Cancel";
  bool staysOpen = false;  // stays open after "Accept" while Repeat Last is on
  bool typedInput = false; // asked value by value in the message bar instead of shown
};

}  // namespace nvx
