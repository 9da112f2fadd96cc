// Colour numbers to RGB: console colours, the configurable screen colours and the paper rule.
#include "display/Colours.h"

#include "core/ConsoleColours.h"
#include "core/Workspace.h"

namespace nvx {
namespace {

constexpr int kLastConsole = 15;
constexpr int kLastScreenColour = 23;
constexpr int kLastKeepingIndex = 99;  // 24..99 add no colour of their own
constexpr int kLastSkipIndex = 18;     // the paper skip wraps to 0 above this
constexpr Rgb24 kHighlightShift = 104;  // added to the packed value, as the highlight has always been
// The skip visits each of 0..18 at most once; more steps would mean every colour is paper.
constexpr int kMaxSkips = kLastSkipIndex + 2;

Rgb24 Console(int index) { return kConsoleColours[static_cast<std::size_t>(index)]; }

// One colour number without the paper rule; `last` is what 24..99 give.
Rgb24 ColourOf(const Workspace& ws, int index, Rgb24 last) {
  if (index == kHighlightIndex) return HighlightColour(ws);
  if (index < 0) return kBlack;  // not a colour number the drawing uses
  if (index <= kLastConsole) return Console(index);
  if (index <= kLastScreenColour) return ws.user.colours[index];
  if (index <= kLastKeepingIndex) return last;
  return kBlack;
}

}  // namespace

Rgb24 PaperColour(const Workspace& ws) { return ws.user.colours[kPaperIndex]; }

Rgb24 HighlightColour(const Workspace& ws) {
  const int current = ((ws.layers.CurrentColour % 15) + 15) % 15;
  return Console(current) + kHighlightShift;
}

Rgb24 ResolveColour(const Workspace& ws, RenderState& state, int& index) {
  Rgb24 colour = ColourOf(ws, index, state.lastColour);
  const Rgb24 paper = PaperColour(ws);
  for (int step = 0; !state.erasing && colour == paper && step < kMaxSkips; ++step) {
    index = index + 1 > kLastSkipIndex ? 0 : index + 1;
    colour = ColourOf(ws, index, state.lastColour);
  }
  if (state.printing && index == kWhiteIndex) colour = kBlack;
  state.lastColour = colour;
  return colour;
}

Rgb24 MarkColour(const Workspace& ws, int index) {
  if (index == kHighlightIndex) return HighlightColour(ws);
  if (index >= 0 && index <= kLastConsole) return Console(index);
  return kBlack;
}

}  // namespace nvx
