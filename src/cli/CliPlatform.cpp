#include "cli/CliPlatform.h"

#include <iostream>

namespace nvx::cli {

Answer CliPlatform::Ask(const std::string& title, const std::string& text, Buttons buttons, Icon) {
  shown_.push_back({title, text});
  std::cerr << title << ": " << text << '\n';
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo: return Answer::Yes;
    case Buttons::YesNoCancel: return Answer::Cancel;
  }
  return Answer::Ok;
}

void CliPlatform::SetStatusText(const std::string& text) {
  if (text.empty()) return;
  shown_.push_back({{}, text});
  std::cerr << text << '\n';
}

}  // namespace nvx::cli
