// What the colour choices change: the drawing colour, the paper and the special screen colours.
#pragma once

#include <cstdint>

namespace nvx {

struct Workspace;

// The Colour Selector left by Accept (or a double click) with `chosen`, having opened with
// `opened`: a different choice becomes the drawing colour and the current layer's colour, both
// stored. Returns whether anything changed.
bool AcceptColourChoice(Workspace& ws, int opened, int chosen);

// Paper choices: this value from the colour dialog stands for the system window colour.
inline constexpr std::uint32_t kSystemWindowChoice = 0x010101;  // RGB(1, 1, 1)

struct PaperChange {
  bool changed = false;      // false: the choice was the paper already, nothing else happens
  bool blackLabels = false;  // axis labels and window background black (light paper), else white
};

// Whether a paper of this value is light: axis labels and the window background go black.
bool PaperIsLight(std::uint32_t paper);

// "Paper...": `chosen` becomes the paper when it differs from it; kSystemWindowChoice is
// replaced by `systemWindowColour`. The paper is stored plus 1 as "Colour"/"Display".
PaperChange ChoosePaper(Workspace& ws, std::uint32_t chosen, std::uint32_t systemWindowColour);

// "System": the paper becomes `systemFaceColour`; the drawing colour and the current layer's
// colour become light red. Every key involved is stored.
void UseSystemColours(Workspace& ws, std::uint32_t systemFaceColour);

// A special screen colour (16..23 except the paper) replaced by `chosen` and stored under its
// key when it differs. Returns whether it changed.
bool ChooseScreenColour(Workspace& ws, int colourNumber, std::uint32_t chosen);

}  // namespace nvx
