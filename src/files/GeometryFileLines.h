// The line kinds of the native geometry file and the splitting of a line into its values.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace nvx {

// At most this many values are read from one element line.
inline constexpr int kMaximumLineValues = 13;

// Values 1 to 13 of a line (index 0 unused); a missing or non-numeric value reads as 0.
using LineValues = std::array<double, kMaximumLineValues + 1>;

// Keywords of the lines that are not elements.
inline constexpr std::string_view kWindowKeyword = "WINDOW";
inline constexpr std::string_view kElementsKeyword = "ELEMENTS";
inline constexpr std::string_view kLayerKeyword = "LAYER";
inline constexpr std::string_view kChainKeyword = "CHAIN";

// Element lines start with the keyword padded with blanks to this width.
inline constexpr std::size_t kKeywordWidth = 8;

// What an element line carries after its P values, in order; each item is one value.
enum class TailItem {
  End,        // no further items
  Colour,
  Layer,
  One,        // the constant 1, not used when read
  Extra,      // extraValue
  Tag,        // written from tag, not used when read
  HatchSet,   // tag of a hatch line: its hatch set (0 read as 1)
  Direction,  // arc direction: 1, or 2 for a mirrored arc
  DimType,    // the dimension's element type
  Unused,     // a value no one reads
  Text,       // the rest of the line, blanks included
};

// One kind of element line: how it is written and which value holds what when read.
// Value k of a line is its k-th value: P1..Pn are values 1..n, the tail items follow.
struct ElementLineLayout {
  std::string_view keyword;
  int type;              // element type read into (and written from, when `written`)
  int pointValues;       // how many P values the line carries
  std::array<TailItem, 6> tail;
  bool written;          // false for kinds only read (CIRCLE)
  bool fullCircle;       // read as an arc from 0 to 360 with the absolute radius
  bool olderColours;     // files of older versions translate its colours
};

// The layout whose keyword starts `blankless` (a line with its blanks removed); null when none.
const ElementLineLayout* FindLayoutByKeyword(std::string_view blankless);
// The layout an element of `type` is written with; null for types that are never written.
const ElementLineLayout* FindLayoutForType(int type);
// The value number that holds `item` in lines of `layout`; 0 when the line has none.
int ValueNumber(const ElementLineLayout& layout, TailItem item);

// Values of `blankless` whose first value starts at `firstValueAt` (just after the keyword);
// every comma introduces the next value. Each value is the longest numeric prefix of its text.
LineValues SplitValues(std::string_view blankless, std::size_t firstValueAt);

// The text between the `k`-th comma of `line` and the next (or the line's end); empty when the
// line has fewer than k commas. Field 0 is the text before the first comma.
std::string_view CommaField(std::string_view line, int k);

// Everything after the `k`-th comma of `line`; empty when it has fewer commas.
std::string_view TextAfterComma(std::string_view line, int k);

// `line` without its blanks, into `out` (reused between lines to save allocations).
void RemoveBlanks(std::string_view line, std::string& out);

// `value` rounded to the nearest integer and kept within low..high (a non-finite value counts
// as 0): file values feed 16-bit fields, and a corrupt one must not overflow them.
int ClampedInteger(double value, int low, int high);

}  // namespace nvx
