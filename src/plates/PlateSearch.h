// What a plate search asks for, and whether a plate answers it.
#pragma once

#include <string>

#include "plates/PlateRecord.h"

namespace nvx {

enum class StatusChoice {
  Plate,    // whole plates only
  Remnant,  // remnants only
  Both,     // no test on the status
};

// Each text is a criterion only when it is not empty.
struct PlateCriteria {
  StatusChoice status = StatusChoice::Both;
  std::string length, width, thickness;  // found within the value written as text: "200" finds 2000 and 1200
  std::string material;                  // its part before the first ";", within the material
  std::string castNumber;                // within the cast number
};

// Every non-empty criterion holds; letters are compared without regard to case, and every
// character, "%" and "_" too, stands for itself.
bool MatchesCriteria(const PlateRecord& plate, const PlateCriteria& criteria);

}  // namespace nvx
