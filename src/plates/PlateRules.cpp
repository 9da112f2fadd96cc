// The register's rules: a plate's weight, how its values are shown, the next free number,
// material entries, corner cut-outs and the limits of what may be stored.
#include "plates/PlateRules.h"

#include <algorithm>
#include <cmath>

#include "core/MessageTable.h"
#include "core/TextNumbers.h"

namespace nvx {

namespace {

constexpr int kPlateText = 2390;
constexpr int kRemnantText = 2391;

// Strips only space characters from both ends, leaving tabs, so FormatPlateValue returns text with
// no surrounding spaces.
std::string Trimmed(std::string text) {
  const auto blank = [](unsigned char c) { return c == ' '; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.front()))) text.erase(text.begin());
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// A size may be 0 (a plate not measured yet) but not negative, not a number or absurd.
std::optional<std::string> SizeProblem(const char* name, double value) {
  // Tested first because a NaN fails both comparisons below and would otherwise pass as a size;
  // infinities are caught here too.
  if (!std::isfinite(value)) return std::string("The ") + name + " must be a number.";
  if (value < 0) return std::string("The ") + name + " may not be negative.";
  if (value > kLargestPlateSize)
    return std::string("The ") + name + " may be at most " + FormatPlateValue(kLargestPlateSize) + ".";
  return std::nullopt;
}

std::optional<std::string> TextProblem(const char* name, const std::string& text) {
  // Counts bytes, not letters, so a character encoded in several bytes uses up several of the 40.
  if (text.size() > static_cast<std::size_t>(kPlateTextSize))
    return std::string("The ") + name + " may hold at most " + std::to_string(kPlateTextSize) +
           " characters; it has " + std::to_string(text.size()) + ".";
  // A std::string can hold an embedded NUL, which the size check alone would let through.
  if (text.find('\0') != std::string::npos) return std::string("The ") + name + " may not hold a NUL character.";
  return std::nullopt;
}

}  // namespace

double PlateWeight(const PlateRecord& plate) {
  // Example: 2000 x 1000 x 10 mm at SG 7.9 gives 2 x 1 x 0.01 x 7.9 = 0.158.
  return (plate.length * 0.001) * (plate.width * 0.001) * (plate.thickness * 0.001) * plate.sg;
}

std::string FormatWeight(double weight) { return FormatDecimals(weight, 1, 4); }

std::string FormatPlateValue(double value) { return Trimmed(FormatGeneral(value)); }

std::string FormatRoundedLength(double length) {
  // nearbyint rounds halves to even in the default rounding mode.
  return FormatPlateValue(std::nearbyint(length) + 0.0);
}

std::string StatusText(const MessageTable& texts, int status) {
  return texts(status == 0 ? kPlateText : kRemnantText);
}

int ShownCorner(int corner) {
  return corner >= plate_corner::kNone && corner <= plate_corner::kTopLeft ? corner : plate_corner::kNone;
}

MaterialEntry SplitMaterial(std::string_view entry) {
  // Only the first ";" counts: for "S355;7.85", NumericPrefix reads the text after it, and when
  // that yields a number the name is "S355" and sgGiven is set.
  const std::size_t separator = entry.find(';');
  if (separator == std::string_view::npos) return {std::string(entry), kDefaultSpecificGravity};
  const std::optional<double> sg = NumericPrefix(entry.substr(separator + 1));
  // "S355; note" is a material whose name holds a ";", not a name and an SG: nothing is lost.
  if (!sg) return {std::string(entry), kDefaultSpecificGravity};
  return {std::string(entry.substr(0, separator)), *sg, true};
}

int NextFreeNumber(std::vector<int> used) {
  // Sorting lets one pass climb upward: {3, 1, 5, 2} sorts to 1, 2, 3, 5, so next goes 2, 3, 4 and
  // stops at 5, returning 4. A duplicate passes neither test and is skipped, and an empty list
  // gives 1.
  std::sort(used.begin(), used.end());
  int next = kFirstPlateNumber;
  for (const int number : used) {
    if (number > next) break;
    if (number == next) ++next;
  }
  return next;
}

bool CornerFits(double length, double width, double cornerLength, double cornerWidth) {
  // Strict so that a cut-out as long as the side is refused: L 2000 with cl 2000 leaves 0 and
  // fails.
  return length - cornerLength > 0 && width - cornerWidth > 0;
}

int StoredCorner(int corner, double cornerLength, double cornerWidth) {
  // When both sizes are non-zero the corner passes through unchecked, and PlateProblem is what
  // refuses a value outside 0..4.
  return cornerLength == 0 || cornerWidth == 0 ? plate_corner::kNone : corner;
}

bool CutCorner(PlateRecord& plate, int corner, double cornerLength, double cornerWidth) {
  // Checked before any field is written, which keeps the plate unchanged when false is returned.
  if (!CornerFits(plate.length, plate.width, cornerLength, cornerWidth)) return false;
  plate.cornerLength = cornerLength;
  plate.cornerWidth = cornerWidth;
  plate.corner = StoredCorner(corner, cornerLength, cornerWidth);
  plate.status = 1;
  return true;
}

std::optional<std::string> PlateProblem(const PlateRecord& plate) {
  // The checks run in a fixed order, and only the first problem found is returned.
  if (auto problem = SizeProblem("length", plate.length)) return problem;
  if (auto problem = SizeProblem("width", plate.width)) return problem;
  if (auto problem = SizeProblem("thickness", plate.thickness)) return problem;
  if (auto problem = SizeProblem("corner length", plate.cornerLength)) return problem;
  if (auto problem = SizeProblem("corner width", plate.cornerWidth)) return problem;
  // Written as a negated range so that a NaN SG, for which every comparison is false, is refused
  // too.
  if (!(plate.sg > 0 && plate.sg <= kLargestSpecificGravity))
    return "The specific gravity must lie above 0 and at most " + FormatPlateValue(kLargestSpecificGravity) + ".";
  if (plate.corner < plate_corner::kNone || plate.corner > plate_corner::kTopLeft)
    return std::string("The corner must be 0 (none) or 1 to 4.");
  if (auto problem = TextProblem("material", plate.material)) return problem;
  if (auto problem = TextProblem("cast number", plate.castNumber)) return problem;
  return std::nullopt;
}

}  // namespace nvx
