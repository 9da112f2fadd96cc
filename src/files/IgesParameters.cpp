#include "files/IgesParameters.h"

#include <string>

#include "core/TextNumbers.h"

namespace nvx {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the text starts like a number: a sign, then a digit or a point and a digit.
bool StartsLikeNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && IsDigit(text[i]);
}

}  // namespace

std::optional<double> IgesNumber(std::string_view text) {
  const std::size_t end = text.find_first_of(",;");
  std::string number(text.substr(0, end));
  for (char& c : number)
    if (c == 'D' || c == 'd') c = 'E';
  if (const std::optional<double> value = NumericPrefix(number)) return value;
  if (StartsLikeNumber(number)) return std::nullopt;  // a number, but beyond the range of a double
  return 0.0;
}

IgesParameters SplitIgesParameters(std::string_view text) {
  IgesParameters parameters;
  std::size_t comma = text.find(',');
  for (int k = 1; k <= IgesParameters::kValueCount && comma != std::string_view::npos; ++k) {
    const std::string_view rest = text.substr(comma + 1);
    const std::optional<double> value = IgesNumber(rest);
    if (value) {
      parameters.value[static_cast<std::size_t>(k)] = *value;
    } else {
      parameters.outOfRange = true;
    }
    comma = text.find(',', comma + 1);
  }
  return parameters;
}

}  // namespace nvx
