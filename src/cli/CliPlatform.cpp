#include "cli/CliPlatform.h"

#include <iostream>

namespace nvx::cli {

Answer CliPlatform::Ask(const std::string& title, const std::string& text, Buttons buttons, Icon) {
  shown_.push_back({title, text});
  std::cerr << title << ": " << text << '\n';
  return DefaultAnswer(buttons);
}

namespace {

// A status text with its running numbers taken out: progress texts that only count on compare equal.
std::string WithoutDigits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c < '0' || c > '9') out += c;
  return out;
}

}  // namespace

void CliPlatform::SetStatusText(const std::string& text) {
  if (text.empty()) return;
  // Keep only the last of a run of progress texts, so a big file does not report every line count.
  if (!shown_.empty() && shown_.back().title.empty() && WithoutDigits(shown_.back().text) == WithoutDigits(text)) {
    shown_.back().text = text;
    return;
  }
  shown_.push_back({{}, text});
}

}  // namespace nvx::cli
