// The register's rules: a plate's weight, how its values are shown, the next free number,
// material entries, corner cut-outs and the limits of what may be stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plates/PlateRecord.h"

namespace nvx {

class MessageTable;

// (L x 0.001) x (W x 0.001) x (T x 0.001) x SG: millimetres to metres, times the tonnes a cubic
// metre weighs.
double PlateWeight(const PlateRecord& plate);

// A weight with one to four decimals ("12.0", "0.0785").
std::string FormatWeight(double weight);

// A stored number as its shortest plain text ("2000", "7.85", "-0.5").
std::string FormatPlateValue(double value);

// The length as the full list shows it: rounded to a whole number, halves to even.
std::string FormatRoundedLength(double length);

// The status as the message table words it: "Plate" for status 0, "Remnant" for any other.
std::string StatusText(const MessageTable& texts, int status);

// The corner as the list shows it: a value outside 0..4 shows as 0.
int ShownCorner(int corner);

// A material entry of the drop-down list: "name;sg". An entry without ";", or without a number
// after it, is all material with the default SG.
struct MaterialEntry {
  std::string material;
  double sg = kDefaultSpecificGravity;
  bool sgGiven = false;  // the entry carried its own SG
};
MaterialEntry SplitMaterial(std::string_view entry);

// The smallest number from 1 up that `used` does not hold (in any order).
int NextFreeNumber(std::vector<int> used);

// True when the cut-out leaves plate on both sides: L - cl > 0 and W - cw > 0.
bool CornerFits(double length, double width, double cornerLength, double cornerWidth);

// The corner that is stored: none when either cut-out size is 0.
int StoredCorner(int corner, double cornerLength, double cornerWidth);

// Cuts the corner `corner` (1..4) of `cornerLength` along the length and `cornerWidth` along
// the width out of `plate`, which becomes a remnant even when a size of 0 leaves no notch (the
// corner is then stored as none). False, with the plate unchanged, when the cut-out would not
// leave plate on both sides.
bool CutCorner(PlateRecord& plate, int corner, double cornerLength, double cornerWidth);

// The largest size accepted: a plate of a kilometre is a typing mistake, and coordinates of
// the drawn outline stay far inside the element store's limit.
inline constexpr double kLargestPlateSize = 1e6;
// No material is heavier than this many times water.
inline constexpr double kLargestSpecificGravity = 100;

// Why `plate` may not be stored: a size negative, not a number or above the largest, an SG
// not above 0, a corner outside 0..4, a text longer than the field (nothing is cut short
// quietly). Empty when it may.
std::optional<std::string> PlateProblem(const PlateRecord& plate);

}  // namespace nvx
