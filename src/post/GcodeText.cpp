/*
 * Turns doubles into fixed-place G-code numbers through one scaled 64-bit integer, so
 * RoundToDecimals and NumberText always agree, and builds program text line by line. GcodeText
 * holds a reference to the profile, which must outlive it, appends CRLF-ended lines to text_, and,
 * when the profile asks, numbers them N<step>, N<2*step> and so on.
 */
#include "post/GcodeText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nvx {

namespace {

constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Decimals outside 0 to 9 are clamped so they always index kPowersOfTen.
int Places(int decimals) { return std::clamp(decimals, 0, 9); }

// The value in units of its last written place, rounded half away from zero; held so that the
// result fits in 64 bits whatever the places (9e18 is just below the largest).
std::int64_t Scaled(double value, int decimals) {
  // NaN and infinities are written as zero.
  if (!std::isfinite(value)) return 0;
  const auto scale = static_cast<double>(kPowersOfTen[Places(decimals)]);
  // Example: at 9 places the limit is min(1e12, 9e9), so the largest value scales to 9e18, below
  // 2^63.
  const double limit = std::min(kLargestCoordinate, 9e18 / scale);
  return std::llround(std::clamp(value, -limit, limit) * scale);
}

bool IsProgramNumberLine(std::string_view line) {
  return line.size() > 1 && (line[0] == 'O' || line[0] == 'o') &&
         std::all_of(line.begin() + 1, line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

double RoundToDecimals(double value, int decimals) {
  return static_cast<double>(Scaled(value, decimals)) / static_cast<double>(kPowersOfTen[Places(decimals)]);
}

std::string NumberText(double value, int decimals) {
  const int places = Places(decimals);
  const std::int64_t scaled = Scaled(value, places);
  // Negating through unsigned cannot overflow; a scaled zero carries no sign, so -0.0004 at 3
  // places writes "0.000".
  const std::uint64_t magnitude = scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  const auto unit = static_cast<std::uint64_t>(kPowersOfTen[places]);
  std::string fraction = std::to_string(magnitude % unit);
  std::string text = scaled < 0 ? "-" : "";
  text += std::to_string(magnitude / unit);
  text += '.';
  if (places > 0) {
    // Left-pads the fraction: scaled 2050 at 3 places gives 2 and "50", padded to "2.050".
    text.append(static_cast<std::size_t>(places) - fraction.size(), '0');
    text += fraction;
  }
  return text;
}

GcodeText::GcodeText(const MachineProfile& profile)
    : profile_(profile), decimals_(profile.decimals), nextNumber_(profile.lineNumberStep) {}

void GcodeText::Line(std::string_view line, bool numbered) {
  // nextNumber_ advances only on numbered lines, so unnumbered lines leave no gap in the
  // numbering.
  if (numbered && profile_.lineNumbers) {
    text_ += 'N';
    text_ += std::to_string(nextNumber_);
    text_ += ' ';
    nextNumber_ += profile_.lineNumberStep;
  }
  text_ += line;
  text_ += "\r\n";
  ++lines_;
}

void GcodeText::Block(std::string_view words) { Line(words, true); }

void GcodeText::ProgramLine(std::string_view line) {
  Line(line, line != "%" && !IsProgramNumberLine(line));
}

void GcodeText::Comment(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes and DEL become spaces so that a comment cannot break its line.
    if (byte < 0x20 || byte == 0x7f) {
      clean += ' ';
    } else if (byte > 0x7f) {
      clean += '?';  // controllers read plain ASCII
    } else if (profile_.comments == CommentStyle::Parentheses && c == '(') {
      clean += '[';
    } else if (profile_.comments == CommentStyle::Parentheses && c == ')') {
      clean += ']';
    } else {
      clean += c;
    }
  }
  if (profile_.comments == CommentStyle::Parentheses) {
    Line("(" + clean + ")", true);
  } else {
    Line("; " + clean, true);
  }
}

}  // namespace nvx
