// What a DXF file's tables say of how its entities are drawn: broken linetypes and layers off.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Layers.h"

namespace nvx {

// A drawing's layers (switched off, frozen, their linetype) and linetypes (broken or not), read
// from the LAYER and LTYPE entries of its tables. Names compare without regard to case.
class DxfStyles {
 public:
  // Scans the tags of a whole file for the table entries; a file without tables has no styles.
  static DxfStyles Read(std::string_view bytes);

  // The line style an entity is drawn in: kExtraDotted or kExtraDashDot for a broken linetype
  // (centre, dashed, hidden, phantom, dotted ...), 0 for a continuous one. `linetype` is the
  // entity's own (empty for none, which is BYLAYER); `blockLinetype` is what BYBLOCK stands for.
  // Such lines are construction and annotation: burning does not chain them.
  double LineStyleOf(std::string_view linetype, std::string_view layer, std::string_view blockLinetype = {}) const;
  // The linetype an entity is drawn in, BYLAYER and BYBLOCK looked up (upper case).
  std::string Linetype(std::string_view linetype, std::string_view layer, std::string_view blockLinetype) const;

  // Whether the layer is switched off or frozen: its entities are not shown.
  bool LayerHidden(std::string_view layer) const;

 private:
  struct Layer {
    std::string linetype;
    bool off = false;
    bool frozen = false;
  };
  enum class Pattern { Continuous, Dashed, DashDot };

  Pattern PatternOf(const std::string& linetype) const;

  std::unordered_map<std::string, Layer> layers_;       // by upper-case name
  std::unordered_map<std::string, Pattern> linetypes_;  // by upper-case name
};

// Which of the program's layers took only entities of DXF layers that are off or frozen: those
// are hidden once the read is over, as the drawing had them.
class DxfHiddenLayers {
 public:
  void Seen(int layer, bool hidden);
  void Apply(LayerTable& layers) const;

 private:
  std::array<bool, kLayerCount> hidden_{};
  std::array<bool, kLayerCount> shown_{};
};

}  // namespace nvx
