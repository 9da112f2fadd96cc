// How DXF layer names become the program's layers 0 to 9, one rule for each DXF reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nvx {

struct LayerTable;

// The plain reader's rule: names are read as numbers. "0" is layer 0, a number from 1 to 9 is
// that layer, a number above 9 moves on to the next layer (at most 9), any other name is layer 0.
// A name is looked at only when it differs from the name before.
class NumberedLayers {
 public:
  // The layer for an entity on `name`.
  int LayerOf(std::string_view name);
  // True when the name last looked at is "0".
  bool OnLayerZeroName() const { return lastName_ == "0"; }

 private:
  std::string lastName_;
  bool seenAny_ = false;
  int layer_ = 0;
};

// The block-aware reader's rule: each new name takes the next free layer from 0 to 8 and
// names it; a known name gives its layer; once nine names are in use a new name gives nothing
// and the entity stays on the layer before.
class NamedLayers {
 public:
  static constexpr int kNamedLayerCount = 9;

  explicit NamedLayers(LayerTable& layers) : layers_(layers) {}
  // The layer of `name`, or -1 when the table is full.
  int LayerOf(std::string_view name);

 private:
  LayerTable& layers_;
  std::vector<std::string> names_;
  int last_ = -1;  // the layer looked up last: runs of entities share their layer
};

}  // namespace nvx
