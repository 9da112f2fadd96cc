// What the colour choices change: the drawing colour, the paper and the special screen colours.
#include "display/ColourChoices.h"

#include <cstdlib>
#include <string>

#include "core/Workspace.h"
#include "display/LayerSettings.h"

namespace nvx {
namespace {

constexpr int kLightRed = 12;  // the drawing colour that goes with the system colours
constexpr std::size_t kPaperSlot = ScreenColours::kPaper - ScreenColours::kFirst;

bool IsConsoleColour(int colour) { return colour >= 0 && colour <= 15; }

// The paper is kept in the per-user store plus 1, so that a stored 0 can mean "default".
void StorePaper(Workspace& ws, std::uint32_t paper) {
  ws.user.colours.rgb[kPaperSlot] = paper;
  SaveUserSetting(ws, "Colour", "Display", std::to_string(static_cast<std::uint64_t>(paper) + 1));
}

}  // namespace

bool AcceptColourChoice(Workspace& ws, int opened, int chosen) {
  if (chosen == opened || !IsConsoleColour(chosen)) return false;
  // Delete by colour, while Delete Elements waits for its first pick, belongs to the delete
  // commands and is not handled here.
  SetCurrentColour(ws, chosen);
  SetLayerColour(ws, ws.layers.CurrentLayer, chosen);
  return true;
}

bool PaperIsLight(std::uint32_t paper) {
  // The value is judged as a signed 32-bit number, by its magnitude.
  const auto value = static_cast<std::int64_t>(static_cast<std::int32_t>(paper));
  return std::llabs(value) > static_cast<std::int64_t>(ScreenColours::kDarkPaperLimit);
}

PaperChange ChoosePaper(Workspace& ws, std::uint32_t chosen, std::uint32_t systemWindowColour) {
  PaperChange change;
  if (chosen == ws.user.colours[ScreenColours::kPaper]) return change;
  const std::uint32_t paper = chosen == kSystemWindowChoice ? systemWindowColour : chosen;
  StorePaper(ws, paper);
  change.changed = true;
  change.blackLabels = PaperIsLight(paper);
  return change;
}

void UseSystemColours(Workspace& ws, std::uint32_t systemFaceColour) {
  ws.layers.CurrentColour = kLightRed;
  SetLayerColour(ws, ws.layers.CurrentLayer, kLightRed);
  SaveUserSetting(ws, "Colour", "Pen", std::to_string(kLightRed));
  StorePaper(ws, systemFaceColour);
}

bool ChooseScreenColour(Workspace& ws, int colourNumber, std::uint32_t chosen) {
  const int slot = colourNumber - ScreenColours::kFirst;
  if (slot < 0 || slot >= static_cast<int>(ws.user.colours.rgb.size()) || colourNumber == ScreenColours::kPaper)
    return false;
  std::uint32_t& colour = ws.user.colours.rgb[static_cast<std::size_t>(slot)];
  if (colour == chosen) return false;
  colour = chosen;
  SaveUserSetting(ws, "Colour", ScreenColours::kKeys[static_cast<std::size_t>(slot)], std::to_string(chosen));
  return true;
}

}  // namespace nvx
