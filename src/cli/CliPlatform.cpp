// The headless tool's platform: default answers, message boxes echoed to standard error.
#include "cli/CliPlatform.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace nvx::cli {

Answer CliPlatform::Ask(const std::string& title, const std::string& text, Buttons buttons, Icon) {
  shown_.push_back({title, text});
  std::cerr << title << ": " << text << '\n';
  return DefaultAnswer(buttons);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the texts are equal once their digits are taken out: progress texts that only
// count on compare equal. Compared in place, as a big file sends such texts by the thousand:
// equal stretches are passed at once, and where the texts part, digits are skipped on both.
bool EqualWithoutDigits(std::string_view a, std::string_view b) {
  // The usual pair: the same text with another number at its end.
  while (!a.empty() && IsDigit(a.back())) a.remove_suffix(1);
  while (!b.empty() && IsDigit(b.back())) b.remove_suffix(1);
  if (a == b) return true;
  for (;;) {
    const auto [i, j] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    a.remove_prefix(static_cast<std::size_t>(i - a.begin()));
    b.remove_prefix(static_cast<std::size_t>(j - b.begin()));
    const bool skipped = (!a.empty() && IsDigit(a.front())) || (!b.empty() && IsDigit(b.front()));
    while (!a.empty() && IsDigit(a.front())) a.remove_prefix(1);
    while (!b.empty() && IsDigit(b.front())) b.remove_prefix(1);
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    if (!skipped) return false;
  }
}

}  // namespace

void CliPlatform::SetStatusText(const std::string& text) {
  if (text.empty()) return;
  // Keep only the last of a run of progress texts, so a big file does not report every line count.
  if (!shown_.empty() && shown_.back().title.empty() && EqualWithoutDigits(shown_.back().text, text)) {
    shown_.back().text = text;
    return;
  }
  shown_.push_back({{}, text});
}

}  // namespace nvx::cli
