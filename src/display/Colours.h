// Colour numbers to RGB: console colours, the configurable screen colours and the paper rule.
#pragma once

#include "display/DrawingSurface.h"
#include "display/RenderState.h"

namespace nvx {

struct Workspace;

inline constexpr int kHighlightIndex = -1;
inline constexpr int kStopIndex = 16;
inline constexpr int kChainIndex = 17;
inline constexpr int kGroupIndex = 18;
inline constexpr int kPaperIndex = 19;
inline constexpr int kFeedIndex = 21;
inline constexpr int kDarkGreyIndex = 8;
inline constexpr int kWhiteIndex = 15;
inline constexpr Rgb24 kBlack = 0;

// The paper (background) colour.
Rgb24 PaperColour(const Workspace& ws);
// The colour of picked and candidate elements: the current colour's console colour plus 104.
Rgb24 HighlightColour(const Workspace& ws);

// The RGB value of a colour number. When it equals the paper colour and `state` is not
// erasing, the number moves on to the next one (above 18 back to 0) and `index` is changed
// to the number actually used. Updates state.lastColour.
Rgb24 ResolveColour(const Workspace& ws, RenderState& state, int& index);

// Point marks placed by commands: -1 highlight, 0..15 console colours, anything else black.
Rgb24 MarkColour(const Workspace& ws, int index);

}  // namespace nvx
