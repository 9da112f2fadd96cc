// Evaluates the arithmetic expressions typed into number fields.
#pragma once

#include <string_view>
#include <vector>

namespace nvx {

// Error numbers are message-table indexes.
inline constexpr int kExprInvalid = 104;         // "Invalid Math Function"
inline constexpr int kExprOutOfRange = 105;      // "Number outside Range"
inline constexpr int kExprDivisionByZero = 106;  // "Division by zero"
inline constexpr int kExprTooLong = 107;         // "String to long!"

inline constexpr std::size_t kExprMaximumLength = 255;

// The value of `text`. `memory` is the value memory: element 0 holds pi, elements 1 and up
// the last analysed element's values, read as V0, V1, ... `errorNumber` is 0 on success,
// else one of the numbers above and the result is 0.
double PBRVAL(std::string_view text, const std::vector<double>& memory, int& errorNumber);

}  // namespace nvx
