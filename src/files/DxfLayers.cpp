// The two DXF layer rules.
#include "files/DxfLayers.h"

#include <algorithm>
#include <cmath>

#include "core/Layers.h"
#include "core/TextNumbers.h"

namespace nvx {

namespace {
constexpr int kHighestNumberedLayer = 9;
}  // namespace

// Only a change of name is read, so a run of one name above 9 stays on a single layer instead of
// moving on at every entity.
int NumberedLayers::LayerOf(std::string_view name) {
  if (seenAny_ && name == lastName_) return layer_;
  seenAny_ = true;
  lastName_.assign(name);
  // A name with no number in front counts as 0 and lands on layer 0; a fraction rounds down, so
  // "3.7" gives 3 and "0.5" gives 0.
  const double n = NumericPrefix(name).value_or(0);
  if (n >= 1 && n <= kHighestNumberedLayer) {
    layer_ = static_cast<int>(std::floor(n));
  } else if (n > kHighestNumberedLayer) {
    // After layer 4, "12" gives 5; after layer 9 it stays 9.
    layer_ = std::min(layer_ + 1, kHighestNumberedLayer);
  } else {
    layer_ = 0;
  }
  return layer_;
}

int NamedLayers::LayerOf(std::string_view name) {
  // A name keeps its layer once it has one.
  if (last_ >= 0 && names_[static_cast<std::size_t>(last_)] == name) return last_;
  const auto known = std::find(names_.begin(), names_.end(), name);
  if (known != names_.end()) return last_ = static_cast<int>(known - names_.begin());
  // A name arriving when the table is full is not recorded, so it gives -1 every time.
  if (static_cast<int>(names_.size()) >= kNamedLayerCount) return -1;
  names_.emplace_back(name);
  const auto layer = names_.size() - 1;
  // The table's name is cut to kLayerNameLength characters, while names_ keeps the whole name for
  // matching.
  layers_.LayerName[layer] = std::string(name.substr(0, kLayerNameLength));
  return last_ = static_cast<int>(layer);
}

}  // namespace nvx
