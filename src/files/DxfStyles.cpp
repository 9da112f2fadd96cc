/*
 * Gathers the look of a drawing from its LAYER and LTYPE table entries, read in one scan into two
 * maps keyed by upper-case name. LineStyleOf first resolves BYLAYER and BYBLOCK through Linetype,
 * then classifies the name with PatternOf (from the table, else from words in the name) and turns
 * the pattern into a line style. DxfHiddenLayers records, for each program layer, whether hidden
 * or shown entities landed on it, and Apply hides only those that got hidden ones alone.
 */
#include "files/DxfStyles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <vector>

#include "core/ElementStore.h"
#include "files/DxfTags.h"

namespace nvx {

namespace {

constexpr int kFrozenFlag = 1;  // group 70 of a LAYER entry

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

// from_chars does not accept a leading '+', so it is skipped here. A value that cannot be read
// stays 0: "+1.5" gives 1.5, "abc" gives 0.
double Number(std::string_view text) {
  double value = 0;
  const char* first = text.data();
  if (!text.empty() && *first == '+') ++first;
  std::from_chars(first, text.data() + text.size(), value);
  return value;
}

// The tags of one table entry, from its group 0 to the next.
std::vector<std::pair<int, std::string>> EntryTags(DxfTagReader& tags) {
  std::vector<std::pair<int, std::string>> entry;
  while (tags.Advance() && tags.Tag().code != 0) entry.emplace_back(tags.Tag().code, std::string(tags.Tag().value));
  return entry;
}

// Drawings without a linetype table still name their linetypes by what they look like.
bool NameSays(const std::string& name, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&name](const char* word) { return name.find(word) != std::string::npos; });
}

}  // namespace

DxfStyles DxfStyles::Read(std::string_view bytes) {
  DxfStyles styles;
  DxfTagReader tags(bytes);
  while (!tags.AtEnd()) {
    if (tags.Tag().code != 0 || (tags.Tag().value != "LAYER" && tags.Tag().value != "LTYPE")) {
      tags.Advance();
      continue;
    }
    const bool layer = tags.Tag().value == "LAYER";
    std::string name;
    Layer entry;
    bool dashes = false, dots = false;
    for (const auto& [code, value] : EntryTags(tags)) {
      if (code == 2) name = Upper(value);
      // In group 49, a length of 0 is a dot and any other length is a dash. For example, 0.5 and
      // -0.25 give Dashed; adding a 0 gives DashDot.
      if (!layer && code == 49) {
        const double length = Number(value);
        (length == 0 ? dots : dashes) = true;
      }
      if (!layer) continue;
      if (code == 6) entry.linetype = Upper(value);
      // A negative colour number marks a layer that is off.
      if (code == 62) entry.off = Number(value) < 0;
      if (code == 70) entry.frozen = (static_cast<int>(Number(value)) & kFrozenFlag) != 0;
    }
    // Unnamed entries are dropped. A later entry with the same name replaces the earlier one.
    if (name.empty()) continue;
    if (layer) {
      styles.layers_[name] = entry;
    } else {
      // A pattern that leaves gaps is broken; one with both dashes and dots is dash-dot.
      const bool broken = dashes || dots;
      styles.linetypes_[name] = !broken ? Pattern::Continuous : dashes && dots ? Pattern::DashDot : Pattern::Dashed;
    }
  }
  return styles;
}

DxfStyles::Pattern DxfStyles::PatternOf(const std::string& linetype) const {
  if (linetype.empty() || linetype == "CONTINUOUS" || linetype == "BYLAYER" || linetype == "BYBLOCK")
    return Pattern::Continuous;
  if (const auto found = linetypes_.find(linetype); found != linetypes_.end()) return found->second;
  // Dash-dot words are tried first because "DASHDOT" also contains "DASH". For example, "CENTER2"
  // gives DashDot and "HIDDEN" gives Dashed.
  if (NameSays(linetype, {"CENT", "PHANTOM", "DASHDOT", "DIVIDE", "BORDER"})) return Pattern::DashDot;
  if (NameSays(linetype, {"DASH", "HIDDEN", "DOT"})) return Pattern::Dashed;
  return Pattern::Continuous;
}

std::string DxfStyles::Linetype(std::string_view linetype, std::string_view layer, std::string_view blockLinetype) const {
  std::string name = Upper(linetype);
  // An empty layer name stands for "0". An unknown layer gives an empty linetype, which PatternOf
  // treats as continuous.
  if (name.empty() || name == "BYLAYER") {
    const auto found = layers_.find(layer.empty() ? std::string("0") : Upper(layer));
    return found == layers_.end() ? std::string() : found->second.linetype;
  }
  // The BYBLOCK value is not resolved further. An empty one is continuous.
  return name == "BYBLOCK" ? Upper(blockLinetype) : name;
}

double DxfStyles::LineStyleOf(std::string_view linetype, std::string_view layer, std::string_view blockLinetype) const {
  switch (PatternOf(Linetype(linetype, layer, blockLinetype))) {
    case Pattern::Dashed: return kExtraDotted;
    case Pattern::DashDot: return kExtraDashDot;
    case Pattern::Continuous: break;
  }
  return 0;
}

void DxfHiddenLayers::Seen(int layer, bool hidden) {
  // Layer numbers outside the table are ignored.
  if (layer < 0 || layer >= kLayerCount) return;
  (hidden ? hidden_ : shown_)[static_cast<std::size_t>(layer)] = true;
}

void DxfHiddenLayers::Apply(LayerTable& layers) const {
  // A layer that took any shown entity keeps its visibility.
  for (std::size_t k = 0; k < hidden_.size(); ++k)
    if (hidden_[k] && !shown_[k]) layers.LayerVisible[k] = false;
}

bool DxfStyles::LayerHidden(std::string_view layer) const {
  const auto found = layers_.find(layer.empty() ? std::string("0") : Upper(layer));
  // A layer missing from the table counts as shown.
  return found != layers_.end() && (found->second.off || found->second.frozen);
}

}  // namespace nvx
