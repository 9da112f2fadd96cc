// The headless tool's platform: fixed answers, messages on standard error.
#pragma once

#include <string>
#include <vector>

#include "core/QuietPlatform.h"

namespace nvx::cli {

class CliPlatform : public QuietPlatform {
 public:
  // Every message box (with its title) and status text (without), in order; a run of status
  // texts that differ only in their numbers keeps its last.
  struct Shown {
    std::string title;
    std::string text;
  };
  const std::vector<Shown>& shown() const { return shown_; }

  // Questions get their default answer: Yes, OK, or Cancel for a three-way question. Message
  // boxes also go to standard error.
  Answer Ask(const std::string& title, const std::string& text, Buttons buttons, Icon icon) override;
  void SetStatusText(const std::string& text) override;

 private:
  std::vector<Shown> shown_;
};

}  // namespace nvx::cli
