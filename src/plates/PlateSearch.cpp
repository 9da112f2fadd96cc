// What a plate search asks for, and whether a plate answers it.
#include "plates/PlateSearch.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "plates/PlateRules.h"

namespace nvx {

namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  // Upper-cases byte by byte through std::toupper; the cast to unsigned char keeps bytes above 127
  // from reaching it as negative values, which it does not accept.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

bool Contains(std::string_view text, std::string_view part) {
  // An empty criterion matches every text, and that is what makes each field optional.
  return part.empty() || Upper(text).find(Upper(part)) != std::string::npos;
}

bool StatusMatches(int status, StatusChoice choice) {
  switch (choice) {
    case StatusChoice::Plate: return status != 1;
    case StatusChoice::Remnant: return status != 0;
    case StatusChoice::Both: break;
  }
  return true;
}

}  // namespace

bool MatchesCriteria(const PlateRecord& plate, const PlateCriteria& criteria) {
  if (!StatusMatches(plate.status, criteria.status)) return false;
  // Sizes are matched within their shortest text, so "7.5" finds a thickness of 7.5 and also one
  // of 17.5.
  if (!Contains(FormatPlateValue(plate.length), criteria.length)) return false;
  if (!Contains(FormatPlateValue(plate.width), criteria.width)) return false;
  if (!Contains(FormatPlateValue(plate.thickness), criteria.thickness)) return false;
  const std::string_view material = criteria.material;
  // Cut at the first ";" so that a drop-down entry such as "S355;7.85" searches for S355 alone.
  if (!Contains(plate.material, material.substr(0, material.find(';')))) return false;
  return Contains(plate.castNumber, criteria.castNumber);
}

}  // namespace nvx
