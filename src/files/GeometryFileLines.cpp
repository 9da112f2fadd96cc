/*
 * Finds the layout of a native geometry file line, either from the keyword that starts it or from
 * an element type, and splits a line into numbered values. A reader removes blanks with
 * RemoveBlanks, picks the layout with FindLayoutByKeyword, splits the values with SplitValues,
 * then uses ValueNumber to find where each tail item sits. Every returned layout pointer points
 * into the one constant table, so it stays valid for the whole program. CommaField and
 * TextAfterComma work on lines with their blanks kept, for names and texts.
 */
#include "files/GeometryFileLines.h"

#include <algorithm>
#include <cmath>

#include "core/ElementStore.h"
#include "core/TextNumbers.h"

namespace nvx {

namespace {

using enum TailItem;

// In the writer's order of types. No keyword is the start of another, so the first match of
// a prefix is the only one.
constexpr std::array<ElementLineLayout, 8> kLayouts = {{
    {"POINT", element_type::kPoint, 3, {Colour, Layer, One, Extra, End}, true, false, true},
    {"LINE", element_type::kLine, 6, {Colour, Layer, One, Extra, End}, true, false, true},
    {"ARC", element_type::kArc, 6, {Direction, Colour, Layer, One, Extra, End}, true, false, true},
    {"HAND", element_type::kHandLine, 6, {Colour, Layer, Tag, End}, true, false, true},
    {"DIM", element_type::kDimension, 6, {Colour, Layer, One, DimType, End}, true, false, false},
    {"HATCH", element_type::kHatch, 6, {Colour, Layer, HatchSet, End}, true, false, false},
    {"TEXT", element_type::kText, 3, {Colour, Layer, Text, End}, true, false, false},
    // Written by no one any more; older drawings and hand-made files have it.
    {"CIRCLE", element_type::kArc, 6, {Unused, Colour, Layer, End}, false, true, true},
}};

// Index into kLayouts of the line each element type 0..8 is written as; -1: never written.
constexpr std::array<int, 9> kLayoutOfType = {0, 1, 2, 3, -1, 4, 4, 5, 6};

}  // namespace

// Only a keyword at the very start of the line matches, so header lines such as WINDOW or LAYER
// get null here.
const ElementLineLayout* FindLayoutByKeyword(std::string_view blankless) {
  for (const ElementLineLayout& layout : kLayouts)
    if (blankless.starts_with(layout.keyword)) return &layout;
  return nullptr;
}

// Types 5 and 6 both map to the DIM layout; type 4, negatives and anything above 8 give null.
const ElementLineLayout* FindLayoutForType(int type) {
  if (type < 0 || type >= static_cast<int>(kLayoutOfType.size())) return nullptr;
  const int index = kLayoutOfType[static_cast<std::size_t>(type)];
  return index < 0 ? nullptr : &kLayouts[static_cast<std::size_t>(index)];
}

// Tail items are numbered after the P values: for ARC (6 P values), Direction is value 7, Colour 8
// and Layer 9.
int ValueNumber(const ElementLineLayout& layout, TailItem item) {
  for (std::size_t i = 0; i < layout.tail.size() && layout.tail[i] != End; ++i)
    if (layout.tail[i] == item) return layout.pointValues + static_cast<int>(i) + 1;
  return 0;
}

// For "LINE1,2" with firstValueAt 4, value 1 is 1 and value 2 is 2; the rest stay 0. A trailing
// comma yields one more value of 0, and anything past 13 values is ignored.
LineValues SplitValues(std::string_view blankless, std::size_t firstValueAt) {
  LineValues values{};
  std::size_t start = firstValueAt;
  for (int k = 1; k <= kMaximumLineValues && start <= blankless.size(); ++k) {
    values[static_cast<std::size_t>(k)] = NumericPrefix(blankless.substr(start)).value_or(0.0);
    const std::size_t comma = blankless.find(',', start);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return values;
}

// CommaField("a,b,c", 1) gives "b", and k = 3 gives empty.
std::string_view CommaField(std::string_view line, int k) {
  std::size_t start = 0;
  for (int i = 0; i < k; ++i) {
    const std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  const std::size_t end = line.find(',', start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// With k = 0 the whole line comes back.
std::string_view TextAfterComma(std::string_view line, int k) {
  std::size_t start = 0;
  for (int i = 0; i < k; ++i) {
    const std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  return line.substr(start);
}

void RemoveBlanks(std::string_view line, std::string& out) {
  out.clear();
  out.reserve(line.size());
  for (char c : line)
    if (c != ' ') out.push_back(c);
}

// Example: 2.5 gives 3, because lround rounds halves away from zero; -1e9 gives `low`.
int ClampedInteger(double value, int low, int high) {
  if (!std::isfinite(value)) value = 0;
  const double clamped = std::clamp(value, static_cast<double>(low), static_cast<double>(high));
  return static_cast<int>(std::lround(clamped));
}

}  // namespace nvx
