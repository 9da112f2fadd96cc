// The ten drawing layers and the highlight pseudo layer, with the current layer and colour.
#pragma once

#include <array>
#include <string>

namespace nvx {

inline constexpr int kLayerCount = 10;      // drawing layers 0..9
inline constexpr int kHighlightLayer = 10;  // drawn highlighted only, never stored
inline constexpr std::size_t kLayerNameLength = 20;

struct LayerTable {
  // Every layer of a fresh drawing shows.
  std::array<bool, kLayerCount + 1> LayerVisible = {true, true, true, true, true, true, true, true, true, true, true};
  std::array<bool, kLayerCount + 1> LayerInUse{};
  std::array<int, kLayerCount> LayerColour{};  // console colour 0..15
  std::array<std::string, kLayerCount> LayerName;
  // Layers on which the backplot draws toolpath moves; none until the user ticks them.
  std::array<bool, kLayerCount> ToolLayer{};
  int CurrentLayer = 0;
  int CurrentColour = 0;
};

}  // namespace nvx
