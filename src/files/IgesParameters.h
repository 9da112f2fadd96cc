// The numbers of one IGES parameter data entry: the entity type and the values after it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nvx {

struct IgesParameters {
  static constexpr int kValueCount = 19;  // more than any entity the reader takes needs

  // value[k] is the number after the k-th comma (k = 1..19); value[0] is not used. A missing
  // or empty parameter, or one that is not a number, reads as 0.
  std::array<double, kValueCount + 1> value{};
  // A parameter was a number too large for a double (such as 1e400).
  bool outOfRange = false;
};

// Splits the collected text of one entry ("110,0.,0.,0.,1.,1.,0.;") at its commas.
IgesParameters SplitIgesParameters(std::string_view text);

// The number at the start of `text`, whose exponent may be written with "D" (double precision)
// or "E": 0 when the text does not start with a number, nothing when the number is too large.
std::optional<double> IgesNumber(std::string_view text);

}  // namespace nvx
