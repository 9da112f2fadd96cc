// The text of a G-code program as it grows: numbers at the profile's decimals, line numbers, comments.
#pragma once

#include <string>
#include <string_view>

#include "post/MachineProfile.h"

namespace nvx {

// Coordinates beyond this size are no plate's; they are clamped before rounding so that the
// scaled integer of any input fits in 64 bits (1e12 at 6 decimals is 1e18).
inline constexpr double kLargestCoordinate = 1e12;

// `value` rounded to `decimals` places, exactly as NumberText writes it.
double RoundToDecimals(double value, int decimals);

// `value` with exactly `decimals` places ("10.000", "-0.500"; never "-0.000"); a point always,
// so that no controller reads "10" in its smallest units.
std::string NumberText(double value, int decimals);

class GcodeText {
 public:
  explicit GcodeText(const MachineProfile& profile);

  // A block of words, numbered when the profile numbers its lines.
  void Block(std::string_view words);
  // A header or footer line: numbered like a block, except the tape mark "%" and a program
  // number line ("O" and digits), which controllers take only unnumbered.
  void ProgramLine(std::string_view line);
  // A comment line in the profile's style; characters that would end the comment early or
  // start a nested one are replaced.
  void Comment(std::string_view text);

  std::string Number(double value) const { return NumberText(value, decimals_); }
  double Round(double value) const { return RoundToDecimals(value, decimals_); }

  int Lines() const { return lines_; }
  const std::string& Text() const { return text_; }
  std::string TakeText() { return std::move(text_); }

 private:
  void Line(std::string_view line, bool numbered);

  const MachineProfile& profile_;
  int decimals_;
  int lines_ = 0;
  int nextNumber_;
  std::string text_;
};

}  // namespace nvx
