// Where rotation, scaling and mirroring happen, what the transform dialogs remember, and the
// geometry the mouse carries while it is being moved By Mouse.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace nvx {

// One element of the geometry carried by the mouse, as it will be stored again.
struct CarriedElement {
  bool start = false;        // the start record: its point is the handle that follows the cursor
  int type = 0;              // element type (point, line, arc, hand line, dimension, text)
  std::array<double, 7> P{}; // P1..P6 as stored (index 0 unused); an arc: centre, signed radius,
                             // and its angles in the order it is travelled
  int colour = 0;
  int layer = 0;
  int slot = 0;              // the slot it came from (a text keeps its string there)
  double extraValue = 0;     // taper of a taper-coloured element
};

// By Mouse: the mode in which the collected geometry follows the cursor.
struct MouseXformState {
  bool active = false;
  bool anchored = false;      // a left click fixed it; it no longer follows the cursor
  bool endMarksWere = false;  // endpoint marks as they were before the mode began
  std::vector<CarriedElement> carried;
  double handleX = 0, handleY = 0;  // where the start point lies now
  bool drawn = false;               // the carried geometry is on the screen (to be erased)
  long drawnCellX = 0, drawnCellY = 0;  // whole-number drawing position last drawn at
};

struct TransformState {
  double RotationCentreX = 0, RotationCentreY = 0;
  // The Xform dialog's entries as typed: X, Y and Z offset, scale, rotation angle, repetitions.
  std::array<std::string, 6> xformEntries{"0", "0", "0", "1", "0", "0"};
  int mirrorChoice = 0;     // 0 in X and Y, 1 in X only, 2 in Y only
  double AngularStep = 90;  // degrees the mouse transform turns by per key
  MouseXformState mouse;
};

}  // namespace nvx
