// The colours that mean something to chains: the slots they are drawn in and the element
// colours that mark stops, rapids and the plate outline.
#pragma once

namespace nvx {

inline constexpr int kStopColour = 16;          // an element that stops the machine before it is cut
inline constexpr int kChainColourSlot = 17;     // chained elements are drawn in it
inline constexpr int kGroupColourSlot = 18;     // grouped elements are drawn in it
inline constexpr int kRapidColour = 20;         // with ForceRapids, an element travelled as a rapid
inline constexpr int kPlateOutlineColour = 22;  // never chained nor grouped

}  // namespace nvx
