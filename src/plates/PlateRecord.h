// One plate of the stock register, field by field as the table "Plates" holds it.
#pragma once

#include <string>

namespace nvx {

// The specific gravity of steel: a material entry without one and an empty SG field take it.
inline constexpr double kDefaultSpecificGravity = 7.9;

// The size of the material and cast number fields, in characters (bytes).
inline constexpr int kPlateTextSize = 40;

// Plate numbers are 16-bit and start at 1.
inline constexpr int kFirstPlateNumber = 1;
inline constexpr int kLastPlateNumber = 32767;

namespace plate_corner {
inline constexpr int kNone = 0;
inline constexpr int kBottomLeft = 1;
inline constexpr int kBottomRight = 2;
inline constexpr int kTopRight = 3;
inline constexpr int kTopLeft = 4;
}  // namespace plate_corner

struct PlateRecord {
  int number = 0;         // "Plate_Index"
  int status = 0;         // 0 a whole plate; any other value a remnant (the register writes 1)
  double length = 0;      // the extent in Y when drawn
  double width = 0;       // the extent in X
  double thickness = 0;
  std::string material;
  std::string castNumber;  // also the label drawn with the plate
  double sg = kDefaultSpecificGravity;
  int corner = plate_corner::kNone;  // which corner is cut out
  double cornerLength = 0;  // the cut-out along the length (Y)
  double cornerWidth = 0;   // the cut-out along the width (X)

  bool IsRemnant() const { return status != 0; }
};

}  // namespace nvx
